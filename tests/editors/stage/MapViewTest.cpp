// The map view drawn into its back buffer: layers, grid, screen guide, scroll limits,
// cursor, and cell drawers that draw nothing for numbers past what was loaded.
#include <windows.h>
#include <commctrl.h>

#include "data/Database.h"
#include "data/EdStage.h"
#include "data/GraphicSlots.h"
#include "draw/CellDraw.h"
#include "tests/editors/stage/StageWindowFixture.h"

namespace {
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGuide = RGB(255, 64, 32);
const COLORREF kLimit = RGB(32, 255, 64);

cEdBlock& BlockAt(int x, int y)
{
    return Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, y)];
}
cEdChara& CharaAt(int x, int y)
{
    return Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, y)];
}
cEdItem& ItemAt(int x, int y)
{
    return Stage.m_vItemLayer[(size_t)Stage.CellIndex(x, y)];
}

class MapViewTest : public StageWindowTest {
protected:
    // The window, with the cursor away from the cells the tests look at (the pointer may
    // have moved it over the new window).
    void Open()
    {
        OpenWindow();
        StageCursor.m_lpCur->m_nX = 12;
        StageCursor.m_lpCur->m_nY = 12;
    }
    void Draw()
    {
        Wnd().OnDraw();
    }
};
}  // namespace

