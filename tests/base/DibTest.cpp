// Drawing surfaces: creation, BMP loading (with its refusals), masks, mirroring and drawing.
#include <gtest/gtest.h>

#include <cstring>

#include "base/Dib.h"
#include "base/Str.h"
#include "tests/base/BmpFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// Checks drawing surfaces down to single bytes. Most tests write a generated BMP into a temp
// folder, load it and compare rows or pixels read straight from the surface's memory with expected
// values. What a load produces depends on its arguments and also on global state: the palette, the
// transparent and mask indexes and the transparent colour. A test therefore sets these first and
// loads afterwards. Refused loads report through a prompt, which the scripted prompts record so
// that its text can be compared.
typedef std::vector<uint8_t> Bytes;

const char* const kCannotRead = "%s が読み込めません！";
const char* const kUnsupported =
    "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";

// The pixel bytes of row y (without padding).
Bytes Row(const cDib& dib, int y, bool mask = false)
{
    // GDI may hold drawing calls back in a batch, so reading the memory without a flush could show
    // pixels from before the last call.
    GdiFlush();
    const uint8_t* bits = mask ? dib.m_pMaskBits : dib.m_pBits;
    // The pitch is in bytes and includes the padding to a multiple of four. With 8 bits and width
    // 5 it is 8, so row 2 starts at byte 16 and only its first 5 bytes are returned.
    const uint8_t* p = bits + (size_t)y * dib.GetPitch();
    return Bytes(p, p + dib.m_nWidth * dib.GetBitCount() / 8);
}

// Blue, green, red of the 32-bit pixel (x, y).
uint32_t Pixel(const cDib& dib, int x, int y)
{
    GdiFlush();
    const uint8_t* p = dib.m_pBits + (size_t)y * dib.GetPitch() + x * 4;
    // This is the layout of a COLORREF, so results can be compared with RGB values: RGB(1, 2, 200)
    // reads back as 0xC80201. The fourth byte is left out.
    return (uint32_t)p[0] << 16 | p[1] << 8 | p[2];
}
const uint32_t kWhite = 0xFFFFFF;

// Rows of distinct bytes: (row * 40 + byte + 1), never 0.
std::vector<Bytes> Pattern(int width, int height, int bytesPerPixel)
{
    std::vector<Bytes> rows;
    for (int y = 0; y < height; y++) {
        Bytes row;
        // Row 1 starts at 41, so rows of up to 40 bytes share no value with the next one, and a
        // swapped or shifted row shows up.
        for (int i = 0; i < width * bytesPerPixel; i++) row.push_back((uint8_t)(y * 40 + i + 1));
        rows.push_back(row);
    }
    return rows;
}
}  // namespace

class DibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals outlive a test, so they are set again before each one. Green falls as blue
        // rises, which makes entries easy to tell apart: entry 7 is blue 7, green 248, red 9.
        for (int i = 0; i < 256; i++) EditorPalette[i] = RGBQUAD{(BYTE)i, (BYTE)(255 - i), 9, 0};
        TransIndex = 0;
        MaskIndex = 0;
        // A colour no pattern holds, so nothing is transparent unless a test says so.
        const uint8_t none[4] = {250, 251, 252, 0};
        SetTransColor(none);
    }
    std::string Write(const char* name, const Bytes& bytes)
    {
        WriteAll(m_Folder.File(name), bytes);
        return m_Folder.File(name);
    }
    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};

