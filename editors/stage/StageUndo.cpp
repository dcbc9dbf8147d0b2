// The undo and redo histories: stacks of steps, newest first. A step holds, for each layer of
// its mask, the cells as they were before the edit that followed its push (the layers record
// them as the edit takes them for writing), or the whole layer when the edit replaced every
// cell. Steps move through the stacks by swapping, so a push, an undo and a redo cost what
// the step holds, whatever the size of the stage.
#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "data/EdStage.h"
#include "editors/stage/StageEditState.h"

static uint64_t SystemFreeMemory()
{
    return (uint64_t)GetFreeMemory();
}

static FreeMemoryProbe FreeMemory = SystemFreeMemory;

FreeMemoryProbe SetFreeMemoryProbe(FreeMemoryProbe probe)
{
    FreeMemoryProbe previous = FreeMemory;
    FreeMemory = probe ? probe : SystemFreeMemory;
    return previous;
}

uint64_t ProbeFreeMemory()
{
    return FreeMemory();
}

// 64-bit: a 1000 x 1000 stage's estimate already passes 2^31.
int64_t cStageEditState::SnapshotBytes(int width, int height)
{
    int32_t pitch = 0, shift = 0;
    cEdStage::CalcPitch(pitch, shift, width);
    return (int64_t)pitch * height * (BlockCellBytes + CharaCellBytes + ItemCellBytes);
}

int cStageEditState::AvailableSteps(int n, uint64_t freeBytes, int pitch, int height)
{
    if (n <= 0 || pitch <= 0 || height <= 0) return 0;
    return freeBytes < (uint64_t)SnapshotBytes(pitch, height) ? 0 : n;
}

// Entries first..last move one place towards the end and the last one comes to first.
template <class H>
static void RotateDown(H& history, int first, int last)
{
    for (int n = last; n > first; n--) std::swap(history[(size_t)n], history[(size_t)n - 1]);
}

// Entry first moves to last and the others one place towards the front.
template <class H>
static void RotateUp(H& history, int first, int last)
{
    for (int n = first; n < last; n++) std::swap(history[(size_t)n], history[(size_t)n + 1]);
}

template <class T>
static void ReapplyLayer(cStageLayer<T>& layer)
{
    const size_t width = (size_t)std::max(Stage.m_nWidth, 0), height = (size_t)std::max(Stage.m_nHeight, 0);
    const int shift = Stage.m_nPitchShift;
    const size_t column = ((size_t)1 << shift) - 1;
    layer.UnrecordedCells().ForEachWritten([&](size_t i, T& cell) {
        if (cell.m_sGraphic && (i & column) < width && (i >> shift) < height) cell.ApplyInherit();
    });
}

// The palettes may have changed since the step was recorded.
void cStageEditState::ReapplyInherit(cBlockLayer& blocks, cCharaLayer& charas, cItemLayer& items, int mask)
{
    if (mask & LayerMaskBlock) ReapplyLayer(blocks);
    if (mask & LayerMaskChara) ReapplyLayer(charas);
    if (mask & LayerMaskItem) ReapplyLayer(items);
}

// Puts a step's cells back into the layer; what they replace becomes the step `to`, which
// takes them back. A cell that was empty gets only the blank graphic number, which is all
// that marks it empty: its other fields keep what the edit gave them.
// 1 when it changed any cell: a cell that already reads as the step holds it is no change,
// and neither is a write whose chunk found no memory (it went nowhere, and is told).
template <class T>
static int RestoreLayer(cLayerRecord<T>& from, cLayerRecord<T>& to, cStageLayer<T>& layer)
{
    to.Release();
    to.m_nGeneration = from.m_nGeneration;
    int restored = 0;
    if (from.m_bWhole) {
        if (layer.SwapCells(from.m_vWhole)) {
            to.SetWhole(std::move(from.m_vWhole));
            ReapplyLayer(layer);
            restored = 1;
        }
        from.Release();
        return restored;
    }
    cLayerCells<T>& cells = layer.UnrecordedCells();
    to.m_vCells.reserve(from.m_vCells.size());
    for (cCellRecord<T>& c : from.m_vCells) {
        if (c.m_nIndex < 0 || (size_t)c.m_nIndex >= cells.size()) continue;
        T* cell = cells.TryWrite((size_t)c.m_nIndex);
        if (!cell) continue;
        if (!(*cell == c.m_Value)) restored = 1;
        to.AddMoved(c.m_nIndex, std::move(*cell));
        *cell = std::move(c.m_Value);
        cell->ApplyInherit();
    }
    for (int32_t i : from.m_vBlank) {
        if (i < 0 || (size_t)i >= cells.size()) continue;
        // An empty cell stays as it is: a blank layer builds no memory for it.
        if (!cells.Get((size_t)i).m_sGraphic) {
            to.AddBlank(i);
            continue;
        }
        T* cell = cells.TryWrite((size_t)i);
        if (!cell) continue;
        to.Add(i, *cell);
        cell->m_sGraphic = 0;
        restored = 1;
    }
    from.Release();
    return restored;
}

