// The default cells of a load, built for the three layers side by side.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>

#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "data/LayerGrowth.h"
#include "tests/data/DefaultCells.h"

namespace {
int Never()
{
    return 0;
}
std::atomic<int> Asked(0);
std::atomic<int> QuitFrom(0);
// Says yes from question QuitFrom on.
int Later()
{
    return ++Asked >= QuitFrom;
}

struct cLayers {
    cVec<cEdBlock> blocks;
    cVec<cEdChara> charas;
    cVec<cEdItem> items;
    int Grow(size_t cells, int (*quit)()) { return GrowLayers(blocks, charas, items, cells, quit); }
};

// Workers that the test starts itself: held until the growth tells them to stop (or until the
// test lets them go), refused, or handed back with a handle no wait accepts. The test keeps
// a handle of each and knows when each has ended.
enum eStart { kRun, kHoldUntilStop, kRefuse, kBadHandle };
eStart StartMode = kRun;
std::atomic<int> Released(0);
std::atomic<int> Ended(0);
std::atomic<int> Started(0);
HANDLE Workers[16];  // two growths of the most workers

struct cHeldWorker {
    LPTHREAD_START_ROUTINE routine;
    void* argument;
};
cHeldWorker Held[16];

DWORD WINAPI RunHeld(void* argument)
{
    cHeldWorker* w = static_cast<cHeldWorker*>(argument);
    if (StartMode == kHoldUntilStop)
        while (!LayerGrowthStopping() && !Released) Sleep(1);
    else
        while (!Released) Sleep(1);
    w->routine(w->argument);
    Ended++;
    return 0;
}

HANDLE StartForTest(LPTHREAD_START_ROUTINE routine, void* argument)
{
    if (StartMode == kRefuse) return nullptr;
    const int k = Started++;
    Held[k] = cHeldWorker{routine, argument};
    HANDLE h = CreateThread(nullptr, 0, RunHeld, &Held[k], 0, nullptr);
    DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &Workers[k], 0, FALSE, DUPLICATE_SAME_ACCESS);
    if (StartMode == kBadHandle) {
        // A handle of the thread without the right to wait on it.
        HANDLE unwaitable = nullptr;
        DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &unwaitable, THREAD_QUERY_INFORMATION, FALSE, 0);
        CloseHandle(h);
        return unwaitable;
    }
    return h;
}

class LayerGrowthWorkers : public ::testing::Test {
protected:
    void SetUp() override
    {
        Started = 0;
        Released = 0;
        Ended = 0;
        Asked = 0;
        m_Previous = SetLayerWorkerStarter(StartForTest);
    }
    void TearDown() override
    {
        Released = 1;
        for (int k = 0; k < Started; k++) {
            WaitForSingleObject(Workers[k], 10000);
            CloseHandle(Workers[k]);
        }
        SetLayerWorkerStarter(m_Previous);
        StartMode = kRun;
    }
    LayerWorkerStarter m_Previous = nullptr;
};
}  // namespace

TEST(LayerGrowthTest, EveryLayerGetsItsDefaultCellsInTheMemoryItHeldWhenItFits)
{
    cLayers l;
    l.blocks.resize(3);
    l.blocks[1].m_sGraphic = 4;
    l.charas.resize(5);
    l.charas[4].m_sGraphic = 2;
    ASSERT_EQ(1, l.Grow(1000, Never));
    const cEdBlock* blocks = l.blocks.data();
    const cEdChara* charas = l.charas.data();
    const cEdItem* items = l.items.data();
    for (size_t n : {1000u, 600u}) {  // the same count, then one the memory still fits
        SCOPED_TRACE(n);
        l.blocks[7].m_sGraphic = 9;
        l.blocks[8].m_cBlockType = 0;
        l.charas[999].m_sGraphic = 9;
        l.charas[998].m_nHP = 0;
        l.items[0].m_sGraphic = 9;
        l.items[1].m_cGiant = 0;
        ASSERT_EQ(1, l.Grow(n, Never));
        ASSERT_EQ(n, l.blocks.size());
        ASSERT_EQ(n, l.charas.size());
        ASSERT_EQ(n, l.items.size());
        EXPECT_EQ(blocks, l.blocks.data());
        EXPECT_EQ(charas, l.charas.data());
        EXPECT_EQ(items, l.items.data());
        for (size_t i = 0; i < n; i++) {
            ASSERT_TRUE(ReadsAsDefault(l.blocks[i])) << i;
            ASSERT_TRUE(ReadsAsDefault(l.charas[i])) << i;
            ASSERT_TRUE(ReadsAsDefault(l.items[i])) << i;
        }
    }
    // Far less than the memory holds: the memory goes.
    ASSERT_EQ(1, l.Grow(100, Never));
    EXPECT_EQ(100u, l.charas.size());
    EXPECT_LT(l.charas.capacity(), 1000u);
}