TEST_F(DibTest, EightBitSurfacesAreBlackAtZeroAndWhiteAt255)
{
    // Deliberately neither black nor white: the surface must override both end entries while
    // taking the others, such as 7, from the palette.
    EditorPalette[0] = RGBQUAD{1, 2, 3, 4};
    EditorPalette[255] = RGBQUAD{5, 6, 7, 8};
    cDib dib;
    ASSERT_EQ(1, dib.Create(5, 3, 8, 1));
    RGBQUAD colours[256];
    for (HDC dc : {dib.m_hDc, dib.m_hMaskDc}) {
        ASSERT_EQ(256u, GetDIBColorTable(dc, 0, 256, colours));
        // The OR is 0 only if all three channels are 0, and the AND below is 255 only if all three
        // are 255.
        EXPECT_EQ(0, colours[0].rgbBlue | colours[0].rgbGreen | colours[0].rgbRed);
        EXPECT_EQ(255, colours[255].rgbBlue & colours[255].rgbGreen & colours[255].rgbRed);
        EXPECT_EQ(7, colours[7].rgbBlue);
        EXPECT_EQ(248, colours[7].rgbGreen);
    }
    EXPECT_EQ(5, dib.m_nWidth);
    EXPECT_EQ(3, dib.m_nHeight);
    EXPECT_EQ(Bytes(5, 255), Row(dib, 2));  // created white
    // Release drops the bitmap but keeps the old width, so a width above 0 doesn't prove that a
    // surface exists; IsEmpty does.
    dib.Release();
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(nullptr, dib.m_pBits);
    EXPECT_EQ(5, dib.m_nWidth);
}

struct LoadCase {
    const char* name;
    BmpFields fields;
};
// GoogleTest finds this overload by the type's namespace and uses it to name a failing parameter;
// otherwise it would dump the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class DibLoad : public DibTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(DibLoad, PixelsReadBackAsStored)
{
    const BmpFields& s = GetParam().fields;
    // A negative height marks a BMP stored top row first. The surface reports the positive value,
    // and row 0 is the top row for both orders, so one expectation serves both.
    int height = s.height < 0 ? -s.height : s.height;
    std::vector<Bytes> rows = Pattern(s.width, height, s.bits / 8);
    std::string path = Write("image.bmp", MakeBmp(s, rows));
    cDib dib;
    ASSERT_EQ(1, dib.Load(path.c_str(), 0, 0, 0, 0)) << GetParam().name;
    EXPECT_TRUE(m_Prompts.Seen().empty());
    ASSERT_EQ(s.width, dib.m_nWidth);
    ASSERT_EQ(height, dib.m_nHeight);
    ASSERT_EQ(s.bits, dib.GetBitCount());
    for (int y = 0; y < height; y++)
        EXPECT_EQ(rows[y], Row(dib, y)) << GetParam().name << " row " << y;
}

BmpFields Fields(int width, int height, int bits)
{
    BmpFields s;
    s.width = width;
    s.height = height;
    s.bits = (uint16_t)bits;
    return s;
}
// The fields are taken by value, so the caller's copy stays as it was. The parameter is a plain
// function pointer, which means the lambdas passed here can't capture anything.
BmpFields With(BmpFields s, void (*change)(BmpFields&))
{
    change(s);
    return s;
}
// Masks that put the colours where uncompressed 32-bit pixels have them, so the stored bytes can
// be expected back unchanged.
const Bytes kPlainMasks = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};

// Each entry runs the test above once. Width 5 at 8 bits and width 3 at 24 bits give rows of 5 and
// 9 bytes, padded to 8 and 12 in the file; a loader that ignored the padding would shift each row
// after the first.
INSTANTIATE_TEST_SUITE_P(
    Files, DibLoad,
    ::testing::Values(
        LoadCase{"8 bits bottom-up, width 5", Fields(5, 3, 8)},
        LoadCase{"8 bits top-down", Fields(5, -3, 8)}, LoadCase{"24 bits, width 3", Fields(3, 2, 24)},
        LoadCase{"24 bits top-down", Fields(3, -2, 24)}, LoadCase{"32 bits", Fields(2, 3, 32)},
        LoadCase{"8 bits, 16-entry table",
                 With(Fields(6, 2, 8), [](BmpFields& s) { s.tableEntries = s.clrUsed = 16; })},
        LoadCase{"8 bits, 124-byte header",
                 With(Fields(6, 2, 8), [](BmpFields& s) { s.headerSize = 124; })},
        LoadCase{"8 bits, gap before the pixels",
                 With(Fields(6, 2, 8), [](BmpFields& s) { s.gap = 10; })},
        LoadCase{"8 bits, no pixel offset",
                 With(Fields(6, 2, 8), [](BmpFields& s) { s.zeroOffset = true; })},
        LoadCase{"32 bits, bit fields", With(Fields(2, 2, 32),
                                             [](BmpFields& s) {
                                                 s.compression = 3;
                                                 s.masks = kPlainMasks;
                                             })},
        LoadCase{"32 bits, bit fields in a v5 header", With(Fields(2, -2, 32), [](BmpFields& s) {
                     // A v5 header has the masks among its own fields, while a plain info header
                     // is followed by them, so the loader has to cope with both places.
                     s.compression = 3;
                     s.headerSize = 124;
                     s.masks = kPlainMasks;
                 })}));

