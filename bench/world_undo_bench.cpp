// World map undo history on the largest map the settings allow (200 x 150 cells): the
// snapshot a change takes (cells and placed events), an undo and a redo, with no events, one
// event in every tenth cell and one in every cell (three pages each). Each line gives the
// bytes a step holds and memcpy of as many bytes beside it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "bench/BenchClock.h"
#include "data/WorldMap.h"
#include "editors/project/WorldMapEditState.h"

namespace {
const int kRounds = 20;
const int kPages = 3;

// The bytes a snapshot holds in memory: the cell vector and every event with its pages.
uint64_t HeldBytes(const cVec<int32_t>& cells, const cVec<cEdWorldEvent>& events)
{
    uint64_t bytes = sizeof(int32_t) * (uint64_t)cells.size();
    for (const cEdWorldEvent& event : events)
        bytes += sizeof(cEdWorldEvent) + sizeof(cEdWorldEventPage) * (uint64_t)event.m_vPage.size();
    return bytes;
}

void Line(const char* what, double ms, uint64_t held, uint64_t estimate)
{
    const double plain = MemcpyMs(held);
    printf("  %-14s %9.3f ms  step holds %9llu bytes (estimate %9llu)  memcpy of it %7.3f ms (x%.0f)\n",
           what, ms, (unsigned long long)held, (unsigned long long)estimate, plain,
           plain > 0 ? ms / plain : 0.0);
}

// Every `every`-th cell gets an event of kPages world pages.
void FillMap(int every)
{
    WorldMap = cEdWorldMap();
    WorldMap.SetSize(cEdWorldMap::kMaxWidth, cEdWorldMap::kMaxHeight);
    for (size_t i = 0; i < WorldMap.m_vCell.size(); i++) WorldMap.m_vCell[i] = (int32_t)(i % 10);
    if (!every) return;
    cEdWorldEvent event;
    event.m_strName = "ワールド";
    event.m_vPage.Reset(kPages);
    int n = 0;
    for (int y = 0; y < WorldMap.m_nHeight; y++)
        for (int x = 0; x < WorldMap.m_nWidth; x++) {
            if (n++ % every) continue;
            event.m_nX = x;
            event.m_nY = y;
            WorldMap.m_vEvent.push_back(event);
        }
}

void Measure(const char* name, int every)
{
    FillMap(every);
    cWorldMapEditState& s = WorldMapEditState;
    s.ClearHistory();
    cVec<int32_t>& cells = WorldMap.m_vCell;
    cVec<cEdWorldEvent>& events = WorldMap.m_vEvent;
    const uint64_t held = HeldBytes(cells, events);
    const uint64_t estimate = cWorldMapEditState::SnapshotSize(cells, events);
    printf("%d x %d, %s: %d placed events\n", WorldMap.m_nWidth, WorldMap.m_nHeight, name, events.Size());
    double push = 0, undo = 0, redo = 0;
    int taken = 0;
    for (int r = 0; r < kRounds; r++) {
        // A change as the editor takes it: the snapshot, then the redo side emptied.
        double t = NowMs();
        taken += s.PushSnapshot(s.m_UndoCells, s.m_UndoEvents, cells, events);
        s.m_RedoCells.clear();
        s.m_RedoEvents.clear();
        push += NowMs() - t;
        cells[(size_t)r] = 9 - cells[(size_t)r];
        t = NowMs();
        s.Undo(cells, events);
        undo += NowMs() - t;
        t = NowMs();
        s.Redo(cells, events);
        redo += NowMs() - t;
    }
    if (taken != kRounds) printf("  only %d of %d snapshots were taken: memory is short\n", taken, kRounds);
    Line("push", push / kRounds, held, estimate);
    Line("undo", undo / kRounds, held, estimate);
    Line("redo", redo / kRounds, held, estimate);
    s.ClearHistory();
}
}  // namespace

int main()
{
    printf("World map undo history, averages of %d rounds; a step is a whole snapshot, at most %d "
           "kept each way; the free-memory question is asked of the system\n",
           kRounds, cWorldMapEditState::kHistoryDepth);
    const double t = NowMs();
    const uint64_t free = GetFreeMemory();
    printf("free memory %.0f MB, asked in %.3f ms\n", (double)free / 1048576.0, NowMs() - t);
    Measure("no events", 0);
    Measure("an event in every tenth cell", 10);
    Measure("an event in every cell", 1);
    return 0;
}
