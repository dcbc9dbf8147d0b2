// Showing a top-level window as the system expects: made hidden and laid out, then shown where
// it stands and painted at once, child windows and all, so that it appears drawn. A window
// shown without the activation leaves it where it was: under a window manager, which may hand
// a new window the activation as it maps it, the window refuses it and the window that had it
// keeps it.
#pragma once
#include <windows.h>

// Shows a hidden window and paints it before returning: activated (SW_SHOW) when activate is
// set, else without the activation, in its place in the order of the windows (SW_SHOWNA).
// A window already shown is left as it is.
void ShowWindowDrawn(HWND window, int activate);
// The answer of a window to WM_MOUSEACTIVATE (hitTest and message from its lParam) when it
// refuses the activation: MA_NOACTIVATE for the activation a window manager hands a window
// shown without it, as it appears (a click on its frame, for the system); 0 (no refusal) for a
// click in its client area, which ends the refusal, and after kActivationGuardMs.
LRESULT RefusedActivation(HWND window, int hitTest, UINT message);
// How long after its show a window refuses the activation a window manager hands it.
const DWORD kActivationGuardMs = 1500;
// Ends the refusal: the window goes.
void ForgetQuietShow(HWND window);