TEST_F(DibTest, RefusedFilesLeaveTheSurfaceEmptyWithTheirMessage)
{
    Bytes good = MakeBmp(Fields(8, 8, 8), Pattern(8, 8, 1));
    Bytes notBmp = good;
    notBmp[1] = 'X';
    Bytes hugeWidth = good;
    // The width is a little-endian 32-bit field at byte 18. Its fourth byte is already 0 because
    // the width was 8.
    hugeWidth[18] = 0;
    hugeWidth[19] = 0;
    hugeWidth[20] = 1;  // 65536 pixels wide
    Bytes badOffset = good;
    // The pixel offset is stored from byte 10. The file header alone takes 14 bytes and the info
    // header follows it, so pixels can't start at 20.
    badOffset[10] = 20;  // inside the headers
    badOffset[11] = 0;
    BmpFields odd = Fields(2, 2, 32);
    // Compression 3 is accepted with the plain masks; it is the different masks that must get this
    // file refused.
    odd.compression = 3;
    odd.masks = {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // The two messages divide the refusals: a depth, compression or mask set that isn't handled
    // gets the format message, while a file whose signature, sizes or length don't hold together
    // gets the cannot-read one.
    const Case cases[] = {
        {"4 bits", MakeBmp(With(Fields(8, 2, 4), [](BmpFields& s) { s.tableEntries = 16; }), {}),
         kUnsupported},
        {"16 bits", MakeBmp(Fields(4, 2, 16), {}), kUnsupported},
        {"RLE8", MakeBmp(With(Fields(8, 8, 8), [](BmpFields& s) { s.compression = 1; }), {}),
         kUnsupported},
        {"odd bit fields", MakeBmp(odd, {}), kUnsupported},
        {"truncated pixels", Bytes(good.begin(), good.end() - 5), kCannotRead},
        {"truncated header", Bytes(good.begin(), good.begin() + 30), kCannotRead},
        {"not a bmp", notBmp, kCannotRead},
        {"too wide", hugeWidth, kCannotRead},
        {"offset inside the headers", badOffset, kCannotRead},
        {"width 0", MakeBmp(Fields(0, 4, 8), {}), kCannotRead},
        {"height 0", MakeBmp(Fields(4, 0, 8), {}), kCannotRead},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case lets each one expect exactly one prompt. It takes the prompts
        // over from m_Prompts while it lives, which is why m_Prompts counts just one after the
        // loop.
        cScriptedPrompts prompts;
        std::string path = Write("bad.bmp", c.bytes);
        cDib dib;
        // A mask is asked for here, so the null mask handle checked below shows that a refusal
        // leaves no half-built surface.
        EXPECT_EQ(0, dib.Load(path.c_str(), 0, 1, 0, 0)) << c.name;
        EXPECT_TRUE(dib.IsEmpty()) << c.name;
        EXPECT_EQ(nullptr, dib.m_hMaskDc) << c.name;
        ASSERT_EQ(1u, prompts.Seen().size()) << c.name;
        EXPECT_EQ(FormatStr(c.message, path.c_str()), prompts.Seen()[0].text) << c.name;
        EXPECT_EQ("エラー", prompts.Seen()[0].caption);
    }
    cDib dib;
    EXPECT_EQ(0, dib.Load("missing.bmp", 0, 0, 0, 0));
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("missing.bmp が読み込めません！", m_Prompts.Seen()[0].text);
}

TEST_F(DibTest, BlankSurfacesAreMadeForTheLetterE)
{
    DibLoadInfo info = {};
    // The path "E" names no file; the size and depth come from the block itself.
    strcpy(info.path, "E");
    info.bits = 8;
    info.mask = 1;
    info.width = 256;
    info.height = 480;
    cDib dib;
    ASSERT_EQ(1, dib.LoadBmp(info));
    EXPECT_EQ(256, dib.m_nWidth);
    EXPECT_EQ(480, dib.m_nHeight);
    EXPECT_NE(nullptr, dib.m_hMaskDc);
    EXPECT_EQ(Bytes(256, 255), Row(dib, 479));

    // Zero width is refused for blank surfaces too, with the letter standing where the file name
    // would be.
    info.width = 0;
    cDib bad;
    EXPECT_EQ(0, bad.LoadBmp(info));
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("E が読み込めません！", m_Prompts.Seen()[0].text);
}

TEST_F(DibTest, ColourImagesGetBlackTransparencyAndAWhiteMask)
{
    const uint8_t trans[4] = {10, 20, 30, 99};  // the fourth byte is never compared
    SetTransColor(trans);
    // The first pixel equals the transparent colour, the second misses it by one in its last byte,
    // and the third is black from the start.
    std::string path24 =
        Write("a24.bmp", MakeBmp(Fields(3, 1, 24), {{10, 20, 30, 10, 20, 31, 0, 0, 0}}));
    cDib dib;
    ASSERT_EQ(1, dib.Load(path24.c_str(), 0, 1, 0, 0));
    EXPECT_EQ((Bytes{0, 0, 0, 10, 20, 31, 0, 0, 0}), Row(dib, 0));
    // The third pixel is black in the image yet opaque in the mask, so the mask has to be decided
    // by the original colour and not by what has been blackened.
    EXPECT_EQ((Bytes{255, 255, 255, 0, 0, 0, 0, 0, 0}), Row(dib, 0, true));

    std::string path32 =
        Write("a32.bmp", MakeBmp(Fields(2, 1, 32), {{10, 20, 30, 0x11, 1, 2, 3, 0x22}}));
    cDib dib32;
    ASSERT_EQ(1, dib32.Load(path32.c_str(), 0, 1, 0, 0));
    // The fourth byte of a 32-bit pixel passes unchanged into both the image and the mask.
    EXPECT_EQ((Bytes{0, 0, 0, 0x11, 1, 2, 3, 0x22}), Row(dib32, 0));
    EXPECT_EQ((Bytes{255, 255, 255, 0x11, 0, 0, 0, 0x22}), Row(dib32, 0, true));

    // Without a mask the transparent colour still turns black.
    cDib plain;
    ASSERT_EQ(1, plain.Load(path24.c_str(), 0, 0, 0, 0));
    EXPECT_EQ((Bytes{0, 0, 0, 10, 20, 31, 0, 0, 0}), Row(plain, 0));
    EXPECT_EQ(nullptr, plain.m_hMaskDc);
}

TEST_F(DibTest, EightBitMaskMarksTheTransparentIndexWhite)
{
    // With 8 bits the image keeps its indexes and only the mask is rewritten: 255 where the index
    // is 3, and 15 elsewhere, even for index 255.
    TransIndex = 3;
    MaskIndex = 15;
    std::string path = Write("a8.bmp", MakeBmp(Fields(5, 1, 8), {{3, 4, 255, 3, 0}}));
    cDib dib;
    ASSERT_EQ(1, dib.Load(path.c_str(), 0, 1, 0, 0));
    EXPECT_EQ((Bytes{3, 4, 255, 3, 0}), Row(dib, 0));
    EXPECT_EQ((Bytes{255, 15, 15, 255, 15}), Row(dib, 0, true));
}

TEST_F(DibTest, MirroringTurnsWholeCellsAndLeavesTheRest)
{
    // flipWidth 32 on a 100-pixel sheet: three strips, the last 4 columns stay.
    Bytes row;
    for (int x = 0; x < 100; x++) row.push_back((uint8_t)(x + 1));
    std::string wide = Write("wide.bmp", MakeBmp(Fields(100, 2, 8), {row, row}));
    cDib dib;
    ASSERT_EQ(1, dib.Load(wide.c_str(), 0, 0, 32, 0));
    Bytes expected;
    // Within a strip, column x takes the pixel from the opposite end. Column 33 takes column 62,
    // so it holds 63; column 96 belongs to no full strip and keeps 97.
    for (int x = 0; x < 100; x++)
        expected.push_back((uint8_t)((x < 96 ? x / 32 * 32 + 31 - x % 32 : x) + 1));
    EXPECT_EQ(expected, Row(dib, 0));
    EXPECT_EQ(expected, Row(dib, 1));

    struct Case {
        const char* name;
        int width, height, bits, flipWidth, flipHeight;
        std::vector<Bytes> in, out;
    };
    // With a flip height of 2, five rows swap in pairs and the fifth stays. When both sizes are
    // given only complete cells turn: 1 trades with 5 and 2 with 4, but 3 and 6 stay because their
    // column is outside the cell.
    const Case cases[] = {
        {"height only",
         2,
         5,
         8,
         0,
         2,
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}},
         {{3, 4}, {1, 2}, {7, 8}, {5, 6}, {9, 10}}},
        {"both: half turn per cell",
         3,
         3,
         8,
         2,
         2,
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
         {{5, 4, 3}, {2, 1, 6}, {7, 8, 9}}},
        {"24 bits keep their pixels whole",
         3,
         1,
         24,
         2,
         0,
         {{1, 2, 3, 4, 5, 6, 7, 8, 9}},
         {{4, 5, 6, 1, 2, 3, 7, 8, 9}}},
    };
    for (const Case& c : cases) {
        std::string path = Write("m.bmp", MakeBmp(Fields(c.width, c.height, c.bits), c.in));
        cDib m;
        ASSERT_EQ(1, m.Load(path.c_str(), 0, 0, c.flipWidth, c.flipHeight)) << c.name;
        for (int y = 0; y < c.height; y++) EXPECT_EQ(c.out[y], Row(m, y)) << c.name << " row " << y;
    }
}