TEST_F(MapViewTest, WithoutAStageTheViewIsBlack)
{
    StageEditState.m_bStageOpen = 0;
    Open();
    Draw();
    for (POINT pt : {POINT{0, 0}, POINT{304, 100}, POINT{64, 100}, POINT{320, 320}})
        EXPECT_EQ(kBlack, Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
}

TEST_F(MapViewTest, GridGuideAndEmptyCells)
{
    Open();
    Draw();
    EXPECT_EQ(kWhite, Pixel(64, 100));
    EXPECT_EQ(kWhite, Pixel(100, 96));
    EXPECT_EQ(kGuide, Pixel(304, 100));
    EXPECT_EQ(kGuide, Pixel(336, 100));
    EXPECT_EQ(kGuide, Pixel(100, 224));
    EXPECT_EQ(kBlack, Pixel(200, 200));
}

TEST_F(MapViewTest, LayersDrawBlocksCharasAndItemsInTheirOrder)
{
    cEdBlock& block = BlockAt(1, 1);
    block.m_cGraphicKind = GraphicBlock;
    block.m_sGraphic = 1;
    cEdItem& item = ItemAt(1, 1);
    item.m_cGraphicKind = GraphicItem;
    item.m_sGraphic = 1;
    cEdChara& chara = CharaAt(2, 1);
    chara.m_cGraphicKind = GraphicChara;
    chara.m_sGraphic = 1;
    cEdChara& mirrored = CharaAt(3, 1);
    mirrored = chara;
    mirrored.m_bFaceRight = 1;
    Open();
    Draw();
    EXPECT_EQ(kBlockColour, Pixel(32 + 8, 32 + 20));
    // An item takes the top-right quarter of its cell, over the block.
    EXPECT_EQ(kItemMiniColour, Pixel(32 + 24, 32 + 8));
    EXPECT_EQ(kCharaColour, Pixel(64 + 10, 32 + 10));
    EXPECT_EQ(kCharaMirrorColour, Pixel(96 + 10, 32 + 10));
    EXPECT_EQ(kBlack, Pixel(128 + 10, 32 + 10));
}

TEST_F(MapViewTest, TheViewStartsAtTheScrollPosition)
{
    cEdBlock& block = BlockAt(25, 3);
    block.m_sGraphic = 2;
    Open();
    Wnd().m_nScrollX = 20;
    Draw();
    EXPECT_EQ(kBlockColour, Pixel(5 * 32 + 10, 3 * 32 + 10));
}

TEST_F(MapViewTest, ScrollLimitLinesLieJustOutsideTheAllowedArea)
{
    Stage.m_bScrollMinX = 1;
    Stage.m_nScrollMinX = 2;
    Stage.m_bScrollMaxX = 1;
    Stage.m_nScrollMaxX = 5;
    Stage.m_bScrollMinY = 1;
    Stage.m_nScrollMinY = 4;
    Open();
    Draw();
    EXPECT_EQ(kLimit, Pixel(63, 100));
    EXPECT_EQ(kLimit, Pixel(193, 100));
    EXPECT_EQ(kLimit, Pixel(100, 127));
}

TEST_F(MapViewTest, ThePenCursorFramesTheBrush)
{
    Open();
    StageEditState.m_nBrushW = 2;
    Draw();
    const COLORREF cursor = RGB(128, 0, 255);
    EXPECT_EQ(cursor, Pixel(12 * 32 + 40, 12 * 32));
    EXPECT_EQ(cursor, Pixel(14 * 32, 12 * 32 + 10));
}

// Numbers from records or files that point past the loaded sheets draw nothing.
TEST_F(MapViewTest, NumbersPastTheSheetsDrawNothing)
{
    cEdChara& chara = CharaAt(1, 1);
    chara.m_cGraphicKind = GraphicChara;
    chara.m_sGraphic = 999;
    chara.m_sAnimeSet = 30000;
    cEdChara& exc = CharaAt(2, 1);
    exc.m_cGraphicKind = GraphicCharaExc;
    exc.m_sGraphic = 50;
    cEdBlock& marked = BlockAt(3, 1);
    marked.m_cGraphicKind = 9;
    marked.m_sGraphic = 1;
    marked.m_cMarkMode = 1;
    marked.m_sMark = 30000;
    cEdBlock& negative = BlockAt(4, 1);
    negative.m_sGraphic = -5;
    Open();
    Draw();
    for (int x = 1; x <= 4; x++) EXPECT_EQ(kBlack, Pixel(x * 32 + 10, 32 + 10)) << x;
}

TEST_F(MapViewTest, AMarkIsDrawnOverThePicture)
{
    cEdBlock& block = BlockAt(1, 1);
    block.m_sGraphic = 1;
    block.m_cMarkMode = 1;
    block.m_sMark = 2;
    Open();
    Draw();
    EXPECT_EQ(kMarkColour, Pixel(32 + 10, 32 + 10));
}

TEST_F(MapViewTest, AnimeSetOffsetsShiftACharaFrame)
{
    // Only column 10 of row 1 of the chara sheet holds the chara colour.
    cDib& sheet = GraphicSlots[kSlotChara];
    sheet.Fill(RGB(1, 1, 1));
    for (int y = 32; y < 64; y++)
        for (int x = 320; x < 352; x++) {
            uint8_t* p = sheet.m_pBits + (size_t)y * sheet.GetPitch() + (size_t)x * 4;
            p[0] = 0, p[1] = 0, p[2] = 200;
        }
    Database.m_vAnimeSet.resize(2);
    Database.m_vAnimeSet[1].m_nFlyShift = 8;
    cEdChara& chara = CharaAt(1, 0);
    chara.m_cGraphicKind = GraphicChara;
    chara.m_sGraphic = 1;
    chara.m_sGraphicShift = 2;
    chara.m_cFlying = 1;
    chara.m_sAnimeSet = 1;
    Open();
    Draw();
    EXPECT_EQ(kCharaColour, Pixel(32 + 10, 10));
}

TEST_F(MapViewTest, TheStatusBarShowsTheCursorCell)
{
    Open();
    POINT pt = {5 * 32 + 3, 7 * 32 + 3};
    Wnd().MouseToCell(StageCursor.m_lpCur, pt);
    Draw();
    char text[64] = "";
    // In simple mode the bar answers its one text as part 0.
    EXPECT_TRUE(SendMessageA(Wnd().m_hStatus, SB_ISSIMPLE, 0, 0));
    SendMessageA(Wnd().m_hStatus, SB_GETTEXTA, 0, (LPARAM)text);
    EXPECT_STREQ("座標 (5,7)", text);
}

namespace {
const COLORREF kCursor = RGB(128, 0, 255);
const COLORREF kSelection = RGB(255, 0, 128);

// A drag of the line or rectangle tool with the left button held.
void StartDrag(int tool)
{
    StageEditState.SetTool(tool);
    StageEditState.m_bDragging = 1;
    StageEditState.m_vBrushBlock[0].m_cGraphicKind = GraphicBlock;
    StageEditState.m_vBrushBlock[0].m_sGraphic = 1;
}
}  // namespace

TEST_F(MapViewTest, TheLinePreviewShowsTheBrushAlongTheLine)
{
    Open();
    StartDrag(1);
    StageEditState.m_nLineX = 1;
    StageEditState.m_nLineY = 1;
    StageCursor.m_lpCur->m_nX = 4;
    StageCursor.m_lpCur->m_nY = 1;
    Wnd().m_Mouse.leftDown = 1;
    Draw();
    for (int x = 1; x <= 4; x++) EXPECT_EQ(kBlockColour, Pixel(x * 32 + 10, 32 + 10)) << x;
    EXPECT_EQ(kBlack, Pixel(5 * 32 + 10, 32 + 10));
    EXPECT_EQ(kCursor, Pixel(5 * 32, 32 + 10));
    // Without the button the cursor is a single cell's frame.
    Wnd().m_Mouse.leftDown = 0;
    Draw();
    EXPECT_EQ(kBlack, Pixel(32 + 10, 32 + 10));
    EXPECT_EQ(kCursor, Pixel(4 * 32, 32 + 10));
}

// A brush two cells wide whose vector holds one entry (as after a copy with Shift): the
// missing entry draws nothing.
TEST_F(MapViewTest, TheRectanglePreviewRepeatsTheBrushAndSkipsMissingEntries)
{
    Open();
    StartDrag(2);
    StageEditState.m_nBrushW = 2;
    StageEditState.m_nRectX = 1;
    StageEditState.m_nRectY = 1;
    StageEditState.m_nRectW = 3;
    StageEditState.m_nRectH = 2;
    StageCursor.m_lpCur->m_nX = 3;
    StageCursor.m_lpCur->m_nY = 2;
    Wnd().m_Mouse.leftDown = 1;
    Draw();
    for (int y = 1; y <= 2; y++) {
        EXPECT_EQ(kBlockColour, Pixel(32 + 10, y * 32 + 10)) << y;
        EXPECT_EQ(kBlack, Pixel(64 + 10, y * 32 + 10)) << y;
        EXPECT_EQ(kBlockColour, Pixel(96 + 10, y * 32 + 10)) << y;
    }
    EXPECT_EQ(kCursor, Pixel(128, 32 + 10));
    EXPECT_EQ(kCursor, Pixel(32 + 10, 96));
}

TEST_F(MapViewTest, TheSelectionFramesAnchorAndCursor)
{
    Open();
    StageEditState.m_nMode = 5;
    StageEditState.m_bDragging = 1;
    StageEditState.m_nSelAnchorX = 3;
    StageEditState.m_nSelAnchorY = 3;
    StageCursor.m_lpCur->m_nX = 1;
    StageCursor.m_lpCur->m_nY = 1;
    Draw();
    EXPECT_EQ(kSelection, Pixel(32, 64 + 10));
    EXPECT_EQ(kSelection, Pixel(128, 64 + 10));
    EXPECT_EQ(kSelection, Pixel(64 + 10, 128));
    EXPECT_NE(kSelection, Pixel(64 + 10, 64 + 10));
    // No frame before the drag begins.
    StageEditState.m_bDragging = 0;
    Draw();
    EXPECT_NE(kSelection, Pixel(32, 64 + 10));
}
