// A window shown drawn whole, under a curtain.
#include "ui/ShowWhole.h"

#include <cstring>

#include "ui/PictureWindow.h"

namespace {
const char* const kCurtainClass = "Velmora4_Curtain";

// Put back on top of the display's stack by a change of its own order: Wine raises a window on
// the display as the order puts it first, and not when it stands first already. Out of the
// topmost band and back in, it stands first each time, and nothing below it changes meanwhile.
BOOL CALLBACK RaiseIfCurtain(HWND window, LPARAM)
{
    char name[32] = "";
    if (!IsWindowVisible(window) || !GetClassNameA(window, name, sizeof(name)) || strcmp(name, kCurtainClass) != 0)
        return TRUE;
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, keep);
    return TRUE;
}
}  // namespace

void RaiseCurtains()
{
    EnumThreadWindows(GetCurrentThreadId(), RaiseIfCurtain, 0);
}

void ShowWindowWhole(HWND window, HWND insertAfter, int activate)
{
    if (!window || IsWindowVisible(window)) return;
    const UINT activation = activate ? 0 : SWP_NOACTIVATE;
    RECT rc;
    if (IsIconic(window) || !GetWindowRect(window, &rc)) {
        SetWindowPos(window, insertAfter, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | activation | (insertAfter ? 0 : SWP_NOZORDER));
        return;
    }
    // The curtain shows what the screen shows there, so it may stand above every window, and
    // the window it hides may take the activation (which raises it) while it stands. Without one
    // (no memory, no window) the window shows as usual.
    HWND curtain =
        insertAfter ? nullptr : ShowPictureWindow(kCurtainClass, CopyOfScreen(rc), rc, nullptr, HWND_TOPMOST, 1);
    HWND below = insertAfter ? insertAfter : curtain;
    ShowBehind(window, below);
    if (!activate) return;
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    RaiseCurtains();
}
