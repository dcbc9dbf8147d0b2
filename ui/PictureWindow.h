// A window that shows a picture and nothing else: a copy of what stood on the screen, shown
// over windows that change beneath it. It takes neither the activation nor a click.
#pragma once
#include <windows.h>

// Shows image (which the window owns from then on, and deletes) at rc in a window of the
// class (registered here), owned by owner, placed behind insertAfter (HWND_TOP: at the top of
// the windows that are not topmost), and painted. Null when it cannot be made; the image is
// deleted then. With curtain set, over windows drawn meanwhile, it goes by itself
// (RemovePictureWindow) at its thread's first idle moment (a timer's message, which comes only
// when no other waits), once all that was drawn beneath is on the screen.
HWND ShowPictureWindow(const char* className, HBITMAP image, const RECT& rc, HWND owner, HWND insertAfter,
                       int curtain = 0);
// A new picture window of the class with a copy of picture's image at its place, just below
// it; null when it cannot be made.
HWND CopyPictureWindow(HWND picture, const char* className);
// Destroys a picture window and puts the thread's windows it bared on the screen whole.
void RemovePictureWindow(HWND window);
// Shows a hidden window without activating it, behind insertAfter (null: where it stands), and
// paints it whole. Wine may raise a window to the top of its band as it first paints it where
// it overlaps another program's window, so the place is given once more after the paint.
void ShowBehind(HWND window, HWND insertAfter);
// Puts on the screen what the thread's windows have drawn and not shown yet, at once: under
// Wine a look at the queue that finds nothing does it.
void PutDrawingOnScreen();
// A copy of the screen's pixels in rc, or null.
HBITMAP CopyOfScreen(const RECT& rc);
