// The slider control and its companion value edit.
#include "ui/CtrlSlider.h"

#include <commctrl.h>

#include "ui/Digits.h"

void cCtrlSlider::Attach(cDlg* dialog, const cDescSlider* desc)
{
    cCtrl::Attach(dialog, desc->m_nId);
    m_lpValue = desc->m_lpValue;
    m_nMin = desc->m_nMin;
    m_nMax = desc->m_nMax;
    m_nPage = desc->m_nPage;
    m_nLine = desc->m_nLine;
    m_nDecimals = GetDecimals<int>(m_nLine);
    // The range goes in before the position, because the trackbar clamps a position to the range
    // it holds at that moment.
    SendMessageA(m_hWnd, TBM_SETRANGE, TRUE, MAKELPARAM(m_nMin, m_nMax));
    SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, m_nPage);
    SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, m_nLine);
    SendMessageA(m_hWnd, TBM_SETPOS, TRUE, *m_lpValue);
    m_Edit.m_hWnd = nullptr;
    if (desc->m_nEditId) {
        cDescEditVal<int> edit;
        edit.Set(desc->m_nEditId, m_lpValue, m_nMin, m_nMax, 0, 1);
        m_Edit.Attach(dialog, &edit);
        m_Edit.SetValue(*m_lpValue);
    }
    SetPos(*m_lpValue);
}

void cCtrlSlider::Enable(int flag)
{
    EnableWindow(m_hWnd, flag);
    if (m_Edit.m_hWnd) m_Edit.Enable(flag);
}

int cCtrlSlider::GetPos() const
{
    return (int)SendMessageA(m_hWnd, TBM_GETPOS, 0, 0);
}

void cCtrlSlider::SetPos(int value)
{
    SendMessageA(m_hWnd, TBM_SETPOS, TRUE, value);
    if (m_Edit.m_hWnd) m_Edit.SetValue(value);
}

int cCtrlSlider::OnScroll(WPARAM, LPARAM lParam)
{
    if ((HWND)lParam == m_hWnd && m_Edit.m_hWnd) m_Edit.SetValue(GetPos());
    // 0 lets the dialog's loop offer the message to its other controls.
    return 0;
}
