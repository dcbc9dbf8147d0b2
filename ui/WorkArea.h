// The work area of the screen (the desktop without the task bar) and the placement of
// top-level windows on it.
#pragma once
#include <windows.h>

// The work area of the monitor nearest the rectangle, or of the primary monitor when the
// monitors cannot be asked.
RECT WorkAreaNear(const RECT& rc);
// The top-left corner that keeps a window of w x h pixels wanted at (x, y) on the work area
// nearest it: it gives way at the right and bottom edges first, then at the left and top, so
// that a window larger than the work area still shows its caption and its left edge.
POINT KeptOnWorkArea(int x, int y, int w, int h);
// Where a top-level window goes to be on its work area, by its placement: its rectangle on
// the screen and its show state as GetWindowPlacement gives it (SW_SHOWMINIMIZED...). 1 and
// the top-left corner that puts it there (KeptOnWorkArea) when it lies partly outside; 0 when
// it stays: it lies on the work area, or it is minimised (the system keeps a minimised window
// at -32000, off every screen) or maximised (the system fits it to its screen).
int PlaceOnWorkArea(const RECT& window, UINT showCmd, POINT* corner);
// Moves a top-level window that lies partly outside its work area onto it (PlaceOnWorkArea);
// 1 when moved.
int KeepOnWorkArea(HWND hwnd);
