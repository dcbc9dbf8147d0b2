// Selections of EDIT items as byte offsets into their Shift-JIS text. An edit control may
// count a double-byte character as one position or as two; these convert either way.
#pragma once
#include <windows.h>

void GetEditSelBytes(HWND edit, int* start, int* end);
void SetEditSelBytes(HWND edit, int start, int end);
