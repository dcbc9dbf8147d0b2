// The cell drawers by graphic source, at full and half size, drawn into a canvas of their
// own from sheets filled with one colour each.
#include <windows.h>

#include <ostream>

#include "data/CharaExcBitmaps.h"
#include "data/Database.h"
#include "data/GraphicSlots.h"
#include "draw/CellDraw.h"
#include "tests/draw/TestSheets.h"

namespace {
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kShotMirrorColour = RGB(40, 80, 120);

struct CellCase {
    const char* name;
    int kind, source, number, offset, facing, mark, half;
    POINT on;       // a pixel the picture covers
    COLORREF colour;
    POINT off;      // a pixel it leaves alone
};

void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}

const CellCase CellCases[] = {
    {"block", kEntryBlock, GraphicBlock, 1, 0, 0, 0, 0, {10, 10}, kBlockColour, {40, 10}},
    {"block half", kEntryBlock, GraphicBlock, 1, 0, 0, 0, 1, {20, 4}, kBlockColour, {4, 4}},
    {"block showing a chara frame", kEntryBlock, GraphicChara, 1, 3, 0, 0, 0, {10, 10},
     kCharaColour, {40, 10}},
    // Offsets from 20 on select the mirrored sheet.
    {"block showing a mirrored frame", kEntryBlock, GraphicChara, 1, 23, 0, 0, 0, {10, 10},
     kCharaMirrorColour, {40, 10}},
    {"chara facing", kEntryChara, GraphicChara, 1, 0, 1, 0, 0, {10, 10}, kCharaMirrorColour,
     {40, 10}},
    {"chara half", kEntryChara, GraphicChara, 1, 0, 0, 0, 1, {20, 4}, kCharaColour, {20, 20}},
    {"item", kEntryItem, GraphicItem, 1, 0, 0, 0, 0, {10, 10}, kItemColour, {40, 10}},
    {"item half", kEntryItem, GraphicItem, 1, 0, 0, 0, 1, {20, 4}, kItemMiniColour, {4, 4}},
    {"shot", kEntryItem, GraphicShot, 1, 0, 0, 0, 0, {12, 12}, kShotColour, {4, 4}},
    {"shot half", kEntryItem, GraphicShot, 1, 0, 0, 0, 1, {22, 6}, kShotColour, {10, 10}},
    {"shot of a chara facing", kEntryChara, GraphicShot, 1, 0, 1, 0, 0, {12, 12},
     kShotMirrorColour, {4, 4}},
    // A source outside the table draws only the mark; number 0 draws nothing at all.
    {"unknown source", kEntryBlock, 9, 1, 0, 0, 1, 0, {10, 10}, kMarkColour, {40, 10}},
    {"empty with a mark", kEntryBlock, GraphicBlock, 0, 0, 0, 1, 0, {40, 10}, kBlack, {10, 10}},
    // Past the eighth chara sheet pair, and past the loaded sheet's columns.
    {"chara past the sheets", kEntryBlock, GraphicChara, 120, 0, 0, 0, 0, {40, 10}, kBlack,
     {10, 10}},
    {"chara column past the sheet", kEntryBlock, GraphicChara, 1, 19, 0, 0, 0, {40, 10},
     kBlack, {10, 10}},
    {"block past the sheet", kEntryBlock, GraphicBlock, 30, 0, 0, 0, 0, {40, 10}, kBlack,
     {10, 10}},
};

class CellDrawTest : public CellSheetsTest, public ::testing::WithParamInterface<CellCase> {
protected:
    COLORREF At(const cDib& canvas, POINT pt) const
    {
        const uint8_t* p =
            canvas.m_pBits + (size_t)pt.y * canvas.GetPitch() + (size_t)pt.x * 4;
        return RGB(p[2], p[1], p[0]);
    }
};
}  // namespace

