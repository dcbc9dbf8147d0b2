// The project editors' hooks of the stage editor.
#include "editors/stage/ProjectWindowHooks.h"

#include "editors/stage/WndStageEdit.h"
#include "ui/CtrlLookup.h"
#include "ui/Sheet.h"
#include "ui/WndRegistry.h"

// Opens, closes and queries the project windows through one table of function pointers, so nothing
// here depends on the classes behind them. OpenProjectWindow finds the opener, empties the
// window's slot, hides the registered windows for a sheet and only then calls the opener; a
// closing window reports back through NotifyProjectWindowClosed. The table is kept by pointer, not
// copied, so it must outlive its installation.
static const cProjectWindowHooks* Hooks = nullptr;

const cProjectWindowHooks* SetProjectWindowHooks(const cProjectWindowHooks* hooks)
{
    const cProjectWindowHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

namespace {
typedef int (*OpenHook)(cWnd* owner, cProjectWindowSlots& slots);

// The result is also null when the table leaves that entry unset, so the caller's single null
// check covers missing hooks, an unknown window number and a missing opener.
OpenHook OpenHookOf(int window)
{
    if (!Hooks) return nullptr;
    switch (window) {
    case ProjectWindowDatabase: return Hooks->OpenDatabase;
    case ProjectWindowWorldMap: return Hooks->OpenWorldMap;
    case ProjectWindowSystem: return Hooks->OpenSystemSettings;
    case ProjectWindowPrjOption: return Hooks->OpenProjectOption;
    case ProjectWindowBmpConvert: return Hooks->RunBmpConvert;
    }
    return nullptr;
}

// The windows that keep the stage editor and its tool windows out of reach until they close.
int IsSheet(int window)
{
    return window == ProjectWindowDatabase || window == ProjectWindowSystem ||
           window == ProjectWindowPrjOption;
}

void CloseSlot(cProjectWindowSlots& slots, int window)
{
    switch (window) {
    case ProjectWindowDatabase: SafeDelete(slots.m_lpSheetDatabase); break;
    case ProjectWindowWorldMap: SafeDelete(slots.m_lpDlgWorldMap); break;
    case ProjectWindowSystem: SafeDelete(slots.m_lpSheetSystem); break;
    case ProjectWindowPrjOption: SafeDelete(slots.m_lpSheetPrjOption); break;
    case ProjectWindowBmpConvert: SafeDelete(slots.m_lpDlgBmpConvert); break;
    }
}
}  // namespace

int OpenProjectWindow(int window, cWndStageEdit* stageWindow)
{
    OpenHook open = OpenHookOf(window);
    // Checked before anything is closed or hidden, so a refused call leaves the windows as they
    // were.
    if (!open || !stageWindow) return 0;
    cProjectWindowSlots& slots = stageWindow->m_ProjectSlots;
    // The window still in the slot closes first, as the user's close would, so that what its
    // closing gives back is taken again below.
    CloseSlot(slots, window);
    if (IsSheet(window) && stageWindow->m_lpRegistry) {
        stageWindow->m_lpRegistry->ShowAll(0);
        stageWindow->m_lpRegistry->EnableAll(0);
    }
    if (open(stageWindow, slots)) return 1;
    // The other windows were hidden and disabled before the opener ran, so a sheet that failed
    // must hand the editor back here, or it would stay out of reach. For the world map and the
    // tool nothing was hidden above, so there is nothing to undo.
    if (IsSheet(window)) stageWindow->OnProjectWindowClosed(window);
    return 0;
}

int ConfirmWorldMapClose(cProjectWindowSlots& slots)
{
    // The entry is tested as well as the table, so a table without this hook also answers 1 and
    // does not hold up the close.
    return Hooks && Hooks->ConfirmWorldMapClose ? Hooks->ConfirmWorldMapClose(slots) : 1;
}

// Works without hooks and asks nothing itself, so the world map's save question has to be put
// through ConfirmWorldMapClose beforehand.
void CloseProjectWindows(cProjectWindowSlots& slots)
{
    for (int window : {ProjectWindowDatabase, ProjectWindowSystem, ProjectWindowPrjOption,
                       ProjectWindowBmpConvert, ProjectWindowWorldMap})
        CloseSlot(slots, window);
}

int DatabaseWindowAnimates()
{
    // StageWindow is tested first because the slots passed to the hook live inside it.
    if (!StageWindow || !Hooks || !Hooks->DatabasePageAnimates) return -1;
    return Hooks->DatabasePageAnimates(StageWindow->m_ProjectSlots);
}

void RedrawDatabaseWindow(int tick)
{
    if (StageWindow && Hooks && Hooks->RedrawDatabase)
        Hooks->RedrawDatabase(StageWindow->m_ProjectSlots, tick);
}

void NotifyProjectWindowClosed(int window)
{
    if (StageWindow) StageWindow->OnProjectWindowClosed(window);
}
