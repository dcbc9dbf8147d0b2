#include "data/LayerGrowth.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>

#include "base/Log.h"
#include "base/WorkerTeam.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"

namespace {
// Fresh layer memory first touched between two looks at the quit: 16 pages.
const size_t kTouchChunkBytes = 64 * 1024;
const size_t kPageBytes = 4096;

// The memory reserve() gave each layer, before any of its cells lives there, in chunks that
// the growth's threads take in turn. Like the rest of the growth's state it outlives the stack of
// a terminated caller.
struct cTouchPlan {
    char* begin[3] = {};
    size_t bytes[3] = {};
    size_t chunks[3] = {};
    size_t total = 0;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};  // chunks whose pages are all touched
};
cTouchPlan Touch;

// The memory of the stage read before is used again unless it is far too large.
template <class T>
bool Fits(const cVec<T>& layer, size_t cells)
{
    return layer.capacity() >= cells && layer.capacity() / 2 <= cells;
}

template <class T>
void MakeRoom(cVec<T>& layer, size_t cells)
{
    if (Fits(layer, cells))
        layer.clear();
    else
        layer.Release();
    layer.reserve(cells);
}

template <class T>
void PlanTouch(int k, cVec<T>& layer, size_t cells)
{
    Touch.begin[k] = reinterpret_cast<char*>(layer.data());
    Touch.bytes[k] = cells * sizeof(T);
    Touch.chunks[k] = (Touch.bytes[k] + kTouchChunkBytes - 1) / kTouchChunkBytes;
}

// Writes a byte of each page of the layers' memory, a chunk at a time, until no chunk is left
// or quit() says so. A chunk taken is touched whole, so the count of chunks done reaches
// the total unless the growth stops.
template <class Quit>
void TouchPages(Quit quit)
{
    for (;;) {
        if (quit()) return;
        size_t chunk = Touch.next++;
        if (chunk >= Touch.total) return;
        int k = 0;
        while (chunk >= Touch.chunks[k]) chunk -= Touch.chunks[k++];
        volatile char* memory = Touch.begin[k];
        const size_t from = chunk * kTouchChunkBytes;
        const size_t to = std::min(from + kTouchChunkBytes, Touch.bytes[k]);
        for (size_t at = from; at < to; at += kPageBytes) memory[at] = 0;
        memory[to - 1] = 0;
        Touch.done++;
    }
}

// No cell is built before every page is touched: a touch would write into a built cell.
template <class Quit>
int WaitForTouch(Quit quit)
{
    while (Touch.done.load() < Touch.total) {
        if (quit()) return 0;
        SwitchToThread();
    }
    return 1;
}

// Empties its layer (a growth in the memory the layers held leaves that to the layers'
// threads), helps touch the memory of all three layers, then builds the default cells of its own.
template <class T, class Quit>
int GrowBlank(cVec<T>& layer, size_t cells, Quit quit)
{
    for (size_t n = 0; !layer.empty(); n++) {
        if (n % kCellsPerQuitCheck == 0 && quit()) return 0;
        layer.pop_back();
    }
    TouchPages(quit);
    if (!WaitForTouch(quit)) return 0;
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

// Only once the worker has ended, or the thread that started it has.
struct cWorkerThread {
    HANDLE hThread = nullptr;
    void StartThread(LPTHREAD_START_ROUTINE routine)
    {
        Running++;
        hThread = Starter(routine, this);
        if (!hThread) Running--;
    }
    void CloseThread()
    {
        HANDLE h = hThread;
        hThread = nullptr;
        if (h) CloseHandle(h);
    }
};

template <class T>
struct cGrowJob : cWorkerThread {
    cVec<T>* lpLayer = nullptr;
    size_t nCells = 0;
    int bDone = 0;      // 1 built, 0 stopped or out of memory
    int bNoMemory = 0;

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
    // Without onWorker the layer waits for the calling thread.
    void Start(cVec<T>& layer, size_t cells, bool onWorker)
    {
        lpLayer = &layer;
        nCells = cells;
        bDone = 0;
        bNoMemory = 0;
        if (onWorker) StartThread(Run);
    }
};

// A worker that only helps touch the memory, on a machine with processors to spare.
struct cTouchJob : cWorkerThread {
    static DWORD WINAPI Run(void*)
    {
        TouchPages([] { return Stop.load() != 0; });
        Running--;
        return 0;
    }
    void Start() { StartThread(Run); }
};

// The first touch scales up to about six threads.
const int kMaxTouchHelpers = 3;

cGrowJob<cEdChara> CharaJob;
cGrowJob<cEdItem> ItemJob;
cTouchJob TouchHelpers[kMaxTouchHelpers];

cWorkerThread* const Workers[] = {&CharaJob, &ItemJob, &TouchHelpers[0], &TouchHelpers[1], &TouchHelpers[2]};

void CloseWorkerThreads()
{
    for (cWorkerThread* worker : Workers) worker->CloseThread();
}

// One growth at a time: the plan and the workers are the process's own. A growth whose thread
// was terminated inside it counts as ended; its workers are stopped by the next one.
std::mutex GrowthLock;
bool Growing = false;
HANDLE GrowingThread = nullptr;  // the thread of the growth that runs, to see whether it lives

// 1 when this thread may grow now.
int BeginGrowth()
{
    std::lock_guard<std::mutex> lock(GrowthLock);
    if (Growing) {
        if (!GrowingThread || WaitForSingleObject(GrowingThread, 0) != WAIT_OBJECT_0) return 0;
        CloseHandle(GrowingThread);
        GrowingThread = nullptr;
    }
    Growing = true;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &GrowingThread, SYNCHRONIZE,
                         FALSE, 0))
        GrowingThread = nullptr;
    return 1;
}