TEST_F(DibTest, MaskIsBuiltFromTheMirroredImage)
{
    TransIndex = 1;
    MaskIndex = 15;
    // Mirroring gives {2, 1}, so index 1 ends up in column 1. A mask made before the mirroring
    // would read {255, 15} and hide the wrong pixel.
    std::string path = Write("m.bmp", MakeBmp(Fields(2, 1, 8), {{1, 2}}));
    cDib dib;
    ASSERT_EQ(1, dib.Load(path.c_str(), 0, 1, 2, 0));
    EXPECT_EQ((Bytes{2, 1}), Row(dib, 0));
    EXPECT_EQ((Bytes{15, 255}), Row(dib, 0, true));
}

TEST_F(DibTest, MaskedSourcesDrawOnlyTheirOpaquePixels)
{
    const uint8_t trans[4] = {0, 255, 0, 0};
    SetTransColor(trans);
    // The four pixels are green, red, green and blue, and green is the transparent colour.
    std::string path =
        Write("s.bmp", MakeBmp(Fields(4, 1, 24), {{0, 255, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0}}));
    cDib source;
    ASSERT_EQ(1, source.Load(path.c_str(), 0, 1, 0, 0));
    const COLORREF back = RGB(1, 2, 200);  // blue 200, green 2, red 1

    cDib dest;
    ASSERT_EQ(1, dest.Create(4, 1, 32, 0));
    dest.Fill(back);
    ASSERT_NE(0, dest.Blt(0, 0, 4, 1, source, 0, 0));
    EXPECT_EQ(0xC80201u, Pixel(dest, 0, 0));
    EXPECT_EQ(0x0000FFu, Pixel(dest, 1, 0));  // red
    EXPECT_EQ(0xC80201u, Pixel(dest, 2, 0));
    EXPECT_EQ(0xFF0000u, Pixel(dest, 3, 0));  // blue

    dest.Fill(back);
    // The extra argument turns masking off, so pixel 0 arrives as the black that the load put in
    // place of green.
    ASSERT_NE(0, dest.Blt(0, 0, 4, 1, source, 0, 0, 1));
    EXPECT_EQ(0u, Pixel(dest, 0, 0));
    EXPECT_EQ(0x0000FFu, Pixel(dest, 1, 0));

    // 8 bits: the transparent index is black, the mask index must be black in the palette.
    EditorPalette[15] = RGBQUAD{0, 0, 0, 0};
    EditorPalette[7] = RGBQUAD{70, 80, 90, 0};
    // The fixture's palette entry 0 isn't black, but the surface forces index 0 to black, so it
    // can serve as the transparent index.
    TransIndex = 0;
    MaskIndex = 15;
    std::string path8 = Write("s8.bmp", MakeBmp(Fields(3, 1, 8), {{0, 7, 0}}));
    cDib source8;
    ASSERT_EQ(1, source8.Load(path8.c_str(), 0, 1, 0, 0));
    dest.Fill(back);
    dest.Blt(0, 0, 3, 1, source8, 0, 0);
    EXPECT_EQ(0xC80201u, Pixel(dest, 0, 0));
    // Index 7 is blue 70, green 80, red 90, which Pixel packs into 0x46505A.
    EXPECT_EQ(0x46505Au, Pixel(dest, 1, 0));
    EXPECT_EQ(0xC80201u, Pixel(dest, 2, 0));

    // Stretched: each source pixel twice.
    cDib wide;
    ASSERT_EQ(1, wide.Create(8, 1, 32, 0));
    wide.Fill(back);
    // Destination pixels 0 and 1 come from source pixel 0, and 2 and 3 from source pixel 1.
    wide.StretchBlt(0, 0, 8, 1, source, 0, 0, 4, 1);
    EXPECT_EQ(0xC80201u, Pixel(wide, 1, 0));
    EXPECT_EQ(0x0000FFu, Pixel(wide, 2, 0));
    EXPECT_EQ(0x0000FFu, Pixel(wide, 3, 0));
}

