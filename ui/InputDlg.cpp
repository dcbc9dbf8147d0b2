// The value and string input dialogs and their runners.
#include "ui/InputDlg.h"

#include <new>

#include "base/MessageBoxes.h"
#include "resources/CommonIds.h"
#include "resources/InputIds.h"
#include "ui/CtrlLookup.h"

// Asks the user for one number or one string in a modal dialog and reports whether OK was pressed.
// A runner deletes what its slot holds, makes a new dialog, calls Setup and then runs it through
// RunInput. Setup must precede the run, because opening the window uses the caption and the edit
// binding it stores. OK copies the edit into the caller's variable, so that variable must outlive
// the run.
cDlgInputVal* InputValDlg = nullptr;
cDlgInputStr* InputStrDlg = nullptr;

cDlgInput::cDlgInput(int templateId, cWnd* owner, cWndRegistry* registry, cCtrl* anchor,
                     int center)
    : cDlg(templateId, owner, WndDialog, registry, anchor, center)
{
}

cDlgInput::cDlgInput(int templateId, cWnd* owner, cWndRegistry* registry, int x, int y)
    : cDlg(templateId, owner, WndDialog, registry, x, y)
{
}

// The edit is registered here and not in Setup, because DoModal starts with End, which empties the
// control list. It must be registered before DataToCtrls, which fills only registered controls.
void cDlgInput::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, m_strCaption.GetStr());
    AddEdit();
    DataToCtrls();
    // Selected, so that typing replaces the value shown.
    SendDlgItemMessageA(m_hWnd, IDC_INPUT_EDIT, EM_SETSEL, 0, 99);
    m_bInit = 1;
}

void cDlgInput::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_OK:
        // The transfer goes first: End empties the control list, and nothing would be left to
        // copy.
        CtrlsToData();
        End(1);
        break;
    case IDC_CANCEL:
        End(0);
        break;
    }
}

LRESULT cDlgInput::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CLOSE:
        // Closing the window gives the runner the same 0 as Cancel.
        End(0);
        return 1;
    case WM_INITDIALOG:
        return 1;  // the dialog manager puts the focus on the edit, its text selected
    }
    return result;
}

cDlgInputVal::cDlgInputVal(cWnd* owner, cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgInput(IDD_INPUT_VALUE, owner, registry, anchor, center)
{
}

cDlgInputVal::cDlgInputVal(cWnd* owner, cWndRegistry* registry, int x, int y)
    : cDlgInput(IDD_INPUT_VALUE, owner, registry, x, y)
{
}

// No window exists yet, so this only describes the edit with its limits and spin control. The
// value pointer is kept, not the number, so OK can write through it.
void cDlgInputVal::Setup(int* value, int min, int max, const char* caption)
{
    m_lpValue = value;
    m_strCaption = caption;
    SetBindings(m_vEdit, {EditValDesc(IDC_INPUT_EDIT, value, min, max, IDC_INPUT_SPIN, 1)});
}

cDlgInputStr::cDlgInputStr(cWnd* owner, cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgInput(IDD_INPUT_STRING, owner, registry, anchor, center)
{
}

cDlgInputStr::cDlgInputStr(cWnd* owner, cWndRegistry* registry, int x, int y)
    : cDlgInput(IDD_INPUT_STRING, owner, registry, x, y)
{
}

// As for numbers, the caller's string is bound by address and has to stay alive until the dialog
// has ended.
void cDlgInputStr::Setup(cStr* value, int maxLength, int multiByte, const char* caption)
{
    m_lpValue = value;
    m_strCaption = caption;
    SetBindings(m_vEdit, {EditStrDesc(IDC_INPUT_EDIT, value, maxLength, multiByte)});
}

// Runs the runner's new object and deletes it again. A dialog that could not be made or
// could not run stores nothing and reports 0.
template <class D>
static int RunInput(D*& slot, D* dialog)
{
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    // The slot is set before the run, since DoModal returns only when the dialog has closed; code
    // running meanwhile can reach the dialog through it.
    slot = dialog;
    INT_PTR result = slot->DoModal(0);
    SafeDelete(slot);
    // DialogBoxParamA returns -1 when the dialog cannot be created, which a caller testing for
    // nonzero would take for OK; anything but 1 therefore becomes 0.
    return result == 1 ? 1 : 0;
}

// The types of the extra arguments pick the constructor: a cCtrl* and an int place the dialog by
// an anchor, two ints by coordinates. A null anchor still has the pointer type and picks the
// first. When memory runs out the result is null, so the runners test it before Setup.
template <class D, class... Place>
static D* NewInput(cWnd* owner, cWndRegistry* registry, Place... place)
{
    return new (std::nothrow) D(owner, registry, place...);
}

int RunValueInputDlg(cWnd* owner, cWndRegistry* registry, int* value, int min, int max,
                     const char* caption, cCtrl* anchor, int center)
{
    // The old dialog goes before the new one is made, so this slot never has two at once.
    SafeDelete(InputValDlg);
    cDlgInputVal* dialog = NewInput<cDlgInputVal>(owner, registry, anchor, center);
    if (dialog) dialog->Setup(value, min, max, caption);
    return RunInput(InputValDlg, dialog);
}

int RunValueInputDlgAt(cWnd* owner, cWndRegistry* registry, int* value, int min, int max,
                       const char* caption, int x, int y)
{
    SafeDelete(InputValDlg);
    cDlgInputVal* dialog = NewInput<cDlgInputVal>(owner, registry, x, y);
    if (dialog) dialog->Setup(value, min, max, caption);
    return RunInput(InputValDlg, dialog);
}

int RunStringInputDlg(cWnd* owner, cWndRegistry* registry, cStr* value, int maxLength,
                      int multiByte, const char* caption, cCtrl* anchor, int center)
{
    // Strings have a slot of their own, so this leaves a value dialog alone.
    SafeDelete(InputStrDlg);
    cDlgInputStr* dialog = NewInput<cDlgInputStr>(owner, registry, anchor, center);
    if (dialog) dialog->Setup(value, maxLength, multiByte, caption);
    return RunInput(InputStrDlg, dialog);
}

int RunStringInputDlgAt(cWnd* owner, cWndRegistry* registry, cStr* value, int maxLength,
                        int multiByte, const char* caption, int x, int y)
{
    SafeDelete(InputStrDlg);
    cDlgInputStr* dialog = NewInput<cDlgInputStr>(owner, registry, x, y);
    if (dialog) dialog->Setup(value, maxLength, multiByte, caption);
    return RunInput(InputStrDlg, dialog);
}
