// The drawing tools through the stage editor window's mouse messages: the cells each tool
// writes with its brush, the undo step it takes, the player rules and the fill of whole
// regions.
#include <windows.h>

#include <vector>

#include "resources/StageEditIds.h"
#include "tests/data/DefaultCells.h"
#include "tests/editors/stage/StageToolsFixture.h"

namespace {
struct Cell {
    int x, y, graphic;
};

struct ToolCase {
    const char* name;
    int tool;
    int brushW, brushH;
    int x0, y0, x1, y1;
    int shift;
    std::vector<Cell> blocks;  // the block layer's present cells afterwards, all of them
    int undoMask;
};

// Brush entries are numbered from 1 in rows: entry (column c, row r) is r * width + c + 1.
const ToolCase ToolCases[] = {
    {"pen 3x2 at the last column puts its left column", 0, 3, 2, 19, 5, 19, 5, 0,
     {{19, 5, 1}, {19, 6, 4}}, LayerMaskAll},
    {"pen drag stamps at each move", 0, 1, 1, 2, 2, 6, 2, 0,
     {{2, 2, 1}, {4, 2, 1}, {6, 2, 1}}, LayerMaskAll},
    {"line with a brush three wide", 1, 3, 1, 0, 0, 5, 2, 0,
     {{0, 0, 1}, {1, 0, 2}, {2, 1, 3}, {3, 1, 1}, {4, 2, 2}, {5, 2, 3}}, LayerMaskBlock},
    {"line backwards", 1, 1, 1, 3, 3, 0, 0, 0,
     {{3, 3, 1}, {2, 2, 1}, {1, 1, 1}, {0, 0, 1}}, LayerMaskBlock},
    {"line click without moving ends on column 1", 1, 2, 1, 4, 4, 4, 4, 0, {{4, 4, 2}}, LayerMaskBlock},
    {"line with Shift takes all three layers' step", 1, 1, 1, 0, 0, 1, 0, 1,
     {{0, 0, 1}, {1, 0, 1}}, LayerMaskAll},
    {"rectangle dragged up and left tiles from its top left", 2, 2, 2, 4, 4, 2, 3, 0,
     {{2, 3, 1}, {3, 3, 2}, {4, 3, 1}, {2, 4, 3}, {3, 4, 4}, {4, 4, 3}}, LayerMaskBlock},
    {"fill with a 2x2 brush anchored at the click", 3, 2, 2, 5, 5, 5, 5, 0, {}, LayerMaskBlock},
    {"edit tool writes nothing", 4, 1, 1, 3, 3, 3, 3, 0, {}, 0},
};
}  // namespace

TEST_F(StageToolsTest, EachToolWritesItsCellsAfterItsUndoStep)
{
    for (const ToolCase& c : ToolCases) {
        SCOPED_TRACE(c.name);
        OpenNewStage(20, 15);
        StageEditState.SetTool(c.tool);
        BlockBrush(c.brushW, c.brushH, 1);
        Shift = c.shift;
        StageEditState.m_bStageModified = 0;
        LeftDrag(c.x0, c.y0, c.x1, c.y1);
        // The edit tool's click opens nothing on an empty cell and changes nothing.
        EXPECT_EQ(c.tool != 4, StageEditState.m_bStageModified);
        EXPECT_EQ(0, StageEditState.m_bDragging);
        if (c.tool == 3) {
            // Every cell of the empty stage, with the pattern anchored at (5, 5).
            EXPECT_EQ(20 * 15, PresentBlocks());
            EXPECT_EQ(1, BlockAt(5, 5));
            EXPECT_EQ(2, BlockAt(4, 5));
            EXPECT_EQ(3, BlockAt(5, 4));
            EXPECT_EQ(4, BlockAt(0, 0));
        } else {
            if (c.tool == 2) {
                EXPECT_EQ(2, StageEditState.m_nRectX);
                EXPECT_EQ(3, StageEditState.m_nRectY);
            }
            for (const Cell& cell : c.blocks) EXPECT_EQ(cell.graphic, BlockAt(cell.x, cell.y)) << cell.x << "," << cell.y;
            EXPECT_EQ((int)c.blocks.size(), PresentBlocks());
        }
        if (c.undoMask) {
            ASSERT_GE(StageEditState.m_nUndoCount, 1);
            EXPECT_EQ(c.undoMask, StageEditState.m_vUndoMask[0]);
            // The step takes back exactly what the tool wrote.
            SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
            EXPECT_EQ(0, PresentBlocks());
        } else {
            EXPECT_EQ(0, StageEditState.m_nUndoCount);
        }
        CloseWindow();
    }
}

