// The data windows' hooks and the opening, closing and disabling around them.
#include "app/DataWindowHooks.h"

#include <windows.h>

#include "app/CellDraw.h"
#include "app/StageEditState.h"
#include "app/WndStageEdit.h"
#include "base/Vec.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/PrjOption.h"
#include "ui/CtrlLookup.h"
#include "ui/Sheet.h"
#include "ui/Wnd.h"
#include "ui/WndRegistry.h"

namespace {
// Opens, replaces and closes the data windows through an installed table of functions, keeping the
// editor's other windows disabled meanwhile. An opening first puts its edit target and mode into
// StageEditState, because the installed opener is handed only the kind, the opener window and the
// slot. DisabledWindows links the two halves: the disabling fills it, and the enabling touches
// just the windows found in it. The table is kept by pointer, so it must outlive its installation.
const cDataWindowHooks* Hooks = nullptr;
// The windows the open data window disabled, by handle: a window deleted meanwhile is
// simply no longer found among the registered ones.
cVec<HWND> DisabledWindows;

int IsKind(int kind)
{
    return kind >= 0 && kind < kDataWindowKinds;
}

int WasDisabledForDataWindow(HWND window)
{
    for (HWND disabled : DisabledWindows)
        if (disabled == window) return 1;
    return 0;
}

// The palette list of a kind on one side, and the entry that becomes the brush.
template <class T>
int SelectPaletteEntry(cVec<T>& palette, cVec<T>& brush, T*& target, int index)
{
    // The sign is tested before the casts below, which would turn -1 into a huge index.
    if (index < 0 || index >= palette.Size()) return 0;
    brush.Reset(1);
    // The brush gets a copy, while the target points into the palette itself, so edits through it
    // change the palette entry. The pointer holds only as long as the palette's storage does not
    // move.
    brush[0] = palette[(size_t)index];
    target = &palette[(size_t)index];
    return 1;
}
}  // namespace

const cDataWindowHooks* SetDataWindowHooks(const cDataWindowHooks* hooks)
{
    const cDataWindowHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

void DisableForDataWindow()
{
    DisabledWindows.clear();
    for (cWnd* wnd : WndRegistry.m_lWnd) {
        // A window that was already disabled is not recorded, so the enabling later leaves it
        // disabled.
        if (!wnd->m_hWnd || !IsWindowEnabled(wnd->m_hWnd)) continue;
        wnd->AddStyle(WS_DISABLED);
        DisabledWindows.push_back(wnd->m_hWnd);
    }
    for (const cSheetEntry& entry : WndRegistry.m_lSheet) {
        HWND sheet = entry.m_lpSheet->m_hWnd;
        if (!sheet || !IsWindowEnabled(sheet)) continue;
        entry.m_lpSheet->SetStyleBits(WS_DISABLED);
        DisabledWindows.push_back(sheet);
    }
}

void EnableAfterDataWindow()
{
    for (cWnd* wnd : WndRegistry.m_lWnd)
        if (wnd->m_hWnd && WasDisabledForDataWindow(wnd->m_hWnd)) wnd->RemoveStyle(WS_DISABLED);
    for (const cSheetEntry& entry : WndRegistry.m_lSheet) {
        HWND sheet = entry.m_lpSheet->m_hWnd;
        if (sheet && WasDisabledForDataWindow(sheet)) entry.m_lpSheet->ClearStyleBits(WS_DISABLED);
    }
    // With the list empty, a second call enables nothing.
    DisabledWindows.clear();
}

void CloseDataWindow(cDataWindowSlots& slots, int kind)
{
    if (IsKind(kind)) SafeDelete(slots.m_lpSheet[kind]);
}

void CloseDataWindows(cDataWindowSlots& slots)
{
    for (int kind = 0; kind < kDataWindowKinds; kind++) CloseDataWindow(slots, kind);
}

int OpenDataWindow(int kind, int mode, cWnd* opener, cDataWindowSlots& slots)
{
    if (!IsKind(kind) || !Hooks || !Hooks->Open) return 0;
    // The window still in the slot closes first, as the user's close would, so that its
    // closing finds its own mode and enables what it disabled before anything new is.
    CloseDataWindow(slots, kind);
    // Set before the opener runs, which takes the mode from here.
    StageEditState.DataEditMode = mode;
    DisableForDataWindow();
    if (Hooks->Open(kind, opener, &slots.m_lpSheet[kind])) return 1;
    // A failed opening gives the windows back at once, but the mode and edit target stay as set.
    EnableAfterDataWindow();
    return 0;
}

int OpenPaletteEntryWindow(int kind, int stageSide, int index, cWnd* opener,
                           cDataWindowSlots& slots)
{
    if (!IsKind(kind)) return 0;
    // Closed before the target, brush and selection change under it. This happens even when the
    // index is then refused: index 5 in a palette of 5 entries closes the window and returns 0.
    CloseDataWindow(slots, kind);
    cStageEditState& state = StageEditState;
    int found = 0;
    switch (kind) {
    case DataKindBlock:
        found = SelectPaletteEntry(stageSide ? Stage.m_vBlock : CommonPalette.m_vBlock,
                                   state.m_vBrushBlock, state.m_lpEditBlock, index);
        break;
    case DataKindChara:
        found = SelectPaletteEntry(stageSide ? Stage.m_vChara : CommonPalette.m_vChara,
                                   state.m_vBrushChara, state.m_lpEditChara, index);
        break;
    case DataKindItem:
        found = SelectPaletteEntry(stageSide ? Stage.m_vItem : CommonPalette.m_vItem,
                                   state.m_vBrushItem, state.m_lpEditItem, index);
        break;
    }
    if (!found) return 0;
    state.m_nSelSide = stageSide ? 1 : 0;
    state.m_nSelIndex = index;
    // Matches the single cell SelectPaletteEntry left in the brush.
    state.m_nBrushW = state.m_nBrushH = 1;
    return OpenDataWindow(kind, stageSide ? kEditStagePalette : kEditCommonPalette, opener, slots);
}

// Edits the project's default entry in place; unlike a palette entry, it leaves the brush and the
// selection alone.
int OpenDefaultDataWindow(int kind, cWnd* opener, cDataWindowSlots& slots)
{
    if (!IsKind(kind)) return 0;
    CloseDataWindow(slots, kind);
    switch (kind) {
    case DataKindBlock: StageEditState.m_lpEditBlock = &PrjOption.m_DefaultBlock; break;
    case DataKindChara: StageEditState.m_lpEditChara = &PrjOption.m_DefaultChara; break;
    case DataKindItem: StageEditState.m_lpEditItem = &PrjOption.m_DefaultItem; break;
    }
    return OpenDataWindow(kind, kEditDefaultData, opener, slots);
}

void RedrawDataWindows()
{
    if (Hooks && Hooks->RedrawOpen) Hooks->RedrawOpen();
}

void NotifyDataWindowClosed(int kind)
{
    // Without a stage window no closing handler can run, so the windows are enabled directly.
    if (!StageWindow) {
        EnableAfterDataWindow();
        return;
    }
    switch (kind) {
    case DataKindBlock: StageWindow->OnBlockDataClosed(); break;
    case DataKindChara: StageWindow->OnCharaDataClosed(); break;
    case DataKindItem: StageWindow->OnItemDataClosed(); break;
    // An unknown kind has no handler either, and must not leave the windows disabled.
    default: EnableAfterDataWindow(); break;
    }
}
