// The program's main window as the lower folders know it: the window a fatal failure ends the
// program through and whose instance the framework's windows take. Null until the program
// stores it.
#pragma once
#include <windows.h>

extern HWND MainWindowHandle;
void SetMainWindowHandle(HWND window);
