// Helpers of the list tests: string vectors, the list box's lines and selection as the user
// sees them, and a selection made as the user would make it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "base/Str.h"
#include "base/Vec.h"
#include "listctrl/CtrlListBase.h"

typedef std::vector<std::string> cStrings;

cVec<cStr> ToVec(const cStrings& strings);
cStrings FromVec(const cVec<cStr>& vec);
// The lines of the list box.
cStrings Lines(HWND list);
// The selected lines of the list box (the current line of a single-selection list box).
std::vector<int> SelectedLines(HWND list);
// Selects the lines in the list box, puts the caret on caret and reports the change to the
// control, as a click would.
void UserSelect(cCtrlListBase& list, const std::vector<int>& lines, int caret);
// The screen point in the middle of a line.
POINT LinePoint(HWND list, int line);
