// Undo history cost by stage size: the time to allocate the history, to push one step of all
// three layers and to undo it on stages whose every cell is placed, and the memory one
// history step holds (an undo and a redo snapshot), so the growth with the stage size shows.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "app/StageEditState.h"
#include "bench/BenchClock.h"
#include "data/EdStage.h"

namespace {
// The bytes a fresh cell record holds: the record itself and its inheritance flags (records
// keep no field registry between operations).
template <class T>
struct cProbe : T {
    size_t Bytes() const
    {
        return sizeof(T) + this->m_bbInherit.capacity();
    }
};

size_t CellBytes()
{
    return cProbe<cEdBlock>().Bytes() + cProbe<cEdChara>().Bytes() + cProbe<cEdItem>().Bytes();
}

template <class T>
void Fill(cVec<T>& layer, const char* name)
{
    for (size_t i = 0; i < layer.size(); i++) {
        layer[i].m_sGraphic = (int16_t)(1 + i % 40);
        layer[i].m_strName = name;
    }
}

void Push()
{
    cStageEditState& s = StageEditState;
    s.PushUndo(LayerMaskAll, s.m_vUndoBlock, s.m_vUndoChara, s.m_vUndoItem, Stage.m_vBlockLayer,
               Stage.m_vCharaLayer, Stage.m_vItemLayer, s.m_nUndoCount, s.m_vUndoMask);
    s.m_nRedoCount = 0;
}

void Measure(int size, int steps)
{
    Stage.Reset();
    Stage.SetSize(size, size, 0, 0);
    Fill(Stage.m_vBlockLayer, "ブロック");
    Fill(Stage.m_vCharaLayer, "キャラ");
    Fill(Stage.m_vItemLayer, "アイテム");
    double t = NowMs();
    StageEditState.AllocUndo(steps, Stage.m_nPitch, Stage.m_nHeight);
    const double alloc = NowMs() - t;
    const int got = StageEditState.UndoSteps();
    if (got == 0) {
        printf("%4d x %-4d  no history: memory too short\n", size, size);
        return;
    }
    // The first pushes fill fresh records; the figures are for a history in use.
    const int rounds = 4;
    for (int i = 0; i < got; i++) Push();
    double push = 0, undo = 0;
    for (int i = 0; i < rounds; i++) {
        t = NowMs();
        Push();
        push += NowMs() - t;
        t = NowMs();
        StageEditState.Undo(Stage.m_vBlockLayer, Stage.m_vCharaLayer, Stage.m_vItemLayer);
        undo += NowMs() - t;
    }
    // An undo and a redo snapshot of the three layers.
    const double perStep = 2.0 * (double)Stage.m_nPitch * Stage.m_nHeight * (double)CellBytes();
    printf("%4d x %-4d  steps %d  allocation %8.0f ms  push %8.2f ms  undo %8.2f ms  "
           "one step holds %7.1f MB (estimated %7.1f MB)\n",
           size, size, got, alloc, push / rounds, undo / rounds, perStep / 1048576.0,
           2.0 * (double)cStageEditState::SnapshotBytes(size, size) / 1048576.0);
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
        Measure(atoi(argv[1]), 1);
        return 0;
    }
    printf("Undo history, all three layers placed in every cell; a cell of the three layers\n"
           "holds %d bytes in a fresh record, %d bytes by the sizing estimate\n",
           (int)CellBytes(), BlockCellBytes + CharaCellBytes + ItemCellBytes);
    fflush(stdout);
    char self[MAX_PATH];
    if (!GetModuleFileNameA(nullptr, self, sizeof(self))) return 1;
    for (int size : {64, 256, 512}) RunChild(self, size);
    return 0;
}
