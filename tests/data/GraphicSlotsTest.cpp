// Graphic slots: paths that do not fit are refused, a reload replaces the old surface, and
// the picker sheets are composed cell by cell from the loaded sheets.
#include <gtest/gtest.h>

#include <string>

#include "base/Palette.h"
#include "data/GraphicSlots.h"
#include "starter/BmpWriter.h"
#include "starter/Starter.h"
#include "starter/StarterPalette.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// GDI may still hold batched drawing calls, so they are flushed before the bits are read directly.
// Rows are stepped by the pitch, not the width, because the rows of a DIB are padded to a multiple
// of four bytes.
uint8_t Pixel(const cDib& dib, int x, int y)
{
    GdiFlush();
    return dib.m_pBits[(size_t)y * dib.GetPitch() + x];
}

// The ASSERT inside ends only this helper when the write fails; the calling test runs on and fails
// at its own load.
void WriteSheet(const char* path, int width, int height, uint8_t colour)
{
    RGBQUAD palette[256];
    BuildEditorPalette(palette);
    cPixelCanvas canvas(width, height, colour);
    ASSERT_EQ(WriteBmp8(path, canvas, palette), 1);
}

// The slots and their path table are globals shared with other tests. The path is saved when the
// fixture is constructed, before a test body can change it, and TearDown puts it back after
// releasing the surfaces.
class GraphicSlotsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (cDib& slot : GraphicSlots) slot.Release();
        strcpy(GraphicSlotTable[kSlotWorldBack].path, m_strSaved.c_str());
    }
    cTempFolder m_Folder;
    std::string m_strSaved = GraphicSlotTable[kSlotWorldBack].path;
};
}  // namespace

TEST_F(GraphicSlotsTest, APathThatDoesNotFitIsRefused)
{
    WriteSheet("a.bmp", 64, 32, 20);
    ASSERT_EQ(SetGraphicSlotPath(kSlotWorldBack, "a.bmp"), 1);
    // MAX_PATH counts the closing NUL, so 260 characters are one too many and 259 are the longest
    // path accepted. A refusal must leave both the stored path and the loaded surface alone.
    std::string tooLong(MAX_PATH, 'x');
    EXPECT_EQ(SetGraphicSlotPath(kSlotWorldBack, tooLong.c_str()), 0);
    EXPECT_STREQ(GraphicSlotTable[kSlotWorldBack].path, "a.bmp");
    EXPECT_EQ(GraphicSlots[kSlotWorldBack].m_nWidth, 64);
    std::string fits(MAX_PATH - 1, 'x');
    cScriptedPrompts prompts;
    EXPECT_EQ(SetGraphicSlotPath(kSlotWorldBack, fits.c_str()), 0);  // fits, but no such file
    // Both failures return 0; the stored path tells them apart, since a path that fits is kept
    // even when its file cannot be loaded.
    EXPECT_EQ(GraphicSlotTable[kSlotWorldBack].path, fits);
}

TEST_F(GraphicSlotsTest, AReloadReplacesTheOldSurface)
{
    WriteSheet("a.bmp", 64, 32, 20);
    WriteSheet("b.bmp", 32, 16, 30);
    ASSERT_EQ(SetGraphicSlotPath(kSlotWorldBack, "a.bmp"), 1);
    ASSERT_EQ(SetGraphicSlotPath(kSlotWorldBack, "b.bmp"), 1);
    EXPECT_EQ(GraphicSlots[kSlotWorldBack].m_nWidth, 32);
    EXPECT_EQ(Pixel(GraphicSlots[kSlotWorldBack], 0, 0), 30);

    // A failed reload leaves the slot empty, never showing the previous picture.
    cScriptedPrompts prompts;
    // The scripted prompts are in place before this call because a failed load reports itself in a
    // message.
    EXPECT_EQ(SetGraphicSlotPath(kSlotWorldBack, "missing.bmp"), 0);
    EXPECT_TRUE(GraphicSlots[kSlotWorldBack].IsEmpty());
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "missing.bmp が読み込めません！");

    ASSERT_EQ(SetGraphicSlotPath(kSlotWorldBack, "a.bmp"), 1);
    // An empty path is no error: it returns 1 and empties the slot.
    EXPECT_EQ(SetGraphicSlotPath(kSlotWorldBack, ""), 1);
    EXPECT_TRUE(GraphicSlots[kSlotWorldBack].IsEmpty());
}

TEST_F(GraphicSlotsTest, PickerSheetsAreComposedFromTheSheets)
{
    cStr failed;
    ASSERT_EQ(MakeStarterProject("proj", &failed), 1) << failed;
    // The palette's path is relative to the project, so the project stays the working directory
    // until loading is done.
    ASSERT_TRUE(SetCurrentDirectoryA("proj"));
    ASSERT_EQ(LoadPalette("bmp\\plt\\Palette.bmp"), 1);
    for (int slot = 1; slot < kGraphicSlotCount; slot++) {
        if (slot != kSlotWorldBack) {
            ASSERT_EQ(LoadGraphicSlot(slot), 1) << slot;
        }
    }
    ComposePickerSheets();
    SetCurrentDirectoryA(m_Folder.Path().c_str());

    const cDib* s = GraphicSlots;
    // A step of 3 checks one pixel in nine, and as 3 does not divide 32 the samples fall on
    // different offsets from cell to cell.
    for (int y = 0; y < kPickerHeight; y += 3)
        for (int x = 0; x < kPickerWidth; x += 3) {
            ASSERT_EQ(Pixel(s[kSlotPickerBlock], x, y), Pixel(s[kSlotBlock], x, y)) << x << "," << y;
            ASSERT_EQ(Pixel(s[kSlotPickerMark], x, y), Pixel(s[kSlotMark], x, y)) << x << "," << y;
            // Chara sheet j's first column and every other column of the item sheet.
            int j = x / 32;
            // At x = 69, j is 2 and x % 32 is 5: the chara picker shows column 5 of slot
            // kSlotChara + 4, and the item picker column 133 of the item sheet.
            ASSERT_EQ(Pixel(s[kSlotPickerChara], x, y), Pixel(s[kSlotChara + 2 * j], x % 32, y)) << x << "," << y;
            ASSERT_EQ(Pixel(s[kSlotPickerItem], x, y), Pixel(s[kSlotItem], 64 * j + x % 32, y)) << x << "," << y;
        }
    // Shots: each 16 x 16 cell centred in a 32 x 32 cell, two columns of 15 per shot column.
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 30; k++) {
            // For j = 1 and k = 17 the cell starts at (96, 64), and its inner square at (104, 72)
            // shows the shot sheet from (32, 272). The border of 8 pixels around it must be colour
            // 0.
            int px = 64 * j + 32 * (k / 15), py = 32 * (k % 15);
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) {
                    bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
                    uint8_t expected = inside ? Pixel(s[kSlotShot], 32 * j + x - 8, 16 * k + y - 8) : 0;
                    ASSERT_EQ(Pixel(s[kSlotPickerShot], px + x, py + y), expected) << j << "," << k << " " << x << "," << y;
                }
        }
}