TEST_F(DibTest, GridClosesItsRightAndBottomEdgesInside)
{
    cDib dib;
    ASSERT_EQ(1, dib.Create(80, 50, 32, 0));
    dib.Fill(RGB(0, 0, 0));
    const int x = 2, y = 3;
    // Cell lines fall at 0, 32 and 64 across, and at 0, 16 and 32 down. The lines at 63 and 31 are
    // the last column and row inside the 64 by 32 area.
    dib.Grid(x, y, 64, 32, 32, 16, kWhite);
    EXPECT_EQ(nullptr, dib.m_hPen);
    for (int dx = 0; dx < 68; dx++) {
        bool line = dx == 0 || dx == 32 || dx == 63 || dx == 64;
        // Reading 8 rows down stays between the horizontal lines at 0 and 16, so only vertical
        // ones are met. The second loop does the same with a column.
        EXPECT_EQ(line ? kWhite : 0u, Pixel(dib, x + dx, y + 8)) << "x + " << dx;
    }
    for (int dy = 0; dy < 36; dy++) {
        bool line = dy == 0 || dy == 16 || dy == 31 || dy == 32;
        EXPECT_EQ(line ? kWhite : 0u, Pixel(dib, x + 8, y + dy)) << "y + " << dy;
    }

    cDib empty;
    ASSERT_EQ(1, empty.Create(8, 8, 32, 0));
    empty.Fill(RGB(0, 0, 0));
    // A cell width of 0 must draw nothing at all. The diagonal crosses each row and column, so any
    // full line would be caught.
    empty.Grid(0, 0, 8, 8, 0, 4, kWhite);
    for (int i = 0; i < 8; i++) EXPECT_EQ(0u, Pixel(empty, i, i));
}

