// The undo and redo histories: stacks of layer snapshots, newest first. An entry moves
// through the stack by swapping vectors, so a push or an undo copies only the layers it
// takes or restores, never the whole history.
#include <algorithm>
#include <new>
#include <utility>

#include "app/StageEditState.h"
#include "base/Log.h"
#include "data/EdStage.h"
#include "ui/MessageBoxes.h"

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

// 64-bit: a 1000 x 1000 stage's estimate already passes 2^31.
int64_t cStageEditState::SnapshotBytes(int width, int height)
{
    int32_t pitch = 0, shift = 0;
    cEdStage::CalcPitch(pitch, shift, width);
    return (int64_t)pitch * height * (BlockCellBytes + CharaCellBytes + ItemCellBytes);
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

// A cell of the stage area is copied whole when it is present; an empty one only takes the
// blank graphic number, which is all that marks it empty. Layers that do not fit the stage
// (a history not reallocated after a resize) are left alone rather than overrun.
template <class T>
static void CopyLayer(cVec<T>& dst, const cVec<T>& src)
{
    const int width = Stage.m_nWidth, height = Stage.m_nHeight, shift = Stage.m_nPitchShift;
    if (width <= 0 || height <= 0) return;
    const size_t need = ((size_t)(height - 1) << shift) + (size_t)width;
    if (dst.size() < need || src.size() < need) {
        Log("undo: layer of %d cells does not fit %d x %d", (int)std::min(dst.size(), src.size()),
            width, height);
        return;
    }
    T* d = dst.data();
    const T* s = src.data();
    for (int y = 0; y < height; y++) {
        const size_t row = (size_t)y << shift;
        for (int x = 0; x < width; x++) {
            const size_t i = row + (size_t)x;
            if (s[i].m_sGraphic)
                d[i] = s[i];
            else
                d[i].m_sGraphic = 0;
        }
    }
}

void cStageEditState::CopyBlockLayer(cVec<cEdBlock>& dst, const cVec<cEdBlock>& src)
{
    CopyLayer(dst, src);
}

void cStageEditState::CopyCharaLayer(cVec<cEdChara>& dst, const cVec<cEdChara>& src)
{
    CopyLayer(dst, src);
}

void cStageEditState::CopyItemLayer(cVec<cEdItem>& dst, const cVec<cEdItem>& src)
{
    CopyLayer(dst, src);
}

void cStageEditState::CopyMaskedLayers(cVec<cEdBlock>& dstBlocks, cVec<cEdChara>& dstCharas,
                                       cVec<cEdItem>& dstItems, const cVec<cEdBlock>& srcBlocks,
                                       const cVec<cEdChara>& srcCharas,
                                       const cVec<cEdItem>& srcItems, int mask)
{
    if (mask & LayerMaskBlock) CopyBlockLayer(dstBlocks, srcBlocks);
    if (mask & LayerMaskChara) CopyCharaLayer(dstCharas, srcCharas);
    if (mask & LayerMaskItem) CopyItemLayer(dstItems, srcItems);
}

template <class T>
static void ReapplyLayer(cVec<T>& layer)
{
    const int width = Stage.m_nWidth, height = Stage.m_nHeight, shift = Stage.m_nPitchShift;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const size_t i = ((size_t)y << shift) + (size_t)x;
            if (i < layer.size() && layer[i].m_sGraphic) layer[i].ApplyInherit();
        }
}

// The palettes may have changed since the snapshot was taken.
void cStageEditState::ReapplyInherit(cVec<cEdBlock>& blocks, cVec<cEdChara>& charas,
                                     cVec<cEdItem>& items, int mask)
{
    if (mask & LayerMaskBlock) ReapplyLayer(blocks);
    if (mask & LayerMaskChara) ReapplyLayer(charas);
    if (mask & LayerMaskItem) ReapplyLayer(items);
}

int cStageEditState::PushUndo(int mask, cBlockHistory& blocks, cCharaHistory& charas,
                              cItemHistory& items, const cVec<cEdBlock>& curBlocks,
                              const cVec<cEdChara>& curCharas, const cVec<cEdItem>& curItems,
                              int32_t& count, cVec<int32_t>& masks)
{
    const int limit = std::min({m_nUndoSteps, blocks.Size(), charas.Size(), items.Size(),
                                masks.Size()});
    if (limit <= 0 || TestPlayRunning) return 1;
    if (count < 0) count = 0;
    if (count > limit) count = limit;
    // The entry that falls off a full history (or the first unused one) becomes the newest.
    const int last = std::min(count, limit - 1);
    RotateDown(blocks, 0, last);
    RotateDown(charas, 0, last);
    RotateDown(items, 0, last);
    RotateDown(masks, 0, last);
    masks[0] = mask;
    CopyMaskedLayers(blocks[0], charas[0], items[0], curBlocks, curCharas, curItems, mask);
    if (count < limit) count++;
    return 1;
}

