// The stage editor when memory runs out: a clear without memory for its blank cells, a write
// into a blank layer whose chunk cannot be committed. Each is told to the user, and the stage
// and its history stay as they were.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "data/BlankCells.h"
#include "data/EdStage.h"
#include "editors/stage/StageEditState.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageOutOfMemoryFixture.h"

namespace {
// Fails the reserve numbered FailReserve (from 1) or, with FailCommits set, every commit.
int Reserves = 0;
int FailReserve = 0;
int FailCommits = 0;
int Fault(size_t, int commit)
{
    if (commit) return FailCommits;
    return ++Reserves == FailReserve;
}

class cFaultOn {
public:
    cFaultOn(int reserve, int commits)
    {
        Reserves = 0;
        FailReserve = reserve;
        FailCommits = commits;
        m_Previous = SetBlankCellsFault(Fault);
    }
    ~cFaultOn() { SetBlankCellsFault(m_Previous); }

private:
    BlankCellsFault m_Previous;
};

template <class T>
std::vector<int> Graphics(const cStageLayer<T>& layer)
{
    std::vector<int> out;
    for (size_t i = 0; i < layer.size(); i++) out.push_back(layer.Get(i).m_sGraphic);
    return out;
}

// The three layers as the user sees them, and whether each holds blank cells.
struct cLayersSeen {
    std::vector<int> blocks, charas, items;
    int blank[3];
    static cLayersSeen Now()
    {
        return {Graphics(Stage.m_vBlockLayer),
                Graphics(Stage.m_vCharaLayer),
                Graphics(Stage.m_vItemLayer),
                {Stage.m_vBlockLayer.IsBlank(), Stage.m_vCharaLayer.IsBlank(), Stage.m_vItemLayer.IsBlank()}};
    }
    bool operator==(const cLayersSeen& o) const
    {
        return blocks == o.blocks && charas == o.charas && items == o.items && blank[0] == o.blank[0] &&
               blank[1] == o.blank[1] && blank[2] == o.blank[2];
    }
};
}  // namespace

// A clear that cannot make the blank cells of every layer it names changes no layer, pushes
// no step and keeps the redo step; the user is told. With memory it clears as usual.
TEST_F(StageOutOfMemoryTest, AClearWithoutMemoryLeavesTheLayersAndTheHistory)
{
    OpenWithHistory();
    const struct {
        const char* what;
        int command;
        int failingReserve;
    } cases[] = {
        {"all, the block layer's cells", IDM_CLEAR_ALL, 1},
        {"all, the chara layer's cells", IDM_CLEAR_ALL, 2},
        {"all, the item layer's cells", IDM_CLEAR_ALL, 3},
        {"the blocks", IDM_CLEAR_BLOCKS, 1},
        {"the charas", IDM_CLEAR_CHARAS, 1},
        {"the items", IDM_CLEAR_ITEMS, 1},
    };
    StageEditState.m_bStageModified = 0;
    const cLayersSeen before = cLayersSeen::Now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Prompts.AnswerMessage(IDYES);
        const size_t seen = AwaitOutOfMemory();
        {
            cFaultOn fault(c.failingReserve, 0);
            SendMessageA(Wnd().m_hWnd, WM_COMMAND, c.command, 0);
        }
        ExpectOutOfMemoryToldOnce(seen + 1);  // after the question
        EXPECT_TRUE(before == cLayersSeen::Now());
        EXPECT_EQ(1, StageEditState.m_nUndoCount);
        EXPECT_EQ(1, StageEditState.m_nRedoCount);
        EXPECT_EQ(0, StageEditState.m_bStageModified);
    }
    // The history is the one from before: the redo puts the second press back.
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_REDO, 0);
    EXPECT_EQ(8, BlockAt(2, 9));
    m_Prompts.AnswerMessage(IDYES);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_CLEAR_ALL, 0);
    EXPECT_EQ(0, PresentBlocks());
    EXPECT_EQ(3, StageEditState.m_nUndoCount);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(22, PresentBlocks());
}

