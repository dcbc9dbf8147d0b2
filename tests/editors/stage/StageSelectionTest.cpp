// The right-button selection: the brush it copies, the keys D, Q and R with their undo
// steps, on one layer and with Shift on all three, and the status bar's note when a paste or
// another edit moves the player.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageToolsFixture.h"

namespace {
// Numbers a 4 x 4 area from (0, 0) in each layer: block 100 + 10 y + x, chara 200 + ..,
// item 300 + ...
void NumberArea()
{
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            const size_t i = (size_t)Stage.CellIndex(x, y);
            Stage.m_vBlockLayer[i].m_sGraphic = (int16_t)(100 + 10 * y + x);
            Stage.m_vCharaLayer[i].m_sGraphic = (int16_t)(200 + 10 * y + x);
            Stage.m_vItemLayer[i].m_sGraphic = (int16_t)(300 + 10 * y + x);
        }
}

template <class T>
int Graphic(const cVec<T>& brush, int i)
{
    return i < brush.Size() ? brush[(size_t)i].m_sGraphic : -1;
}

struct CopyCase {
    const char* name;
    int layer, shift;
    int x0, y0, x1, y1;
    int w, h;
    int block0, chara0, item0;  // brush entry 0 of each layer afterwards (-1: none)
    int charaLength;
};

// Without Shift the other layers' brushes keep their contents and lengths.
const CopyCase CopyCases[] = {
    {"blocks, dragged up and left", 0, 0, 2, 3, 0, 1, 3, 3, 110, 0, 0, 1},
    {"charas", 1, 0, 1, 1, 3, 1, 3, 1, 0, 211, 0, 3},
    {"all three with Shift", 0, 1, 1, 1, 1, 1, 1, 1, 111, 211, 311, 1},
    {"a selection reaching past the area copies its empty cells", 2, 0, 3, 3, 4, 4, 2, 2, 0, 0, 333, 1},
};
}  // namespace

TEST_F(StageToolsTest, ARightDragCopiesTheSelectionIntoTheBrush)
{
    for (const CopyCase& c : CopyCases) {
        SCOPED_TRACE(c.name);
        Stage.Reset();
        Stage.SetSize(40, 30, 0, 0);
        NumberArea();
        StageEditState.Reset();
        StageEditState.m_bStageOpen = 1;
        Open();
        StageEditState.SetLayer(c.layer);
        StageEditState.SetTool(2);
        Shift = c.shift;
        RightDrag(c.x0, c.y0, c.x1, c.y1);
        const cStageEditState& s = StageEditState;
        EXPECT_EQ(c.w, s.m_nBrushW);
        EXPECT_EQ(c.h, s.m_nBrushH);
        EXPECT_EQ(2, s.m_nMode);
        EXPECT_EQ(0, s.m_bDragging);
        EXPECT_EQ(-1, s.m_nSelIndex);
        EXPECT_EQ(c.block0, Graphic(s.m_vBrushBlock, 0));
        EXPECT_EQ(c.chara0, Graphic(s.m_vBrushChara, 0));
        EXPECT_EQ(c.item0, Graphic(s.m_vBrushItem, 0));
        EXPECT_EQ(c.charaLength, s.m_vBrushChara.Size());
        // Nothing was written: a selection takes no undo step.
        EXPECT_EQ(0, s.m_nUndoCount);
        CloseWindow();
    }
}

namespace {
struct KeyCase {
    const char* name;
    WPARAM key;
    int layer, shift;
    int undoMask;
    int block11, chara11, item11;  // cell (1, 1) afterwards
    int brush0;                    // brush entry 0 of the current layer after the release
};

const KeyCase KeyCases[] = {
    {"D cuts the blocks", 'D', 0, 0, LayerMaskBlock, 0, 211, 311, 100},
    {"D with Shift cuts every layer", 'D', 1, 1, LayerMaskAll, 0, 0, 0, 200},
    {"Q empties the charas and the release copies the empty cells", 'Q', 1, 0, LayerMaskChara, 111, 0, 311, 0},
    {"Q with Shift empties every layer", 'Q', 0, 1, LayerMaskAll, 0, 0, 0, 0},
    {"R turns the charas", 'R', 1, 0, LayerMaskChara, 111, 211, 311, 200},
};
}  // namespace

