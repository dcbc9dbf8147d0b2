// Main window: WM_CLOSE asks the exit confirmation, WM_DESTROY ends the message loop.
#include "app/MainWindow.h"

#include "base/CheckedAccess.h"
#include "ui/MessageBoxes.h"

const char* const kMainWindowClass = "Velmora4_Editor";

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        if (ConfirmExit(window)) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = kMainWindowClass;
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateMainWindow(HINSTANCE instance)
{
    HWND window = CreateWindowExA(0, kMainWindowClass, "Velmora", WS_OVERLAPPEDWINDOW, 9999, 9999,
                                  320, 240, nullptr, nullptr, instance, nullptr);
    if (window) SetMainWindowHandle(window);
    return window;
}
