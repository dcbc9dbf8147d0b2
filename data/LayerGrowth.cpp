#include "data/LayerGrowth.h"

#include <windows.h>

#include <atomic>
#include <new>

#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"

namespace {
template <class T, class Quit>
int GrowBlank(cVec<T>& layer, size_t cells, Quit quit)
{
    // The memory of the stage read before is used again unless it is far too large.
    if (layer.capacity() < cells || layer.capacity() / 2 > cells)
        layer.Release();
    else
        layer.clear();
    layer.reserve(cells);
    for (size_t i = 0; i < cells; i++) {
        if (i % kCellsPerQuitCheck == 0 && quit()) return 0;
        layer.emplace_back();
    }
    return 1;
}

template <class T>
struct cGrowJob {
    cVec<T>* lpLayer;
    size_t nCells;
    std::atomic<int>* lpStop;
    int bDone = 0;       // 1 built, 0 stopped
    int bNoMemory = 0;   // the reserve failed
    HANDLE hThread = nullptr;

    static DWORD WINAPI Run(void* argument)
    {
        cGrowJob* job = static_cast<cGrowJob*>(argument);
        try {
            job->bDone = GrowBlank(*job->lpLayer, job->nCells, [job] { return job->lpStop->load() != 0; });
        } catch (const std::bad_alloc&) {
            job->bNoMemory = 1;
        }
        return 0;
    }
    void Start()
    {
        hThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        if (!hThread) Run(this);
    }
};
}  // namespace

int GrowLayers(cVec<cEdBlock>& blocks, cVec<cEdChara>& charas, cVec<cEdItem>& items, size_t cells, int (*quit)())
{
    std::atomic<int> stop(0);
    cGrowJob<cEdChara> charaJob{&charas, cells, &stop};
    cGrowJob<cEdItem> itemJob{&items, cells, &stop};
    charaJob.Start();
    itemJob.Start();
    int ok = 0, noMemory = 0;
    try {
        ok = GrowBlank(blocks, cells, quit);
    } catch (const std::bad_alloc&) {
        noMemory = 1;
    }
    if (!ok) stop = 1;
    // The workers are waited for, and the caller's quit still asked meanwhile.
    HANDLE handles[2];
    DWORD n = 0;
    if (charaJob.hThread) handles[n++] = charaJob.hThread;
    if (itemJob.hThread) handles[n++] = itemJob.hThread;
    while (n && WaitForMultipleObjects(n, handles, TRUE, 5) == WAIT_TIMEOUT)
        if (!stop && quit()) stop = 1;
    for (DWORD k = 0; k < n; k++) CloseHandle(handles[k]);
    if (noMemory || charaJob.bNoMemory || itemJob.bNoMemory) throw std::bad_alloc();
    return ok && !stop && charaJob.bDone && itemJob.bDone;
}