cStageEditState::cHistorySide cStageEditState::UndoSide()
{
    return {m_vUndoBlock, m_vUndoChara, m_vUndoItem, m_vUndoMask, m_nUndoCount};
}

cStageEditState::cHistorySide cStageEditState::RedoSide()
{
    return {m_vRedoBlock, m_vRedoChara, m_vRedoItem, m_vRedoMask, m_nRedoCount};
}

int cStageEditState::Limit() const
{
    return std::min({m_nUndoSteps, m_vUndoBlock.Size(), m_vUndoChara.Size(), m_vUndoItem.Size(),
                     m_vUndoMask.Size(), m_vRedoBlock.Size(), m_vRedoChara.Size(), m_vRedoItem.Size(),
                     m_vRedoMask.Size()});
}

void cStageEditState::Watch(cBlockLayer* blocks, cCharaLayer* charas, cItemLayer* items)
{
    if (blocks == m_lpBlocks && charas == m_lpCharas && items == m_lpItems) return;
    CloseStep();
    if (m_lpBlocks) m_lpBlocks->Watch(0);
    if (m_lpCharas) m_lpCharas->Watch(0);
    if (m_lpItems) m_lpItems->Watch(0);
    m_lpBlocks = blocks;
    m_lpCharas = charas;
    m_lpItems = items;
    if (m_lpBlocks) m_lpBlocks->Watch(1);
    if (m_lpCharas) m_lpCharas->Watch(1);
    if (m_lpItems) m_lpItems->Watch(1);
}

void cStageEditState::CloseStep()
{
    if (!m_lpOpenSide) return;
    cHistorySide side = m_lpOpenSide == &m_vUndoBlock ? UndoSide() : RedoSide();
    m_lpOpenSide = nullptr;
    const int mask = side.count > 0 && side.masks.Size() > 0 ? side.masks[0] : 0;
    if (m_lpBlocks) {
        if (mask & LayerMaskBlock) m_lpBlocks->EndStep(side.blocks[0]);
        m_lpBlocks->StopStep();
    }
    if (m_lpCharas) {
        if (mask & LayerMaskChara) m_lpCharas->EndStep(side.charas[0]);
        m_lpCharas->StopStep();
    }
    if (m_lpItems) {
        if (mask & LayerMaskItem) m_lpItems->EndStep(side.items[0]);
        m_lpItems->StopStep();
    }
}

namespace {
template <class T>
bool IsStale(const cLayerRecord<T>& r, const cStageLayer<T>* layer)
{
    return layer && r.m_nGeneration != layer->Generation();
}
}  // namespace

// A step recorded before the stage changed its size addresses other cells: it and every
// older step of its side go.
void cStageEditState::DropStale()
{
    for (cHistorySide side : {UndoSide(), RedoSide()}) {
        const int count = std::min(side.count, side.masks.Size());
        for (int i = 0; i < count; i++) {
            const int mask = side.masks[(size_t)i];
            const bool stale = ((mask & LayerMaskBlock) && IsStale(side.blocks[(size_t)i], m_lpBlocks)) ||
                               ((mask & LayerMaskChara) && IsStale(side.charas[(size_t)i], m_lpCharas)) ||
                               ((mask & LayerMaskItem) && IsStale(side.items[(size_t)i], m_lpItems));
            if (stale) {
                Log("undo: %d steps of another stage size dropped", side.count - i);
                side.count = i;
                break;
            }
        }
    }
    TrimUnused();
}