TEST_F(DibTest, FillLinesAndFrames)
{
    cDib dib;
    ASSERT_EQ(1, dib.Create(6, 5, 32, 0));
    dib.Fill(RGB(10, 20, 30));
    // Red 10, green 20 and blue 30 read back with blue on top: 0x1E140A.
    EXPECT_EQ(0x1E140Au, Pixel(dib, 5, 4));
    const uint8_t entry[3] = {1, 2, 3};  // blue, green, red
    dib.Fill(entry);
    EXPECT_EQ(0x010203u, Pixel(dib, 0, 0));
    // The fill's pen stays the current one.
    EXPECT_NE(nullptr, dib.m_hPen);

    dib.Fill(RGB(0, 0, 0));
    ASSERT_EQ(1, dib.SetPen(PS_SOLID, 1, kWhite));
    // Both edges are drawn, so a width of 3 covers columns 1 to 4 and a height of 2 covers rows 1
    // to 3. The inside keeps its colour.
    dib.Frame(1, 1, 3, 2);
    const char* expected[] = {"......", ".####.", ".#..#.", ".####.", "......"};
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(expected[y][x] == '#' ? kWhite : 0u, Pixel(dib, x, y)) << x << "," << y;

    dib.Fill(RGB(0, 0, 0));
    dib.SetPen(PS_SOLID, 1, kWhite);
    dib.Line(0, 0, 3, 0);  // the end point is not drawn
    EXPECT_EQ(kWhite, Pixel(dib, 2, 0));
    EXPECT_EQ(0u, Pixel(dib, 3, 0));
    EXPECT_NE(0, dib.DeletePen());
    // The first call has already removed the pen, so the second has nothing to delete and returns
    // 0.
    EXPECT_EQ(0, dib.DeletePen());
}

