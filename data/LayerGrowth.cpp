#include "data/LayerGrowth.h"

#include <atomic>
#include <new>

#include "base/Log.h"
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

HANDLE StartWithCreateThread(LPTHREAD_START_ROUTINE routine, void* argument)
{
    return CreateThread(nullptr, 0, routine, argument, 0, nullptr);
}

// The state of the growth lives here, not on the stack of the thread that runs it: a loading
// worker terminated while it waits leaves its workers running, and StopLayerGrowth reaches
// them from another thread.
std::atomic<int> Stop(0);
std::atomic<int> Running(0);  // workers not ended yet
LayerWorkerStarter Starter = StartWithCreateThread;

template <class T>
struct cGrowJob {
    cVec<T>* lpLayer = nullptr;
    size_t nCells = 0;
    int bDone = 0;      // 1 built, 0 stopped or out of memory
    int bNoMemory = 0;
    HANDLE hThread = nullptr;

    template <class Quit>
    void Grow(Quit quit)
    {
        try {
            bDone = GrowBlank(*lpLayer, nCells, quit);
        } catch (const std::bad_alloc&) {
            bNoMemory = 1;
        }
    }
    static DWORD WINAPI Run(void* argument)
    {
        cGrowJob* job = static_cast<cGrowJob*>(argument);
        job->Grow([] { return Stop.load() != 0; });
        // A layer that could not be built fails the load: the others need not go on.
        if (!job->bDone) Stop = 1;
        Running--;  // the worker's last touch of the growth
        return 0;
    }
    void Start(cVec<T>& layer, size_t cells)
    {
        lpLayer = &layer;
        nCells = cells;
        bDone = 0;
        bNoMemory = 0;
        Running++;
        hThread = Starter(Run, this);
        if (!hThread) Running--;
    }
    // Only once the worker has ended, or the thread that started it has.
    void CloseThread()
    {
        HANDLE h = hThread;
        hThread = nullptr;
        if (h) CloseHandle(h);
    }
};

cGrowJob<cEdChara> CharaJob;
cGrowJob<cEdItem> ItemJob;

// Returns once every worker has ended, whatever the waits say; the caller's quit is still
// asked meanwhile.
void JoinWorkers(int (*quit)())
{
    HANDLE handles[2];
    DWORD n = 0;
    if (CharaJob.hThread) handles[n++] = CharaJob.hThread;
    if (ItemJob.hThread) handles[n++] = ItemJob.hThread;
    while (Running.load() > 0) {
        const DWORD wait = n ? WaitForMultipleObjects(n, handles, TRUE, 5) : WAIT_FAILED;
        if (wait == WAIT_FAILED) Sleep(1);
        if (!Stop && quit()) Stop = 1;
    }
    CharaJob.CloseThread();
    ItemJob.CloseThread();
}
}  // namespace

int GrowLayers(cVec<cEdBlock>& blocks, cVec<cEdChara>& charas, cVec<cEdItem>& items, size_t cells, int (*quit)())
{
    StopLayerGrowth();  // the workers of a growth whose thread was terminated
    Stop = 0;
    CharaJob.Start(charas, cells);
    ItemJob.Start(items, cells);
    auto callerQuit = [quit] {
        if (!Stop && quit()) Stop = 1;
        return Stop.load() != 0;
    };
    int ok = 0, noMemory = 0;
    try {
        ok = GrowBlank(blocks, cells, callerQuit);
    } catch (const std::bad_alloc&) {
        noMemory = 1;
    }
    if (!ok) Stop = 1;
    // The layer of a worker that could not be started, after the block layer and with its quit.
    if (!CharaJob.hThread && !Stop) CharaJob.Grow(callerQuit);
    if (!ItemJob.hThread && !Stop) ItemJob.Grow(callerQuit);
    JoinWorkers(quit);
    if (noMemory || CharaJob.bNoMemory || ItemJob.bNoMemory) {
        Log("GrowLayers: no memory for %u cells", (unsigned)cells);
        return 0;
    }
    return ok && !Stop && CharaJob.bDone && ItemJob.bDone;
}

void StopLayerGrowth()
{
    if (Running.load() > 0) {
        Stop = 1;
        while (Running.load() > 0) Sleep(1);
    }
    CharaJob.CloseThread();
    ItemJob.CloseThread();
}

int LayerGrowthStopping()
{
    return Stop.load();
}

LayerWorkerStarter SetLayerWorkerStarter(LayerWorkerStarter starter)
{
    LayerWorkerStarter previous = Starter;
    Starter = starter ? starter : StartWithCreateThread;
    return previous;
}
