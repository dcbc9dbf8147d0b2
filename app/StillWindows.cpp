// The still: a window of the size of the one it covers, painting a copy of its image.
#include "app/StillWindows.h"

#include "editors/stage/WndStageEdit.h"
#include "ui/PictureWindow.h"

namespace {
const char* const kStillClass = "Velmora4_Still";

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

void cStillWindows::Cover(const cWndStageEdit* stage)
{
    if (m_hStill || !stage) return;
    HWND window = stage->m_hWnd;
    RECT rc;
    if (!window || !IsWindowVisible(window) || IsIconic(window) || !GetWindowRect(window, &rc) || IsRectEmpty(&rc))
        return;
    // Just above the window it covers: behind the shown window above that one, or at the top of the
    // windows that are not topmost when that one is topmost or there is none. Owned by no
    // window: one owned by the main window would stand above it, wherever that stands.
    HWND above = GetWindow(window, GW_HWNDPREV);
    while (above && !IsWindowVisible(above)) above = GetWindow(above, GW_HWNDPREV);
    if (!above || (GetWindowLongPtrA(above, GWL_EXSTYLE) & WS_EX_TOPMOST)) above = HWND_TOP;
    m_hStill = ShowPictureWindow(kStillClass, ImageOf(window, rc, stage), rc, nullptr, above);
    if (!m_hStill) return;
    if (m_bPrompts) return;
    m_Prompts.m_lpStills = this;
    m_Prompts.m_lpNext = &Prompts();
    m_Prompts.m_lpPrevious = SetPromptHandler(&m_Prompts);
    m_bPrompts = 1;
}

// Wine stacks a window on the display by the order it was made in, and keeps that order for
// windows it shows below another: the new window, made after the still, would show above it and
// paint there part by part. Shown but not painted (nothing of it reaches the screen yet), it gets
// a fresh still made after it, over it, before it paints.
void cStillWindows::ShowBeneath(HWND window)
{
    if (!window || IsWindowVisible(window)) return;
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (!m_hStill) {
        ShowBehind(window, nullptr);
        return;
    }
    SetWindowPos(window, m_hStill, 0, 0, 0, 0, keep | SWP_SHOWWINDOW | SWP_NOREDRAW);
    if (HWND fresh = CopyPictureWindow(m_hStill, kStillClass)) {
        DestroyWindow(m_hStill);
        m_hStill = fresh;
    }
    ShowBehind(window, m_hStill);
}

void cStillWindows::Remove()
{
    if (m_hStill && IsWindow(m_hStill)) RemovePictureWindow(m_hStill);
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
