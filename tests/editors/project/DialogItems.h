// Input on a dialog's items as the user makes it, and the lines a list control shows, for the
// project windows' tests.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A click of a button or check box as the user makes it: BM_CLICK, which notifies the parent.
void Click(HWND dialog, int id);
// The lines of a list control's list box before its end line.
std::vector<std::string> ListLines(HWND dialog, int id);
