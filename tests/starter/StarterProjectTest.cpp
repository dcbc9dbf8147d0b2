// The starter project: every file the editor needs, readable by the editor's own readers,
// and never written over a file that is already there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "base/Dib.h"
#include "base/Palette.h"
#include "base/RecordFile.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/EdSystem.h"
#include "data/PathTable.h"
#include "data/WorldMap.h"
#include "starter/Sheets.h"
#include "starter/SoundFiles.h"
#include "starter/Starter.h"
#include "starter/StarterPalette.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// Makes a starter project in a temporary folder and reads it back, through the loaders or byte by
// byte. For the fixture's tests, SetUp builds the project under proj and steps into it, so their
// paths are relative to the project; TearDown steps out again before m_Folder goes, because
// Windows does not remove a current directory. The tests without the fixture lay down files of
// their own before they call MakeStarterProject, or draw sheets in memory and compare pixels.
// Stage and CommonPalette are globals, so what a test loads into them outlasts it until they are
// reset.
class StarterProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cStr failed;
        // A fatal failure here keeps gtest from running the test body, so no test goes on in a
        // half-made project.
        ASSERT_EQ(MakeStarterProject("proj", &failed), 1) << failed;
        ASSERT_TRUE(SetCurrentDirectoryA("proj"));
    }
    void TearDown() override { SetCurrentDirectoryA(m_Folder.Path().c_str()); }

    cTempFolder m_Folder;
};

// Little-endian, as RIFF and Vorbis store numbers: 01 02 00 00 gives 0x0201, or 513. The top byte
// is cast before the shift because a promoted int would overflow from 0x80 up. Nothing checks the
// range, so the caller must know that at + 3 is inside.
uint32_t U32(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}
// Big-endian, as MIDI files store their lengths: 00 00 00 06 gives 6.
uint32_t B32(const std::vector<unsigned char>& b, size_t at)
{
    return (uint32_t)b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
bool Tag(const std::vector<unsigned char>& b, size_t at, const char* tag)
{
    // The size is tested first, so a file cut short gives false instead of a read past its end.
    return b.size() >= at + 4 && memcmp(&b[at], tag, 4) == 0;
}
// The "data" entries of the path table whose "default" twin the starter writes.
std::vector<int> DataFiles()
{
    std::vector<int> files = {kPathSystem, kPathWorldMap, kPathCommonPalette, kPathPrjOption};
    // The step of two passes over the twins: a "data" path sits at i and its "default" path at i +
    // 1, which is how the tests pair them.
    for (int i = kPathAnimeSet; i <= kPathBgm; i += 2) files.push_back(i);
    return files;
}

// The weights add up to 10, so pure white gives 2550, and 0 comes only from pure black. Whole
// numbers keep the comparisons exact.
int Brightness(const RGBQUAD& q) { return q.rgbRed * 3 + q.rgbGreen * 6 + q.rgbBlue; }
}  // namespace

TEST_F(StarterProjectTest, EveryFolderAndFileIsThere)
{
    // Both tables end with a null pointer, which stops the inner loop.
    for (const char* const* table : {EditorFolders, ProjectFolders})
        for (int i = 0; table[i]; i++) EXPECT_TRUE(FileExists(table[i])) << table[i];
    for (int i = 0; i < StarterBitmapCount(); i++) EXPECT_TRUE(FileExists(StarterBitmapPath(i))) << StarterBitmapPath(i);
    EXPECT_TRUE(FileExists("wave\\free.wav"));
    EXPECT_TRUE(FileExists("bgm\\Free.mid"));
    EXPECT_TRUE(FileExists("bgm\\Free.ogg"));
    for (int i : DataFiles()) {
        EXPECT_TRUE(FileExists(PathTable.GetStr(i))) << PathTable.GetStr(i);
        EXPECT_TRUE(FileExists(PathTable.GetStr(i + 1))) << PathTable.GetStr(i + 1);
    }
}