// With Shift the pen writes every layer that has the brush entry; a shorter item brush
// leaves the items of the extra cells alone.
TEST_F(StageToolsTest, PenWithShiftWritesEveryLayerItsBrushHolds)
{
    Stage.m_vItemLayer[(size_t)Stage.CellIndex(4, 2)].m_sGraphic = 77;
    Open();
    BlockBrush(2, 1, 10);
    CharaBrush(2, 1, 20);
    ItemBrush(1, 1, 30);
    StageEditState.m_nBrushW = 2;
    Shift = 1;
    Mouse(WM_LBUTTONDOWN, 3, 2, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 3, 2);
    EXPECT_EQ(10, BlockAt(3, 2));
    EXPECT_EQ(11, BlockAt(4, 2));
    EXPECT_EQ(20, CharaAt(3, 2));
    EXPECT_EQ(21, CharaAt(4, 2));
    EXPECT_EQ(30, ItemAt(3, 2));
    EXPECT_EQ(77, ItemAt(4, 2));
    // Without Shift only the current layer.
    Shift = 0;
    StageEditState.SetLayer(1);
    CharaBrush(1, 1, 40);
    Mouse(WM_LBUTTONDOWN, 6, 6, MK_LBUTTON);
    EXPECT_EQ(40, CharaAt(6, 6));
    EXPECT_EQ(0, BlockAt(6, 6));
}

// A line reaches its end cell however far it lies.
TEST_F(StageToolsTest, ALineAcrossTheWholeStageReachesItsEnd)
{
    Stage.SetSize(512, 20, 0, 0);
    Open();
    StageEditState.SetTool(1);
    BlockBrush(1, 1, 5);
    Mouse(WM_LBUTTONDOWN, 0, 3, MK_LBUTTON);
    Wnd().m_cgHScroll.m_Ctrl.SetPos(500);
    Wnd().m_nScrollX = Wnd().m_cgHScroll.m_Ctrl.GetPos();
    Mouse(WM_LBUTTONUP, 511, 3);
    EXPECT_EQ(511, StageCursor.m_lpCur->m_nX);
    EXPECT_EQ(512, PresentBlocks());
    for (int x = 0; x < 512; x++) ASSERT_EQ(5, BlockAt(x, 3)) << x;
}

struct FillCase {
    const char* name;
    int width, height, x, y;
    int filled;
};

// The fill takes the whole connected region, however large.
TEST_F(StageToolsTest, TheFillFillsTheWholeRegion)
{
    const FillCase cases[] = {
        {"100 x 100 from a corner", 100, 100, 0, 0, 10000},
        {"100 x 100 from the middle", 100, 100, 50, 50, 10000},
        {"20 x 15 from anywhere", 20, 15, 7, 9, 300},
        {"512 x 512 from a corner", 512, 512, 0, 0, 512 * 512},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stage.Reset();
        Stage.SetSize(c.width, c.height, 0, 0);
        StageEditState.Reset();
        StageEditState.m_bStageOpen = 1;
        Open();
        StageEditState.SetTool(3);
        BlockBrush(1, 1, 9);
        Mouse(WM_LBUTTONDOWN, c.x, c.y, MK_LBUTTON);
        EXPECT_EQ(c.filled, PresentBlocks());
        EXPECT_EQ(LayerMaskBlock, StageEditState.m_vUndoMask[0]);
        CloseWindow();
    }
}