namespace {
// Rows of a 32-bit surface that hold any non-black pixel.
std::vector<int> InkedRows(const cDib& dib)
{
    std::vector<int> rows;
    for (int y = 0; y < dib.m_nHeight; y++)
        for (int x = 0; x < dib.m_nWidth; x++)
            if (Pixel(dib, x, y)) {
                rows.push_back(y);
                // One hit per row is enough. The list stays free of duplicates and in rising
                // order, so its front and back are the highest and lowest inked rows.
                break;
            }
    return rows;
}
}  // namespace

TEST_F(DibTest, TextLinesAreTwentyPixelsApart)
{
    cDib dib;
    ASSERT_EQ(1, dib.Create(120, 64, 32, 0));
    dib.Fill(RGB(0, 0, 0));
    // Ink from the first line must begin above row 20, and ink from the second must end within
    // rows 20 to 39.
    dib.TextOut(2, 0, "AB\nあC", kWhite, TRANSPARENT);
    std::vector<int> rows = InkedRows(dib);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.front(), 20);
    EXPECT_GE(rows.back(), 20);
    EXPECT_LT(rows.back(), 40);

    ASSERT_EQ(1, dib.CreateFont("ＭＳ ゴシック", 0, 12));
    EXPECT_NE(nullptr, dib.m_hFont);
    dib.Fill(RGB(0, 0, 0));
    dib.TextOut(2, 0, "X", kWhite, TRANSPARENT);
    EXPECT_FALSE(InkedRows(dib).empty());
}

