// The dialog script and the item helpers of the GUI tests.
#include "tests/support/DialogScript.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/MainWindowHandle.h"

namespace {
cDialogScript* Running = nullptr;

// The dialogs of the thread's modal loops: top-level windows other than the main one that are
// visible, and dialogs not shown yet whose owner a modal run has disabled (a modal dialog
// shows itself only once its queue goes idle or a timer message comes).
bool IsOpenDialog(HWND hwnd)
{
    if (hwnd == MainWindowHandle) return false;
    if (IsWindowVisible(hwnd)) return true;
    char name[16] = "";
    GetClassNameA(hwnd, name, sizeof(name));
    HWND owner = GetWindow(hwnd, GW_OWNER);
    return strcmp(name, "#32770") == 0 && owner && !IsWindowEnabled(owner);
}

BOOL CALLBACK CloseDialog(HWND hwnd, LPARAM)
{
    if (IsOpenDialog(hwnd)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    return TRUE;
}

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found)
{
    if (!IsOpenDialog(hwnd)) return TRUE;
    *(HWND*)found = hwnd;
    return FALSE;
}
}  // namespace

cDialogScript::cDialogScript(DWORD stepLimitMs) : m_dwStepLimit(stepLimitMs)
{
    Running = this;
    m_dwStepStart = GetTickCount();
    m_nTimer = SetTimer(nullptr, 0, 20, OnTimer);
}

cDialogScript::~cDialogScript()
{
    KillTimer(nullptr, m_nTimer);
    if (Running == this) Running = nullptr;
    EXPECT_TRUE(Done()) << "the script stopped at step " << m_nStep;
}

void cDialogScript::Add(Finder find, Action act)
{
    m_vSteps.push_back({find, act});
}

VOID CALLBACK cDialogScript::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (Running) Running->Tick();
}

// Reports the failure and ends the script; from then on every tick closes the dialogs.
void cDialogScript::Fail(const std::string& message)
{
    ADD_FAILURE() << message;
    m_bFailed = 1;
    m_nStep = (int)m_vSteps.size();
}

void cDialogScript::Tick()
{
    if (m_bBusy) return;
    if (!m_bFailed) {
        bool late = GetTickCount() - m_dwStepStart > m_dwStepLimit;
        if (Done()) {
            HWND left = nullptr;
            if (!late) return;
            EnumThreadWindows(GetCurrentThreadId(), FindDialog, (LPARAM)&left);
            if (!left) return;
            Fail("a dialog was still open long after the script's last step");
        } else {
            cStep& step = m_vSteps[(size_t)m_nStep];
            HWND window = step.find ? step.find() : nullptr;
            if (window && IsWindowVisible(window)) {
                m_bBusy = 1;
                step.act(window);
                m_nStep++;
                m_dwStepStart = GetTickCount();
                m_bBusy = 0;
                return;
            }
            if (!late) return;
            // A window found but not shown is told apart from none: a modal dialog shows only
            // once its loop has run.
            Fail("step " + std::to_string(m_nStep) +
                 (window ? " found its window, but it never showed" : " found no window"));
        }
    }
    EnumThreadWindows(GetCurrentThreadId(), CloseDialog, 0);
}

void SelectItem(HWND dialog, int id, int position)
{
    HWND item = GetDlgItem(dialog, id);
    SendMessageA(item, CB_SETCURSEL, (WPARAM)position, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)item);
}

void TypeText(HWND dialog, int id, const char* text)
{
    SetDlgItemTextA(dialog, id, text);  // the edit notifies its dialog itself
}

void SetBox(HWND dialog, int id, int state)
{
    HWND item = GetDlgItem(dialog, id);
    SendMessageA(item, BM_SETCHECK, (WPARAM)state, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)item);
}

void PostClick(HWND dialog, int id)
{
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Addressed to the item as a typed key is to the focused one: the modal loop's dialog manager
// sees it as it sees a typed key.
void PressKey(HWND dialog, int id, WORD key)
{
    HWND item = GetDlgItem(dialog, id);
    const LPARAM scan = (LPARAM)MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16;
    PostMessageA(item, WM_KEYDOWN, key, scan | 1);
    PostMessageA(item, WM_KEYUP, key, scan | 0xC0000001);
}

std::string ItemText(HWND dialog, int id)
{
    char text[1024] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

std::string WindowText(HWND window)
{
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

bool ItemEnabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

bool ItemVisible(HWND dialog, int id)
{
    return (GetWindowLongPtrA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

int ItemChecked(HWND dialog, int id)
{
    return (int)SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0);
}

int ItemChoice(HWND dialog, int id)
{
    return (int)SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
}
