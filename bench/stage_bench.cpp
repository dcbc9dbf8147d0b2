// Stage file throughput: a stage with all three layers full and 1,000 palette entries saved
// through the file-level save and loaded back (on this thread and through the worker), beside
// a plain fwrite/fread of the same bytes, with the ratios; and the memory a placed cell takes.
// The size is the first argument (default 512).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/StageFill.h"
#include "data/StageFile.h"

namespace {
template <class T>
void FillPalette(cVec<T>& list, int count)
{
    list.Reset(count);
    for (int i = 1; i < count; i++) {
        list[(size_t)i].m_sGraphic = (int16_t)(1 + i % 100);
        list[(size_t)i].m_strName.Format("パレット%04d", i);
    }
}

// Each figure is printed as soon as it is known: the big stage takes a while.
void Report(const char* what, double seconds, double mb)
{
    if (mb > 0)
        printf("%-28s %9.3f s %9.1f MB/s\n", what, seconds, mb / seconds);
    else
        printf("%-28s %9.3f s\n", what, seconds);
    fflush(stdout);
}
}  // namespace

int main(int argc, char** argv)
{
    const int size = argc > 1 ? atoi(argv[1]) : cEdStage::kMaxSize;
    if (size < 1 || size > cEdStage::kMaxSize) {
        printf("size 1..%d\n", cEdStage::kMaxSize);
        return 1;
    }
    const char* path = "stage_bench.stg4_772";
    const char* rawPath = "stage_bench.raw";
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\work", nullptr);

    double t0 = Now();
    BuildFullStage(Stage, size, false);
    FillPalette(Stage.m_vBlock, 334);
    FillPalette(Stage.m_vChara, 333);
    FillPalette(Stage.m_vItem, 333);
    const double build = Now() - t0;
    printf("stage %d x %d, %d cells in three layers, 1000 palette entries\n", size, size, 3 * size * size);
    PrintPlacedCellBytes(Stage);
    Report("building the stage", build, 0);

    t0 = Now();
    if (!SaveStageFile(Stage, path)) {
        printf("save failed\n");
        return 1;
    }
    const double save = Now() - t0;
    const long long bytes = FileSize(path);
    const double mb = (double)bytes / 1048576.0;
    printf("file %.2f MB\n", mb);
    Report("save (new file)", save, mb);

    // Over the existing file: the previous file goes to "data\work\" and is removed last.
    t0 = Now();
    if (!SaveStageFile(Stage, path)) {
        printf("save over the file failed\n");
        return 1;
    }
    const double saveOver = Now() - t0;
    Report("save over it (backup)", saveOver, mb);

    Stage.Reset();
    t0 = Now();
    if (!Stage.LoadFile(path) || Stage.m_nWidth != size) {
        printf("load failed\n");
        return 1;
    }
    const double load = Now() - t0;
    Report("load", load, mb);

    Stage.Reset();
    t0 = Now();
    if (!LoadStageFile(path, 0, nullptr)) {
        printf("threaded load failed\n");
        return 1;
    }
    const double threaded = Now() - t0;
    Report("load on the worker", threaded, mb);

    // As the open command does: over the stage that is open, whose memory the load uses again.
    t0 = Now();
    if (!LoadStageFile(path, 0, nullptr)) {
        printf("load over the open stage failed\n");
        return 1;
    }
    const double over = Now() - t0;
    Report("load over the open stage", over, mb);

    std::vector<char> data((size_t)bytes);
    FILE* in = fopen(path, "rb");
    if (!in || fread(data.data(), 1, data.size(), in) != data.size()) {
        printf("reading the stage file back failed\n");
        return 1;
    }
    fclose(in);
    t0 = Now();
    FILE* out = fopen(rawPath, "wb");
    const bool written = out && fwrite(data.data(), 1, data.size(), out) == data.size();
    if (out) fclose(out);
    const double rawWrite = Now() - t0;
    std::vector<char> again((size_t)bytes);
    t0 = Now();
    in = fopen(rawPath, "rb");
    const bool read = in && fread(again.data(), 1, again.size(), in) == again.size();
    if (in) fclose(in);
    const double rawRead = Now() - t0;
    if (!written || !read) {
        printf("plain write or read failed\n");
        return 1;
    }
    DeleteFileA(path);
    DeleteFileA(rawPath);

    Report("plain fwrite", rawWrite, mb);
    Report("plain fread", rawRead, mb);
    printf("save %.1f times the plain write (%.1f over a file), load %.1f times the plain read (%.1f on the worker)\n",
           save / rawWrite, saveOver / rawWrite, load / rawRead, threaded / rawRead);
    printf("load over the open stage %.1f times the plain read\n", over / rawRead);
    // A load into a fresh stage builds its cells in memory the process has not used before.
    const int64_t layerBytes = (int64_t)Stage.m_nPitch * Stage.m_nHeight *
                               (int64_t)(sizeof(cEdBlock) + sizeof(cEdChara) + sizeof(cEdItem));
    // The load touches it on three threads, and more where processors are to spare.
    const double touch = FirstTouchMs(layerBytes) / 1000.0;
    const double touch3 = FirstTouchMs(layerBytes, 3) / 1000.0;
    Report("first touch of new memory", touch, (double)layerBytes / 1048576.0);
    Report("  on three threads", touch3, (double)layerBytes / 1048576.0);
    printf("the layers take %.1f MB; load less their first touch on three threads %.1f times the plain read\n",
           (double)layerBytes / 1048576.0, (load - touch3) / rawRead);
    return 0;
}
