// The picture window: its image in GWLP_USERDATA, painted whole, deleted with the window.
#include "ui/PictureWindow.h"

namespace {
struct cWindowsIn {
    RECT rc;
};

// Copies a window of the thread that shows in the rectangle onto itself, child windows and all:
// none of its pixels change, but all of them go to the screen at the next flush.
BOOL CALLBACK CopyOntoItself(HWND window, LPARAM lParam)
{
    const cWindowsIn* in = (const cWindowsIn*)lParam;
    RECT at, both;
    if (!IsWindowVisible(window) || IsIconic(window) || !GetWindowRect(window, &at) || !IntersectRect(&both, &at, &in->rc))
        return TRUE;
    // Its child windows too: a DC that leaves them out would leave their parts to come later.
    // A copy out and back: a copy of a DC onto itself in place may be skipped as changing nothing.
    HDC dc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE);
    if (!dc) return TRUE;
    const int width = at.right - at.left, height = at.bottom - at.top;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP copy = memory ? CreateCompatibleBitmap(dc, width, height) : nullptr;
    if (copy) {
        HGDIOBJ old = SelectObject(memory, copy);
        BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
        BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(copy);
    }
    if (memory) DeleteDC(memory);
    ReleaseDC(window, dc);
    return TRUE;
}

// The curtain goes: what was drawn beneath goes to the screen while the curtain still hides it,
// where it shows nothing; as the curtain goes, the windows it hid are put on the screen whole.
void RaiseCurtain(HWND curtain)
{
    PutDrawingOnScreen();
    RemovePictureWindow(curtain);
}

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HBITMAP image = (HBITMAP)GetWindowLongPtrA(window, GWLP_USERDATA);
        RECT rc;
        GetClientRect(window, &rc);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, image);
        BitBlt(dc, 0, 0, rc.right, rc.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATEANDEAT;
    case WM_TIMER:
        KillTimer(window, wParam);
        RaiseCurtain(window);
        return 0;
    case WM_NCDESTROY:
        DeleteObject((HBITMAP)GetWindowLongPtrA(window, GWLP_USERDATA));
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RegisterPictureClass(const char* className)
{
    WNDCLASSA wc = {};
    if (GetClassInfoA(GetModuleHandleA(nullptr), className, &wc)) return 1;
    wc.lpfnWndProc = PictureProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
}  // namespace

void ShowBehind(HWND window, HWND insertAfter)
{
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window, insertAfter, 0, 0, 0, 0, keep | SWP_SHOWWINDOW | (insertAfter ? 0 : SWP_NOZORDER));
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    if (insertAfter) SetWindowPos(window, insertAfter, 0, 0, 0, 0, keep);
}

HWND CopyPictureWindow(HWND picture, const char* className)
{
    RECT rc;
    HBITMAP image = (HBITMAP)GetWindowLongPtrA(picture, GWLP_USERDATA);
    if (!image || !GetWindowRect(picture, &rc)) return nullptr;
    HBITMAP copy = (HBITMAP)CopyImage(image, IMAGE_BITMAP, 0, 0, 0);
    return copy ? ShowPictureWindow(className, copy, rc, nullptr, picture) : nullptr;
}

void RemovePictureWindow(HWND window)
{
    cWindowsIn in = {};
    if (!window || !GetWindowRect(window, &in.rc)) return;
    DestroyWindow(window);
    // Wine keeps what a window draws and puts it on the screen only where nothing of ours stands
    // over it; bared, it would show empty until the thread took the display's events.
    EnumThreadWindows(GetCurrentThreadId(), CopyOntoItself, (LPARAM)&in);
    PutDrawingOnScreen();
}

void PutDrawingOnScreen()
{
    MSG none;
    PeekMessageA(&none, (HWND)-1, WM_NULL, WM_NULL, PM_NOREMOVE);
}

HWND ShowPictureWindow(const char* className, HBITMAP image, const RECT& rc, HWND owner, HWND insertAfter,
                       int curtain)
{
    if (!image) return nullptr;
    HWND window = nullptr;
    if (RegisterPictureClass(className))
        window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, "", WS_POPUP, rc.left, rc.top,
                                 rc.right - rc.left, rc.bottom - rc.top, owner, nullptr, GetModuleHandleA(nullptr),
                                 nullptr);
    if (!window) {
        DeleteObject(image);
        return nullptr;
    }
    SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)image);
    ShowBehind(window, insertAfter);
    if (curtain && !SetTimer(window, 1, USER_TIMER_MINIMUM, nullptr)) {
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

HBITMAP CopyOfScreen(const RECT& rc)
{
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) return nullptr;
    HDC screen = GetDC(nullptr);
    if (!screen) return nullptr;
    HBITMAP image = CreateCompatibleBitmap(screen, width, height);
    HDC memory = image ? CreateCompatibleDC(screen) : nullptr;
    if (memory) {
        HGDIOBJ old = SelectObject(memory, image);
        BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    } else if (image) {
        DeleteObject(image);
        image = nullptr;
    }
    ReleaseDC(nullptr, screen);
    return image;
}
