// cWnd layout: view sizes to client and window sizes, style changes and initial placement.
#include "ui/Wnd.h"

#include <algorithm>

#include "ui/BarHeights.h"
#include "ui/Ctrl.h"
#include "ui/WndRegistry.h"
#include "ui/WorkArea.h"

void cWnd::SetLayout(int viewW, int viewH, int minViewW, int minViewH, int maxViewW,
                     int maxViewH, int style, int menu, int toolRows, int status, int reserved,
                     int scrollBars)
{
    m_dwStyle = (DWORD)style;
    m_bMenu = menu;
    m_nToolRows = toolRows;
    m_bStatus = status;
    m_nLayoutReserved = reserved;
    m_nScrollBars = scrollBars;
    m_nViewX = 0;
    m_nViewY = toolRows * ToolBarRowHeight;

    // The view sizes become client sizes with room for the bars around the view.
    int w = (scrollBars & 2) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    int h = ((scrollBars & 1) ? GetSystemMetrics(SM_CYHSCROLL) : 0) +
            (status ? StatusBarHeight : 0) + m_nViewY;
    m_rcMin.right = minViewW + w;
    m_rcMin.bottom = minViewH + h;
    m_rcMax.right = maxViewW + w;
    m_rcMax.bottom = maxViewH + h;
    m_rcClient.Clear();
    m_rcClient.right = viewW + w;
    m_rcClient.bottom = viewH + h;
    m_rcLayout = m_rcClient;
    RecalcLayout();
}

// The insets a window of this style would have, from the system metrics.
static void StyleInsets(DWORD style, int menu, int& left, int& right, int& top, int& bottom)
{
    left = right = top = bottom = 0;
    if ((style & WS_CAPTION) == WS_CAPTION) top += GetSystemMetrics(SM_CYCAPTION);
    if (style & WS_THICKFRAME) {
        left += GetSystemMetrics(SM_CXFRAME);
        right += GetSystemMetrics(SM_CXFRAME);
        top += GetSystemMetrics(SM_CYFRAME);
        bottom += GetSystemMetrics(SM_CYFRAME);
    } else if (style & WS_DLGFRAME) {
        left += GetSystemMetrics(SM_CXDLGFRAME);
        right += GetSystemMetrics(SM_CXDLGFRAME);
        top += GetSystemMetrics(SM_CYDLGFRAME);
        bottom += GetSystemMetrics(SM_CYDLGFRAME);
    }
    if (style & WS_HSCROLL) bottom += GetSystemMetrics(SM_CYHSCROLL);
    if (style & WS_VSCROLL) right += GetSystemMetrics(SM_CXVSCROLL);
    if (menu) top += GetSystemMetrics(SM_CYMENU);
}

// The insets of the window as it stands. A menu bar that no longer fits in one line wraps
// into more, and only the window itself knows how many.
static bool WindowInsets(HWND hwnd, int& left, int& right, int& top, int& bottom)
{
    if (!hwnd || !IsWindow(hwnd) || IsIconic(hwnd)) return false;
    RECT outer, inner;
    if (!GetWindowRect(hwnd, &outer) || !::GetClientRect(hwnd, &inner)) return false;
    POINT origin = {0, 0};
    if (!ClientToScreen(hwnd, &origin)) return false;
    left = origin.x - outer.left;
    top = origin.y - outer.top;
    right = outer.right - (origin.x + inner.right);
    bottom = outer.bottom - (origin.y + inner.bottom);
    return true;
}

void cWnd::RecalcLayout()
{
    int left, right, top, bottom;
    if (!WindowInsets(m_hWnd, left, right, top, bottom))
        StyleInsets(m_dwStyle, m_bMenu, left, right, top, bottom);
    m_nFrameL = left;
    m_nFrameR = right;
    m_nFrameT = top;
    m_nFrameB = bottom;

    int clientW = m_rcClient.right - m_rcClient.left;
    int clientH = m_rcClient.bottom - m_rcClient.top;
    m_rcWindow.Clear();
    m_rcWindow.right = clientW + left + right;
    m_rcWindow.bottom = clientH + top + bottom;

    m_nViewX = 0;
    m_nViewY = m_nToolRows * ToolBarRowHeight;
    m_nViewW = clientW;
    m_nViewH = clientH - m_nViewY;
    if (m_nScrollBars & 1) m_nViewH -= GetSystemMetrics(SM_CYHSCROLL);
    if (m_nScrollBars & 2) m_nViewW -= GetSystemMetrics(SM_CXVSCROLL);
    if (m_bStatus) m_nViewH -= StatusBarHeight;
}