TEST_F(StarterProjectTest, PalettesAreOrderedWithBlackAndWhiteAtTheEnds)
{
    RGBQUAD editor[256], convert[256];
    ASSERT_EQ(ReadBmpPalette(editor, "bmp\\plt\\Palette.bmp"), 1);
    ASSERT_EQ(ReadBmpPalette(convert, "bmp\\plt\\Palette2.bmp"), 1);
    EXPECT_EQ(Brightness(editor[0]), 0);
    EXPECT_EQ(Brightness(editor[255]), 255 * 10);
    // Opaque pixels of an 8-bit mask take the colour of entry 15, which must be black.
    EXPECT_EQ(Brightness(editor[15]), 0);
    // Twelve ramps of sixteen shades, each from dark to light, and no two colours alike.
    std::set<uint32_t> seen;
    for (int ramp = 0; ramp < 12; ramp++)
        for (int s = 0; s < 16; s++) {
            // The ramps fill entries 16 to 207: the last shade of the last ramp is 16 + 11 * 16 +
            // 15 = 207.
            const RGBQUAD& q = editor[16 + ramp * 16 + s];
            EXPECT_TRUE(seen.insert(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue).second) << 16 + ramp * 16 + s;
            // Shade 0 has no darker neighbour in its own ramp; the entry before it belongs to
            // another ramp or to none.
            if (s) {
                EXPECT_GT(Brightness(q), Brightness(editor[16 + ramp * 16 + s - 1])) << 16 + ramp * 16 + s;
            }
        }
    // The conversion table shares the colours pictures use and offers nothing else.
    for (int i = 0; i < 256; i++) {
        // Black at 0, the 192 ramp colours and white at 255 make 194 usable entries.
        bool usable = i == 0 || (i >= 16 && i <= 207) || i == 255;
        if (usable) {
            // Three bytes cover blue, green and red; the reserved fourth byte may differ.
            EXPECT_EQ(memcmp(&editor[i], &convert[i], 3), 0) << i;
        } else {
            EXPECT_EQ(Brightness(convert[i]), 0) << i;
        }
    }
}

TEST_F(StarterProjectTest, SheetsLoadAtTheSizesTheirReadersIndex)
{
    cScriptedPrompts prompts;
    ASSERT_EQ(LoadPalette("bmp\\plt\\Palette.bmp"), 1);
    const struct {
        const char* path;
        int width, height;
    } sheets[] = {
        {"bmp\\Block.bmp", 256, 480},       {"bmp\\Character1.bmp", 640, 480},
        {"bmp\\Character8.bmp", 640, 480},  {"bmp\\Item.bmp", 512, 480},
        {"bmp\\Item_Mini.bmp", 256, 240},   {"bmp\\Shot.bmp", 128, 480},
        {"bmp\\Mark.bmp", 256, 480},        {"bmp\\WorldMapChip.bmp", 160, 64},
        {"bmp\\WorldEvent.bmp", 64, 256},   {"bmp\\Symbol.bmp", 416, 16},
        {"bmp\\Accessory.bmp", 256, 64},    {"bmp\\Back.bmp", 640, 480},
        {"bmp\\WorldBack.bmp", 640, 480},   {"bmp\\back\\Cave.bmp", 640, 480},
        {"e_bmp\\ToolBar_Palette.bmp", 48, 15},     {"e_bmp\\ToolBar_TestPlay.bmp", 32, 15},
        {"e_bmp\\ToolBar_Pen.bmp", 80, 15},         {"e_bmp\\ToolBar_PltEdit.bmp", 32, 15},
        {"e_bmp\\ToolBar_WorldPalette.bmp", 32, 15},
    };
    for (const auto& s : sheets) {
        // A new dib for each sheet, so that no size is left over from the one before.
        cDib dib;
        ASSERT_EQ(dib.Load(s.path, 8, 1, 0, 0), 1) << s.path;
        EXPECT_EQ(dib.m_nWidth, s.width) << s.path;
        EXPECT_EQ(dib.m_nHeight, s.height) << s.path;
        EXPECT_EQ(dib.GetBitCount(), 8) << s.path;
    }
    // Loading must also be silent: a sheet that loads but raises a prompt on the way fails here.
    EXPECT_TRUE(prompts.Seen().empty());
}

