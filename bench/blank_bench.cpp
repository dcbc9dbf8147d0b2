// Blank layers of the largest stage, 512 x 512: cells built as a vector (a default record in
// every cell of new memory, as a load builds them) beside blank cells that are built a chunk at
// a time at their first write (data/BlankCells.h, what a clear makes), the memory the blank
// cells have committed before and after their first write, and what the clear's step pays to
// count the layers it takes. Each layer type runs in new memory, as a clear of a loaded stage does.
#include <windows.h>

#include <cstdio>

#include "bench/BenchClock.h"
#include "bench/StageFill.h"
#include "data/BlankCells.h"
#include "data/StageLayer.h"

namespace {
const int kSize = 512;

struct cFigures {
    double today = 0, again = 0, blank = 0, firstWrite = 0, readAll = 0, buildAll = 0, count = 0;
    size_t committedBlank = 0, committedWritten = 0;
};

// The bytes of [p, p + bytes) the system has committed.
size_t CommittedBytes(const void* p, size_t bytes)
{
    size_t committed = 0;
    const char* at = static_cast<const char*>(p);
    const char* end = at + bytes;
    while (at < end) {
        MEMORY_BASIC_INFORMATION info = {};
        if (!VirtualQuery(at, &info, sizeof(info)) || !info.RegionSize) break;
        const char* regionEnd = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        if (regionEnd > end) regionEnd = end;
        if (info.State == MEM_COMMIT) committed += (size_t)(regionEnd - at);
        at = regionEnd;
    }
    return committed;
}

template <class T>
void MeasureType(const char* name, const cStageLayer<T>& placed, cFigures& sum)
{
    const size_t n = placed.size();
    cFigures f;
    double t = NowMs();
    {
        cVec<T> cells;
        cells.Reset((int)n);
        f.today = NowMs() - t;
        // The same records in memory the process has used already: their construction alone.
        cells.clear();
        t = NowMs();
        cells.resize(n);
        f.again = NowMs() - t;
    }
    cBlankCells<T> blank;
    t = NowMs();
    if (!blank.Create(n)) {
        printf("  %s: no memory for blank cells\n", name);
        return;
    }
    f.blank = NowMs() - t;
    f.committedBlank = CommittedBytes(blank.Data(), n * sizeof(T));
    t = NowMs();
    blank.Write(n / 2).m_sGraphic = 7;
    f.firstWrite = NowMs() - t;
    f.committedWritten = CommittedBytes(blank.Data(), n * sizeof(T));
    t = NowMs();
    long long graphics = 0;
    for (size_t i = 0; i < n; i++) graphics += blank.Get(i).m_sGraphic;
    f.readAll = NowMs() - t;
    t = NowMs();
    for (size_t i = 0; i < n; i += cBlankCells<T>::kChunkCells) blank.Write(i);
    f.buildAll = NowMs() - t;
    // The clear's step counts the bytes of the layer it takes.
    cVec<T> old;
    old.reserve(n);
    for (const T& cell : placed) old.push_back(cell);
    cLayerRecord<T> record;
    t = NowMs();
    record.SetWhole(cLayerCells<T>(std::move(old)));
    f.count = NowMs() - t;
    printf("  %-6s %zu cells of %3zu bytes: as a vector %8.3f ms (in used memory %7.3f ms)  blank %6.3f ms  first write %6.3f ms  "
           "read of all %6.3f ms (sum %lld)  all built %8.3f ms  step count %6.3f ms\n",
           name, n, sizeof(T), f.today, f.again, f.blank, f.firstWrite, f.readAll, graphics, f.buildAll, f.count);
    printf("         memory committed of %zu KB: blank %zu KB, after the first write %zu KB\n", n * sizeof(T) / 1024,
           f.committedBlank / 1024, f.committedWritten / 1024);
    sum.today += f.today;
    sum.again += f.again;
    sum.blank += f.blank;
    sum.firstWrite += f.firstWrite;
    sum.readAll += f.readAll;
    sum.buildAll += f.buildAll;
    sum.count += f.count;
}
}  // namespace

int main()
{
    BuildFullStage(Stage, kSize);
    printf("Blank layers of a %d x %d stage, three layers\n", kSize, kSize);
    cFigures sum;
    MeasureType("block", Stage.m_vBlockLayer, sum);
    MeasureType("chara", Stage.m_vCharaLayer, sum);
    MeasureType("item", Stage.m_vItemLayer, sum);
    printf("three layers: as a vector %.3f ms (in used memory %.3f ms), blank %.3f ms (+ first write %.3f ms), step count %.3f ms, "
           "all built later %.3f ms\n",
           sum.today, sum.again, sum.blank, sum.firstWrite, sum.count, sum.buildAll);
    return 0;
}