void cStageEditState::TrimUnused()
{
    for (cHistorySide side : {UndoSide(), RedoSide()}) {
        if (side.count < 0) side.count = 0;
        for (int i = std::max(side.count, 0); i < side.blocks.Size(); i++) side.blocks[(size_t)i].Release();
        for (int i = std::max(side.count, 0); i < side.charas.Size(); i++) side.charas[(size_t)i].Release();
        for (int i = std::max(side.count, 0); i < side.items.Size(); i++) side.items[(size_t)i].Release();
    }
}

namespace {
int64_t StepBytes(const cBlockHistory& blocks, const cCharaHistory& charas, const cItemHistory& items,
                  int mask, size_t i)
{
    int64_t bytes = 0;
    if ((mask & LayerMaskBlock) && i < blocks.size()) bytes += blocks[i].m_nBytes;
    if ((mask & LayerMaskChara) && i < charas.size()) bytes += charas[i].m_nBytes;
    if ((mask & LayerMaskItem) && i < items.size()) bytes += items[i].m_nBytes;
    return bytes;
}
}  // namespace

int64_t cStageEditState::HeldBytes() const
{
    int64_t bytes = 0;
    for (int i = 0; i < m_nUndoCount && i < m_vUndoMask.Size(); i++)
        bytes += StepBytes(m_vUndoBlock, m_vUndoChara, m_vUndoItem, m_vUndoMask[(size_t)i], (size_t)i);
    for (int i = 0; i < m_nRedoCount && i < m_vRedoMask.Size(); i++)
        bytes += StepBytes(m_vRedoBlock, m_vRedoChara, m_vRedoItem, m_vRedoMask[(size_t)i], (size_t)i);
    if (m_lpBlocks) bytes += m_lpBlocks->OpenBytes();
    if (m_lpCharas) bytes += m_lpCharas->OpenBytes();
    if (m_lpItems) bytes += m_lpItems->OpenBytes();
    return bytes;
}

int64_t cStageEditState::UndoStepBytes(int i) const
{
    if (i < 0 || i >= m_nUndoCount || i >= m_vUndoMask.Size()) return 0;
    return StepBytes(m_vUndoBlock, m_vUndoChara, m_vUndoItem, m_vUndoMask[(size_t)i], (size_t)i);
}

// What the history holds is counted, not estimated: it keeps every step while one
// snapshot's worth of memory stays free besides, and gives up its oldest steps, undo side
// first, when a push finds less.
void cStageEditState::KeepMemoryFree()
{
    const uint64_t free = FreeMemory();
    const uint64_t reserve = (uint64_t)SnapshotBytes(Stage.m_nPitch, Stage.m_nHeight);
    if (free >= reserve) return;
    int64_t need = (int64_t)(reserve - free);
    int dropped = 0;
    for (cHistorySide side : {UndoSide(), RedoSide()}) {
        while (need > 0 && side.count > 0) {
            const size_t i = (size_t)side.count - 1;
            need -= StepBytes(side.blocks, side.charas, side.items, side.masks[i], i);
            side.blocks[i].Release();
            side.charas[i].Release();
            side.items[i].Release();
            side.count--;
            dropped++;
        }
    }
    if (dropped) Log("undo: %d steps given up for memory", dropped);
}

void cStageEditState::MakeRoom(cHistorySide side, int limit, int mask)
{
    if (side.count < 0) side.count = 0;
    if (side.count > limit) side.count = limit;
    // The step that falls off a full history (or the first unused one) becomes the newest.
    const int last = std::min(side.count, limit - 1);
    side.blocks[(size_t)last].Release();
    side.charas[(size_t)last].Release();
    side.items[(size_t)last].Release();
    RotateDown(side.blocks, 0, last);
    RotateDown(side.charas, 0, last);
    RotateDown(side.items, 0, last);
    RotateDown(side.masks, 0, last);
    side.masks[0] = mask;
    if (side.count < limit) side.count++;
}

