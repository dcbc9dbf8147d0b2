// Check states of any control used as a check box, bound or not.
#include "ui/CtrlCheck.h"

void cCtrl::SetCheck(int state)
{
    SendMessageA(m_hWnd, BM_SETCHECK, (WPARAM)state, 0);
}

void cCtrl::SetCheck(char state)
{
    SetCheck((int)state);
}

void cCtrl::SetCheck(unsigned char state)
{
    SetCheck((int)state);
}

int cCtrl::GetCheck() const
{
    return (int)SendMessageA(m_hWnd, BM_GETCHECK, 0, 0);
}
