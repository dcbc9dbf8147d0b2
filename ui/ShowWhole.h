// Showing a top-level window drawn whole. A window shown as usual is on the screen at once and
// its parts appear as they paint: Wine puts a window's paint on the screen whenever the thread
// has not been idle for a while, at the end of any control's paint. The window is shown and
// painted under a curtain instead, a picture of the screen where it goes, which shows nothing
// new; the curtain goes at the thread's first idle moment, once all that was drawn beneath is
// on the screen, and the window appears whole in one step.
#pragma once
#include <windows.h>

// Shows a hidden window drawn whole, activated when activate is set (as SW_SHOW would), else
// not. With insertAfter, a window of ours that covers it already (a still), it shows just below
// that one, under no curtain of its own. A window already shown is left as it is; a minimised
// one is shown as usual.
void ShowWindowWhole(HWND window, HWND insertAfter = nullptr, int activate = 0);
// Puts the curtains that stand back on top of the display's stack. Under Wine a window that
// takes the focus goes to the top of the display's stack, above a curtain whatever order the
// windows keep, and would show part by part: whoever gives the focus while a curtain may stand
// calls this after.
void RaiseCurtains();
