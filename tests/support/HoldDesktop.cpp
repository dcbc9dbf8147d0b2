// Keeps Wine's desktop process alive for a whole test run. The desktop process is started by
// the first program that needs it and inherits that program's output handles; started by a
// test, it would hold the test's output pipe open and ctest would wait for it until the
// timeout. Started here first, with its output on /dev/null, it serves every test; it makes the
// file its command line names once the desktop is there, for the script that waits to start them.
// It also moves the pointer out of the way of the tests.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR line, int)
{
    GetDesktopWindow();
    // The display's pointer starts in the screen's middle, over the windows tests make: it rests
    // in the corner instead (real-input tests that move it put it back there).
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!window) return 1;
    if (line && *line) {
        HANDLE ready = CreateFileA(line, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
