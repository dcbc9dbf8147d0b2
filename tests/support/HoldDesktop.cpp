// Keeps Wine's desktop process alive for a whole test run. The desktop process is started by
// the first program that needs it and inherits that program's output handles; started by a
// test, it would hold the test's output pipe open and ctest would wait for it until the
// timeout. Started here first, with its output on /dev/null, it serves every test.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    GetDesktopWindow();
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!window) return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