TEST_F(StarterProjectTest, SoundFilesHaveTheirFormats)
{
    std::vector<unsigned char> wav = ReadAll("wave\\free.wav");
    // The fixed offsets below reach byte 43: 12 bytes of RIFF header, 24 of format chunk and 8 of
    // data chunk header.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_TRUE(Tag(wav, 0, "RIFF") && Tag(wav, 8, "WAVE") && Tag(wav, 12, "fmt ") && Tag(wav, 36, "data"));
    // A RIFF size leaves out its own tag and length field. With 1000 bytes of samples the file has
    // 1044 bytes, this field holds 1036 and the data size at 40 holds 1000.
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav[20] | wav[21] << 8, 1);  // PCM
    EXPECT_EQ(U32(wav, 40), wav.size() - 44);

    std::vector<unsigned char> mid = ReadAll("bgm\\Free.mid");
    ASSERT_GE(mid.size(), 14u);
    EXPECT_TRUE(Tag(mid, 0, "MThd"));
    EXPECT_EQ(B32(mid, 4), 6u);
    EXPECT_EQ(mid[8] << 8 | mid[9], 1);  // format 1
    int tracks = mid[10] << 8 | mid[11];
    EXPECT_EQ(tracks, 3);
    // The header chunk takes 14 bytes, 8 of tag and length and 6 of content, so the first track
    // begins here.
    size_t at = 14;
    for (int t = 0; t < tracks; t++) {
        ASSERT_TRUE(Tag(mid, at, "MTrk")) << t;
        size_t length = B32(mid, at + 4);
        // Must come before the reads at the track's end, which a wrong length would send outside
        // the buffer.
        ASSERT_LE(at + 8 + length, mid.size());
        // Every track closes with its end-of-track event.
        EXPECT_EQ(mid[at + 8 + length - 3], 0xFF);
        EXPECT_EQ(mid[at + 8 + length - 2], 0x2F);
        at += 8 + length;
    }
    // The track lengths have to add up to the whole file, with nothing after the last track.
    EXPECT_EQ(at, mid.size());

    // The tune as Ogg Vorbis: its first page holds the identification header.
    std::vector<unsigned char> ogg = ReadAll("bgm\\Free.ogg");
    // The page header takes 27 bytes and its one-entry segment table 1, so the packet starts at
    // 28. Its 7-byte signature and 4-byte version put the channel count at 39 and the rate at 40
    // to 43, hence at least 44 bytes.
    ASSERT_GE(ogg.size(), 44u);
    EXPECT_TRUE(Tag(ogg, 0, "OggS"));
    EXPECT_EQ(0, memcmp(&ogg[28], "\x01vorbis", 7));
    EXPECT_EQ(kFreeOggChannels, ogg[39]);
    EXPECT_EQ((uint32_t)kFreeOggRate, U32(ogg, 40));
}

TEST_F(StarterProjectTest, DefaultDataIsWhatTheRecordsStartWith)
{
    cEdDatabase fresh;
    cVec<cEdAnime> anime;
    ASSERT_EQ(LoadVectorFile(anime, PathTable.GetStr(kPathAnime + 1)), 1);
    EXPECT_TRUE(anime == fresh.m_vAnime);
    cEdWorldMap world;
    // Cleared so that the match below has to come from the file and not from the constructor,
    // provided that the default is not 0 itself.
    world.m_nStartX = 0;
    ASSERT_EQ(world.LoadFile(PathTable.GetStr(kPathWorldMap + 1)), 1);
    EXPECT_EQ(world.m_nStartX, cEdWorldMap().m_nStartX);
    EXPECT_EQ(world.m_vChip.Size(), 10);
    cEdSystem system;
    ASSERT_EQ(system.LoadFile(PathTable.GetStr(kPathSystem + 1)), 1);
    // "data" is a copy of "default".
    for (int i : DataFiles())
        EXPECT_EQ(ReadAll(PathTable.GetStr(i)), ReadAll(PathTable.GetStr(i + 1))) << PathTable.GetStr(i);
}

