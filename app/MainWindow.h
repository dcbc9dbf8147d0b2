// The top-level window: the main window of the whole framework. Closing it asks first.
#pragma once
#include <windows.h>

extern const char* const kMainWindowClass;  // "Velmora4_Editor"

int RegisterMainWindowClass(HINSTANCE instance);
// Creates the main window off screen and stores its handle as the program's main window.
HWND CreateMainWindow(HINSTANCE instance);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