TEST_F(DibTest, PrintfDrawsTheFormattedTextInWhite)
{
    cDib printed, typed;
    ASSERT_EQ(1, printed.Create(100, 24, 32, 0));
    ASSERT_EQ(1, typed.Create(100, 24, 32, 0));
    printed.Fill(RGB(0, 0, 0));
    typed.Fill(RGB(0, 0, 0));
    printed.Printf(1, 1, "%d-%s", 42, "x");
    typed.TextOut(1, 1, "42-x", kWhite, TRANSPARENT);
    // The buffers are compared directly and not through Pixel, so the flush has to be done here.
    GdiFlush();
    EXPECT_EQ(0, memcmp(printed.m_pBits, typed.m_pBits, (size_t)printed.GetPitch() * 24));
    EXPECT_FALSE(InkedRows(printed).empty());

    // Far beyond its 256 bytes: cut, never written past the buffer.
    std::string longText = "x";
    for (int i = 0; i < 2000; i++) longText += "あ";
    printed.Fill(RGB(0, 0, 0));
    printed.Printf(1, 1, "%s%s", longText.c_str(), longText.c_str());
    EXPECT_FALSE(InkedRows(printed).empty());
}

TEST_F(DibTest, ReloadingReplacesTheSurface)
{
    std::string a = Write("a.bmp", MakeBmp(Fields(4, 2, 8), Pattern(4, 2, 1)));
    std::string b = Write("b.bmp", MakeBmp(Fields(3, 3, 24), Pattern(3, 3, 3)));
    cDib dib;
    // This load makes a mask and the next one asks for none; a mask left over would belong to an
    // image of another size and depth.
    ASSERT_EQ(1, dib.Load(a.c_str(), 0, 1, 0, 0));
    ASSERT_EQ(1, dib.Load(b.c_str(), 0, 0, 0, 0));
    EXPECT_EQ(24, dib.GetBitCount());
    EXPECT_EQ(nullptr, dib.m_hMaskDc);
    EXPECT_EQ(Pattern(3, 3, 3)[2], Row(dib, 2));
}

TEST_F(DibTest, AFailedLoadLeavesTheSurfaceEmpty)
{
    std::string a = Write("a.bmp", MakeBmp(Fields(4, 2, 8), Pattern(4, 2, 1)));
    cDib dib;
    ASSERT_EQ(1, dib.Load(a.c_str(), 0, 1, 0, 0));
    // The earlier image doesn't survive a failed load, so a caller can't count on still having it.
    EXPECT_EQ(0, dib.Load(m_Folder.File("gone.bmp").c_str(), 0, 1, 0, 0));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(nullptr, dib.m_hMaskDc);

    // A path longer than the load block is refused, not cut to the name of another
    // file (here one whose path is exactly what the cut would leave).
    std::string cut = m_Folder.File("");
    // Keeps the padding count below from wrapping around, as it is unsigned.
    ASSERT_LT(cut.size() + 5, (size_t)MAX_PATH);
    // Brings the path to MAX_PATH - 1 characters, which leaves room for the terminating null. If
    // the folder part has 60 characters, 199 are added to reach 259.
    cut += std::string(MAX_PATH - 1 - cut.size(), 'c');
    WriteAll(cut, MakeBmp(Fields(4, 2, 8), Pattern(4, 2, 1)));
    // Loading this file first proves that it exists and is valid, so the refusal below can only
    // come from the length of the path.
    ASSERT_EQ(1, dib.Load(cut.c_str(), 0, 1, 0, 0));
    std::string longPath = cut + ".bmp";
    cScriptedPrompts prompts;
    EXPECT_EQ(0, dib.Load(longPath.c_str(), 0, 1, 0, 0));
    EXPECT_TRUE(dib.IsEmpty());
    ASSERT_EQ(1u, prompts.Seen().size());
    // The message must carry the whole path, not the part that would fit.
    EXPECT_EQ(longPath + " が読み込めません！", prompts.Seen()[0].text);
}
