// cWnd mouse state in view coordinates, right-click detection and pop-up menus.
#include "base/Log.h"
#include "ui/Wnd.h"

int cWnd::UpdateMouse(int anywhere, int mask)
{
    POINT pt = {0, 0};
    // Without a cursor position the update goes on from the screen origin.
    if (!GetCursorPos(&pt)) Report("GetCursorPos失敗！");
    ScreenToClient(m_hWnd, &pt);
    pt.x -= m_nViewX;
    pt.y -= m_nViewY;
    if (!anywhere && (pt.x < 0 || pt.x >= m_nViewW || pt.y < 0 || pt.y >= m_nViewH)) return 0;
    m_Mouse.x = pt.x;
    m_Mouse.y = pt.y;
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    m_ptPopup.x = rc.left + pt.x;
    m_ptPopup.y = rc.top + pt.y + m_nFrameT + m_nViewY;
    m_Mouse.Update(mask);
    return 1;
}

int cWnd::ClickedActive()
{
    if (!m_bInit) return 0;
    if (!m_bClickArmed) {
        // The release of a button held while the dialog opened is no click.
        if (!m_Mouse.rightDown) m_bClickArmed = 1;
        return 0;
    }
    if (m_Mouse.leftDown || !m_Mouse.rightReleased) return 0;
    HWND target = (m_nKind == WndPage)
                      ? (HWND)SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)
                      : GetActiveWindow();
    return target == m_hWnd;
}

int cWnd::PopupMenu(HMENU hMenu)
{
    return TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, m_ptPopup.x, m_ptPopup.y, 0, m_hWnd, nullptr);
}
