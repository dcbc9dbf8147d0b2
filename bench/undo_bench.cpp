// Undo history cost by stage size, on stages whose every cell is placed: a pen press (the push
// of all three layers), a stroke of one cell and one of a hundred cells, an undo and a redo of
// the hundred-cell step, and a clear of the three layers; each with the bytes its step holds
// and how many such steps the history keeps with 1 GB of memory free, and what the clear's redo
// step of blank layers counts. Beside them, memcpy of the bytes a step holds shows what the
// same memory costs to move plainly.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "bench/BenchClock.h"
#include "bench/StageFill.h"
#include "editors/stage/StageEditState.h"

namespace {
const uint64_t kOneGB = (uint64_t)1 << 30;
const int kSteps = cEdStage::kMaxUndoCount;
const int kRounds = 20;

uint64_t OneGBFree()
{
    return kOneGB;
}

void Push()
{
    cStageEditState& s = StageEditState;
    s.PushUndo(LayerMaskAll, s.m_vUndoBlock, s.m_vUndoChara, s.m_vUndoItem, Stage.m_vBlockLayer,
               Stage.m_vCharaLayer, Stage.m_vItemLayer, s.m_nUndoCount, s.m_vUndoMask);
    s.m_nRedoCount = 0;
}

// A stroke puts the brush entry into cells through the stage's one write path.
void Stroke(int first, int cells, const cEdBlock& brush)
{
    for (int k = 0; k < cells; k++) {
        const int n = first + k;
        Stage.PutBlock(Stage.CellIndex(n % Stage.m_nWidth, n / Stage.m_nWidth % Stage.m_nHeight), brush);
    }
}

// Steps of this many bytes the history keeps with 1 GB free: it keeps one snapshot's worth
// free besides them, and never more than the stage's setting.
long long StepsIn1GB(int64_t stepBytes)
{
    const uint64_t reserve = (uint64_t)cStageEditState::SnapshotBytes(Stage.m_nPitch, Stage.m_nHeight);
    if (kOneGB < reserve) return 0;
    if (stepBytes <= 0) return kSteps;
    const long long fit = (long long)((kOneGB - reserve) / (uint64_t)stepBytes);
    return fit < kSteps ? fit : kSteps;
}

void Line(const char* what, double ms, int64_t bytes)
{
    const double plain = MemcpyMs(bytes);
    printf("  %-22s %9.3f ms", what, ms);
    if (bytes >= 0)
        printf("  step holds %11lld bytes  memcpy of it %8.3f ms (x%.0f)  steps with 1 GB free %lld", (long long)bytes,
               plain, plain > 0 ? ms / plain : 0.0, StepsIn1GB(bytes));
    printf("\n");
}

void Measure(int size)
{
    BuildFullStage(Stage, size);
    SetFreeMemoryProbe(OneGBFree);
    double t = NowMs();
    StageEditState.AllocUndo(kSteps, Stage.m_nPitch, Stage.m_nHeight);
    const double alloc = NowMs() - t;
    printf("%d x %d, %d placed cells in three layers: history of %d steps (1 GB free), allocated in %.3f ms\n", size,
           size, 3 * size * size, StageEditState.UndoSteps(), alloc);
    if (!StageEditState.UndoSteps()) return;
    // The pushes ask the system how much memory is free, as in the editor.
    SetFreeMemoryProbe(nullptr);
    t = NowMs();
    const uint64_t free = GetFreeMemory();
    printf("  free memory %.0f MB, asked in %.3f ms\n", (double)free / 1048576.0, NowMs() - t);
    cEdBlock brush = Stage.m_vBlockLayer[0];
    brush.m_sGraphic = 77;
    double push = 0, one = 0, hundred = 0, undo = 0, redo = 0;
    int64_t oneBytes = 0, hundredBytes = 0;
    for (int r = 0; r < kRounds; r++) {
        t = NowMs();
        Push();  // the pen press
        push += NowMs() - t;
        t = NowMs();
        Stroke(r * 7, 1, brush);
        one += NowMs() - t;
        Push();
        oneBytes = StageEditState.UndoStepBytes(1);
        t = NowMs();
        Stroke(r * 131 + 1000, 100, brush);
        hundred += NowMs() - t;
        Push();
        hundredBytes = StageEditState.UndoStepBytes(1);
        StageEditState.Undo(Stage.m_vBlockLayer, Stage.m_vCharaLayer, Stage.m_vItemLayer);  // the empty newest
        t = NowMs();
        StageEditState.Undo(Stage.m_vBlockLayer, Stage.m_vCharaLayer, Stage.m_vItemLayer);
        undo += NowMs() - t;
        t = NowMs();
        StageEditState.Redo(Stage.m_vBlockLayer, Stage.m_vCharaLayer, Stage.m_vItemLayer);
        redo += NowMs() - t;
    }
    Line("push (pen press)", push / kRounds, -1);
    Line("1-cell stroke", one / kRounds, oneBytes);
    Line("100-cell stroke", hundred / kRounds, hundredBytes);
    Line("undo of 100 cells", undo / kRounds, hundredBytes);
    Line("redo of 100 cells", redo / kRounds, hundredBytes);

    // Whole layers: a clear keeps them in its step.
    t = NowMs();
    Push();
    cBlankLayers blank;
    if (!blank.Make(LayerMaskAll, Stage.m_vBlockLayer.size())) {
        printf("  no memory for the clear's blank cells\n");
        return;
    }
    Stage.ResetLayers(blank);
    Push();
    const double clear = NowMs() - t;
    const int64_t clearBytes = StageEditState.UndoStepBytes(1);
    StageEditState.Undo(Stage.m_vBlockLayer, Stage.m_vCharaLayer, Stage.m_vItemLayer);
    const int64_t heldBefore = StageEditState.HeldBytes();
    t = NowMs();
    StageEditState.Undo(Stage.m_vBlockLayer, Stage.m_vCharaLayer, Stage.m_vItemLayer);
    const double clearUndo = NowMs() - t;
    // The redo step of the clear holds the blank layers the clear left, nothing of them built.
    const int64_t redoBytes = StageEditState.HeldBytes() - (heldBefore - clearBytes);
    Line("clear of three layers", clear, clearBytes);
    Line("undo of the clear", clearUndo, clearBytes);
    printf("  the clear's redo step (its blank layers) counts %lld bytes\n", (long long)redoBytes);
    printf("  new memory of the clear's layers (%lld bytes), first touch alone %8.3f ms\n", (long long)clearBytes,
           FirstTouchMs(clearBytes));
    fflush(stdout);
    StageEditState.FreeUndo();
}

// Each size runs in a process of its own: the heap that a larger size's records are taken
// from is then not fragmented by the records a smaller size has just freed.
int RunChild(const char* self, int size)
{
    char command[MAX_PATH + 32];
    snprintf(command, sizeof(command), "\"%s\" %d", self, size);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        printf("%4d x %-4d  could not be started\n", size, size);
        return 0;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 1;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        Measure(atoi(argv[1]));
        return 0;
    }
    BuildFullStage(Stage, 1);
    printf("Undo history, all three layers placed in every cell, averages of %d rounds\n", kRounds);
    PrintPlacedCellBytes(Stage);
    printf("sizing estimate of a whole snapshot: %d bytes per cell\n",
           BlockCellBytes + CharaCellBytes + ItemCellBytes);
    fflush(stdout);
    char self[MAX_PATH];
    if (!GetModuleFileNameA(nullptr, self, sizeof(self))) return 1;
    for (int size : {64, 256, 512}) RunChild(self, size);
    return 0;
}
