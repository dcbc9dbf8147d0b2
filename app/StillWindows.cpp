// The still: a window of the size of the one it covers, painting a copy of its image.
#include "app/StillWindows.h"

#include "editors/stage/WndStageEdit.h"

namespace {
const char* const kStillClass = "Velmora4_Still";

LRESULT CALLBACK StillProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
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
    case WM_NCDESTROY:
        DeleteObject((HBITMAP)GetWindowLongPtrA(window, GWLP_USERDATA));
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RegisterStillClass()
{
    static int registered = 0;
    if (registered) return 1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = StillProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kStillClass;
    registered = RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return registered;
}
}  // namespace

namespace {
// The image of the window at rc, with the tool windows that overlap it where they stand.
HBITMAP ImageOf(HWND window, const RECT& rc, const cWndStageEdit* stage)
{
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    HDC source = GetWindowDC(window);
    if (!source) return nullptr;
    HBITMAP image = CreateCompatibleBitmap(source, width, height);
    HDC memory = image ? CreateCompatibleDC(source) : nullptr;
    if (memory) {
        HGDIOBJ old = SelectObject(memory, image);
        BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
        for (int tool = 0; tool < ToolWndCount; tool++) {
            HWND over = stage->ToolHwnd(tool);
            RECT at, both;
            if (!over || !IsWindowVisible(over) || IsIconic(over) || !GetWindowRect(over, &at) ||
                !IntersectRect(&both, &at, &rc))
                continue;
            if (HDC dc = GetWindowDC(over)) {
                BitBlt(memory, both.left - rc.left, both.top - rc.top, both.right - both.left, both.bottom - both.top,
                       dc, both.left - at.left, both.top - at.top, SRCCOPY);
                ReleaseDC(over, dc);
            }
        }
        SelectObject(memory, old);
        DeleteDC(memory);
    } else if (image) {
        DeleteObject(image);
        image = nullptr;
    }
    ReleaseDC(window, source);
    return image;
}
}  // namespace

void cStillWindows::Cover(const cWndStageEdit* stage, HWND owner)
{
    if (m_hStill || !stage || !RegisterStillClass()) return;
    HWND window = stage->m_hWnd;
    RECT rc;
    if (!window || !IsWindowVisible(window) || IsIconic(window) || !GetWindowRect(window, &rc) || IsRectEmpty(&rc))
        return;
    HBITMAP image = ImageOf(window, rc, stage);
    if (!image) return;
    m_hStill = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kStillClass, "", WS_POPUP, rc.left, rc.top,
                               rc.right - rc.left, rc.bottom - rc.top, owner, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
    if (!m_hStill) {
        DeleteObject(image);
        return;
    }
    SetWindowLongPtrA(m_hStill, GWLP_USERDATA, (LONG_PTR)image);
    // Above everything: the new window shows and draws beneath, and appears whole as it goes.
    SetWindowPos(m_hStill, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(m_hStill);
    if (m_bPrompts) return;
    m_Prompts.m_lpStills = this;
    m_Prompts.m_lpNext = &Prompts();
    m_Prompts.m_lpPrevious = SetPromptHandler(&m_Prompts);
    m_bPrompts = 1;
}

void cStillWindows::Remove()
{
    if (m_hStill && IsWindow(m_hStill)) DestroyWindow(m_hStill);
    m_hStill = nullptr;
    if (!m_bPrompts) return;
    m_bPrompts = 0;
    // Another handler put in meanwhile stays.
    if (&Prompts() == &m_Prompts) SetPromptHandler(m_Prompts.m_lpPrevious);
}

int cStillPrompts::AskMessage(HWND owner, const char* text, const char* caption, UINT type)
{
    cPromptHandler* next = m_lpNext;
    m_lpStills->Remove();
    return next->AskMessage(owner, text, caption, type);
}

BOOL cStillPrompts::AskOpenFile(OPENFILENAMEA* ofn)
{
    cPromptHandler* next = m_lpNext;
    m_lpStills->Remove();
    return next->AskOpenFile(ofn);
}

BOOL cStillPrompts::AskSaveFile(OPENFILENAMEA* ofn)
{
    cPromptHandler* next = m_lpNext;
    m_lpStills->Remove();
    return next->AskSaveFile(ofn);
}

int cStillPrompts::AskFolder(BROWSEINFOA* info, char* path)
{
    cPromptHandler* next = m_lpNext;
    m_lpStills->Remove();
    return next->AskFolder(info, path);
}