// A quit on the calling thread stops the workers too: held until the stop is given, they
// build no cell at all. The layers go at the end of each round: a worker still writing into
// them would fault.
TEST_F(LayerGrowthWorkers, AQuitFailsTheGrowthAndStopsItsWorkers)
{
    StartMode = kHoldUntilStop;
    const size_t cells = 64 * 64;
    for (int from : {1, 10}) {
        SCOPED_TRACE(from);
        cLayers l;
        Asked = 0;
        QuitFrom = from;
        EXPECT_EQ(0, l.Grow(cells, Later));
        EXPECT_EQ(LayerWorkerCount(), Started.load());
        EXPECT_LT(l.blocks.size(), cells);
        EXPECT_EQ(0u, l.charas.size());
        EXPECT_EQ(0u, l.items.size());
        for (int k = 0; k < Started; k++) CloseHandle(Workers[k]);
        Started = 0;
        Ended = 0;
    }
}

// What follows the block layer runs on the calling thread once that layer is whole, while the
// workers (held here) have built nothing of the other two. Its 0 fails the growth and stops
// them; what it throws comes out once they have ended; either way they build nothing more.
TEST_F(LayerGrowthWorkers, AfterTheBlockLayerTheCallerGoesOnWhileTheWorkersBuild)
{
    StartMode = kHoldUntilStop;
    const size_t cells = 64 * 64;
    enum eEnd { kGoOn, kFail, kThrow };
    for (eEnd end : {kGoOn, kFail, kThrow}) {
        SCOPED_TRACE(end);
        cLayers l;
        Released = 0;
        DWORD thread = 0;
        size_t blocksThen = 0, charasThen = 1, itemsThen = 1;
        const auto afterBlocks = [&]() -> int {
            thread = GetCurrentThreadId();
            blocksThen = l.blocks.size();
            charasThen = l.charas.size();
            itemsThen = l.items.size();
            if (end == kThrow) throw std::bad_alloc();
            if (end == kFail) return 0;
            Released = 1;
            return 1;
        };
        int grown = -1;
        bool threw = false;
        try {
            grown = GrowLayers(l.blocks, l.charas, l.items, cells, Never, afterBlocks);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        EXPECT_EQ(GetCurrentThreadId(), thread);
        EXPECT_EQ(cells, blocksThen);
        EXPECT_EQ(0u, charasThen);
        EXPECT_EQ(0u, itemsThen);
        EXPECT_EQ(end == kThrow, threw);
        EXPECT_EQ(end == kGoOn ? 1 : end == kFail ? 0 : -1, grown);
        EXPECT_EQ(end == kGoOn ? cells : 0u, l.charas.size());
        EXPECT_EQ(end == kGoOn ? cells : 0u, l.items.size());
        for (int k = 0; k < Started; k++) {
            EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(Workers[k], 10000)) << k;
            CloseHandle(Workers[k]);
        }
        Started = 0;
        Ended = 0;
    }
}

