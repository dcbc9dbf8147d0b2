// The data windows' hooks and the opening, closing and disabling around them.
#include "editors/stage/DataWindowHooks.h"

#include <windows.h>

#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/PrjOption.h"
#include "draw/CellDraw.h"
#include "editors/stage/EntryPlaces.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndStageEdit.h"
#include "ui/CtrlLookup.h"
#include "ui/Sheet.h"
#include "ui/Wnd.h"
#include "ui/WndRegistry.h"

namespace {
// Opens the block, chara and item data windows through the installed hooks and pairs the disabling
// of the other windows with their enabling. The palette and default data openings close the old
// window, set the edit target and then go through OpenDataWindow, which disables the others and
// calls the hook. The way back is NotifyDataWindowClosed, which leaves the rest to the stage
// editor window or, without one, enables the windows itself.
const cDataWindowHooks* Hooks = nullptr;
// Whether the open data window's disable stands in the registry.
int DisabledForDataWindow = 0;

int IsKind(int kind)
{
    return kind >= 0 && kind < kDataWindowKinds;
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
    // The flag keeps the pair in step: a second disable does nothing until EnableAfterDataWindow
    // has run, and an enable without a disable does nothing either.
    if (DisabledForDataWindow) return;
    DisabledForDataWindow = 1;
    WndRegistry.EnableAll(0);
}

void EnableAfterDataWindow()
{
    if (!DisabledForDataWindow) return;
    DisabledForDataWindow = 0;
    WndRegistry.EnableAll(1);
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
    StageEditState.DataEditMode = mode;
    DisableForDataWindow();
    if (Hooks->Open(kind, opener, &slots.m_lpSheet[kind])) return 1;
    // No window came up that could report its closing later, so the disabling is undone here.
    EnableAfterDataWindow();
    return 0;
}

int OpenPaletteEntryWindow(int kind, int stageSide, int index, cWnd* opener,
                           cDataWindowSlots& slots)
{
    if (!IsKind(kind)) return 0;
    // OpenDataWindow closes the slot too, but by then the brush, selection and edit target would
    // already be those of the new entry while the old window closes.
    CloseDataWindow(slots, kind);
    // The entry becomes the brush as it is, and the edit target.
    int found = 0;
    WithEntryPlaces(kind, [&](const auto& places) {
        auto& palette = places.Palette(stageSide);
        // This return leaves just the lambda; found stays 0 and tells the function to stop before
        // the selection changes.
        if (index < 0 || index >= palette.Size()) return;
        places.m_vBrush.Reset(1);
        places.m_vBrush[0] = palette[(size_t)index];
        // The brush got a copy, but the target is the palette's own entry, so edits reach the
        // palette.
        places.m_lpEditTarget = &palette[(size_t)index];
        found = 1;
    });
    if (!found) return 0;
    cStageEditState& state = StageEditState;
    state.m_nSelSide = stageSide ? 1 : 0;
    state.m_nSelIndex = index;
    state.m_nBrushW = state.m_nBrushH = 1;
    return OpenDataWindow(kind, stageSide ? kEditStagePalette : kEditCommonPalette, opener, slots);
}

int OpenDefaultDataWindow(int kind, cWnd* opener, cDataWindowSlots& slots)
{
    if (!IsKind(kind)) return 0;
    // Closed before the edit target changes, as in OpenPaletteEntryWindow.
    CloseDataWindow(slots, kind);
    switch (kind) {
    case kEntryBlock: StageEditState.m_lpEditBlock = &PrjOption.m_DefaultBlock; break;
    case kEntryChara: StageEditState.m_lpEditChara = &PrjOption.m_DefaultChara; break;
    case kEntryItem: StageEditState.m_lpEditItem = &PrjOption.m_DefaultItem; break;
    }
    return OpenDataWindow(kind, kEditDefaultData, opener, slots);
}

void RedrawDataWindows()
{
    if (Hooks && Hooks->RedrawOpen) Hooks->RedrawOpen();
}

void RedrawStageMap()
{
    if (StageWindow) StageWindow->OnDraw();
}

void NotifyDataWindowClosed(int kind)
{
    if (!StageWindow) {
        EnableAfterDataWindow();
        return;
    }
    switch (kind) {
    case kEntryBlock: StageWindow->OnBlockDataClosed(); break;
    case kEntryChara: StageWindow->OnCharaDataClosed(); break;
    case kEntryItem: StageWindow->OnItemDataClosed(); break;
    default: EnableAfterDataWindow(); break;
    }
}
