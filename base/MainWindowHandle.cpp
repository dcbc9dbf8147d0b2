// The main window's handle.
#include "base/MainWindowHandle.h"

HWND MainWindowHandle = nullptr;

void SetMainWindowHandle(HWND window)
{
    MainWindowHandle = window;
}