// A write into a cleared layer whose chunk cannot be committed goes nowhere and is told once
// per action, pen or fill; the cell reads as before and its undo step holds nothing wrong.
// With memory again the same press writes.
TEST_F(StageOutOfMemoryTest, AWriteIntoABlankLayerWithoutMemoryIsToldAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenCleared());
    for (int tool : {0, 3}) {  // the pen, the fill
        SCOPED_TRACE(tool);
        StageEditState.SetTool(tool);
        const size_t seen = AwaitOutOfMemory();
        StageEditState.m_bStageModified = 0;
        {
            cFaultOn fault(0, 1);
            Mouse(WM_LBUTTONDOWN, 4, 5, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, 4, 5);
        }
        ExpectOutOfMemoryToldOnce(seen);
        EXPECT_EQ(0, StageEditState.m_bStageModified);  // a write that went nowhere changed nothing
        EXPECT_EQ(0, PresentBlocks());
        EXPECT_EQ(0u, Stage.m_vBlockLayer.Cells().BuiltChunks());
        EXPECT_EQ(0, Stage.TakeFailedWrites());
    }
    StageEditState.SetTool(0);
    Mouse(WM_LBUTTONDOWN, 4, 5, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 4, 5);
    EXPECT_EQ(8, BlockAt(4, 5));
    EXPECT_EQ(1, PresentBlocks());
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(0, PresentBlocks());
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);  // the failed fill's step
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);  // the failed press's step
    EXPECT_EQ(0, PresentBlocks());
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);  // the clear
    EXPECT_EQ(21, PresentBlocks());
}

// The undo and the redo of a write that went nowhere put back an empty cell into a cell that
// reads empty: they need no memory, tell nothing and build no chunk of the blank layer.
TEST_F(StageOutOfMemoryTest, UndoAndRedoOfAFailedWriteWithoutMemoryTellNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenCleared());
    StageEditState.SetTool(0);
    cFaultOn fault(0, 1);
    const size_t seen = AwaitOutOfMemory();
    Mouse(WM_LBUTTONDOWN, 4, 5, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 4, 5);
    ExpectOutOfMemoryToldOnce(seen);
    ASSERT_EQ(3, StageEditState.m_nUndoCount);  // the press, the clear, the first press
    for (int command : {IDM_UNDO, IDM_REDO, IDM_UNDO}) {
        SCOPED_TRACE(command);
        StageEditState.m_bStageModified = 0;
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, command, 0);
        EXPECT_EQ(seen + 1, m_Prompts.Seen().size());
        EXPECT_EQ(0, PresentBlocks());
        EXPECT_EQ(0u, Stage.m_vBlockLayer.Cells().BuiltChunks());
        EXPECT_EQ(0, StageEditState.m_bStageModified);  // it put nothing back
    }
    EXPECT_EQ(2, StageEditState.m_nUndoCount);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);  // the clear: its layers need no memory
    EXPECT_EQ(seen + 1, m_Prompts.Seen().size());
    EXPECT_EQ(21, PresentBlocks());
}

// R during a selection writes every chara cell of it: on a cleared layer without memory for
// its chunk the key is told once and turns nothing; its undo needs no memory either.
TEST_F(StageOutOfMemoryTest, ASelectionKeyOnABlankLayerWithoutMemoryIsToldOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenCleared());
    StageEditState.SetLayer(1);
    cFaultOn fault(0, 1);
    const size_t seen = AwaitOutOfMemory();
    StageEditState.m_bStageModified = 0;
    Mouse(WM_RBUTTONDOWN, 2, 2, MK_RBUTTON);
    Mouse(WM_MOUSEMOVE, 4, 3, MK_RBUTTON);
    Key('R');
    Mouse(WM_RBUTTONUP, 4, 3);
    ExpectOutOfMemoryToldOnce(seen);
    EXPECT_EQ(0, Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(3, 3)).m_bFaceRight);
    EXPECT_EQ(0u, Stage.m_vCharaLayer.Cells().BuiltChunks());
    EXPECT_EQ(0, StageEditState.m_bStageModified);  // every write went nowhere
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(seen + 1, m_Prompts.Seen().size());
    EXPECT_EQ(0u, Stage.m_vCharaLayer.Cells().BuiltChunks());
    EXPECT_EQ(0, StageEditState.m_bStageModified);
}

