// The editor palette: reading colour tables from BMP files and finding transparent indexes.
#include <gtest/gtest.h>

#include <cstring>

#include "base/Palette.h"
#include "tests/base/BmpFixture.h"
#include "tests/support/TempFolder.h"

namespace {
// Entry i of the fixture tables: blue i, green 255 - i, red i / 2, reserved 7.
std::vector<uint8_t> FixtureTable(int entries)
{
    std::vector<uint8_t> t;
    // The bytes follow the order of a BMP colour table: blue, green, red, reserved. Entry 200 is
    // 200, 55, 100, 7.
    for (int i = 0; i < entries; i++) {
        t.push_back((uint8_t)i);
        t.push_back((uint8_t)(255 - i));
        t.push_back((uint8_t)(i / 2));
        t.push_back(7);
    }
    return t;
}

bool EntryIs(const RGBQUAD& e, int b, int g, int r, int reserved)
{
    return e.rgbBlue == b && e.rgbGreen == g && e.rgbRed == r && e.rgbReserved == reserved;
}
}  // namespace

struct PaletteCase {
    const char* name;
    BmpFields fields;
    int entriesRead;  // entries expected from the file; the rest black
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const PaletteCase& c, std::ostream* os)
{
    *os << c.name;
}

class PaletteRead : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteRead, ReadsTheTableTheHeadersDescribe)
{
    cTempFolder folder;
    const PaletteCase& c = GetParam();
    // Each case passes the same 256 colours; the header fields alone decide how many of them are
    // expected back.
    WriteAll(folder.File("pal.bmp"), MakeBmp(c.fields, {{1, 2}}, FixtureTable(256)));
    RGBQUAD table[256];
    // The filler matches neither a fixture entry, whose reserved byte is 7, nor black, so an entry
    // left unwritten fails the check.
    memset(table, 0xAA, sizeof(table));
    // Relative: taken from the current folder.
    ASSERT_EQ(1, ReadBmpPalette(table, "pal.bmp"));
    for (int i = 0; i < 256; i++) {
        if (i < c.entriesRead)
            EXPECT_TRUE(EntryIs(table[i], i, 255 - i, i / 2, 7)) << c.name << " entry " << i;
        else
            EXPECT_TRUE(EntryIs(table[i], 0, 0, 0, 0)) << c.name << " entry " << i;
    }
}

BmpFields PaletteFields(uint32_t headerSize, uint32_t entries, uint32_t clrUsed)
{
    BmpFields s;
    // Matches the two pixels in the row that the tests pass to MakeBmp.
    s.width = 2;
    s.headerSize = headerSize;
    s.tableEntries = entries;
    s.clrUsed = clrUsed;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PaletteRead,
    ::testing::Values(PaletteCase{"full", PaletteFields(40, 256, 0), 256},
                      PaletteCase{"full, counted", PaletteFields(40, 256, 256), 256},
                      PaletteCase{"v5 header", PaletteFields(124, 256, 0), 256},
                      PaletteCase{"16 entries", PaletteFields(40, 16, 16), 16},
                      // The count says 0 (all), but the pixels start after 20 entries.
                      PaletteCase{"short, uncounted", PaletteFields(40, 20, 0), 20}));

TEST(Palette, RefusesFilesThatHoldNoEightBitTable)
{
    cTempFolder folder;
    BmpFields colour;
    colour.bits = 24;
    std::vector<uint8_t> good = MakeBmp(PaletteFields(40, 256, 0), {{1, 2}}, FixtureTable(256));
    std::vector<uint8_t> notBmp = good;
    notBmp[0] = 'X';
    // Keeps the 14-byte file header, the 40-byte info header and 100 bytes of colours: 25 of the
    // 256 entries.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 14 + 40 + 100);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"24 bits", MakeBmp(colour, {{1, 2, 3}})},
        {"not a bmp", notBmp},
        {"cut in the table", cut},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        WriteAll(folder.File("bad.bmp"), c.second);
        RGBQUAD table[256];
        // A refused file must leave the caller's table alone; the filler makes a write to entry 0
        // visible.
        memset(table, 0xAA, sizeof(table));
        EXPECT_EQ(0, ReadBmpPalette(table, "bad.bmp")) << c.first;
        EXPECT_TRUE(EntryIs(table[0], 0xAA, 0xAA, 0xAA, 0xAA)) << c.first << " touched the table";
    }
    RGBQUAD table[256];
    EXPECT_EQ(0, ReadBmpPalette(table, "missing.bmp"));
    EXPECT_EQ(0, LoadPalette("missing.bmp"));
}

TEST(Palette, LoadPaletteFillsTheEditorPalette)
{
    cTempFolder folder;
    WriteAll(folder.File("Palette.bmp"),
             MakeBmp(PaletteFields(40, 256, 0), {{0}}, FixtureTable(256)));
    // Here the path is a full one, while ReadBmpPalette is tested with names relative to the
    // current folder.
    ASSERT_EQ(1, LoadPalette(folder.File("Palette.bmp").c_str()));
    EXPECT_TRUE(EntryIs(EditorPalette[200], 200, 55, 100, 7));
}

TEST(Palette, TransAndMaskIndexTakeTheFirstMatchOrStay)
{
    memset(EditorPalette, 0, sizeof(EditorPalette));
    // Entries 4 and 9 share blue, green and red and differ only in the reserved byte, so the
    // search must stop at 4, the lower index.
    EditorPalette[4] = RGBQUAD{30, 20, 10, 1};
    EditorPalette[9] = RGBQUAD{30, 20, 10, 0};
    EditorPalette[15] = RGBQUAD{5, 6, 7, 0};
    // The palette and both indexes are globals that other tests may have changed, so they are set
    // before use.
    TransIndex = 0;
    MaskIndex = 0;

    const uint8_t first[4] = {30, 20, 10, 99};  // the fourth byte is ignored
    SetTransIndex(first);
    EXPECT_EQ(4, TransIndex);
    const uint8_t absent[4] = {1, 1, 1, 0};
    // No entry has this colour, so the index found before stays at 4 instead of falling back to 0.
    SetTransIndex(absent);
    EXPECT_EQ(4, TransIndex);

    // Only three bytes long: SetMaskIndex may read blue, green and red, but no fourth byte.
    const uint8_t mask[3] = {5, 6, 7};
    SetMaskIndex(mask);
    EXPECT_EQ(15, MaskIndex);
    SetMaskIndex(absent);
    EXPECT_EQ(15, MaskIndex);

    // All four bytes must be stored here, unlike in the index search, which ignores the fourth.
    const uint8_t trans[4] = {1, 2, 3, 4};
    SetTransColor(trans);
    EXPECT_EQ(0, memcmp(TransColor, trans, 4));
}
