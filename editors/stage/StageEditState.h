// The shared working state of the stage editor (open stage, layer, tool, brushes, the palette
// clipboard, the entry the open data window edits) with the undo and redo histories of the
// three layers, and the cursor cell stack of the stage and world map editors.
#pragma once
#include <windows.h>

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "base/Str.h"
#include "base/Vec.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "data/StageLayer.h"

// Layer masks of the undo history.
enum {
    LayerMaskBlock = 1,
    LayerMaskChara = 2,
    LayerMaskItem = 4,
    LayerMaskAll = 7
};

// Estimated bytes of one cell of each layer in a whole-layer snapshot; the history keeps one
// snapshot's worth of memory free besides what it holds.
const int BlockCellBytes = 459;
const int CharaCellBytes = 276 + 1137;
const int ItemCellBytes = 453;

struct cLayerMemo {
    int32_t m_nSelIndex = 0;
    int32_t m_nBrushW = 1;
    int32_t m_nBrushH = 1;
};

// One side of the history, newest step first: what each step holds of one layer.
typedef cVec<cLayerRecord<cEdBlock>> cBlockHistory;
typedef cVec<cLayerRecord<cEdChara>> cCharaHistory;
typedef cVec<cLayerRecord<cEdItem>> cItemHistory;
typedef cStageLayer<cEdBlock> cBlockLayer;
typedef cStageLayer<cEdChara> cCharaLayer;
typedef cStageLayer<cEdItem> cItemLayer;

class cStageEditState {
public:
    cStageEditState();

    void Reset();
    // Reset for a new stage editor window over the same stage: its path, whether one is open
    // and the modified flags stay, so the close question still asks about unsaved changes.
    void ResetKeepingStage();
    void SwitchLayer(int layer);
    void SetLayer(int layer);
    void ApplyLayer(int layer);
    void NextLayer();
    void SetTool(int tool);
    void SetRightClickMode(int mode);
    void ClearCopiedData();
    void ClearCopiedBlock() { m_spCopyBlock.reset(); }
    void ClearCopiedChara() { m_spCopyChara.reset(); }
    void ClearCopiedItem() { m_spCopyItem.reset(); }
    void SaveLayerMemo(int layer);
    void LoadLayerMemo(int layer);
    // An edit that changed cells marks the stage modified; one that left every cell as it
    // was (a press on the brush's own entry, an edit-tool click, nothing to undo) does not.
    void NoteStageChange(int changed)
    {
        if (changed) m_bStageModified = 1;
    }

    // Estimated bytes of one snapshot of all three layers of a stage of this size: a step
    // that replaces whole layers holds about that much.
    static int64_t SnapshotBytes(int width, int height);
    // The steps a history for a stage of this size gets with this much free memory: all n
    // while one snapshot's worth is free, else none.
    static int AvailableSteps(int n, uint64_t freeBytes, int pitch, int height);

    // The history. A step holds the cells that the edit after its push changes (whole
    // layers for a clear), so it costs what it changes. While a push finds less than one
    // snapshot's worth of memory free, the oldest steps go first; the stage's own setting
    // is never changed by a shortage.
    int PushUndo(int mask, cBlockHistory& blocks, cCharaHistory& charas, cItemHistory& items,
                 cBlockLayer& curBlocks, cCharaLayer& curCharas, cItemLayer& curItems, int32_t& count,
                 cVec<int32_t>& masks);
    // 1 when the step put back any cell; nothing to undo (or a step that recorded no cell)
    // gives 0.
    int Undo(cBlockLayer& blocks, cCharaLayer& charas, cItemLayer& items);
    int Redo(cBlockLayer& blocks, cCharaLayer& charas, cItemLayer& items);
    void FreeUndo();
    void AllocUndo(int n, int pitch, int height);
    // The steps the history holds room for: the stage's setting, or 0 while no history is
    // allocated (memory was short at the last allocation, or it was freed).
    int UndoSteps() const { return m_nUndoSteps; }
    // The bytes the undo and redo steps in use hold, the open step included, and the bytes
    // undo step i holds once it is closed (0 for a step not in use).
    int64_t HeldBytes() const;
    int64_t UndoStepBytes(int i) const;