void cWnd::GetPos(int* out) const
{
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    out[0] = rc.left;
    out[1] = rc.top;
}

cRect* cWnd::GetClientRect(cRect* out) const
{
    RECT rc;
    if (!m_hWnd || !::GetClientRect(m_hWnd, &rc)) return nullptr;
    out->left = rc.left;
    out->top = rc.top;
    out->right = rc.right;
    out->bottom = rc.bottom;
    return out;
}

void cWnd::MoveTo(int x, int y)
{
    SetWindowPos(m_hWnd, nullptr, x, y, m_rcWindow.right, m_rcWindow.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_nPosX = x;
    m_nPosY = y;
    RecalcLayout();
}

// A menu bar that wraps into more lines at the new width takes its height from the client
// area: the window is sized once more with the bar's real height.
void cWnd::SetClientSize(int cx, int cy)
{
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    for (int pass = 0; pass < 2; pass++) {
        m_rcClient.Clear();
        m_rcClient.right = cx;
        m_rcClient.bottom = cy;
        SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, cx + m_nFrameL + m_nFrameR,
                     cy + m_nFrameT + m_nFrameB, SWP_NOZORDER | SWP_NOACTIVATE);
        RecalcLayout();
        RECT client = {};
        if (!m_hWnd || IsIconic(m_hWnd) || !::GetClientRect(m_hWnd, &client)) break;
        if (client.right == cx && client.bottom == cy) break;
    }
}

static int HalfClientWidth(HWND hwnd)
{
    RECT rc = {};
    if (hwnd) GetClientRect(hwnd, &rc);
    return (rc.right - rc.left) / 2;
}

static int HalfClientHeight(HWND hwnd)
{
    RECT rc = {};
    if (hwnd) GetClientRect(hwnd, &rc);
    return (rc.bottom - rc.top) / 2;
}

void cWnd::Place()
{
    m_bOnWorkArea = m_hWnd && !(GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_CHILD);
    int x = 0, y = 0;
    HWND basis = nullptr;
    if (m_lpPlaceWnd)
        basis = m_lpPlaceWnd->m_hWnd;
    else if (m_lpAnchor)
        basis = m_lpAnchor->m_hWnd;
    if (m_lpPlaceWnd || m_lpAnchor) {
        RECT rc = {};
        if (basis) GetWindowRect(basis, &rc);
        x = rc.left;
        y = rc.top;
        if (m_bCenter) {
            x += HalfClientWidth(basis) - HalfClientWidth(m_hWnd);
            y += HalfClientHeight(basis) - HalfClientHeight(m_hWnd);
        }
    } else if (m_nInitX != NoInitPos && m_nInitY != NoInitPos) {
        x = m_nInitX;
        y = m_nInitY;
    } else {
        // Where the dialog manager put it: on the work area too.
        KeepOnWorkArea(m_hWnd);
        return;
    }

    // The window opens on the work area, wherever it was asked to stand (a placement stored
    // for another screen, a neighbour at the screen's edge).
    const POINT kept = KeptOnWorkArea(x, y, m_rcWindow.right, m_rcWindow.bottom);
    x = kept.x;
    y = kept.y;
    if (!m_lpPlaceWnd && !m_lpAnchor) {
        m_nInitX = x;
        m_nInitY = y;
    }
    MoveTo(x, y);
}

void cWnd::OnScreenChange()
{
    if (m_bOnWorkArea && m_hWnd && !KeepOnWorkArea(m_hWnd) && (IsIconic(m_hWnd) || IsZoomed(m_hWnd)))
        m_bPlaceWhenRestored = 1;
    if (m_lpRegistry) m_lpRegistry->KeepSheetsOnWorkArea();
}

void cWnd::OnRestored()
{
    if (!m_bPlaceWhenRestored || !m_hWnd) return;
    m_bPlaceWhenRestored = 0;
    KeepOnWorkArea(m_hWnd);
}

void cWnd::UpdateStyle()
{
    m_dwStyle = (DWORD)GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    GetClientRect(&m_rcClient);
    RecalcLayout();
}