void EndGrowth()
{
    std::lock_guard<std::mutex> lock(GrowthLock);
    if (GrowingThread) CloseHandle(GrowingThread);
    GrowingThread = nullptr;
    Growing = false;
}

struct cGrowthTurn {
    const int taken = BeginGrowth();
    ~cGrowthTurn()
    {
        if (taken) EndGrowth();
    }
};

// Returns once every worker has ended, whatever the waits say; the caller's quit is still
// asked meanwhile.
void JoinWorkers(int (*quit)())
{
    HANDLE handles[sizeof(Workers) / sizeof(Workers[0])];
    DWORD n = 0;
    for (cWorkerThread* worker : Workers)
        if (worker->hThread) handles[n++] = worker->hThread;
    while (Running.load() > 0) {
        const DWORD wait = n ? WaitForMultipleObjects(n, handles, TRUE, 5) : WAIT_FAILED;
        if (wait == WAIT_FAILED) Sleep(1);
        if (!Stop && quit()) Stop = 1;
    }
    CloseWorkerThreads();
}
}  // namespace

int LayerWorkerCount()
{
    return 2 + std::max(0, std::min(kMaxTouchHelpers, ProcessorsOfProcess() - 3));
}

int GrowLayers(cVec<cEdBlock>& blocks, cVec<cEdChara>& charas, cVec<cEdItem>& items, size_t cells, int (*quit)(),
               const std::function<int()>& afterBlocks)
{
    const cGrowthTurn turn;
    if (!turn.taken) {
        // The loads are serial: a second growth at once is the program's own fault.
        Log("GrowLayers: a growth runs on another thread already; this one (%u cells) is refused", (unsigned)cells);
        return 0;
    }
    StopLayerGrowth();  // the workers of a growth whose thread was terminated
    Stop = 0;
    // In the memory every layer held, touched by the growth before, each layer's thread empties
    // and builds its own. Otherwise the old cells go first, and then the fresh memory is touched
    // on every thread the growth has, since a touch would write into a cell.
    const bool held = Fits(blocks, cells) && Fits(charas, cells) && Fits(items, cells);
    Touch.total = 0;
    if (!held) {
        try {
            MakeRoom(blocks, cells);
            MakeRoom(charas, cells);
            MakeRoom(items, cells);
        } catch (const std::bad_alloc&) {
            Log("GrowLayers: no memory for %u cells", (unsigned)cells);
            return 0;
        }
        PlanTouch(0, blocks, cells);
        PlanTouch(1, charas, cells);
        PlanTouch(2, items, cells);
        Touch.total = Touch.chunks[0] + Touch.chunks[1] + Touch.chunks[2];
    }
    Touch.next = 0;
    Touch.done = 0;
    const bool workers = cells >= kWorkerGrowthCells;
    CharaJob.Start(charas, cells, workers);
    ItemJob.Start(items, cells, workers);
    // Helpers only for fresh memory: a start of a thread costs more than its share of the
    // layers' cells (under Wine it clears the new thread's stack of a megabyte).
    const int helpers = workers && !held ? LayerWorkerCount() - 2 : 0;
    for (int k = 0; k < helpers; k++) TouchHelpers[k].Start();
    auto callerQuit = [quit] {
        if (!Stop && quit()) Stop = 1;
        return Stop.load() != 0;
    };
    int ok = 0, noMemory = 0;
    std::exception_ptr thrown;
    try {
        ok = GrowBlank(blocks, cells, callerQuit);
    } catch (const std::bad_alloc&) {
        noMemory = 1;
    }
    if (ok && afterBlocks) {
        try {
            ok = afterBlocks();
        } catch (...) {
            ok = 0;
            thrown = std::current_exception();
        }
    }
    if (!ok) Stop = 1;
    // The layer of a worker not started (a small growth, or one that could not be), after the
    // block layer and with its quit.
    if (!CharaJob.hThread && !Stop) CharaJob.Grow(callerQuit);
    if (!ItemJob.hThread && !Stop) ItemJob.Grow(callerQuit);
    JoinWorkers(quit);
    if (thrown) std::rethrow_exception(thrown);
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
    CloseWorkerThreads();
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