    cStr m_strPath;
    int32_t m_bStageOpen = 0;
    int32_t m_bStageModified = 0;
    int32_t m_bCommonModified = 0;
    int32_t m_bWorldModified = 0;
    int32_t m_nLayer = 0;
    int32_t m_nPrevLayer = 0;
    int32_t m_nTool = 0;
    int32_t m_nMode = 0;
    int32_t m_nRClickMode = 0;
    cVec<cEdBlock> m_vBrushBlock;
    cVec<cEdChara> m_vBrushChara;
    cVec<cEdItem> m_vBrushItem;
    cEdBlock* m_lpEditBlock = nullptr;
    cEdChara* m_lpEditChara = nullptr;
    cEdItem* m_lpEditItem = nullptr;
    int32_t DataEditMode = 0;
    boost::shared_ptr<cEdBlock> m_spCopyBlock;
    boost::shared_ptr<cEdChara> m_spCopyChara;
    boost::shared_ptr<cEdItem> m_spCopyItem;
    int32_t m_bCopied = 0;
    int32_t m_nCopyIndex = 0;
    int32_t m_nCopySide = 0;
    int32_t m_bCutPending = 0;
    int32_t m_nSelSide = 0;
    int32_t m_nSelIndex = 0;
    int32_t m_nSelAnchorX = -1;
    int32_t m_nSelAnchorY = -1;
    int32_t m_nBrushW = 1;
    int32_t m_nBrushH = 1;
    int32_t m_bDragging = 0;
    int32_t m_nLineX = 0;
    int32_t m_nLineY = 0;
    int32_t m_nRectX = 0;
    int32_t m_nRectY = 0;
    int32_t m_nRectW = 0;
    int32_t m_nRectH = 0;
    cLayerMemo m_aLayerMemo[3];
    cBlockHistory m_vUndoBlock;
    cCharaHistory m_vUndoChara;
    cItemHistory m_vUndoItem;
    cBlockHistory m_vRedoBlock;
    cCharaHistory m_vRedoChara;
    cItemHistory m_vRedoItem;
    cVec<int32_t> m_vUndoMask;
    cVec<int32_t> m_vRedoMask;
    int32_t m_nUndoCount = 0;
    int32_t m_nRedoCount = 0;

private:
    // One side of the history: its steps, their masks and the steps in use.
    struct cHistorySide {
        cBlockHistory& blocks;
        cCharaHistory& charas;
        cItemHistory& items;
        cVec<int32_t>& masks;
        int32_t& count;
    };
    cHistorySide UndoSide();
    cHistorySide RedoSide();
    // Undo and redo are one step with the two sides exchanged.
    int StepHistory(cHistorySide from, cHistorySide to, cBlockLayer& blocks, cCharaLayer& charas,
                    cItemLayer& items);
    // The layers whose writes the history records.
    void Watch(cBlockLayer* blocks, cCharaLayer* charas, cItemLayer* items);
    // The open step's cells go to the step they belong to.
    void CloseStep();
    // Steps of another stage size, and steps past the counts, are let go.
    void DropStale();
    void TrimUnused();
    // Oldest steps first, until one snapshot's worth of memory is free again.
    void KeepMemoryFree();
    // Makes entry 0 of a side free for a new step of this mask.
    void MakeRoom(cHistorySide side, int limit, int mask);
    int Limit() const;

    int32_t m_nUndoSteps = 0;
    cBlockLayer* m_lpBlocks = nullptr;
    cCharaLayer* m_lpCharas = nullptr;
    cItemLayer* m_lpItems = nullptr;
    // The side whose newest step is open (its cells are recorded by the layers), or 0.
    cBlockHistory* m_lpOpenSide = nullptr;
};

extern cStageEditState StageEditState;

// Replaces the free-memory query of AllocUndo (null: the system's), so tests can make
// memory short; returns the previous one.
typedef uint64_t (*FreeMemoryProbe)();
FreeMemoryProbe SetFreeMemoryProbe(FreeMemoryProbe probe);
// The free memory as the history sees it.
uint64_t ProbeFreeMemory();

// The test play is running: the history records nothing meanwhile.
extern int TestPlayRunning;

struct cCursorCell {
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nPixelX = 0;
    int32_t m_nPixelY = 0;
};

class cStageCursor {
public:
    cStageCursor() { Reset(); }
    cStageCursor(const cStageCursor&) = delete;
    cStageCursor& operator=(const cStageCursor&) = delete;

    void Reset();
    // The world map editor keeps the cell its popup menu was opened on in a record of its
    // own: Push adds a copy of the current record on top; Pop, with at least two records,
    // removes the top one and hands its values to the record below.
    void Push();
    void Pop();
    // "座標 (x,y)" of the current record into the simple part of a status bar, then the note
    // when there is one.
    void ShowInStatus(HWND status, const char* note = nullptr) const;

    cCursorCell* m_lpCur = nullptr;
    cCursorCell* m_lpPrev = nullptr;
    cVec<cCursorCell> m_vRecords;
};

extern cStageCursor StageCursor;