// On a cleared layer a fill of half the layer or more builds every chunk first; a smaller
// region builds only the chunks it writes. Either way exactly the region is filled.
TEST_F(StageToolsTest, AFillOfAClearedLayerBuildsTheChunksItNeeds)
{
    struct cCase {
        const char* name;
        int wallRow;  // a row of blocks bounding the region, -1 for none
        int filled;
        bool all;     // every chunk built
    };
    const cCase cases[] = {
        {"whole layer", -1, 128 * 128, true},
        {"above a wall on row 8", 8, 128 * 8, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stage.Reset();
        Stage.SetSize(128, 128, 0, 0);
        StageEditState.Reset();
        StageEditState.m_bStageOpen = 1;
        ASSERT_EQ(1, Stage.m_vBlockLayer.Reset(Stage.m_vBlockLayer.Size()));
        ASSERT_TRUE(Stage.m_vBlockLayer.IsBlank());
        if (c.wallRow >= 0)
            for (int x = 0; x < 128; x++) Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, c.wallRow)].m_sGraphic = 2;
        Open();
        StageEditState.SetTool(3);
        BlockBrush(1, 1, 9);
        Mouse(WM_LBUTTONDOWN, 5, 0, MK_LBUTTON);
        int nines = 0;
        for (const cEdBlock& b : Stage.m_vBlockLayer) nines += b.m_sGraphic == 9;
        EXPECT_EQ(c.filled, nines);
        const size_t chunks = Stage.m_vBlockLayer.Cells().BuiltChunks();
        const size_t all = (Stage.m_vBlockLayer.size() + 255) / 256;
        if (c.all)
            EXPECT_EQ(all, chunks);
        else
            EXPECT_LT(chunks, all / 4);
        CloseWindow();
    }
}

// Two empty cells are one region whatever else their records hold; a present cell that
// differs bounds it; brush entries the vector lacks are skipped.
TEST_F(StageToolsTest, TheFillTreatsEmptyCellsAlikeAndSkipsMissingBrushEntries)
{
    Stage.SetSize(20, 15, 0, 0);
    Stage.m_vBlockLayer[(size_t)Stage.CellIndex(3, 0)].m_cBlockType = 7;  // empty, other fields
    for (int y = 0; y < 15; y++) Stage.m_vBlockLayer[(size_t)Stage.CellIndex(10, y)].m_sGraphic = 2;
    Open();
    StageEditState.SetTool(3);
    BlockBrush(1, 1, 9);
    Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    EXPECT_EQ(9, BlockAt(3, 0));
    EXPECT_EQ(2, BlockAt(10, 4));
    EXPECT_EQ(0, BlockAt(11, 4));
    EXPECT_EQ(10 * 15 + 15, PresentBlocks());
    // A brush of 2 x 2 cells whose vector holds one entry (a layer's brush size restored
    // over another layer's copy): the cells of the missing entries are left.
    Stage.Reset();
    Stage.SetSize(20, 15, 0, 0);
    Wnd().ReallocUndo();
    StageEditState.m_vBrushBlock.Reset(1);
    StageEditState.m_vBrushBlock[0].m_sGraphic = 4;
    StageEditState.m_nBrushW = StageEditState.m_nBrushH = 2;
    Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    EXPECT_EQ(4, BlockAt(0, 0));
    EXPECT_EQ(0, BlockAt(1, 0));
    EXPECT_EQ(10 * 8, PresentBlocks());
}

// Charas put by any tool keep one player: a player put elsewhere replaces the old one, a
// computer chara put over the player moves it to the first empty cell.
TEST_F(StageToolsTest, ThePlayerRulesHoldForEveryTool)
{
    Stage.SetSize(20, 15, 0, 0);
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(0, 0)].m_sGraphic = 3;
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(0, 0)].m_cOperation = 1;
    Open();
    StageEditState.SetLayer(1);
    CharaBrush(1, 1, 50, 0);
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    CharaBrush(1, 1, 60, 1);
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(60, CharaAt(5, 5));
    EXPECT_EQ(50, CharaAt(1, 0));
    // A fill with the player as its brush leaves one player on the whole layer.
    StageEditState.SetTool(3);
    CharaBrush(1, 1, 70, 0);
    Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    int players = 0, px = -1, py = -1;
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 20; x++) {
            const cEdChara& c = Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(x, y));
            if (c.m_sGraphic && c.m_cOperation == 0) players++, px = x, py = y;
        }
    EXPECT_EQ(1, players);
    EXPECT_EQ(70, CharaAt(px, py));
    EXPECT_EQ(3, CharaAt(0, 0));
    EXPECT_EQ(60, CharaAt(5, 5));
}

