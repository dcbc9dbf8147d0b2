// cCtrl: attaching to a dialog item, position and style queries.
#include "ui/Ctrl.h"

#include "ui/Dlg.h"

cCtrl::cCtrl()
    : m_hWnd(nullptr), m_lpfnOrgProc(nullptr), m_lpOwner(nullptr), m_hOwner(nullptr),
      m_nKind(0), m_nId(0), m_nScreenX(0), m_nScreenY(0), m_nX(0), m_nY(0), m_bBusy(0)
{
}

cCtrl& cCtrl::operator=(const cCtrl& other)
{
    m_hWnd = other.m_hWnd;
    m_nId = other.m_nId;
    return *this;
}

void cCtrl::Enable(int flag)
{
    EnableWindow(m_hWnd, flag);
}

void cCtrl::Attach(cDlg* dlg, int id)
{
    m_lpOwner = dlg;
    m_hOwner = dlg ? dlg->m_hWnd : nullptr;
    m_nId = (uint16_t)id;
    // Must precede UpdatePos, which measures this window; an id the dialog lacks leaves m_hWnd
    // null.
    m_hWnd = GetDlgItem(m_hOwner, id);
    UpdatePos();
}

void cCtrl::UpdatePos()
{
    // Zeroed so that a failed GetWindowRect, as with a null m_hWnd, gives screen position 0,0.
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    m_nScreenX = rc.left;
    m_nScreenY = rc.top;
    if (m_hOwner) {
        // The owner's insets rather than ScreenToClient: the layout works in those terms.
        RECT owner = {};
        GetWindowRect(m_hOwner, &owner);
        int frameL = m_lpOwner ? m_lpOwner->m_nFrameL : 0;
        int frameT = m_lpOwner ? m_lpOwner->m_nFrameT : 0;
        // With the control at screen x 150, owner.left 100 and frameL 8, m_nX becomes 42.
        m_nX = m_nScreenX - frameL - owner.left;
        m_nY = m_nScreenY - frameT - owner.top;
    }
}

int cCtrl::Resize(int cx, int cy)
{
    if (!m_hWnd) return 0;
    // The call below sets position as well as size, so stale m_nX and m_nY would move the control.
    UpdatePos();
    return SetWindowPos(m_hWnd, nullptr, m_nX, m_nY, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void cCtrl::Move(int x, int y)
{
    SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdatePos();
}

int cCtrl::HitTest(POINT pt) const
{
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    // Right and bottom edges count as inside: with left 10 and right 20, x = 20 still hits.
    return pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom;
}

int cCtrl::Show(int flag)
{
    // The result is non-zero if the control was visible before the call, not a success flag.
    return ShowWindow(m_hWnd, flag ? SW_SHOW : SW_HIDE);
}

void cCtrl::RemoveStyle(DWORD bits)
{
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, GetWindowLongPtrA(m_hWnd, GWL_STYLE) & ~(LONG_PTR)bits);
}

int cCtrl::HasStyle(DWORD bits) const
{
    // Every requested bit must be set: style 1 tested against bits 3 gives 0.
    return ((DWORD)GetWindowLongPtrA(m_hWnd, GWL_STYLE) & bits) == bits;
}