void cWnd::AddStyle(DWORD bits)
{
    m_dwStyle = (DWORD)GetWindowLongPtrA(m_hWnd, GWL_STYLE) | bits;
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, (LONG_PTR)m_dwStyle);
    UpdateStyle();
}

void cWnd::RemoveStyle(DWORD bits)
{
    m_dwStyle = (DWORD)GetWindowLongPtrA(m_hWnd, GWL_STYLE) & ~bits;
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, (LONG_PTR)m_dwStyle);
    UpdateStyle();
}

void cWnd::Enable(int flag)
{
    if (flag)
        RemoveStyle(WS_DISABLED);
    else
        AddStyle(WS_DISABLED);
}

int cWnd::Show(int flag)
{
    return ShowWindow(m_hWnd, flag ? SW_SHOW : SW_HIDE);
}

void cWnd::GetMinMaxInfo(MINMAXINFO* info) const
{
    info->ptMinTrackSize.x = m_rcMin.right + m_nFrameL + m_nFrameR;
    info->ptMinTrackSize.y = m_rcMin.bottom + m_nFrameT + m_nFrameB;
    info->ptMaxTrackSize.x = m_rcMax.right + m_nFrameL + m_nFrameR;
    info->ptMaxTrackSize.y = m_rcMax.bottom + m_nFrameT + m_nFrameB;
    // A sizable window is never larger than its layout allows, maximised neither.
    if (IsSizable()) info->ptMaxSize = info->ptMaxTrackSize;
}

int cWnd::IsSizable() const
{
    return m_hWnd && (GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_THICKFRAME) && m_rcMax.right > 0;
}

// The rectangle dragged by a sizing border, kept within the limits: the edge that moves
// gives way, the opposite one stays.
void cWnd::KeepSizingRect(int edge, RECT* rc) const
{
    MINMAXINFO info = {};
    GetMinMaxInfo(&info);
    const int w = std::max((int)info.ptMinTrackSize.x, std::min((int)(rc->right - rc->left), (int)info.ptMaxTrackSize.x));
    const int h = std::max((int)info.ptMinTrackSize.y, std::min((int)(rc->bottom - rc->top), (int)info.ptMaxTrackSize.y));
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
        rc->left = rc->right - w;
    else
        rc->right = rc->left + w;
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
        rc->top = rc->bottom - h;
    else
        rc->bottom = rc->top + h;
}

// A sized window whose menu bar changed its number of lines has a client area outside the
// limits it was sized by; it takes its size once more, now with the bar's real height.
void cWnd::CheckClientLimits()
{
    if (!IsSizable() || m_bKeepSizePosted || IsZoomed(m_hWnd)) return;
    const int w = m_rcClient.right - m_rcClient.left, h = m_rcClient.bottom - m_rcClient.top;
    if (w >= m_rcMin.right && w <= m_rcMax.right && h >= m_rcMin.bottom && h <= m_rcMax.bottom)
        return;
    if (PostMessageA(m_hWnd, WM_KEEPSIZE, 0, 0)) m_bKeepSizePosted = 1;
}

// A window manager sizes the frame itself and tells the window afterwards. The default
// handling cuts a size past the layout's limits down to them, but the manager's frame keeps
// the size it gave (black past the window) until the window sets its size again, after the
// notification. A minimised window stands at the system's small size, which is no size of its
// own: set again, it would post the next request from its own change, for ever.
void cWnd::KeepFrameInLimits(const WINDOWPOS* pos)
{
    if (!pos || (pos->flags & SWP_NOSIZE) || !IsSizable() || m_bKeepSizePosted || IsZoomed(m_hWnd) ||
        IsIconic(m_hWnd))
        return;
    MINMAXINFO info = {};
    GetMinMaxInfo(&info);
    if (pos->cx <= info.ptMaxTrackSize.x && pos->cy <= info.ptMaxTrackSize.y && pos->cx >= info.ptMinTrackSize.x &&
        pos->cy >= info.ptMinTrackSize.y)
        return;
    if (PostMessageA(m_hWnd, WM_KEEPSIZE, 0, 0)) m_bKeepSizePosted = 1;
}

void cWnd::KeepSize()
{
    m_bKeepSizePosted = 0;
    if (!IsSizable() || IsIconic(m_hWnd)) return;
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