namespace {
// The graphic numbers of a whole layer, row by row.
template <class T>
std::vector<int> Graphics(const cStageLayer<T>& layer)
{
    std::vector<int> out;
    for (int y = 0; y < Stage.m_nHeight; y++)
        for (int x = 0; x < Stage.m_nWidth; x++) out.push_back(layer.Get((size_t)Stage.CellIndex(x, y)).m_sGraphic);
    return out;
}

// The cell of the one player of the chara layer, or (-1, -1); players counts them all.
void FindPlayers(int& x, int& y, int& players)
{
    x = y = -1;
    players = 0;
    for (int cy = 0; cy < Stage.m_nHeight; cy++)
        for (int cx = 0; cx < Stage.m_nWidth; cx++) {
            const cEdChara& c = Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(cx, cy));
            if (c.m_sGraphic && c.m_cOperation == 0) x = cx, y = cy, players++;
        }
}
}  // namespace

// A fill started on the player with a computer chara covers the player's cell alone: the
// player moves to the first empty cell and stays there, and the empty cells it passes are
// not filled after it.
TEST_F(StageToolsTest, AFillOverThePlayerCoversOnlyTheRegionItStartedWith)
{
    Stage.SetSize(20, 15, 0, 0);
    PlaceChara(0, 0, 40, 0);
    for (int y = 1; y < 15; y++)
        for (int x = 0; x < 20; x++) PlaceChara(x, y, 9, 1);
    Open();
    StageEditState.SetLayer(1);
    StageEditState.SetTool(3);
    CharaBrush(1, 1, 50);
    Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    EXPECT_EQ(50, CharaAt(0, 0));
    int px, py, players;
    FindPlayers(px, py, players);
    EXPECT_EQ(1, players);
    EXPECT_EQ(1, px);
    EXPECT_EQ(0, py);
    EXPECT_EQ(40, CharaAt(1, 0));
    for (int x = 2; x < 20; x++) EXPECT_EQ(0, CharaAt(x, 0)) << x;
    EXPECT_EQ(2 + 14 * 20, PresentCharas());
    // One undo brings the player back to where it was.
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(40, CharaAt(0, 0));
    EXPECT_EQ(0, CharaAt(1, 0));
}

// A fill with the player as its brush keeps the player in the region's last cell in
// row-major order; the old player's cell, blanked by the first put, is not filled, nor is
// the region beyond it.
TEST_F(StageToolsTest, AFillWithAPlayerBrushEndsWithThePlayerInItsLastCell)
{
    Stage.SetSize(20, 15, 0, 0);
    for (int y = 0; y < 15; y++) PlaceChara(10, y, 9, 1);
    PlaceChara(10, 5, 40, 0);
    Open();
    StageEditState.SetLayer(1);
    StageEditState.SetTool(3);
    CharaBrush(1, 1, 70, 0);
    Mouse(WM_LBUTTONDOWN, 2, 3, MK_LBUTTON);
    int px, py, players;
    FindPlayers(px, py, players);
    EXPECT_EQ(1, players);
    EXPECT_EQ(9, px);
    EXPECT_EQ(14, py);
    EXPECT_EQ(70, CharaAt(9, 14));
    EXPECT_EQ(0, CharaAt(10, 5));
    for (int y = 0; y < 15; y++)
        for (int x = 11; x < 20; x++) ASSERT_EQ(0, CharaAt(x, y)) << x << "," << y;
    EXPECT_EQ(14 + 1, PresentCharas());
}

