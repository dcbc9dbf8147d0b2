// Showing a window drawn, and keeping the activation where it was.
#include "ui/WindowShow.h"

namespace {
// While set, the tick of the window's show without the activation (never 0).
const char* const kShownProp = "VelmoraShownQuietly";
}  // namespace

void ShowWindowDrawn(HWND window, int activate)
{
    if (!window || IsWindowVisible(window)) return;
    if (activate)
        RemovePropA(window, kShownProp);
    else
        SetPropA(window, kShownProp, (HANDLE)(ULONG_PTR)(GetTickCount() | 1));
    ShowWindow(window, activate ? SW_SHOW : SW_SHOWNA);
    RedrawWindow(window, nullptr, nullptr, RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A window manager that hands a window the activation asks it as a click on its frame would
// (Wine answers the manager's WM_TAKE_FOCUS so: a click on the menu bar), and may ask twice as
// the window appears; refused, the activation stays with the window that has the focus. A
// click in the window is the user's, and so is any question after the guard: either ends it.
LRESULT RefusedActivation(HWND window, int hitTest, UINT message)
{
    const DWORD shown = (DWORD)(ULONG_PTR)GetPropA(window, kShownProp);
    if (!shown) return 0;
    const int fromManager = hitTest != HTCLIENT && message == WM_LBUTTONDOWN;
    if (fromManager && GetTickCount() - shown <= kActivationGuardMs) return MA_NOACTIVATE;
    RemovePropA(window, kShownProp);
    return 0;
}

void ForgetQuietShow(HWND window)
{
    RemovePropA(window, kShownProp);
}