int cStageEditState::PushUndo(int mask, cBlockHistory& blocks, cCharaHistory& charas, cItemHistory& items,
                              cBlockLayer& curBlocks, cCharaLayer& curCharas, cItemLayer& curItems,
                              int32_t& count, cVec<int32_t>& masks)
{
    const int limit = std::min({Limit(), blocks.Size(), charas.Size(), items.Size(), masks.Size()});
    if (limit <= 0 || TestPlayRunning) return 1;
    Watch(&curBlocks, &curCharas, &curItems);
    CloseStep();
    DropStale();
    KeepMemoryFree();
    MakeRoom({blocks, charas, items, masks, count}, limit, mask);
    blocks[0].m_nGeneration = curBlocks.Generation();
    charas[0].m_nGeneration = curCharas.Generation();
    items[0].m_nGeneration = curItems.Generation();
    // The layers of the mask record the edit that follows; the others forget what was taken.
    const bool ours = &blocks == &m_vUndoBlock || &blocks == &m_vRedoBlock;
    if (ours && (mask & LayerMaskBlock)) curBlocks.StartStep(); else curBlocks.ResetMarks();
    if (ours && (mask & LayerMaskChara)) curCharas.StartStep(); else curCharas.ResetMarks();
    if (ours && (mask & LayerMaskItem)) curItems.StartStep(); else curItems.ResetMarks();
    m_lpOpenSide = ours ? &blocks : nullptr;
    return 1;
}

// The newest step of `from` is put back, and what it replaces becomes the newest step of `to`.
int cStageEditState::StepHistory(cHistorySide from, cHistorySide to, cBlockLayer& blocks, cCharaLayer& charas,
                                 cItemLayer& items)
{
    const int limit = Limit();
    if (limit <= 0 || from.count <= 0) return 0;
    Watch(&blocks, &charas, &items);
    CloseStep();
    DropStale();
    int restored = 0;
    if (from.count > 0) {
        const int mask = from.masks[0];
        MakeRoom(to, limit, mask);
        if (mask & LayerMaskBlock) restored |= RestoreLayer(from.blocks[0], to.blocks[0], blocks);
        if (mask & LayerMaskChara) restored |= RestoreLayer(from.charas[0], to.charas[0], charas);
        if (mask & LayerMaskItem) restored |= RestoreLayer(from.items[0], to.items[0], items);
        const int last = from.count - 1;
        RotateUp(from.blocks, 0, last);
        RotateUp(from.charas, 0, last);
        RotateUp(from.items, 0, last);
        RotateUp(from.masks, 0, last);
        from.count--;
    }
    blocks.ResetMarks();
    charas.ResetMarks();
    items.ResetMarks();
    return restored;
}

int cStageEditState::Undo(cBlockLayer& blocks, cCharaLayer& charas, cItemLayer& items)
{
    return StepHistory(UndoSide(), RedoSide(), blocks, charas, items);
}

int cStageEditState::Redo(cBlockLayer& blocks, cCharaLayer& charas, cItemLayer& items)
{
    return StepHistory(RedoSide(), UndoSide(), blocks, charas, items);
}

void cStageEditState::FreeUndo()
{
    Watch(nullptr, nullptr, nullptr);
    m_lpOpenSide = nullptr;
    m_vUndoBlock.Release();
    m_vUndoChara.Release();
    m_vUndoItem.Release();
    m_vRedoBlock.Release();
    m_vRedoChara.Release();
    m_vRedoItem.Release();
    m_nUndoCount = m_nRedoCount = 0;
    m_nUndoSteps = 0;
}

// Nothing is allocated ahead: a step takes memory as its edit changes cells. The steps are
// given up for this run only: the stage keeps its own setting, which is saved with it.
void cStageEditState::AllocUndo(int n, int pitch, int height)
{
    FreeUndo();
    const int steps = AvailableSteps(n, FreeMemory(), pitch, height);
    if (steps <= 0) {
        if (n > 0 && pitch > 0 && height > 0) DebugErrorBox("元に戻せる回数を %d回 に強制変更！", 0);
        return;
    }
    m_vUndoBlock.Reset(steps);
    m_vUndoChara.Reset(steps);
    m_vUndoItem.Reset(steps);
    m_vRedoBlock.Reset(steps);
    m_vRedoChara.Reset(steps);
    m_vRedoItem.Reset(steps);
    m_vUndoMask.Reset(steps);
    m_vRedoMask.Reset(steps);
    m_nUndoSteps = steps;
    Watch(&Stage.m_vBlockLayer, &Stage.m_vCharaLayer, &Stage.m_vItemLayer);
}