// A fill step holds the empty cells it filled and the present cells it replaced; undone and
// redone twice it gives the same layers each time.
TEST_F(StageToolsTest, AFillUndoneAndRedoneTwiceComesBackEachTime)
{
    Stage.SetSize(20, 15, 0, 0);
    for (int y = 0; y < 15; y++) {
        cEdBlock& wall = Stage.m_vBlockLayer[(size_t)Stage.CellIndex(10, y)];
        wall.m_sGraphic = 3;
        wall.m_strName = "とても長い名前の壁のブロック";
    }
    Open();
    StageEditState.SetTool(3);
    struct Fill {
        int x, y, graphic;
    } fills[] = {{0, 0, 5}, {10, 7, 6}};  // an empty region, then the wall
    for (const Fill& f : fills) {
        SCOPED_TRACE(f.graphic);
        const std::vector<int> before = Graphics(Stage.m_vBlockLayer);
        BlockBrush(1, 1, f.graphic);
        Mouse(WM_LBUTTONDOWN, f.x, f.y, MK_LBUTTON);
        const std::vector<int> after = Graphics(Stage.m_vBlockLayer);
        EXPECT_NE(before, after);
        for (int round = 0; round < 2; round++) {
            SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
            EXPECT_EQ(before, Graphics(Stage.m_vBlockLayer)) << round;
            EXPECT_EQ("とても長い名前の壁のブロック",
                      std::string(Stage.m_vBlockLayer.Get((size_t)Stage.CellIndex(10, 7)).m_strName.GetStr()));
            SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_REDO, 0);
            EXPECT_EQ(after, Graphics(Stage.m_vBlockLayer)) << round;
        }
    }
    EXPECT_EQ(10 * 15 + 15, PresentBlocks());
}

// A clear keeps the three layers in its step: a pen press after it is a step of its own, so
// two undos take back the press, then the clear.
TEST_F(StageToolsTest, AClearThenAPenPressAreUndoneOneByOne)
{
    Stage.SetSize(20, 15, 0, 0);
    for (int x = 0; x < 20; x++) {
        Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, 2)].m_sGraphic = 3;
        Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, 4)].m_sGraphic = 4;
        Stage.m_vItemLayer[(size_t)Stage.CellIndex(x, 6)].m_sGraphic = 5;
    }
    Open();
    const std::vector<int> blocks = Graphics(Stage.m_vBlockLayer), charas = Graphics(Stage.m_vCharaLayer),
                           items = Graphics(Stage.m_vItemLayer);
    m_Prompts.AnswerMessage(IDYES);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_CLEAR_ALL, 0);
    EXPECT_EQ(0, PresentBlocks());
    EXPECT_EQ(0, PresentCharas());
    // Every cell is a default entry again, the stage's size kept.
    ASSERT_EQ((size_t)Stage.m_nPitch * (size_t)Stage.m_nHeight, Stage.m_vItemLayer.size());
    for (size_t i = 0; i < Stage.m_vBlockLayer.size(); i++) {
        ASSERT_TRUE(ReadsAsDefault(Stage.m_vBlockLayer.Get(i))) << i;
        ASSERT_TRUE(ReadsAsDefault(Stage.m_vCharaLayer.Get(i))) << i;
        ASSERT_TRUE(ReadsAsDefault(Stage.m_vItemLayer.Get(i))) << i;
    }
    BlockBrush(1, 1, 8);
    Mouse(WM_LBUTTONDOWN, 1, 2, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 1, 2);
    EXPECT_EQ(8, BlockAt(1, 2));
    EXPECT_EQ(2, StageEditState.m_nUndoCount);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(0, PresentBlocks());
    EXPECT_EQ(0, PresentCharas());
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(blocks, Graphics(Stage.m_vBlockLayer));
    EXPECT_EQ(charas, Graphics(Stage.m_vCharaLayer));
    EXPECT_EQ(items, Graphics(Stage.m_vItemLayer));
    // And forward again: the clear, then the press.
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_REDO, 0);
    EXPECT_EQ(0, PresentBlocks());
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_REDO, 0);
    EXPECT_EQ(8, BlockAt(1, 2));
    EXPECT_EQ(1, PresentBlocks());
}