// The present state of the layers that the newest entry of `from` covers goes onto `to`;
// then that entry is restored and leaves `from`.
void cStageEditState::StepHistory(cHistorySide from, cHistorySide to, cVec<cEdBlock>& blocks,
                                  cVec<cEdChara>& charas, cVec<cEdItem>& items)
{
    if (m_nUndoSteps <= 0 || from.count <= 0) return;
    const int mask = from.masks[0];
    PushUndo(mask, to.blocks, to.charas, to.items, blocks, charas, items, to.count, to.masks);
    CopyMaskedLayers(blocks, charas, items, from.blocks[0], from.charas[0], from.items[0], mask);
    ReapplyInherit(blocks, charas, items, mask);
    const int last = from.count - 1;
    RotateUp(from.blocks, 0, last);
    RotateUp(from.charas, 0, last);
    RotateUp(from.items, 0, last);
    RotateUp(from.masks, 0, last);
    from.count--;
}

void cStageEditState::Undo(cVec<cEdBlock>& blocks, cVec<cEdChara>& charas, cVec<cEdItem>& items)
{
    StepHistory({m_vUndoBlock, m_vUndoChara, m_vUndoItem, m_vUndoMask, m_nUndoCount},
                {m_vRedoBlock, m_vRedoChara, m_vRedoItem, m_vRedoMask, m_nRedoCount}, blocks,
                charas, items);
}

void cStageEditState::Redo(cVec<cEdBlock>& blocks, cVec<cEdChara>& charas, cVec<cEdItem>& items)
{
    StepHistory({m_vRedoBlock, m_vRedoChara, m_vRedoItem, m_vRedoMask, m_nRedoCount},
                {m_vUndoBlock, m_vUndoChara, m_vUndoItem, m_vUndoMask, m_nUndoCount}, blocks,
                charas, items);
}

void cStageEditState::FreeUndo()
{
    m_vUndoBlock.Release();
    m_vUndoChara.Release();
    m_vUndoItem.Release();
    m_vRedoBlock.Release();
    m_vRedoChara.Release();
    m_vRedoItem.Release();
    m_nUndoCount = m_nRedoCount = 0;
    m_nUndoSteps = 0;
}

template <class H>
static void AllocHistory(H& history, int n, size_t cells)
{
    history.Reset(n);
    for (int i = 0; i < n; i++) history[(size_t)i].Reset((int)cells);
}

// The steps are lowered for this run only: the stage keeps its own setting, which is saved
// with it, and the next allocation on a machine with more memory gets them all.
void cStageEditState::AllocUndo(int n, int pitch, int height)
{
    FreeUndo();
    if (n <= 0 || pitch <= 0 || height <= 0) return;
    const uint64_t snapshot = (uint64_t)SnapshotBytes(pitch, height);
    const uint64_t free = FreeMemory();
    if (free < snapshot + 2 * snapshot * (uint64_t)n) {
        n = free < snapshot ? 0 : (int)std::min<uint64_t>((free - snapshot) / (2 * snapshot),
                                                            (uint64_t)n);
        DebugErrorBox("元に戻せる回数を %d回 に強制変更！", n);
        if (n == 0) return;
    }
    const size_t cells = (size_t)pitch * (size_t)height;
    try {
        AllocHistory(m_vUndoBlock, n, cells);
        AllocHistory(m_vUndoChara, n, cells);
        AllocHistory(m_vUndoItem, n, cells);
        AllocHistory(m_vRedoBlock, n, cells);
        AllocHistory(m_vRedoChara, n, cells);
        AllocHistory(m_vRedoItem, n, cells);
    } catch (const std::bad_alloc&) {
        // The estimate was too kind: go without a history rather than without the editor.
        FreeUndo();
        Log("undo: %d steps of %d cells could not be allocated", n, (int)cells);
        return;
    }
    m_vUndoMask.Reset(n);
    m_vRedoMask.Reset(n);
    m_nUndoSteps = n;
}
