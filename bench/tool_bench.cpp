// The drawing tools with their undo steps: a fill of an empty 512 x 512 block layer from a
// corner, and a pen stroke of 100 moves over a 512 x 512 stage whose every cell is placed.
// Beside each, memcpy of the records the tool wrote shows what moving them plainly costs.
// Then the clear of that stage's three layers through its command, from the answer to its
// question to the end: answered at once and, as a user reading it would, after a second;
// and the fill of a block layer just cleared, whose cells are built by the fill.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/Prompt.h"
#include "bench/BenchClock.h"
#include "bench/StageFill.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/StageEditIds.h"

namespace {
const int kSize = 512;
const int kRounds = 5;

uint64_t Plenty()
{
    return (uint64_t)1 << 40;
}

double MemcpyMs(size_t bytes)
{
    std::vector<char> from(bytes, 1), to(bytes, 0);
    double best = 1e9;
    for (int i = 0; i < 5; i++) {
        const double t = NowMs();
        memcpy(to.data(), from.data(), bytes);
        const double d = NowMs() - t;
        if (d < best) best = d;
    }
    return best;
}

void Line(const char* what, double ms, int cells, int64_t stepBytes)
{
    const size_t bytes = (size_t)cells * sizeof(cEdBlock);
    const double plain = MemcpyMs(bytes);
    printf("  %-34s %9.3f ms  %7d cells  step holds %11lld bytes  memcpy of %zu bytes %8.3f ms  ratio x%.1f\n", what,
           ms, cells, (long long)stepBytes, bytes, plain, plain > 0 ? ms / plain : 0.0);
}

void Cursor(int x, int y)
{
    StageCursor.m_lpCur->m_nX = x;
    StageCursor.m_lpCur->m_nY = y;
}

void Prepare(cWndStageEdit& wnd)
{
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    StageEditState.m_vBrushBlock[0].m_sGraphic = 77;
    StageEditState.m_vBrushBlock[0].m_strName = "ブロック";
    Stage.m_nUndoCount = cEdStage::kMaxUndoCount;
    wnd.ReallocUndo();
}

// Answers the clear's question after a pause and notes when.
class cPausedYes : public cPromptHandler {
public:
    explicit cPausedYes(DWORD pause) : m_dwPause(pause) {}
    int AskMessage(HWND, const char*, const char*, UINT) override
    {
        Sleep(m_dwPause);
        m_dAnswered = NowMs();
        return IDYES;
    }
    DWORD m_dwPause;
    double m_dAnswered = 0;
};

// The cells the open step holds once a further push closes it.
int64_t ClosedStepBytes(cWndStageEdit& wnd)
{
    wnd.PushUndo(LayerMaskAll);
    return StageEditState.UndoStepBytes(1);
}
// The fill of an empty block layer from its corner, best of the rounds; `cleared`: right
// after a clear, so that the fill builds the layer's blank cells.
void FillFromCorner(cWndStageEdit& wnd, bool cleared)
{
    double best = 1e9;
    int filled = 0;
    int64_t step = 0;
    for (int r = 0; r < kRounds; r++) {
        Stage.Reset();
        Stage.SetSize(kSize, kSize, 0, 0);
        Prepare(wnd);
        if (cleared && !Stage.m_vBlockLayer.Reset(Stage.m_vBlockLayer.Size())) {
            printf("  no memory for the clear's blank cells\n");
            return;
        }
        StageEditState.SetTool(3);
        Cursor(0, 0);
        const double t = NowMs();
        wnd.FillTool(WM_LBUTTONDOWN);
        const double d = NowMs() - t;
        if (d < best) best = d;
        filled = 0;
        for (const cEdBlock& b : Stage.m_vBlockLayer) filled += b.m_sGraphic == 77;
        step = ClosedStepBytes(wnd);
    }
    Line(cleared ? "fill of a cleared block layer" : "fill of an empty block layer", best, filled, step);
}
}  // namespace

int main()
{
    SetFreeMemoryProbe(Plenty);
    cWndStageEdit wnd(IDD_STAGE_EDIT, nullptr, 1, nullptr);
    printf("Drawing tools on %d x %d stages, each with its undo step, best of %d rounds\n", kSize, kSize, kRounds);

    FillFromCorner(wnd, false);

    BuildFullStage(Stage, kSize);
    double pen = 1e9;
    int64_t penStep = 0;
    for (int r = 0; r < kRounds; r++) {
        Prepare(wnd);
        StageEditState.SetTool(0);
        wnd.m_bLeftHeld = 1;
        const int row = 10 + r;
        Cursor(0, row);
        const double t = NowMs();
        wnd.PenTool(WM_LBUTTONDOWN);
        for (int k = 1; k <= 100; k++) {
            Cursor(k, row);
            wnd.PenTool(WM_MOUSEMOVE);
        }
        const double d = NowMs() - t;
        if (d < pen) pen = d;
        penStep = ClosedStepBytes(wnd);
    }
    Line("pen stroke of 100 moves, full stage", pen, 101, penStep);

    for (DWORD pause : {0u, 1000u}) {
        BuildFullStage(Stage, kSize);
        Prepare(wnd);
        cPausedYes yes(pause);
        cPromptHandler* previous = SetPromptHandler(&yes);
        wnd.OnCommand(MAKEWPARAM(IDM_CLEAR_ALL, 0), 0);
        const double ms = NowMs() - yes.m_dAnswered;
        SetPromptHandler(previous);
        const int64_t step = ClosedStepBytes(wnd);
        printf("  %-34s %9.3f ms after the answer  step holds %11lld bytes\n",
               pause ? "clear of three layers, answer in 1 s" : "clear of three layers, answer at once", ms,
               (long long)step);
    }

    FillFromCorner(wnd, true);
    StageEditState.FreeUndo();
    return 0;
}
