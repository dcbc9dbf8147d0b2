// cBlankLayers: the default cells of a clear, built on workers (one a layer) while the
// question before the clear is open. Memory the process has not used before costs far more to map in than the
// cells cost to build, and the user's answer usually takes longer than both: after a yes the
// layers are swapped in at once.
#pragma once
#include <windows.h>

#include <atomic>

#include "app/StageEditState.h"

class cBlankLayers {
public:
    // Starts building cells blank cells for each layer of the mask; a layer without a worker
    // is built by the clear itself, as it would be anyway.
    cBlankLayers(int mask, size_t cells);
    // Stops the workers and frees whatever they built.
    ~cBlankLayers();
    cBlankLayers(const cBlankLayers&) = delete;
    cBlankLayers& operator=(const cBlankLayers&) = delete;

    // Waits for the workers, then clears each layer of the mask (recorded whole, as a reset of
    // the layer is) with the cells built for it; a layer whose cells were not all built, or
    // whose size is not theirs, is reset the usual way.
    void Clear(cBlockLayer& blocks, cCharaLayer& charas, cItemLayer& items);

private:
    template <class T>
    static DWORD WINAPI Build(void* argument);
    template <class T>
    void BuildLayer(cVec<T>& cells);
    template <class T>
    cVec<T>& Cells();
    void Join();

    int m_nMask;
    size_t m_nCells;
    HANDLE m_aWorkers[3] = {};
    std::atomic<int> m_bStop{0};
    cVec<cEdBlock> m_vBlocks;
    cVec<cEdChara> m_vCharas;
    cVec<cEdItem> m_vItems;
};
