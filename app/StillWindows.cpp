// Stills: a window of the size of the one it covers, painting a copy of its image.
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

void cStillWindows::CoverOne(HWND window, HWND owner, int place)
{
    if (!window || !IsWindowVisible(window) || IsIconic(window)) return;
    RECT rc;
    if (!GetWindowRect(window, &rc)) return;
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) return;
    HDC source = GetWindowDC(window);
    if (!source) return;
    HBITMAP image = CreateCompatibleBitmap(source, width, height);
    if (image) {
        HDC memory = CreateCompatibleDC(source);
        HGDIOBJ old = SelectObject(memory, image);
        BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    ReleaseDC(window, source);
    if (!image) return;
    HWND still = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kStillClass, "", WS_POPUP, rc.left, rc.top,
                                 width, height, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!still) {
        DeleteObject(image);
        return;
    }
    SetWindowLongPtrA(still, GWLP_USERDATA, (LONG_PTR)image);
    // Above everything: the new windows show and draw beneath, and appear whole as it goes.
    SetWindowPos(still, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(still);
    m_vWindows.push_back({place, still});
}

void cStillWindows::Cover(const cWndStageEdit* stage, HWND owner)
{
    if (!stage || !stage->m_hWnd || !RegisterStillClass()) return;
    CoverOne(stage->m_hWnd, owner, kStillOfStage);
    for (int tool = 0; tool < ToolWndCount; tool++) CoverOne(stage->ToolHwnd(tool), owner, tool);
    if (m_vWindows.empty() || m_bPrompts) return;
    m_Prompts.m_lpStills = this;
    m_Prompts.m_lpNext = &Prompts();
    m_Prompts.m_lpPrevious = SetPromptHandler(&m_Prompts);
    m_bPrompts = 1;
}

void cStillWindows::Uncover(int place)
{
    for (size_t i = 0; i < m_vWindows.size(); i++) {
        if (m_vWindows[i].place != place) continue;
        if (IsWindow(m_vWindows[i].window)) DestroyWindow(m_vWindows[i].window);
        m_vWindows.erase(m_vWindows.begin() + (long)i);
        return;
    }
}

void cStillWindows::Remove()
{
    for (const cStill& still : m_vWindows)
        if (IsWindow(still.window)) DestroyWindow(still.window);
    m_vWindows.clear();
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
