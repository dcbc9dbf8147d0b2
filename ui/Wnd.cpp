// cWnd construction, setup and the framework's message dispatch.
#include "ui/Wnd.h"

#include "base/Log.h"
#include "base/MainWindowHandle.h"
#include "ui/BarHeights.h"
#include "ui/WmName.h"

// Sets a window object to a known empty state and routes the window messages its derived classes
// pass in. Constructors clear the fields first and then store a placement request, which Place
// reads later; SetTemplate records what the window is made from. WndProc takes each message,
// refreshes the stored handle, then either updates position and layout itself or calls a virtual
// handler such as OnCommand or OnDraw. It returns 1 for most messages it acts on, and 0 leaves the
// message open to the caller.
cWnd::cWnd()
{
    Clear();
}

// Place uses this position only when there is no place window or anchor, and ignores it if either
// coordinate equals NoInitPos.
cWnd::cWnd(int x, int y)
{
    Clear();
    m_nInitX = x;
    m_nInitY = y;
}

// Only the pointer is kept, and Place reads its m_hWnd later, so placeWnd must still exist then.
// With center set, an 800 wide client area and a 300 wide window give an x offset of 400 - 150 =
// 250.
cWnd::cWnd(cWnd* placeWnd, int center)
{
    Clear();
    m_lpPlaceWnd = placeWnd;
    m_bCenter = center;
}

cWnd::cWnd(cCtrl* anchor, int center)
{
    Clear();
    m_lpAnchor = anchor;
    m_bCenter = center;
}

cWnd::~cWnd() {}

// Handles and pointers are dropped without being released, so this suits a new object, not one
// whose window is live.
void cWnd::Clear()
{
    m_nKind = WndPlain;
    m_hWnd = nullptr;
    m_hInst = nullptr;
    m_nTemplateId = 0;
    m_hParent = nullptr;
    m_hSheet = nullptr;
    m_lpfnDlgProc = nullptr;
    m_lpRegKey = nullptr;
    m_lpRegistry = nullptr;
    m_nPosX = m_nPosY = 0;
    m_nViewX = m_nViewY = m_nViewW = m_nViewH = 0;
    m_Mouse = cMouse();
    m_ptPopup = POINT{0, 0};
    m_MouseInit = cMouse();
    m_bClickArmed = 0;
    m_rcLayout.Clear();
    m_rcClient.Clear();
    m_rcMin.Clear();
    m_rcMax.Clear();
    m_rcWindow.Clear();
    m_dwStyle = 0;
    m_bMenu = 0;
    m_nToolRows = 0;
    m_bStatus = 0;
    m_nLayoutReserved = 0;
    m_nScrollBars = 0;
    m_hToolBar = nullptr;
    m_hStatus = nullptr;
    m_nFrameL = m_nFrameR = m_nFrameT = m_nFrameB = 0;
    m_hMenu = nullptr;
    m_lAccel.clear();
    m_bInit = 0;
    m_bInCommand = 0;
    m_strTrace.clear();
    m_bTrace = 0;
    // Zero is a valid screen coordinate, so "not given" needs its own value.
    m_nInitX = m_nInitY = NoInitPos;
    m_lpAnchor = nullptr;
    m_lpPlaceWnd = nullptr;
    m_bCenter = 0;
    m_bKeepSizePosted = 0;
    m_bPlaceWhenRestored = 0;
}

void cWnd::SetTemplate(int templateId, HWND hParent, cWndRegistry* registry)
{
    m_nTemplateId = templateId;
    m_hParent = hParent;
    m_lpRegistry = registry;
    if (MainWindowHandle)
        m_hInst = (HINSTANCE)GetWindowLongPtrA(MainWindowHandle, GWLP_HINSTANCE);
    else  // before the main window exists the templates can only be in the program itself
        m_hInst = GetModuleHandleA(nullptr);
}

void cWnd::Trace(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    // Both parameters are cut to 32 bits, and the halves print unsigned: a coordinate of -10 shows
    // as 65526.
    unsigned wp = (unsigned)wParam;
    int lp = (int)lParam;
    ReportF("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strTrace.GetStr(), WmName(msg), wp,
            (unsigned)HIWORD(wp), (unsigned)LOWORD(wp), lp, (int)HIWORD(lp), (int)LOWORD(lp));
}

LRESULT cWnd::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // After WM_DESTROY the object no longer has this window, whatever still arrives.
    m_hWnd = (msg == WM_NCDESTROY) ? nullptr : hwnd;
    if (msg == WM_COMMAND) {
        // Notifications caused by the handler's own control updates must not re-enter it.
        if (m_bInCommand) return 0;
        // Stays set until EndCommand, so commands that reach this object while OnCommand runs a
        // nested message loop are dropped too.
        m_bInCommand = 1;
    }
    if (m_bTrace && msg != WM_GETTEXT) Trace(msg, wParam, lParam);
    UpdateMouse(0, MouseAll);

    switch (msg) {
    case WM_DESTROY:
        m_hWnd = nullptr;
        return 1;
    case WM_MOVE: {
        // lParam holds the client area's corner; the outer corner is read instead, to match what
        // MoveTo stores.
        RECT rc;
        GetWindowRect(hwnd, &rc);
        m_nPosX = rc.left;
        m_nPosY = rc.top;
        return 1;
    }
    case WM_SIZE:
        // Must come first: it refreshes m_rcClient and m_nViewW, which the status bar and the
        // limit check below use.
        UpdateStyle();
        if (m_hToolBar) SendMessageA(m_hToolBar, WM_SIZE, wParam, lParam);
        if (m_hStatus) {
            MoveWindow(m_hStatus, 0, m_rcClient.bottom - StatusBarHeight, m_nViewW,
                       StatusBarHeight, TRUE);
            SendMessageA(m_hStatus, WM_SIZE, wParam, lParam);
            // Moved with the bits it showed at its old place: the whole bar paints anew.
            InvalidateRect(m_hStatus, nullptr, TRUE);
        }
        if (wParam != SIZE_MINIMIZED) CheckClientLimits();
        if (wParam == SIZE_RESTORED) OnRestored();
        return 1;
    case WM_SIZING:
        if (!IsSizable()) return 0;
        // Changes the dragged rectangle in place. With a minimum width of 208, dragging the left
        // edge to 500 against a right edge at 600 puts left back at 392.
        KeepSizingRect((int)wParam, (RECT*)lParam);
        return 1;
    case WM_WINDOWPOSCHANGING:
        KeepFrameInLimits((const WINDOWPOS*)lParam);
        return 0;
    case WM_KEEPSIZE:
        KeepSize();
        return 1;
    case WM_DISPLAYCHANGE:
        OnScreenChange();
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA) OnScreenChange();
        return 0;
    case WM_ACTIVATEAPP:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region even if OnDraw draws nothing; without it WM_PAINT
        // would keep coming.
        BeginPaint(hwnd, &ps);
        OnDraw();
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_GETMINMAXINFO:
        GetMinMaxInfo((MINMAXINFO*)lParam);
        return 1;
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        EndCommand();
        return 1;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(wParam, lParam); return 1;
    case WM_RBUTTONDOWN: OnRButtonDown(wParam, lParam); return 1;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, lParam); return 1;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(wParam, lParam); return 1;
    case WM_LBUTTONUP: OnLButtonUp(wParam, lParam); return 1;
    case WM_RBUTTONUP: OnRButtonUp(wParam, lParam); return 1;
    }
    return 0;
}