TEST_F(StageToolsTest, KeysDQAndRActOnTheSelectionAfterTheirUndoStep)
{
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(c.name);
        Stage.Reset();
        Stage.SetSize(40, 30, 0, 0);
        NumberArea();
        // A chara that takes its facing from its palette entry keeps it.
        Stage.m_vCharaLayer[(size_t)Stage.CellIndex(0, 1)].m_bbInherit[5] = 1;
        StageEditState.Reset();
        StageEditState.m_bStageOpen = 1;
        Open();
        StageEditState.SetLayer(c.layer);
        Shift = c.shift;
        StageEditState.m_bStageModified = 0;
        Mouse(WM_RBUTTONDOWN, 0, 0, MK_RBUTTON);
        Mouse(WM_MOUSEMOVE, 1, 1, MK_RBUTTON);
        Key(c.key);
        EXPECT_EQ(1, StageEditState.m_bStageModified);
        ASSERT_EQ(1, StageEditState.m_nUndoCount);
        EXPECT_EQ(c.undoMask, StageEditState.m_vUndoMask[0]);
        Mouse(WM_RBUTTONUP, 1, 1);
        EXPECT_EQ(c.block11, BlockAt(1, 1));
        EXPECT_EQ(c.chara11, CharaAt(1, 1));
        EXPECT_EQ(c.item11, ItemAt(1, 1));
        EXPECT_EQ(2, StageEditState.m_nBrushW);
        switch (c.layer) {
        case 0: EXPECT_EQ(c.brush0, Graphic(StageEditState.m_vBrushBlock, 0)); break;
        case 1: EXPECT_EQ(c.brush0, Graphic(StageEditState.m_vBrushChara, 0)); break;
        }
        EXPECT_EQ(0, StageEditState.m_nMode);
        EXPECT_EQ(0, StageEditState.m_bDragging);
        if (c.key == 'R') {
            EXPECT_EQ(1, Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(1, 1)).m_bFaceRight);
            EXPECT_EQ(0, Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(0, 1)).m_bFaceRight);
        }
        // The step takes the whole edit back.
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
        EXPECT_EQ(111, BlockAt(1, 1));
        EXPECT_EQ(211, CharaAt(1, 1));
        EXPECT_EQ(311, ItemAt(1, 1));
        EXPECT_EQ(0, Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(1, 1)).m_bFaceRight);
        CloseWindow();
    }
}

// Outside a selection the keys take no step and change nothing; after D the drag is over, so
// a later release of the line tool draws no line from a stale start.
TEST_F(StageToolsTest, TheSelectionKeysEndWithTheSelection)
{
    NumberArea();
    Open();
    StageEditState.SetTool(1);
    Key('D');
    Key('Q');
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
    EXPECT_EQ(0, StageEditState.m_bStageModified);
    EXPECT_EQ(111, BlockAt(1, 1));
    BlockBrush(1, 1, 9);
    Mouse(WM_RBUTTONDOWN, 10, 10, MK_RBUTTON);
    Mouse(WM_MOUSEMOVE, 12, 10, MK_RBUTTON);
    Key('D');
    EXPECT_EQ(1, StageEditState.m_nMode);
    EXPECT_EQ(0, StageEditState.m_bDragging);
    Mouse(WM_LBUTTONUP, 20 - 1, 10);
    EXPECT_EQ(1, StageEditState.m_nUndoCount);
    EXPECT_EQ(16, PresentBlocks());
    // A right click without moving selects one cell.
    Mouse(WM_RBUTTONDOWN, 2, 2, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, 2, 2);
    EXPECT_EQ(1, StageEditState.m_nBrushW);
    EXPECT_EQ(122, Graphic(StageEditState.m_vBrushBlock, 0));
}

