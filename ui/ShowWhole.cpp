// A window shown drawn whole, under a curtain.
#include "ui/ShowWhole.h"

#include <cstring>

#include "ui/PictureWindow.h"

namespace {
const char* const kCurtainClass = "Velmora4_Curtain";

// Hidden and shown again in one go: shown, a window with none above it goes to the top of the
// display's stack, and nothing of what it hides reaches the screen meanwhile.
BOOL CALLBACK RaiseIfCurtain(HWND window, LPARAM)
{
    char name[32] = "";
    if (!IsWindowVisible(window) || !GetClassNameA(window, name, sizeof(name)) || strcmp(name, kCurtainClass) != 0)
        return TRUE;
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window, nullptr, 0, 0, 0, 0, keep | SWP_NOZORDER | SWP_HIDEWINDOW);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, keep | SWP_SHOWWINDOW);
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
