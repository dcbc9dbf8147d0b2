// The world map edit state: reset, layers and their views, and the snapshot history.
#include "editors/project/WorldMapEditState.h"

#include "base/Log.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/stage/StageEditState.h"

// Keeps what the world map editor works with: one set of live view fields that serves both layers,
// and a snapshot history in two directions. A layer change stores the live fields in m_LayerView
// and loads those of the other layer. The history is two pairs of lists, cells and events, that
// grow and shrink together, so an entry in one belongs to the entry at the same position in the
// other. Undo and Redo both run through Step, which saves the present state with PushSnapshot
// before it restores anything.
cWorldMapEditState WorldMapEditState;
int32_t& WorldMapModified = StageEditState.m_bWorldModified;

static uint64_t SystemFreeMemory()
{
    return (uint64_t)GetFreeMemory();
}

static WorldFreeMemoryProbe FreeMemory = SystemFreeMemory;

WorldFreeMemoryProbe SetWorldFreeMemoryProbe(WorldFreeMemoryProbe probe)
{
    WorldFreeMemoryProbe previous = FreeMemory;
    // Null is replaced here, so PushSnapshot can call the probe without a check.
    FreeMemory = probe ? probe : SystemFreeMemory;
    return previous;
}

cWorldMapEditState::cWorldMapEditState()
{
    // The part of Reset that reads no other global: whether the world map has event
    // templates is asked when the editor opens.
    m_LayerView[1].m_nSelIndex = -1;
    m_LayerView[1].m_nPaletteLine = -1;
    m_LayerView[1].m_nBrushW = m_LayerView[1].m_nBrushH = 0;
}

void cWorldMapEditState::Reset()
{
    m_pEventAtCursor = nullptr;
    m_nLayer = m_nTool = m_nToolMode = 0;
    m_nSelIndex = 0;
    m_nPaletteLine = 0;
    m_nBrushW = m_nBrushH = 1;
    m_nPickStartX = m_nPickStartY = -1;
    m_bPicking = 0;
    m_bEventClip = 0;
    // Layer 0 is current now, so its defaults went into the live fields above. Those of layer 1 go
    // into its stored view and become live at the next SetLayer(1).
    cWorldLayerView& events = m_LayerView[1];
    if (!WorldMap.m_vEventPalette.empty()) {
        events.m_nSelIndex = 0;
        events.m_nPaletteLine = 0;
        events.m_nBrushW = events.m_nBrushH = 1;
        m_EventTemplate = WorldMap.m_vEventPalette[0];
    } else {
        events.m_nSelIndex = -1;
        events.m_nPaletteLine = -1;
        events.m_nBrushW = events.m_nBrushH = 0;
    }
    ClearHistory();
}

void cWorldMapEditState::SetLayer(int layer)
{
    if (layer != 0 && layer != 1) return;
    if (layer != m_nLayer) {
        // The live fields still describe the old layer, so they are saved before the load
        // overwrites them.
        SaveLayerView(m_nLayer);
        LoadLayerView(layer);
    }
    // Set before the editor is told, so that its menu, buttons and palette are synchronised with
    // the new layer. Choosing the current layer again skips the view exchange but still refreshes
    // the editor.
    m_nLayer = layer;
    if (cDlgWorldMap* editor = WorldMapWindow) {
        editor->SyncLayerMenu();
        editor->SyncLayerButtons();
        if (layer == 0)
            editor->CreateChipPalette();
        else
            editor->CreateEventPalette();
    }
}

void cWorldMapEditState::NextLayer()
{
    SetLayer(m_nLayer >= 1 ? 0 : m_nLayer + 1);
}

void cWorldMapEditState::SetTool(int tool)
{
    m_nTool = tool;
    // Tool 0 goes with mode 0; other tools keep the mode that stands.
    if (tool == 0) m_nToolMode = 0;
}