// A small stage's layers grow on the calling thread alone; from the bound on, the chara and item
// layers have their workers.
TEST_F(LayerGrowthWorkers, ASmallGrowthStartsNoWorker)
{
    const size_t sizes[] = {1, 64 * 20, kWorkerGrowthCells - 1, kWorkerGrowthCells};
    for (size_t cells : sizes) {
        SCOPED_TRACE(cells);
        const int before = Started;
        Released = 1;  // the workers run at once
        cLayers l;
        ASSERT_EQ(1, l.Grow(cells, Never));
        EXPECT_EQ(cells, l.blocks.size());
        EXPECT_EQ(cells, l.charas.size());
        EXPECT_EQ(cells, l.items.size());
        EXPECT_TRUE(ReadsAsDefault(l.charas[cells - 1]));
        EXPECT_TRUE(ReadsAsDefault(l.items[cells - 1]));
        if (cells < kWorkerGrowthCells)
            EXPECT_EQ(before, Started.load());
        else
            EXPECT_LE(before + 2, Started.load());
    }
}

// The layers of workers that cannot be started are built after the block layer, on the
// calling thread, and answer its quit.
TEST_F(LayerGrowthWorkers, ALayerWhoseWorkerFailedIsBuiltAfterTheBlockLayerAndAnswersTheQuit)
{
    StartMode = kRefuse;
    const size_t cells = 64 * 64;
    {
        cLayers l;
        ASSERT_EQ(1, l.Grow(cells, Never));
        EXPECT_EQ(cells, l.charas.size());
        EXPECT_EQ(cells, l.items.size());
        EXPECT_TRUE(ReadsAsDefault(l.items[cells - 1]));
    }
    // A quit at once, and one once the block layer is whole and the chara layer has begun:
    // the item layer is not begun.
    static cLayers* Watched = nullptr;
    struct cQuit {
        static int AtOnce() { return 1; }
        static int InTheCharaLayer() { return Watched->charas.size() >= 2 * kCellsPerQuitCheck; }
    };
    for (int (*quit)() : {cQuit::AtOnce, cQuit::InTheCharaLayer}) {
        const int atOnce = quit == cQuit::AtOnce;
        SCOPED_TRACE(atOnce);
        cLayers l;
        Watched = &l;
        EXPECT_EQ(0, l.Grow(cells, quit));
        EXPECT_EQ(atOnce ? 0u : cells, l.blocks.size());
        EXPECT_EQ(atOnce ? 0u : 2 * kCellsPerQuitCheck, l.charas.size());
        EXPECT_EQ(0u, l.items.size());
    }
}

// A wait that fails does not end the growth while a worker still writes: here the workers
// start only once the block layer is whole and the growth waits for them.
TEST_F(LayerGrowthWorkers, AFailedWaitStillWaitsForTheWorkers)
{
    StartMode = kBadHandle;
    const size_t cells = 64 * 64;
    static cLayers l;
    struct cLetGo {
        static int AfterTheBlockLayer()
        {
            if (l.blocks.size() == cells) Released = 1;
            return 0;
        }
    };
    EXPECT_EQ(1, l.Grow(cells, cLetGo::AfterTheBlockLayer));
    EXPECT_EQ(1, Released.load());
    EXPECT_EQ(cells, l.charas.size());
    EXPECT_EQ(cells, l.items.size());
}

