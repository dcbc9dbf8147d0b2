// The work area and the placement of top-level windows on it.
#include "ui/WorkArea.h"

// Works as a chain: KeepOnWorkArea reads a window's rectangle and show state, PlaceOnWorkArea
// decides whether it must move, and KeptOnWorkArea clamps its corner to the rectangle found here.
RECT WorkAreaNear(const RECT& rc)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoA(monitor, &info)) return info.rcWork;
    // Preset to the whole primary screen in case the query below fails.
    RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

POINT KeptOnWorkArea(int x, int y, int w, int h)
{
    const RECT wanted = {x, y, x + w, y + h};
    const RECT work = WorkAreaNear(wanted);
    // With a work area 0 to 1920 wide, x = 100 and w = 2000 give -80 here, which the next test
    // raises to 0.
    if (x + w > work.right) x = work.right - w;
    if (x < work.left) x = work.left;
    if (y + h > work.bottom) y = work.bottom - h;
    if (y < work.top) y = work.top;
    return POINT{x, y};
}

int PlaceOnWorkArea(const RECT& window, UINT showCmd, POINT* corner)
{
    if (showCmd == SW_SHOWMINIMIZED || showCmd == SW_SHOWMAXIMIZED) return 0;
    const POINT kept = KeptOnWorkArea(window.left, window.top, window.right - window.left, window.bottom - window.top);
    if (kept.x == window.left && kept.y == window.top) return 0;
    if (corner) *corner = kept;
    return 1;
}

int KeepOnWorkArea(HWND hwnd)
{
    RECT rc = {};
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    // A child is refused: SetWindowPos would take these screen coordinates as relative to its
    // parent.
    if (!hwnd || (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) || !GetWindowRect(hwnd, &rc) ||
        !GetWindowPlacement(hwnd, &placement))
        return 0;
    POINT kept = {};
    if (!PlaceOnWorkArea(rc, placement.showCmd, &kept)) return 0;
    SetWindowPos(hwnd, nullptr, kept.x, kept.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}