TEST_P(CellDrawTest, EachSourceDrawsFromItsSheet)
{
    const CellCase& c = GetParam();
    GraphicSlots[kSlotShotMirror].Create(64, 480, 32, 0);
    GraphicSlots[kSlotShotMirror].Fill(kShotMirrorColour);
    // The chara sheet holds 20 columns; this one is narrowed to check the column bound.
    if (c.offset == 19) {
        GraphicSlots[kSlotChara].Release();
        GraphicSlots[kSlotChara].Create(320, 480, 32, 0);
        GraphicSlots[kSlotChara].Fill(kCharaColour);
    }
    cEdChara chara;
    chara.m_bFaceRight = (int8_t)c.facing;
    cDib canvas;
    ASSERT_TRUE(canvas.Create(64, 64, 32, 0));
    canvas.Fill(kBlack);
    DrawDataGraphic(canvas, 0, 0, c.kind, c.source, c.number, c.offset,
                    c.kind == kEntryChara ? &chara : nullptr, c.mark, 1, c.half);
    EXPECT_EQ(c.colour, At(canvas, c.on)) << c.name;
    EXPECT_EQ(kBlack, At(canvas, c.off)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sources, CellDrawTest, ::testing::ValuesIn(CellCases));

namespace {
const COLORREF kExcColour = RGB(10, 120, 10);
const COLORREF kExcMirrorColour = RGB(120, 10, 120);

class CharaExcDrawTest : public CellSheetsTest {
protected:
    void SetUp() override
    {
        CellSheetsTest::SetUp();
        m_vSaved = Database.m_vBmpCharaExc;
        // Entry 1 a giant of 2 x 2 cells, entry 2 with a size below 1 read from a file.
        Database.m_vBmpCharaExc.resize(3);
        Database.m_vBmpCharaExc[1].m_bGiant = 1;
        Database.m_vBmpCharaExc[1].m_nGiantSize = 2;
        Database.m_vBmpCharaExc[2].m_bGiant = 1;
        Database.m_vBmpCharaExc[2].m_nGiantSize = 0;
        CharaExcBitmaps.Reset(6);
        for (int i = 2; i < 6; i++) {
            CharaExcBitmaps.Get(i)->Create(512, 128, 32, 0);
            CharaExcBitmaps.Get(i)->Fill(i % 2 ? kExcMirrorColour : kExcColour);
        }
    }
    void TearDown() override
    {
        Database.m_vBmpCharaExc = m_vSaved;
        CharaExcBitmaps.Reset(0);
        CellSheetsTest::TearDown();
    }
    COLORREF Draw(int kind, int number, int offset, int facing, int half, POINT pt)
    {
        cEdChara chara;
        chara.m_bFaceRight = (int8_t)facing;
        cDib canvas;
        canvas.Create(64, 64, 32, 0);
        canvas.Fill(kBlack);
        DrawDataGraphic(canvas, 0, 0, kind, GraphicCharaExc, number, offset,
                        kind == kEntryChara ? &chara : nullptr, 0, 0, half);
        const uint8_t* p =
            canvas.m_pBits + (size_t)pt.y * canvas.GetPitch() + (size_t)pt.x * 4;
        return RGB(p[2], p[1], p[0]);
    }

    cVec<cEdBmpCharaExc> m_vSaved;
};
}  // namespace

TEST_F(CharaExcDrawTest, DedicatedBitmapsDrawByFacingSizeAndBounds)
{
    EXPECT_EQ(kExcColour, Draw(kEntryBlock, 1, 0, 1, 0, {10, 10}));  // facing is a chara's
    EXPECT_EQ(kExcMirrorColour, Draw(kEntryChara, 1, 0, 1, 0, {30, 30}));
    EXPECT_EQ(kBlack, Draw(kEntryChara, 1, 0, 1, 0, {40, 10}));       // shrunk into 32 x 32
    EXPECT_EQ(kExcColour, Draw(kEntryChara, 1, 0, 0, 1, {20, 4}));
    EXPECT_EQ(kBlack, Draw(kEntryChara, 1, 0, 0, 1, {4, 4}));
    // Giant cells of 64 pixels, eight a row: offset 15 lies on the second row, 16 past the
    // bitmap's 128 pixels.
    EXPECT_EQ(kExcColour, Draw(kEntryBlock, 1, 15, 0, 0, {10, 10}));
    EXPECT_EQ(kBlack, Draw(kEntryBlock, 1, 16, 0, 0, {10, 10}));
    // A size below 1 is drawn in plain cells; numbers past the list draw nothing.
    EXPECT_EQ(kExcColour, Draw(kEntryBlock, 2, 0, 0, 0, {10, 10}));
    EXPECT_EQ(kBlack, Draw(kEntryBlock, 3, 0, 0, 0, {10, 10}));
    EXPECT_EQ(kBlack, Draw(kEntryBlock, -1, 0, 0, 0, {10, 10}));
}

TEST_F(CharaExcDrawTest, ValidatedIndexesPastShortListsDrawNothing)
{
    // Validation puts 1 into a dedicated-bitmap number past the list; a list holding only
    // its "none" entry still lacks entry 1, and the anime set read for the state shift is
    // past its list as well: the drawer checks both instead of indexing them.
    Database.m_vBmpCharaExc.resize(1);
    cEdChara chara;
    chara.m_cGraphicKind = 4;
    chara.m_sGraphic = 7;
    chara.Validate();
    ASSERT_EQ(1, chara.m_sGraphic);
    chara.m_sAnimeSet = 500;
    chara.m_cFlying = 1;
    cDib canvas;
    canvas.Create(64, 64, 32, 0);
    canvas.Fill(kBlack);
    DrawCharaGraphic(canvas, 0, 0, chara, 0);
    DrawCharaGraphic(canvas, 32, 0, chara, 1);
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x += 4) {
            const uint8_t* p = canvas.m_pBits + (size_t)y * canvas.GetPitch() + (size_t)x * 4;
            ASSERT_EQ(kBlack, RGB(p[2], p[1], p[0])) << x << "," << y;
        }
    // With the entry there the same chara draws, past an anime set it cannot find.
    Database.m_vBmpCharaExc.resize(2);
    EXPECT_EQ(kExcColour, Draw(kEntryBlock, chara.m_sGraphic, 0, 0, 0, {10, 10}));
    DrawCharaGraphic(canvas, 0, 0, chara, 0);
    const uint8_t* p = canvas.m_pBits + 10 * canvas.GetPitch() + 10 * 4;
    EXPECT_EQ(kExcColour, RGB(p[2], p[1], p[0]));
}
