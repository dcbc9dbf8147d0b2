// The message window and the calls that open and close it.
#include "ui/MessageWnd.h"

#include <new>

#include "base/MessageBoxes.h"
#include "resources/InputIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndHelpers.h"

cDlgMessage* MessageWnd = nullptr;

cDlgMessage::cDlgMessage(cWnd* owner, cWndRegistry* registry, cWnd* placeWnd, int center)
    : cDlg(IDD_MESSAGE, owner, WndDialog, registry, placeWnd, center)
{
}

cDlgMessage::cDlgMessage(cWnd* owner, cWndRegistry* registry, int x, int y)
    : cDlg(IDD_MESSAGE, owner, WndDialog, registry, x, y)
{
}

cDlgMessage::~cDlgMessage()
{
    Destroy();
}

void cDlgMessage::Setup(const char* text, const char* caption, int waitCursor)
{
    m_strText = text;
    m_strCaption = caption;
    SetBindings(m_vLabel, {IdDesc(IDC_MESSAGE_TEXT)});
    if (waitCursor) SetWaitCursor();
}

void cDlgMessage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, m_strCaption.GetStr());
    AddCtrls(m_vLabel);
    DataToCtrls();
    if (cgLabel* label = FindCtrl(m_vLabel, IDC_MESSAGE_TEXT))
        label->m_Ctrl.SetText(m_strText.GetStr());
    m_bInit = 1;
}

LRESULT cDlgMessage::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return result;
}

namespace {
// The window that was active when the message window came up: it takes the activation back.
HWND ActiveBefore = nullptr;
}  // namespace

// Shows a new message window in place of any open one; nothing when it cannot be made.
static void Open(cDlgMessage* dialog, const char* text, const char* caption, int waitCursor)
{
    if (!dialog) {
        OutOfMemory();
        return;
    }
    dialog->Setup(text, caption, waitCursor);
    MessageWnd = dialog;
    // Create's result is ShowWindow's and says nothing of success: the window does.
    dialog->Create(RunDisableOthers, 1);
    if (!dialog->m_hWnd) return;
    if (cgLabel* label = FindCtrl(dialog->m_vLabel, IDC_MESSAGE_TEXT))
        label->m_Ctrl.SetText(text);
}

// A message window that replaces another keeps what was active before the first.
static void Replace(cDlgMessage* dialog, const char* text, const char* caption, int waitCursor)
{
    if (!MessageWnd || !MessageWnd->m_hWnd) ActiveBefore = GetActiveWindow();
    SafeDelete(MessageWnd);
    Open(dialog, text, caption, waitCursor);
}

void OpenMessageWnd(cWnd* owner, cWndRegistry* registry, const char* text, const char* caption,
                    cWnd* placeWnd, int center, int waitCursor)
{
    Replace(new (std::nothrow) cDlgMessage(owner, registry, placeWnd, center), text, caption, waitCursor);
}

void OpenMessageWndAt(cWnd* owner, cWndRegistry* registry, const char* text,
                      const char* caption, int x, int y, int waitCursor)
{
    Replace(new (std::nothrow) cDlgMessage(owner, registry, x, y), text, caption, waitCursor);
}

// The message window is active while it stands, and the windows under it are disabled. As a
// modal dialog's end does, the others are enabled and the window that was active before it
// takes the activation back while it still stands: its going then activates no other window
// first, and the keys reach the window the user worked in. A window the user activated
// meanwhile keeps the activation.
void CloseMessageWnd()
{
    cDlgMessage* dialog = MessageWnd && MessageWnd->m_hWnd ? MessageWnd : nullptr;
    const int wasActive = dialog && GetActiveWindow() == dialog->m_hWnd;
    HWND before = ActiveBefore;
    ActiveBefore = nullptr;
    const auto takesActivation = [&] {
        return wasActive && before && GetActiveWindow() != before && IsWindow(before) && IsWindowVisible(before) &&
               IsWindowEnabled(before);
    };
    if (dialog) dialog->ReleaseOthers();
    if (takesActivation()) SetActiveWindow(before);
    SafeDelete(MessageWnd);
    // The system may still have moved it as the window went.
    if (takesActivation()) SetActiveWindow(before);
    SetArrowCursor();
}