// Q and D over cells that are empty already change nothing: on a cleared layer without memory
// they write nothing, so nothing fails, nothing is told and nothing is marked. D still cuts
// the empty cells into the brush.
TEST_F(StageOutOfMemoryTest, QAndDOverEmptyCellsOfABlankLayerWithoutMemoryTellNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenCleared());
    const struct {
        const char* name;
        WPARAM key;
        int layer, shift;
    } cases[] = {
        {"Q on the blocks", 'Q', 0, 0},
        {"Q on the charas", 'Q', 1, 0},
        {"Q on the items", 'Q', 2, 0},
        {"Q on all three", 'Q', 0, 1},
        {"D on the charas", 'D', 1, 0},
        {"D on all three", 'D', 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageEditState.SetLayer(c.layer);
        StageEditState.m_bStageModified = 0;
        const size_t seen = m_Prompts.Seen().size();
        {
            cFaultOn fault(0, 1);
            Shift = c.shift;
            SelectAndKey(2, 2, 5, 4, c.key);
            Shift = 0;
        }
        ForgetCloseRequest();
        EXPECT_EQ(seen, m_Prompts.Seen().size());
        EXPECT_EQ(0, StageEditState.m_bStageModified);
        EXPECT_EQ(0u, Stage.m_vBlockLayer.Cells().BuiltChunks());
        EXPECT_EQ(0u, Stage.m_vCharaLayer.Cells().BuiltChunks());
        EXPECT_EQ(0u, Stage.m_vItemLayer.Cells().BuiltChunks());
        EXPECT_EQ(0, Stage.TakeFailedWrites());
        EXPECT_EQ(4, StageEditState.m_nBrushW);
        EXPECT_EQ(3, StageEditState.m_nBrushH);
    }
}

// A fill whose brush entry equals the cells it fills writes nothing: on a cleared layer it
// builds none of the layer's memory. One that writes builds the layer once, side by side.
TEST_F(StageOutOfMemoryTest, AFillThatWritesNothingBuildsNoneOfABlankLayer)
{
    ASSERT_NO_FATAL_FAILURE(OpenCleared());
    StageEditState.SetTool(3);
    const size_t chunks = (Stage.m_vBlockLayer.size() + 255) / 256;
    const struct {
        const char* name;
        int graphic;
        size_t built;
        int marks;
    } cases[] = {
        {"an empty brush entry over empty cells", 0, 0, 0},
        {"a block over empty cells", 8, chunks, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlockBrush(1, 1, c.graphic);
        StageEditState.m_bStageModified = 0;
        Mouse(WM_LBUTTONDOWN, 4, 5, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, 4, 5);
        EXPECT_EQ(c.built, Stage.m_vBlockLayer.Cells().BuiltChunks());
        EXPECT_EQ(c.marks, StageEditState.m_bStageModified);
        EXPECT_EQ(c.graphic ? Stage.m_nWidth * Stage.m_nHeight : 0, PresentBlocks());
    }
}

// The clear after a write that went nowhere keeps the layer as it was for its undo: the cell
// of that write reads empty and is not written again, so the kept layer builds no memory.
TEST_F(StageOutOfMemoryTest, AClearAfterAFailedWriteKeepsTheBlankLayerUnbuilt)
{
    ASSERT_NO_FATAL_FAILURE(OpenCleared());
    StageEditState.SetTool(0);
    const size_t seen = AwaitOutOfMemory();
    {
        cFaultOn fault(0, 1);
        Mouse(WM_LBUTTONDOWN, 4, 5, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, 4, 5);
    }
    ExpectOutOfMemoryToldOnce(seen);
    m_Prompts.AnswerMessage(IDYES);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_CLEAR_BLOCKS, 0);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);  // the layer the clear replaced
    EXPECT_TRUE(Stage.m_vBlockLayer.IsBlank());
    EXPECT_EQ(0u, Stage.m_vBlockLayer.Cells().BuiltChunks());
    EXPECT_EQ(0, PresentBlocks());
    EXPECT_EQ(seen + 2, m_Prompts.Seen().size());  // the clear's question alone
}