namespace {
// A named palette entry that draws as the placed entry does.
template <class T>
bool Pickable(const cVec<T>& palette, const T& placed)
{
    // Entry 0 is passed over, here and in ExpectNamed: it never counts as a match and may go
    // unnamed. The first entry with the same graphic decides, so an unnamed one ahead of a named
    // twin gives false.
    for (int i = 1; i < palette.Size(); i++) {
        const T& entry = palette[(size_t)i];
        if (entry.m_cGraphicKind == placed.m_cGraphicKind && entry.m_sGraphic == placed.m_sGraphic)
            return !entry.m_strName.empty();
    }
    return false;
}

// Checks each occupied cell of a layer against both palettes and returns how many there were, so
// that the caller can tell a real pass from a layer with nothing in it.
template <class T>
int ExpectPickable(const cStageLayer<T>& layer, const cVec<T>& stagePalette, const cVec<T>& commonPalette,
                   const char* what)
{
    int present = 0;
    for (int y = 0; y < Stage.m_nHeight; y++)
        for (int x = 0; x < Stage.m_nWidth; x++) {
            const T& placed = layer[(size_t)Stage.CellIndex(x, y)];
            // Graphic 0 marks an empty cell, which needs no palette entry.
            if (!placed.m_sGraphic) continue;
            present++;
            EXPECT_TRUE(Pickable(stagePalette, placed)) << what << " at " << x << "," << y;
            EXPECT_TRUE(Pickable(commonPalette, placed)) << what << " at " << x << "," << y;
        }
    return present;
}

template <class T>
void ExpectNamed(const cVec<T>& palette, const char* what)
{
    // Three entries mean entry 0 and at least two that can be picked.
    EXPECT_GE(palette.Size(), 3) << what;
    for (int i = 1; i < palette.Size(); i++)
        EXPECT_FALSE(palette[(size_t)i].m_strName.empty()) << what << " " << i;
}
}  // namespace

// Whatever a stage shows can be picked from the stage palette and the common palette by its
// name, and every stage, a new one too, keeps the most undo steps.
TEST_F(StarterProjectTest, EverythingOnTheStagesHasANamedPaletteEntry)
{
    ASSERT_EQ(1, CommonPalette.LoadFile(PathTable.GetStr(kPathCommonPalette)));
    ExpectNamed(CommonPalette.m_vBlock, "common block");
    ExpectNamed(CommonPalette.m_vChara, "common chara");
    ExpectNamed(CommonPalette.m_vItem, "common item");
    for (const char* path : {kStarterStagePath, "data\\stg4\\Default.stg4_772"}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(1, Stage.LoadFile(path));
        EXPECT_EQ(9, Stage.m_nUndoCount);
        EXPECT_EQ(Stage.m_vBlock.Size(), CommonPalette.m_vBlock.Size());
        EXPECT_EQ(Stage.m_vChara.Size(), CommonPalette.m_vChara.Size());
        EXPECT_EQ(Stage.m_vItem.Size(), CommonPalette.m_vItem.Size());
        const int cells =
            ExpectPickable(Stage.m_vBlockLayer, Stage.m_vBlock, CommonPalette.m_vBlock, "block") +
            ExpectPickable(Stage.m_vCharaLayer, Stage.m_vChara, CommonPalette.m_vChara, "chara") +
            ExpectPickable(Stage.m_vItemLayer, Stage.m_vItem, CommonPalette.m_vItem, "item");
        // The palette checks pass trivially on an empty stage, so the starter stage must also hold
        // more than 100 placed things and a player. The default stage may be empty.
        if (!strcmp(path, kStarterStagePath)) {
            EXPECT_GT(cells, 100);
            EXPECT_TRUE(Stage.HasPlayer());
        }
    }
    // The editor opens the stage under the path it stores for a stage it opened.
    cEditConfig config;
    ASSERT_EQ(1, config.LoadFile(PathTable.GetStr(kPathEditConfig)));
    EXPECT_EQ(std::string(".\\") + kStarterStagePath, config.m_strStagePath);
    // Both are globals, so they are put back for the tests that run later in this program.
    Stage.Reset();
    CommonPalette.SetDefaults();
}