namespace {
std::string StatusText(HWND status)
{
    char text[256] = "";
    SendMessageA(status, SB_GETTEXTA, 0, (LPARAM)text);
    return text;
}

// The status bar's notes after the cursor cell.
std::string Moved()
{
    return std::string("　") + kPlayerMovedNote;
}
std::string Removed()
{
    return std::string("　") + kPlayerRemovedNote;
}

// Each edit in a test of its own: a case opens a window over a stage of its own, which a
// loaded machine takes seconds to make.
class PlayerNoteTest : public StageToolsTest {
public:
    using StageToolsTest::BlockBrush;
    using StageToolsTest::CharaBrush;
    using StageToolsTest::LeftDrag;
    using StageToolsTest::Mouse;
    using StageToolsTest::RightDrag;
    using StageToolsTest::SelectAndKey;
};

struct cPlayerNoteCase {
    const char* name;
    bool player;  // placed at (2, 2) first
    bool full;    // every other cell holds a computer chara
    std::function<void(PlayerNoteTest&)> edit;
    const char* cell;  // the status bar's cursor cell afterwards
    std::string note;
    int playerX, playerY;  // where the player is afterwards (-1 none)
};

const cPlayerNoteCase PlayerNoteCases[] = {
    {"a pasted selection with the player in it", true, false,
     [](PlayerNoteTest& t) {
         t.RightDrag(1, 1, 3, 3);
         t.Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
         t.Mouse(WM_LBUTTONUP, 10, 10, 0);
     },
     "座標 (10,10)", Moved(), 11, 11},
    {"a pasted selection without it", true, false,
     [](PlayerNoteTest& t) {
         t.RightDrag(4, 4, 6, 6);
         t.Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
     },
     "座標 (10,10)", "", 2, 2},
    {"all three layers pasted with Shift from the block layer", true, false,
     [](PlayerNoteTest& t) {
         StageEditState.SetLayer(0);
         StageToolsTest::Shift = 1;
         t.RightDrag(2, 2, 3, 3);
         t.Mouse(WM_LBUTTONDOWN, 12, 3, MK_LBUTTON);
         StageToolsTest::Shift = 0;
     },
     "座標 (12,3)", Moved(), 12, 3},
    {"the same selection pasted over itself", true, false,
     [](PlayerNoteTest& t) {
         t.RightDrag(1, 1, 3, 3);
         t.Mouse(WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
     },
     "座標 (1,1)", "", 2, 2},
    {"a computer chara put on the player", true, false,
     [](PlayerNoteTest& t) {
         t.CharaBrush(1, 1, 60, 1);
         t.Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
     },
     "座標 (2,2)", Moved(), 0, 0},
    {"the player put where there was none", false, false,
     [](PlayerNoteTest& t) {
         t.CharaBrush(1, 1, 70, 0);
         t.Mouse(WM_LBUTTONDOWN, 8, 8, MK_LBUTTON);
     },
     "座標 (8,8)", "", 8, 8},
    {"a pen stroke dragging the player", true, false,
     [](PlayerNoteTest& t) {
         t.CharaBrush(1, 1, 70, 0);
         t.LeftDrag(6, 6, 8, 6);
     },
     "座標 (8,6)", Moved(), 8, 6},
    {"Shift pressed during a pen drag that began on the block layer", true, false,
     [](PlayerNoteTest& t) {
         StageEditState.SetLayer(0);
         t.BlockBrush(1, 1, 30);
         t.CharaBrush(1, 1, 60, 1);
         t.Mouse(WM_LBUTTONDOWN, 6, 6, MK_LBUTTON);
         StageToolsTest::Shift = 1;
         t.Mouse(WM_MOUSEMOVE, 2, 2, MK_LBUTTON | MK_SHIFT);
         StageToolsTest::Shift = 0;
     },
     "座標 (2,2)", Moved(), 0, 0},
    {"blocks put on the player's cell", true, false,
     [](PlayerNoteTest& t) {
         StageEditState.SetLayer(0);
         t.BlockBrush(2, 2, 30);
         t.Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
     },
     "座標 (2,2)", "", 2, 2},
    {"a fill of the player", true, false,
     [](PlayerNoteTest& t) {
         StageEditState.SetTool(3);
         t.CharaBrush(1, 1, 70, 0);
         t.Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
     },
     "座標 (10,10)", Moved(), 19, 14},
    {"a fill of the player where there was none", false, false,
     [](PlayerNoteTest& t) {
         StageEditState.SetTool(3);
         t.CharaBrush(1, 1, 70, 0);
         t.Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
     },
     "座標 (10,10)", "", 19, 14},
    {"a rectangle of the player", true, false,
     [](PlayerNoteTest& t) {
         StageEditState.SetTool(2);
         t.CharaBrush(1, 1, 70, 0);
         t.LeftDrag(8, 8, 9, 9);
     },
     "座標 (9,9)", Moved(), 9, 9},
    {"a line of the player", true, false,
     [](PlayerNoteTest& t) {
         StageEditState.SetTool(1);
         t.CharaBrush(1, 1, 70, 0);
         t.LeftDrag(4, 10, 7, 10);
     },
     "座標 (7,10)", Moved(), 7, 10},
    {"Q on a selection with the player in it", true, false,
     [](PlayerNoteTest& t) { t.SelectAndKey(1, 1, 3, 3, 'Q'); },
     "座標 (3,3)", Removed(), -1, -1},
    {"D on a selection with the player in it", true, false,
     [](PlayerNoteTest& t) { t.SelectAndKey(3, 3, 2, 2, 'D'); },
     "座標 (2,2)", Removed(), -1, -1},
    {"Q on all layers with Shift from the block layer", true, false,
     [](PlayerNoteTest& t) {
         StageEditState.SetLayer(0);
         StageToolsTest::Shift = 1;
         t.SelectAndKey(2, 2, 2, 2, 'Q');
         StageToolsTest::Shift = 0;
     },
     "座標 (2,2)", Removed(), -1, -1},
    {"Q on a selection without it", true, false,
     [](PlayerNoteTest& t) { t.SelectAndKey(4, 4, 6, 6, 'Q'); },
     "座標 (6,6)", "", 2, 2},
    {"Q on the block layer over the player's cell", true, false,
     [](PlayerNoteTest& t) {
         StageEditState.SetLayer(0);
         t.SelectAndKey(1, 1, 3, 3, 'Q');
     },
     "座標 (3,3)", "", 2, 2},
    {"R on the player", true, false,
     [](PlayerNoteTest& t) { t.SelectAndKey(2, 2, 2, 2, 'R'); },
     "座標 (2,2)", "", 2, 2},
    {"a computer chara on the player of a full stage", true, true,
     [](PlayerNoteTest& t) {
         t.CharaBrush(1, 1, 60, 1);
         t.Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
     },
     "座標 (2,2)", Removed(), -1, -1},
};

void PrintTo(const cPlayerNoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class EachPlayerEditTest : public PlayerNoteTest, public ::testing::WithParamInterface<cPlayerNoteCase> {};
}  // namespace

// One stage holds one player: an edit that moves it (a pasted selection with it in, a chara
// put over it, a fill or rectangle of it) or removes it (D or Q over it, a put on a full
// stage) says so in the status bar after the cursor cell; edits that leave it where it was say
// nothing.
TEST_P(EachPlayerEditTest, AnEditThatMovesThePlayerSaysSoInTheStatusBar)
{
    const cPlayerNoteCase& c = GetParam();
    SCOPED_TRACE(c.name);
    Stage.Reset();
    Stage.SetSize(20, 15, 0, 0);
    if (c.full)
        for (int y = 0; y < 15; y++)
            for (int x = 0; x < 20; x++) PlaceChara(x, y, 9, 1);
    PlaceChara(5, 5, 9, 1);
    if (c.player) PlaceChara(2, 2, 40, 0);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    Open();
    StageEditState.SetLayer(1);
    StageEditState.SetTool(0);
    c.edit(*this);
    EXPECT_EQ(std::string(c.cell) + c.note, StatusText(Wnd().m_hStatus));
    int px = -1, py = -1;
    Stage.FindPlayer(px, py);
    EXPECT_EQ(c.playerX, px);
    EXPECT_EQ(c.playerY, py);
    // The map redrawn keeps the note.
    Wnd().OnDraw();
    EXPECT_EQ(std::string(c.cell) + c.note, StatusText(Wnd().m_hStatus));
}

INSTANTIATE_TEST_SUITE_P(Edits, EachPlayerEditTest, ::testing::ValuesIn(PlayerNoteCases));

// The next edit takes the note away, and so does an undo.
TEST_F(PlayerNoteTest, TheNextEditAndAnUndoTakeTheNoteAway)
{
    const std::string moved = Moved();
    Stage.Reset();
    Stage.SetSize(20, 15, 0, 0);
    PlaceChara(2, 2, 40, 0);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    Open();
    StageEditState.SetLayer(1);
    CharaBrush(1, 1, 60, 1);
    Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
    EXPECT_EQ("座標 (2,2)" + moved, StatusText(Wnd().m_hStatus));
    StageEditState.SetLayer(0);
    BlockBrush(1, 1, 30);
    Mouse(WM_LBUTTONDOWN, 4, 4, MK_LBUTTON);
    EXPECT_EQ("座標 (4,4)", StatusText(Wnd().m_hStatus));
    StageEditState.SetLayer(1);
    Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    EXPECT_EQ("座標 (0,0)" + moved, StatusText(Wnd().m_hStatus));
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    Wnd().OnDraw();
    EXPECT_EQ("座標 (0,0)", StatusText(Wnd().m_hStatus));
}
