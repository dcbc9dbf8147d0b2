// Window helpers: texts of dialog items through bounded buffers, Shift-JIS character tests
// and cursors.
#pragma once
#include <windows.h>

#include "base/Str.h"

class cCtrl;

// Sizes of the text buffers, terminating NUL included.
const int kCtrlTextSize = 1024;
const int kItemTextSize = 5120;

// printf-style into kItemTextSize bytes; a longer result is cut on a character boundary.
cStr& StrFormat(cStr& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// printf-style into kCtrlTextSize bytes, then cCtrl::SetTextStr.
void SetCtrlTextF(cCtrl* ctrl, const char* format, ...) __attribute__((format(printf, 2, 3)));
// GetDlgItemText through the kItemTextSize buffer; maxCount counts the NUL.
void GetDlgItemString(HWND dialog, int id, cStr& out, int maxCount);
void SetDlgItemString(HWND dialog, int id, const cStr& str);

// 1 when p[0] is a lead byte and p[1] a trail byte of code page 932.
int IsMbcsChar(const char* p);
// Characters of a text: a double-byte character counts once, a line feed not at all.
int CountChars(const char* text);
// The length of text cut to at most maxBytes without splitting a double-byte character.
int CutOnCharBoundary(const char* text, int maxBytes);

void SetWaitCursor();
void SetArrowCursor();

// Whether the window is an enabled push button (default or not), as the dialog manager tells
// one by its dialog code.
int IsEnabledPushButton(HWND window);
// The id of the enabled push button of the dialog that has the focus; 0 when the focus is
// elsewhere. It is the dialog's default button for the moment: Enter presses it.
int FocusedButtonId(HWND dialog);
// Activates the control's top-level window and puts the focus on the control; nothing for a
// control that is gone or whose window is hidden or disabled.
void GiveKeyboardTo(HWND control);
