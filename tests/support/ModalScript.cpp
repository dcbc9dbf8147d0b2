// The timer-driven script of modal dialog tests and the item actions.
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

static cModalScript* Running = nullptr;

cModalScript::~cModalScript()
{
    Stop();
}

cModalScript& cModalScript::Then(const std::string& name, std::function<bool()> ready,
                                 std::function<void()> act)
{
    m_Steps.push_back({name, std::move(ready), std::move(act)});
    return *this;
}

void cModalScript::Start(std::function<void()> escape, int timeoutMs)
{
    Stop();
    m_Escape = std::move(escape);
    m_nTimeout = timeoutMs;
    m_nStart = GetTickCount();
    m_bTimedOut = false;
    Running = this;
    m_nTimer = SetTimer(nullptr, 0, 10, Tick);
}

void cModalScript::Stop()
{
    if (m_nTimer) KillTimer(nullptr, m_nTimer);
    m_nTimer = 0;
    if (Running == this) Running = nullptr;
}

VOID CALLBACK cModalScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (Running) Running->OnTick();
}

void cModalScript::OnTick()
{
    // A step's action may pump messages (a box, a nested loop): no step runs inside another.
    if (m_bBusy) return;
    m_bBusy = true;
    if (!m_Steps.empty() && m_Steps.front().ready()) {
        cStep step = m_Steps.front();
        m_Steps.pop_front();
        if (step.act) step.act();
    }
    // The timer runs on after the last step until the test stops it: a dialog that a step
    // failed to end is ended by the escape, so the test never hangs.
    if ((int)(GetTickCount() - m_nStart) > m_nTimeout) {
        m_bTimedOut = true;
        if (m_Steps.empty())
            ADD_FAILURE() << "the dialogs were still open after the modal script's last step";
        else
            ADD_FAILURE() << "the modal script waited in vain for: " << m_Steps.front().name;
        Stop();
        if (m_Escape) m_Escape();
    }
    m_bBusy = false;
}

void PostClick(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

void ChooseItem(HWND dialog, int id, int position)
{
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)position, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
}

void ClickCheck(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void TypeText(HWND dialog, int id, const char* text)
{
    SetDlgItemTextA(dialog, id, text);
}

bool IsEnabledItem(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

bool IsVisibleItem(HWND dialog, int id)
{
    return (GetWindowLongPtrA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string ItemText(HWND dialog, int id)
{
    char buffer[1024] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof(buffer));
    return buffer;
}

int ItemChoice(HWND dialog, int id)
{
    return (int)SendMessageA(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0);
}

bool IsCheckedItem(HWND dialog, int id)
{
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