TEST(StarterProject, FilesThatExistAreNeverWrittenOver)
{
    cTempFolder folder;
    // Parents come first, since CreateDirectoryA makes one level at a time.
    ASSERT_TRUE(CreateDirectoryA("proj", nullptr));
    ASSERT_TRUE(CreateDirectoryA("proj\\bmp", nullptr));
    ASSERT_TRUE(CreateDirectoryA("proj\\data", nullptr));
    ASSERT_TRUE(CreateDirectoryA("proj\\data\\database", nullptr));
    // Neither a bitmap nor a record file, so the files must be kept for being there, whatever they
    // hold.
    const std::vector<unsigned char> mine = {'m', 'i', 'n', 'e'};
    ASSERT_TRUE(WriteAll("proj\\bmp\\Block.bmp", mine));
    ASSERT_TRUE(WriteAll("proj\\data\\database\\Anime.dat", mine));
    cStr failed;
    ASSERT_EQ(MakeStarterProject("proj", &failed), 1) << failed;
    EXPECT_EQ(ReadAll("proj\\bmp\\Block.bmp"), mine);
    EXPECT_EQ(ReadAll("proj\\data\\database\\Anime.dat"), mine);
    // What the folders lacked is filled in.
    EXPECT_TRUE(FileExists("proj\\default\\database\\Anime.dat"));
    EXPECT_EQ(ReadAll("proj\\data\\database\\Bgm.dat"), ReadAll("proj\\default\\database\\Bgm.dat"));
    EXPECT_TRUE(FileExists("proj\\bmp\\Mark.bmp"));
}

TEST(StarterArt, EveryCellOfEverySheetIsDrawnAndDistinct)
{
    struct Grid {
        const char* name;
        cPixelCanvas sheet;
        // The step can be wider than the cell: items are 32 pixels wide but 64 apart, so column 1
        // starts at x = 64 and the pixels from 32 to 63 are not looked at.
        int cellWidth, cellHeight, stepX, columns, rows;
        int emptyCell;  // the cell that stays blank, -1 for none
    };
    Grid grids[] = {
        {"blocks", DrawBlockSheet(), 32, 32, 32, 8, 15, 0},
        {"items", DrawItemSheet(), 32, 32, 64, 8, 15, 0},
        {"shots", DrawShotSheet(), 16, 16, 32, 4, 30, -1},
        {"marks", DrawMarkSheet(), 32, 32, 32, 8, 15, -1},
        {"world chips", DrawWorldChipSheet(), 32, 32, 32, 5, 2, -1},
        {"world events", DrawWorldEventSheet(), 32, 32, 32, 2, 8, -1},
        {"chara sheet 2, first frames", DrawCharaSheet(1), 32, 32, 32, 1, 15, -1},
    };
    for (const Grid& g : grids) {
        // Begun anew for each grid, so cells are compared within one sheet and may look like a
        // cell of another.
        std::set<std::vector<uint8_t>> seen;
        for (int col = 0; col < g.columns; col++)
            for (int row = 0; row < g.rows; row++) {
                std::vector<uint8_t> cell;
                for (int y = 0; y < g.cellHeight; y++)
                    for (int x = 0; x < g.cellWidth; x++) cell.push_back(g.sheet.Get(col * g.stepX + x, row * g.cellHeight + y));
                // Cells are numbered down the columns: with 15 rows, column 1, row 2 is cell 17.
                int index = col * g.rows + row;
                bool blank = std::all_of(cell.begin(), cell.end(), [](uint8_t p) { return p == 0; });
                // Works both ways: the empty cell must be blank and the others must not be. With
                // -1 no index matches, so no cell may be blank.
                EXPECT_EQ(blank, index == g.emptyCell) << g.name << " cell " << index;
                if (!blank) {
                    EXPECT_TRUE(seen.insert(cell).second) << g.name << " cell " << index << " repeats another";
                }
            }
    }
}

