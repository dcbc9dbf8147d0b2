// A window shown drawn whole, under a curtain.
#include "ui/ShowWhole.h"

#include "ui/PictureWindow.h"

namespace {
const char* const kCurtainClass = "Velmora4_Curtain";
}  // namespace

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
    if (activate) SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}