void cWorldMapEditState::SaveLayerView(int layer)
{
    if (layer != 0 && layer != 1) return;
    cWorldLayerView& view = m_LayerView[layer];
    view.m_nTool = m_nTool;
    view.m_nToolMode = m_nToolMode;
    view.m_nSelIndex = m_nSelIndex;
    view.m_nPaletteLine = m_nPaletteLine;
    view.m_nBrushW = m_nBrushW;
    view.m_nBrushH = m_nBrushH;
}

void cWorldMapEditState::LoadLayerView(int layer)
{
    if (layer != 0 && layer != 1) return;
    const cWorldLayerView& view = m_LayerView[layer];
    m_nTool = view.m_nTool;
    m_nToolMode = view.m_nToolMode;
    m_nSelIndex = view.m_nSelIndex;
    m_nPaletteLine = view.m_nPaletteLine;
    m_nBrushW = view.m_nBrushW;
    m_nBrushH = view.m_nBrushH;
}

// A placed event costs its record and a fixed share per page beside its cells.
uint64_t cWorldMapEditState::SnapshotSize(const cVec<int32_t>& cells,
                                          const cVec<cEdWorldEvent>& events)
{
    // The cast widens before the multiplication, so a 32-bit size cannot overflow. 100 cells and
    // one event with 2 pages give 400 + 76 + 32 = 508 bytes.
    uint64_t bytes = 4 * (uint64_t)cells.size();
    for (const cEdWorldEvent& event : events) bytes += 76 + 16 * (uint64_t)event.m_vPage.size();
    return bytes;
}

int cWorldMapEditState::PushSnapshot(cWorldCellHistory& cellList, cWorldEventHistory& eventList,
                                     const cVec<int32_t>& cells,
                                     const cVec<cEdWorldEvent>& events)
{
    // Free memory equal to the estimate already counts as too little. Both directions are emptied
    // then, not just the pair passed in.
    if (FreeMemory() <= SnapshotSize(cells, events)) {
        Log("world map: no memory for an undo snapshot; the history is emptied");
        ClearHistory();
        return 0;
    }
    // Room is made before the append, so a list never passes the depth: of 3 snapshots the oldest
    // goes, and the new one makes 3 again.
    while (cellList.Size() >= kHistoryDepth) {
        cellList.pop_front();
        if (!eventList.empty()) eventList.pop_front();
    }
    cellList.push_back(cells);
    eventList.push_back(events);
    return 1;
}

int cWorldMapEditState::Step(cWorldCellHistory& fromCells, cWorldEventHistory& fromEvents,
                             cWorldCellHistory& toCells, cWorldEventHistory& toEvents,
                             cVec<int32_t>& cells, cVec<cEdWorldEvent>& events)
{
    if (fromCells.empty() || fromEvents.empty()) return 0;
    // A failed push has emptied both sides: there is nothing left to restore, and the
    // present state must stay.
    if (!PushSnapshot(toCells, toEvents, cells, events)) return 0;
    // The push has already copied the present state to the other side. The swap takes the snapshot
    // without another copy, and the pop then destroys the old contents left in its place.
    cells.swap(fromCells.back());
    fromCells.pop_back();
    events.swap(fromEvents.back());
    fromEvents.pop_back();
    return 1;
}

int cWorldMapEditState::Undo(cVec<int32_t>& cells, cVec<cEdWorldEvent>& events)
{
    return Step(m_UndoCells, m_UndoEvents, m_RedoCells, m_RedoEvents, cells, events);
}

int cWorldMapEditState::Redo(cVec<int32_t>& cells, cVec<cEdWorldEvent>& events)
{
    return Step(m_RedoCells, m_RedoEvents, m_UndoCells, m_UndoEvents, cells, events);
}

void cWorldMapEditState::ClearHistory()
{
    // All four lists go together; CanUndo and CanRedo look at the cells alone and rely on the
    // events matching them.
    m_UndoCells.clear();
    m_UndoEvents.clear();
    m_RedoCells.clear();
    m_RedoEvents.clear();
}