TEST(StarterArt, CharasFaceRight)
{
    // The hero's eye: a line pixel with skin on both sides, on the right half of the face
    // in the stored sheet; the mirrored copy the editor makes from it faces left.
    cPixelCanvas sheet = DrawCharaSheet(1);
    const uint8_t skin = Shade(RampBrown, 12);
    int left = 0, right = 0;
    for (int y = 0; y < 32; y++)
        for (int x = 1; x < 31; x++)
            if (sheet.Get(x, y) == kInk && sheet.Get(x - 1, y) == skin && sheet.Get(x + 1, y) == skin)
                (x < 16 ? left : right)++;
    // Without this, a sheet where no eye is found at all would pass the check on the left half.
    EXPECT_GT(right, 0);
    EXPECT_EQ(left, 0);
}

// The game program reaches the project when it lacks one or has an older one; a newer or
// equal one stays, and a missing source is no failure.
TEST(StarterProject, GameProgramIsCopiedWhenMissingOrOlder)
{
    cTempFolder folder;
    const FILETIME older = {0x2AC18000, 0x01BF53EB};  // 2000-01-01
    const FILETIME newer = {0x2AC18000, 0x01D9A000};  // 2023
    // Sets the time after writing, because the write itself stamps the file with the present. A
    // failed ASSERT leaves only this lambda, not the test.
    auto writeDated = [](const char* path, const std::vector<unsigned char>& bytes, FILETIME time) {
        ASSERT_TRUE(WriteAll(path, bytes));
        HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // The two nulls leave the creation and access times alone; the last write time is the one
        // set.
        SetFileTime(file, nullptr, nullptr, &time);
        CloseHandle(file);
    };
    const std::vector<unsigned char> built = {'n', 'e', 'w'}, present = {'o', 'l', 'd'};
    struct Case {
        const char* name;
        bool hasPresent;
        FILETIME presentTime;
        bool sourceGiven;
        const std::vector<unsigned char>* result;  // null: no game in the project
    } cases[] = {
        {"missing", false, {}, true, &built},
        {"older", true, older, true, &built},
        {"newer", true, newer, true, &present},
        {"no source", false, {}, false, nullptr},
    };
    // The high word 0x01D00000 lies between 0x01BF53EB and 0x01D9A000, so the source is newer than
    // the "older" game and older than the "newer" one.
    writeDated("Built.exe", built, {0x2AC18000, 0x01D00000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a project folder of its own, so no game is left over from the case before.
        cStr project = FormatStr("proj_%s", c.name);
        ASSERT_TRUE(CreateDirectoryA(project.GetStr(), nullptr));
        cStr game = project + "\\" + kStarterGameName;
        if (c.hasPresent) writeDated(game.GetStr(), present, c.presentTime);
        cStr failed;
        ASSERT_EQ(MakeStarterProject(project.GetStr(), &failed, c.sourceGiven ? "Built.exe" : nullptr), 1) << failed;
        if (c.result)
            EXPECT_EQ(ReadAll(game.GetStr()), *c.result);
        else
            EXPECT_FALSE(FileExists(game.GetStr()));
    }
}
