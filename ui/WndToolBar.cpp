// cWnd accelerator tables, toolbar buttons and their tooltips.
#include "ui/Wnd.h"
#include "ui/ToolTipQueue.h"

#include <commctrl.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

int cWnd::AddAccel(HWND target, int tableId)
{
    return AddAccelTable(target, LoadAcceleratorsA(m_hInst, MAKEINTRESOURCEA(tableId)));
}

int cWnd::AddAccelTable(HWND target, HACCEL table)
{
    cAccelEntry entry;
    entry.m_hTable = table;
    entry.m_hTarget = target;
    m_lAccel.push_back(entry);
    return m_lAccel.Size();
}

namespace {
// A toolbar bitmap file, loaded once for the run: every palette window's toolbar adds the same
// images (the toolbar copies them into its image list), and a bitmap loaded for each window
// would never be freed. A file that does not load is tried again the next time.
HBITMAP ToolBarBitmap(const char* path, int width)
{
    static std::map<std::string, HBITMAP> loaded;
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path, sizeof(full), full, nullptr);
    const std::string key = std::string(length > 0 && length < sizeof(full) ? full : path) + "|" + std::to_string(width);
    auto found = loaded.find(key);
    if (found != loaded.end()) return found->second;
    HBITMAP bitmap = (HBITMAP)LoadImageA(nullptr, path, IMAGE_BITMAP, width, 15, LR_LOADFROMFILE);
    if (bitmap) loaded[key] = bitmap;
    return bitmap;
}
}  // namespace

// The caller's tables are often static arrays shared by every window of a kind; offsetting
// them in place would shift the images again for the next window, so copies are offset. The
// buttons go to the toolbar in one message: each message lays the toolbar out again.
void cWnd::AddButtonsWithImages(const cToolButton* buttons, int count, int imageOffset, int offsetSeparators)
{
    if (count <= 0) return;
    std::vector<TBBUTTON> copies((size_t)count);
    for (int i = 0; i < count; i++) {
        copies[(size_t)i] = buttons[i].m_Button;
        if (offsetSeparators || copies[(size_t)i].fsStyle != TBSTYLE_SEP) copies[(size_t)i].iBitmap += imageOffset;
    }
    const int before = (int)SendMessageA(m_hToolBar, TB_BUTTONCOUNT, 0, 0);
    if (!SendMessageA(m_hToolBar, TB_ADDBUTTONSA, (WPARAM)count, (LPARAM)copies.data())) return;
    for (int i = 0; i < count; i++) AddToolTip(&buttons[i], before + i);
}

// Separators alone need no images.
void cWnd::AddToolButtons(const cToolButton* buttons, int count)
{
    int first = 0;
    for (int i = 0; i < count; i++) {
        if (buttons[i].m_Button.fsStyle == TBSTYLE_SEP) continue;
        TBADDBITMAP standard = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
        first = (int)SendMessageA(m_hToolBar, TB_ADDBITMAP, 1, (LPARAM)&standard);
        break;
    }
    AddButtonsWithImages(buttons, count, first, 0);
}

void cWnd::AddToolButtonsFromFile(const cToolButton* buttons, int count, const char* path)
{
    HBITMAP bitmap = ToolBarBitmap(path, 16 * count);
    if (!bitmap) return;
    TBADDBITMAP images = {nullptr, (UINT_PTR)bitmap};
    int first = (int)SendMessageA(m_hToolBar, TB_ADDBITMAP, count, (LPARAM)&images);
    AddButtonsWithImages(buttons, count, first, 1);
}

namespace {
// The mouse messages a tooltip needs to see to know when to show.
bool IsRelayedMouseMessage(UINT msg)
{
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return true;
    }
    return false;
}

const char* const kTipProp = "Velmora.ToolTip";

// A toolbar's one tooltip watches it through this subclass, whose data is the tooltip: the
// tooltip's own subclassing (TTF_SUBCLASS) would share its key with any other tooltip of the
// toolbar. The toolbar names its tooltip in a property until it goes.
LRESULT CALLBACK RelayToTip(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                            DWORD_PTR tip)
{
    if (IsRelayedMouseMessage(msg) && IsWindow((HWND)tip)) {
        MSG relayed = {};
        relayed.hwnd = hwnd;
        relayed.message = msg;
        relayed.wParam = wParam;
        relayed.lParam = lParam;
        relayed.time = (DWORD)GetMessageTime();
        GetCursorPos(&relayed.pt);
        SendMessageA((HWND)tip, TTM_RELAYEVENT, 0, (LPARAM)&relayed);
    }
    if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, kTipProp);
        RemoveWindowSubclass(hwnd, RelayToTip, id);
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

const UINT_PTR kRelayId = 1;

// The toolbar's tooltip window, owned by the toolbar's window; made with its first tool. One
// window holds every button's tool: a window each costs Wine milliseconds to make and to destroy.
HWND ToolBarTip(HWND owner, HWND toolBar, HINSTANCE inst)
{
    HWND tip = (HWND)GetPropA(toolBar, kTipProp);
    if (tip && IsWindow(tip)) return tip;
    HWND made = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                inst, nullptr);
    if (!made) return nullptr;
    SetPropA(toolBar, kTipProp, made);
    SetWindowSubclass(toolBar, RelayToTip, kRelayId, (DWORD_PTR)made);
    return made;
}

// The tool of the button at index, its rectangle the button's.
void MakeToolTip(HWND owner, HWND toolBar, HINSTANCE inst, int index, const char* text)
{
    HWND tip = ToolBarTip(owner, toolBar, inst);
    if (!tip) return;
    RECT rc = {};
    SendMessageA(toolBar, TB_GETITEMRECT, (WPARAM)index, (LPARAM)&rc);
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = toolBar;
    info.uId = (UINT_PTR)index + 1;
    info.rect = rc;
    info.hinst = inst;
    info.lpszText = (LPSTR)text;
    SendMessageA(tip, TTM_ADDTOOLA, 0, (LPARAM)&info);
}

struct cQueuedTip {
    HWND owner;
    HWND toolBar;
    HINSTANCE inst;
    int index;
    bool hasText;
    std::string text;
};
std::deque<cQueuedTip> TipQueue;
int QueuingTips = 0;
}  // namespace

void QueueToolTips(int on)
{
    QueuingTips = on;
}

int MakeQueuedToolTips(int count)
{
    for (; count > 0 && !TipQueue.empty(); count--) {
        const cQueuedTip tip = TipQueue.front();
        TipQueue.pop_front();
        if (!IsWindow(tip.toolBar) || !IsWindow(tip.owner)) continue;
        const char* text = tip.hasText ? tip.text.c_str() : nullptr;
        MakeToolTip(tip.owner, tip.toolBar, tip.inst, tip.index, text);
    }
    return (int)TipQueue.size();
}

int QueuedToolTips()
{
    return (int)TipQueue.size();
}

void cWnd::AddToolTip(const cToolButton* button, int index)
{
    if (index == -1) index = (int)SendMessageA(m_hToolBar, TB_BUTTONCOUNT, 0, 0) - 1;
    if (QueuingTips) {
        TipQueue.push_back({m_hWnd, m_hToolBar, m_hInst, index, button->m_lpTip != nullptr,
                            button->m_lpTip ? button->m_lpTip : ""});
        return;
    }
    MakeToolTip(m_hWnd, m_hToolBar, m_hInst, index, button->m_lpTip);
}