// The thread that runs a growth may be terminated while it waits for its workers (as a
// loading worker that does not end in time is): StopLayerGrowth, from another thread, stops
// them and returns once they have ended.
TEST_F(LayerGrowthWorkers, StopLayerGrowthEndsTheWorkersOfATerminatedGrowth)
{
    StartMode = kHoldUntilStop;
    static cLayers l;  // outlives the terminated thread's stack
    struct cRunner {
        static DWORD WINAPI Run(void*)
        {
            l.Grow(64 * 64, Never);
            return 0;
        }
    };
    HANDLE runner = CreateThread(nullptr, 0, cRunner::Run, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, runner);
    // The block layer is whole and the workers wait: the runner waits for them.
    const int workers = LayerWorkerCount();
    for (int i = 0; i < 10000 && (Started < workers || l.blocks.size() < 64 * 64); i++) Sleep(1);
    ASSERT_EQ(workers, Started.load());
    Sleep(20);
    TerminateThread(runner, 0);
    WaitForSingleObject(runner, INFINITE);
    CloseHandle(runner);
    EXPECT_EQ(0, Ended.load());
    StopLayerGrowth();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects((DWORD)workers, Workers, TRUE, 5000));
    EXPECT_EQ(workers, Ended.load());
    EXPECT_EQ(0u, l.charas.size());
    EXPECT_EQ(0u, l.items.size());
    // A growth after it runs as usual.
    StartMode = kRun;
    Released = 1;
    cLayers after;
    EXPECT_EQ(1, after.Grow(100, Never));
    EXPECT_EQ(100u, after.items.size());
}

// One growth at a time: a second one while the first waits for its workers is refused at once,
// touches nothing and leaves the first and its workers alone; one after the first runs as usual.
TEST_F(LayerGrowthWorkers, ASecondGrowthWhileOneRunsIsRefused)
{
    static cLayers first;
    static std::atomic<int> firstResult(-1);
    firstResult = -1;
    struct cRunner {
        static DWORD WINAPI Run(void*)
        {
            firstResult = first.Grow(64 * 64, Never);
            return 0;
        }
    };
    HANDLE runner = CreateThread(nullptr, 0, cRunner::Run, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, runner);
    const int workers = LayerWorkerCount();
    for (int i = 0; i < 10000 && (Started < workers || first.blocks.size() < 64 * 64); i++) Sleep(1);
    ASSERT_EQ(workers, Started.load());
    cLayers second;
    second.items.Reset(3);
    EXPECT_EQ(0, second.Grow(100, Never));
    EXPECT_EQ(0u, second.blocks.size());
    EXPECT_EQ(3u, second.items.size());
    EXPECT_EQ(0, LayerGrowthStopping());
    EXPECT_EQ(0, Ended.load());
    Released = 1;
    WaitForSingleObject(runner, INFINITE);
    CloseHandle(runner);
    EXPECT_EQ(1, firstResult.load());
    EXPECT_EQ(64u * 64u, first.items.size());
    cLayers after;
    EXPECT_EQ(1, after.Grow(100, Never));
    EXPECT_EQ(100u, after.charas.size());
}

// Fresh memory, touched by all three threads before any cell is built on it: every cell of
// every layer is a whole default record, at the ends of the layers too. Three rounds, each
// into new memory, with a count of cells that fills no page exactly.
TEST(LayerGrowthTest, CellsBuiltInFreshMemoryAreWhole)
{
    const size_t cells = 256 * 256 + 37;
    static const cEdBlock block;
    static const cEdChara chara;
    static const cEdItem item;
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE(round);
        cLayers l;
        ASSERT_EQ(1, l.Grow(cells, Never));
        ASSERT_EQ(cells, l.blocks.size());
        ASSERT_EQ(cells, l.charas.size());
        ASSERT_EQ(cells, l.items.size());
        for (size_t i = 0; i < cells; i++) {
            ASSERT_TRUE(SameEntry(block, l.blocks[i])) << i;
            ASSERT_TRUE(SameEntry(chara, l.charas[i])) << i;
            ASSERT_TRUE(SameEntry(item, l.items[i])) << i;
        }
    }
}

// Without the memory for a layer the growth fails; it does not throw.
TEST(LayerGrowthTest, NoMemoryFailsTheGrowth)
{
    cLayers l;
    const size_t huge = (size_t)1 << 42;
    EXPECT_EQ(0, l.Grow(huge, Never));
    EXPECT_EQ(1, l.Grow(10, Never));
    EXPECT_EQ(10u, l.charas.size());
}