// With one step the press after a clear drops the clear's step; with nine both stay.
TEST_F(StageToolsTest, AClearKeepsItsStepAsTheUndoCountAllows)
{
    for (int steps : {1, 9}) {
        SCOPED_TRACE(steps);
        Stage.Reset();
        Stage.SetSize(20, 15, 0, 0);
        for (int x = 0; x < 20; x++) Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, 2)].m_sGraphic = 3;
        Stage.m_nUndoCount = steps;
        StageEditState.Reset();
        StageEditState.m_bStageOpen = 1;
        Open();
        m_Prompts.AnswerMessage(IDYES);
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_CLEAR_ALL, 0);
        EXPECT_EQ(0, PresentBlocks());
        // The clear alone is undone and redone.
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
        EXPECT_EQ(20, PresentBlocks());
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_REDO, 0);
        EXPECT_EQ(0, PresentBlocks());
        BlockBrush(1, 1, 8);
        Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(steps == 1 ? 1 : 2, StageEditState.m_nUndoCount);
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
        EXPECT_EQ(steps == 1 ? 0 : 20, PresentBlocks());
        EXPECT_EQ(0, StageEditState.m_nUndoCount);
        CloseWindow();
    }
}

// A clear leaves blank layers with nothing built; the pen press after it builds the one
// chunk of its cell. The undos give the layers back as they were (a vector, names and all),
// the redos the blank layers again, then the pen's cell in them.
TEST_F(StageToolsTest, AClearLeavesBlankLayersThatAPenPressBuildsOneChunkOf)
{
    Stage.SetSize(20, 15, 0, 0);
    // Vectors, as a loaded stage holds its cells (a change of size makes blank cells).
    Stage.m_vBlockLayer.Unrecorded();
    Stage.m_vCharaLayer.Unrecorded();
    Stage.m_vItemLayer.Unrecorded();
    for (int x = 0; x < 20; x++) {
        cEdBlock& wall = Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, 14)];
        wall.m_sGraphic = 3;
        wall.m_strName = "とても長い名前の壁のブロック";
        Stage.m_vItemLayer[(size_t)Stage.CellIndex(x, 6)].m_sGraphic = 5;
    }
    Open();
    const std::vector<int> blocks = Graphics(Stage.m_vBlockLayer), items = Graphics(Stage.m_vItemLayer);
    ASSERT_FALSE(Stage.m_vBlockLayer.IsBlank());
    m_Prompts.AnswerMessage(IDYES);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_CLEAR_ALL, 0);
    auto expectBlank = [](size_t blockChunks) {
        EXPECT_TRUE(Stage.m_vBlockLayer.IsBlank());
        EXPECT_TRUE(Stage.m_vCharaLayer.IsBlank());
        EXPECT_TRUE(Stage.m_vItemLayer.IsBlank());
        EXPECT_EQ(blockChunks, Stage.m_vBlockLayer.Cells().BuiltChunks());
        EXPECT_EQ(0u, Stage.m_vCharaLayer.Cells().BuiltChunks());
        EXPECT_EQ(0u, Stage.m_vItemLayer.Cells().BuiltChunks());
    };
    expectBlank(0);
    BlockBrush(1, 1, 8);
    Mouse(WM_LBUTTONDOWN, 1, 2, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 1, 2);
    expectBlank(1);
    EXPECT_EQ(8, BlockAt(1, 2));
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_FALSE(Stage.m_vBlockLayer.IsBlank());
    EXPECT_FALSE(Stage.m_vItemLayer.IsBlank());
    EXPECT_EQ(blocks, Graphics(Stage.m_vBlockLayer));
    EXPECT_EQ(items, Graphics(Stage.m_vItemLayer));
    EXPECT_EQ("とても長い名前の壁のブロック",
              std::string(Stage.m_vBlockLayer.Get((size_t)Stage.CellIndex(19, 14)).m_strName.GetStr()));
    // The clear again: blank cells, the pen's chunk built by its undo and empty.
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_REDO, 0);
    expectBlank(1);
    EXPECT_EQ(0, PresentBlocks());
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_REDO, 0);
    expectBlank(1);
    EXPECT_EQ(8, BlockAt(1, 2));
    EXPECT_EQ(1, PresentBlocks());
}

// Outside the stage, or without one, the tools write nothing.
TEST_F(StageToolsTest, WithoutAStageTheMouseChangesNothing)
{
    StageEditState.m_bStageOpen = 0;
    Open();
    BlockBrush(1, 1, 3);
    Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
    EXPECT_EQ(0, PresentBlocks());
    EXPECT_EQ(0, StageEditState.m_bStageModified);
}
