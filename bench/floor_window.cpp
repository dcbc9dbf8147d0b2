// The floors of the start-up benchmark: the least a Win32 program of ours does to show a window
// (a class, one window shown and painted, a message loop), and with "dialog" the least it does
// to show the open dialog the editor shows: Ctrl+O opens the system's file dialog with the
// editor's flags, an empty hook of the same kind, its filter and its folder ("data\stg4" of the
// folder it runs in). It ends on WM_CLOSE.
#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "base/FileDialog.h"

namespace {
bool DialogFloor = false;

UINT_PTR CALLBACK EmptyHook(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

void OpenDialog(HWND owner)
{
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = owner;
    ofn.hInstance = GetModuleHandleA(nullptr);
    ofn.lpstrFilter = "StageFile ( *.stg4_ )\0*.stg4_*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.nMaxFileTitle = MAX_PATH;
    ofn.lpstrInitialDir = "data\\stg4";
    ofn.lpstrTitle = "Floor dialog";
    ofn.Flags = kNumberedOpenDialogFlags;
    ofn.lpfnHook = EmptyHook;
    GetOpenFileNameA(&ofn);
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, (HBRUSH)GetStockObject(BLACK_BRUSH));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_KEYDOWN:
        if (DialogFloor && wParam == 'O' && (GetKeyState(VK_CONTROL) & 0x8000)) OpenDialog(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    DialogFloor = commandLine && strcmp(commandLine, "dialog") == 0;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "VelmoraFloorWindow";
    if (!RegisterClassA(&wc)) return 1;
    HWND window = CreateWindowA("VelmoraFloorWindow", "Floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 640, 480,
                                nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    UpdateWindow(window);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
