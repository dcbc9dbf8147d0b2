// What the world map editor remembers beside the world map itself: layer, tool, chip brush,
// the selected chip or event template, the event clipboard, each layer's view, and the
// bounded undo and redo history of the cells and placed events.
#pragma once
#include <cstdint>

#include "base/List.h"
#include "base/Vec.h"
#include "data/WorldEvent.h"

// What one layer showed when it was left: tool, tool mode, selection, palette line, brush.
struct cWorldLayerView {
    int32_t m_nTool = 0;
    int32_t m_nToolMode = 0;
    int32_t m_nSelIndex = 0;
    int32_t m_nPaletteLine = 0;
    int32_t m_nBrushW = 1;
    int32_t m_nBrushH = 1;
};

typedef cList<cVec<int32_t>> cWorldCellHistory;
typedef cList<cVec<cEdWorldEvent>> cWorldEventHistory;

class cWorldMapEditState {
public:
    // The brush covers the largest map the settings allow.
    static constexpr int kBrushRows = 150;
    static constexpr int kBrushColumns = 200;
    // Snapshots kept in each direction.
    static constexpr int kHistoryDepth = 3;

    // Sets the defaults only: the world map may not be built yet when this one is.
    cWorldMapEditState();
    cWorldMapEditState(const cWorldMapEditState&) = delete;
    cWorldMapEditState& operator=(const cWorldMapEditState&) = delete;

    // Before the editor opens: layer 0, tool 0, the first event template selected when the
    // world map has one; the history is emptied. The brush contents, the layer-0 view and
    // the clipboard event stay.
    void Reset();
    // Layers 0 (chips) and 1 (events); other values do nothing. The open editor follows
    // with its menu, toolbar and the palette of the layer.
    void SetLayer(int layer);
    void NextLayer();
    void SetTool(int tool);
    void SaveLayerView(int layer);
    void LoadLayerView(int layer);

    // Estimated bytes one snapshot of these cells and events holds.
    static uint64_t SnapshotSize(const cVec<int32_t>& cells, const cVec<cEdWorldEvent>& events);
    // Appends a copy of cells and events, the oldest dropped past kHistoryDepth; 1 when taken.
    // Without room for it in free memory the whole history is emptied and 0 returned.
    int PushSnapshot(cWorldCellHistory& cellList, cWorldEventHistory& eventList,
                     const cVec<int32_t>& cells, const cVec<cEdWorldEvent>& events);
    // Restores the newest undo (redo) snapshot into cells and events after the present state
    // went onto the other side; 1 when restored. An empty side, or a present state that
    // could not be kept, restores nothing and leaves cells and events as they are.
    int Undo(cVec<int32_t>& cells, cVec<cEdWorldEvent>& events);
    int Redo(cVec<int32_t>& cells, cVec<cEdWorldEvent>& events);
    void ClearHistory();
    int CanUndo() const { return !m_UndoCells.empty(); }
    int CanRedo() const { return !m_RedoCells.empty(); }

    int32_t m_nLayer = 0;
    int32_t m_nTool = 0;
    int32_t m_nToolMode = 0;
    int32_t m_Brush[kBrushRows][kBrushColumns] = {};
    cEdWorldEvent m_EventTemplate;
    cEdWorldEvent* m_pEventAtCursor = nullptr;
    int32_t m_bEventClip = 0;
    cEdWorldEvent m_EventClip;
    int32_t m_nSelIndex = 0;
    int32_t m_nPaletteLine = 0;
    int32_t m_nPickStartX = -1;
    int32_t m_nPickStartY = -1;
    int32_t m_nBrushW = 1;
    int32_t m_nBrushH = 1;
    int32_t m_bPicking = 0;
    cWorldLayerView m_LayerView[2];
    cWorldCellHistory m_UndoCells;
    cWorldEventHistory m_UndoEvents;
    cWorldCellHistory m_RedoCells;
    cWorldEventHistory m_RedoEvents;

private:
    // Undo and redo are one step with the two sides exchanged.
    int Step(cWorldCellHistory& fromCells, cWorldEventHistory& fromEvents,
             cWorldCellHistory& toCells, cWorldEventHistory& toEvents, cVec<int32_t>& cells,
             cVec<cEdWorldEvent>& events);
};

extern cWorldMapEditState WorldMapEditState;

// 1 while the world map may differ from its file; the stage editor keeps the flag.
extern int32_t& WorldMapModified;

// Replaces the free-memory query of the history (null: the system's), so tests can make
// memory short; returns the previous one.
typedef uint64_t (*WorldFreeMemoryProbe)();
WorldFreeMemoryProbe SetWorldFreeMemoryProbe(WorldFreeMemoryProbe probe);
