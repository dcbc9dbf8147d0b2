// The blank cells of a clear, built beside the question that precedes it.
#include "app/BlankLayers.h"

#include <new>

namespace {
// How many cells are built between two looks at the stop flag.
const size_t kCellsPerStopCheck = 4096;
}  // namespace

template <>
cVec<cEdBlock>& cBlankLayers::Cells<cEdBlock>()
{
    return m_vBlocks;
}

template <>
cVec<cEdChara>& cBlankLayers::Cells<cEdChara>()
{
    return m_vCharas;
}

template <>
cVec<cEdItem>& cBlankLayers::Cells<cEdItem>()
{
    return m_vItems;
}

cBlankLayers::cBlankLayers(int mask, size_t cells) : m_nMask(mask), m_nCells(cells)
{
    if (mask & LayerMaskBlock) m_aWorkers[0] = CreateThread(nullptr, 0, Build<cEdBlock>, this, 0, nullptr);
    if (mask & LayerMaskChara) m_aWorkers[1] = CreateThread(nullptr, 0, Build<cEdChara>, this, 0, nullptr);
    if (mask & LayerMaskItem) m_aWorkers[2] = CreateThread(nullptr, 0, Build<cEdItem>, this, 0, nullptr);
}

cBlankLayers::~cBlankLayers()
{
    m_bStop = 1;
    Join();
}

void cBlankLayers::Join()
{
    for (HANDLE& worker : m_aWorkers) {
        if (!worker) continue;
        WaitForSingleObject(worker, INFINITE);
        CloseHandle(worker);
        worker = nullptr;
    }
}

// A layer left short (stopped, or out of memory) is not taken by the clear.
template <class T>
void cBlankLayers::BuildLayer(cVec<T>& cells)
{
    try {
        cells.reserve(m_nCells);
        for (size_t i = 0; i < m_nCells; i++) {
            if (i % kCellsPerStopCheck == 0 && m_bStop) return;
            cells.emplace_back();
        }
    } catch (const std::bad_alloc&) {
        cells.Release();
    }
}

template <class T>
DWORD WINAPI cBlankLayers::Build(void* argument)
{
    cBlankLayers* self = static_cast<cBlankLayers*>(argument);
    self->BuildLayer(self->Cells<T>());
    return 0;
}

void cBlankLayers::Clear(cBlockLayer& blocks, cCharaLayer& charas, cItemLayer& items)
{
    Join();
    if (m_nMask & LayerMaskBlock) blocks.ResetTo(std::move(m_vBlocks));
    if (m_nMask & LayerMaskChara) charas.ResetTo(std::move(m_vCharas));
    if (m_nMask & LayerMaskItem) items.ResetTo(std::move(m_vItems));
}
