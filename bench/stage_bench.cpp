// Stage file throughput: a stage with all three layers full and 1,000 palette entries saved
// through the file-level save and loaded back, each figure beside its floor measured in the
// same run:
// - a save of a new file: the plain write of its bytes through a new file and a move to its name;
// - a save over the file: the plain write through a new file and a move over the existing file;
// - a load into new memory (on this thread, and through the worker): the plain read of the
//   file and the first touch of the memory the load fills (the three layers);
// - a load over the open stage: the plain read and a copy of the layers' bytes into memory
//   already touched.
// Every figure and floor is the best of the rounds; the ratios are from this run. Arguments:
// the size (default 512) and the rounds (default 3). Also the memory a placed cell takes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/PlainIO.h"
#include "bench/StageFill.h"
#include "data/LayerGrowth.h"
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

// Times step on path into best; false, with a line, when it failed.
bool Measure(cBest& best, const char* what, int (*step)(const char*), const char* path)
{
    const double t = Now();
    if (step(path)) {
        best.Add(Now() - t);
        return true;
    }
    printf("%s failed\n", what);
    return false;
}

int SaveStage(const char* path)
{
    return SaveStageFile(Stage, path);
}

// Into new memory: a reset stage holds blank cells, whose memory the load does not use.
int LoadHere(const char* path)
{
    return Stage.LoadFile(path);
}

int LoadOnWorker(const char* path)
{
    return LoadStageFile(path, 0, nullptr);
}

bool Failed(const char* what, double seconds)
{
    if (seconds >= 0) return false;
    printf("%s failed\n", what);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    const int size = argc > 1 ? atoi(argv[1]) : cEdStage::kMaxSize;
    const int rounds = argc > 2 ? atoi(argv[2]) : 3;
    if (size < 1 || size > cEdStage::kMaxSize || rounds < 1) {
        printf("stage_bench [SIZE 1..%d [ROUNDS]]\n", cEdStage::kMaxSize);
        return 1;
    }
    const char* path = "stage_bench.stg4_772";
    const char* rawPath = "stage_bench.raw";
    const char* rawTemp = "stage_bench.~raw.tmp";

    double t0 = Now();
    BuildFullStage(Stage, size, false);
    FillPalette(Stage.m_vBlock, 334);
    FillPalette(Stage.m_vChara, 333);
    FillPalette(Stage.m_vItem, 333);
    const double build = Now() - t0;
    printf("stage %d x %d, %d cells in three layers, 1000 palette entries; best of %d rounds\n", size, size,
           3 * size * size, rounds);
    PrintPlacedCellBytes(Stage);
    printf("building the stage %.3f s\n", build);
    fflush(stdout);

    // The memory the layers take: what a load into new memory touches first, and what a load
    // over the open stage writes again.
    const int64_t layerBytes =
        (int64_t)Stage.m_nPitch * Stage.m_nHeight * (int64_t)(sizeof(cEdBlock) + sizeof(cEdChara) + sizeof(cEdItem));
    const int touchThreads = LayerWorkerCount() + 1;
    std::vector<char> copyFrom((size_t)layerBytes, 1), copyTo((size_t)layerBytes, 0);
    std::vector<char> fileBytes, readInto;

    cBest save, saveOver, loadHere, loadWorker, loadOver;
    cBest write, safeWrite, overWrite, read, touch1, touchN, copy;
    for (int round = 0; round < rounds; round++) {
        DeleteFileA(path);
        if (!Measure(save, "save", SaveStage, path) || !Measure(saveOver, "save over the file", SaveStage, path))
            return 1;
        Stage.Reset();
        if (!Measure(loadHere, "load", LoadHere, path) || Stage.m_nWidth != size) return 1;
        Stage.Reset();
        // Then as the open command does: over the stage that is open, whose memory the load uses
        // again.
        if (!Measure(loadWorker, "load on the worker", LoadOnWorker, path) ||
            !Measure(loadOver, "load over the open stage", LoadOnWorker, path))
            return 1;

        if (fileBytes.empty()) {
            fileBytes.assign((size_t)FileSize(path), 0);
            readInto.assign(fileBytes.size(), 0);
            if (Failed("reading the stage file back", PlainRead(path, fileBytes))) return 1;
        }
        const double w = PlainWrite(fileBytes, rawPath);
        DeleteFileA(rawPath);  // as the save of a new file finds none
        const double sw = PlainSafeWrite(fileBytes, rawPath, rawTemp);
        const double ow = PlainSafeWrite(fileBytes, rawPath, rawTemp);  // over the file just written
        const double r = PlainRead(rawPath, readInto);
        if (Failed("plain write", w) || Failed("plain write through a new file", sw) ||
            Failed("plain write over a file", ow) || Failed("plain read", r))
            return 1;
        write.Add(w);
        safeWrite.Add(sw);
        overWrite.Add(ow);
        read.Add(r);
        touch1.Add(FirstTouchMs(layerBytes) / 1000.0);
        touchN.Add(FirstTouchMs(layerBytes, touchThreads) / 1000.0);
        const double c0 = Now();
        memcpy(copyTo.data(), copyFrom.data(), (size_t)layerBytes);
        copy.Add(Now() - c0);
    }
    DeleteFileA(path);
    DeleteFileA(rawPath);

    const double mb = (double)fileBytes.size() / 1048576.0;
    const double touch = std::min(touch1.seconds, touchN.seconds);
    printf("file %.2f MB; the layers take %.1f MB\n", mb, (double)layerBytes / 1048576.0);
    printf("floors: plain write %.3f s, through a new file and a move %.3f s, and a move over the file %.3f s;\n"
           "        plain read %.3f s; first touch of the layers %.3f s (1 thread), %.3f s (%d threads); copy of "
           "the layers %.3f s\n",
           write.seconds, safeWrite.seconds, overWrite.seconds, read.seconds, touch1.seconds, touchN.seconds,
           touchThreads, copy.seconds);
    ReportBeside("save (new file)", save.seconds, safeWrite.seconds, "plain write through a new file and a move");
    ReportBeside("save over the file", saveOver.seconds, overWrite.seconds,
                 "plain write through a new file and a move over the existing file");
    ReportBeside("load into new memory", loadHere.seconds, read.seconds + touch, "plain read + first touch");
    ReportBeside("load into new memory, worker", loadWorker.seconds, read.seconds + touch, "plain read + first touch");
    ReportBeside("load over the open stage", loadOver.seconds, read.seconds + copy.seconds,
                 "plain read + copy of the layers");
    printf("saves beside the plain write alone: %.2fx (new file), %.2fx (over it)\n", save.seconds / write.seconds,
           saveOver.seconds / write.seconds);
    return 0;
}
