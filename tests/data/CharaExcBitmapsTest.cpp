// Dedicated chara bitmaps: two surfaces per entry, mirrored in the entry's cell width, and a
// missing file named to the user.
#include <gtest/gtest.h>

#include "data/CharaExcBitmaps.h"
#include "starter/BmpWriter.h"
#include "starter/StarterPalette.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
uint8_t Pixel(const cDib& dib, int x, int y)
{
    GdiFlush();
    return dib.m_pBits[(size_t)y * dib.GetPitch() + x];
}

// A sheet whose top-left pixel alone is coloured, so the mirroring shows where it went.
void WriteMarked(const char* path, int width, int height)
{
    RGBQUAD palette[256];
    BuildEditorPalette(palette);
    cPixelCanvas canvas(width, height, 40);
    canvas.Set(0, 0, 99);
    ASSERT_EQ(WriteBmp8(path, canvas, palette), 1);
}

cEdBmpCharaExc Entry(const char* path, int giant, int size)
{
    cEdBmpCharaExc e;
    e.m_strPath = path;
    e.m_bGiant = giant;
    e.m_nGiantSize = size;
    return e;
}
}  // namespace

TEST(CharaExcBitmaps, OnlyTheEmptyEntryGivesTwoEmptySurfaces)
{
    cScriptedPrompts prompts;
    cCharaExcBitmaps bitmaps;
    cVec<cEdBmpCharaExc> entries(1);
    entries[0].m_strPath = "ignored.bmp";  // entry 0 is never loaded
    EXPECT_EQ(LoadBmpCharaExc(bitmaps, entries), 1);
    ASSERT_EQ(bitmaps.Size(), 2);
    EXPECT_TRUE(bitmaps.Get(0)->IsEmpty());
    EXPECT_TRUE(bitmaps.Get(1)->IsEmpty());
    EXPECT_EQ(bitmaps.Get(2), nullptr);
    EXPECT_EQ(bitmaps.Get(-1), nullptr);
    EXPECT_TRUE(prompts.Seen().empty());
}

TEST(CharaExcBitmaps, EachEntryIsLoadedPlainAndMirroredByItsCell)
{
    cTempFolder folder;
    WriteMarked("a.bmp", 64, 32);
    WriteMarked("giant.bmp", 128, 64);
    cVec<cEdBmpCharaExc> entries(1);
    entries.push_back(Entry("a.bmp", 0, 5));      // not giant: cells of 32, whatever the size
    entries.push_back(Entry("", 0, 2));           // no file: left empty
    entries.push_back(Entry("giant.bmp", 1, 2));  // giant 2: cells of 64
    cCharaExcBitmaps bitmaps;
    cScriptedPrompts prompts;
    ASSERT_EQ(LoadBmpCharaExc(bitmaps, entries), 1);
    ASSERT_EQ(bitmaps.Size(), 8);
    EXPECT_EQ(Pixel(*bitmaps.Get(2), 0, 0), 99);
    EXPECT_EQ(Pixel(*bitmaps.Get(3), 31, 0), 99);
    EXPECT_TRUE(bitmaps.Get(4)->IsEmpty() && bitmaps.Get(5)->IsEmpty());
    EXPECT_EQ(Pixel(*bitmaps.Get(6), 0, 0), 99);
    EXPECT_EQ(Pixel(*bitmaps.Get(7), 63, 0), 99);
    EXPECT_EQ(Pixel(*bitmaps.Get(7), 31, 0), 40);
    EXPECT_TRUE(prompts.Seen().empty());
}

TEST(CharaExcBitmaps, AMissingFileIsNamedAndEndsTheLoad)
{
    cTempFolder folder;
    WriteMarked("b.bmp", 32, 32);
    cVec<cEdBmpCharaExc> entries(1);
    entries.push_back(Entry("bmp\\chara_sp\\gone.bmp", 0, 2));
    entries.push_back(Entry("b.bmp", 0, 2));
    cCharaExcBitmaps bitmaps;
    cScriptedPrompts prompts;
    EXPECT_EQ(LoadBmpCharaExc(bitmaps, entries), 0);
    ASSERT_FALSE(prompts.Seen().empty());
    EXPECT_EQ(prompts.Seen().back().text, "bmp\\chara_sp\\gone.bmp の読み込みに失敗！");
    EXPECT_EQ(prompts.Seen().back().caption, "エラー");
    ASSERT_EQ(bitmaps.Size(), 6);
    EXPECT_TRUE(bitmaps.Get(4)->IsEmpty());

    // A second load starts afresh: nothing of the first remains.
    entries[1].m_strPath = "b.bmp";
    EXPECT_EQ(LoadBmpCharaExc(bitmaps, entries), 1);
    EXPECT_FALSE(bitmaps.Get(2)->IsEmpty());
}
