// The world map: defaults, its file byte for byte, size changes, events and the repair of
// maps read from damaged files.
#include <gtest/gtest.h>

#include "data/WorldMap.h"
#include "tests/data/StageTestFiles.h"
#include "tests/support/RecordFileFixture.h"

namespace {
// Tests the world map in memory and as a file. Small builders assemble the expected bytes piece by
// piece, and the tests either compare them with a saved map or load them, sometimes with older,
// damaged or cut contents. Cells lie in rows of a power-of-two pitch that can be wider than the
// map, so a cell is addressed as (y << shift) + x and much of the checking concerns keeping size,
// pitch, shift and cell count in step. Other tests edit the map directly, placing events,
// numbering pages and changing the size, and call FixUp where out-of-range data has to be
// corrected.
class WorldMapTest : public cRecordFileTest {};

// Each group of values is preceded by its count: eight ints, then two strings. The file version is
// not part of the header, so callers write it first.
cBytes MapHeader(int width, int height, int pitch, int shift, int startX, int startY)
{
    return cBytes().I32(8).I32s({width, height, pitch, shift, startX, startY, 16, 0}).I32(2).Str("ワールド").Str("");
}

cBytes DefaultChips()
{
    // Ten chips of three ints and two strings. The second int is the blocked flag, set for chips 0
    // to 4, and the third is the graphic number, equal to the chip's index.
    cBytes b;
    b.I32(10);
    for (int i = 0; i < 10; i++) b.I32(3).I32s({0, i < 5, i}).I32(2).Str("").Str(i < 5 ? "通行不可" : "通行可");
    return b;
}

// A page as version 772 writes it: 14 fields, then the world name and the start stage.
cBytes Page772(int type, int worldNo, int setVar, const char* world = "", const char* stage = "")
{
    // The world number is field 2 and the set-variable value field 12, counting from 0. The
    // leading 14 must match the number of ints that follow.
    return cBytes().I32(14).I32s({type, 0, worldNo, 0, 0, 0, 0, 0, 0, 0, 0, 0, setVar, 0}).I32(2).Str(world).Str(stage);
}

cBytes Cells(int count, int value = 0)
{
    cBytes b;
    b.I32(count);
    for (int i = 0; i < count; i++) b.I32(value);
    return b;
}

cBytes DefaultMapFile()
{
    // The order is version, header, chips, cells, map events, then the event palette. The cells
    // cover the full pitch, 32 * 15 = 480, not just the 20 visible columns. The map has no events,
    // and the palette holds one event with one page.
    return cBytes()
        .I32(772)
        .Append(MapHeader(20, 15, 32, 5, 9, 7))
        .Append(DefaultChips())
        .Append(Cells(32 * 15))
        .I32(0)
        .I32(1)
        .I32(2).I32s({0, 0}).I32(1).Str("デフォルト").I32(1).Append(Page772(0, 0, 1));
}

cEdWorldEvent WorldEvent(int x, int y, std::initializer_list<int> worldNumbers)
{
    cEdWorldEvent event;
    event.m_nX = x;
    event.m_nY = y;
    // Drops any pages a new event starts with, so that the event has exactly one page for each
    // number given.
    event.m_vPage.Release();
    for (int n : worldNumbers) {
        event.m_vPage.emplace_back();
        event.m_vPage.back().m_nWorldNo = n;
    }
    return event;
}
}  // namespace

TEST_F(WorldMapTest, ANewMapHasTheDefaults)
{
    cEdWorldMap map;
    EXPECT_EQ(20, map.m_nWidth);
    EXPECT_EQ(15, map.m_nHeight);
    EXPECT_EQ(32, map.m_nPitch);
    EXPECT_EQ(5, map.m_nPitchShift);
    // The grid is sized by pitch times height, 32 * 15, and not by width times height, which would
    // be 300.
    EXPECT_EQ(480, map.m_vCell.Size());
    ASSERT_EQ(10, map.m_vChip.Size());
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(i, map.m_vChip[(size_t)i].m_nGraphic);
        EXPECT_EQ(i < 5 ? 1 : 0, map.m_vChip[(size_t)i].m_bBlocked) << i;
    }
    EXPECT_TRUE(map.m_vEvent.empty());
    ASSERT_EQ(1, map.m_vEventPalette.Size());
    EXPECT_EQ(cStr("デフォルト"), map.m_vEventPalette[0].m_strName);
    ASSERT_EQ(1, map.m_vEventPalette[0].m_vPage.Size());
    EXPECT_EQ(1, map.m_vEventPalette[0].m_vPage[0].m_nSetVar);
    EXPECT_EQ(cStr("ワールド"), map.m_strName);
}

TEST_F(WorldMapTest, TheDefaultMapWritesItsFileByteForByteAndReadsItBack)
{
    cEdWorldMap map;
    EXPECT_SAME_BYTES(DefaultMapFile(), recfile::SaveWhole(map));
    cEdWorldMap back;
    // The target is changed before loading, so the comparison passes only if the load replaces old
    // values and old events instead of adding to them.
    back.m_nStartX = 3;
    back.PutEvent(cEdWorldEvent(), 1, 1);
    ASSERT_EQ(1, recfile::LoadWhole(back, DefaultMapFile()));
    EXPECT_TRUE(back == map);
}

TEST_F(WorldMapTest, EventsAndPagesRoundTrip)
{
    cEdWorldMap map;
    cEdWorldEvent event = WorldEvent(0, 0, {4, 5});
    event.m_strName = "城";
    event.m_vPage[1].m_strStartStage = ".\\data\\stg4\\a.stg4_772";
    event.m_vPage[1].m_nCondValue = -999999;
    event.m_vPage[1].m_bVariation = 1;
    // PutEvent gives the event the cell it is placed on: it was built at (0, 0) and is expected at
    // x 19 after loading.
    map.PutEvent(event, 19, 14);
    map.GetCells()[(14 << 5) + 19] = 7;
    ASSERT_TRUE(map.SaveFile("map.dat"));
    cEdWorldMap back;
    ASSERT_EQ(1, back.LoadFile("map.dat"));
    EXPECT_TRUE(back == map);
    ASSERT_EQ(1, back.m_vEvent.Size());
    EXPECT_EQ(19, back.m_vEvent[0].m_nX);
    EXPECT_EQ(7, back.ChipIndexAt(19, 14));
}

TEST_F(WorldMapTest, OlderPagesLoadWithTheFieldsTheyLackAtTheirDefaults)
{
    // Version 200: ten fields; 209 adds the score; 758 the variation.
    struct Case {
        int version;
        int fields;
    } cases[] = {{200, 10}, {208, 10}, {209, 11}, {757, 11}, {758, 14}};
    for (const Case& c : cases) {
        cBytes page;
        page.I32(c.fields);
        // World number 42 stands out from the 9s around it, so a shifted field order would show. A
        // 9 also differs from the defaults expected for missing fields, 0 for the score and
        // variation and 1 for the set variable.
        for (int i = 0; i < c.fields; i++) page.I32(i == 2 ? 42 : 9);
        page.I32(2).Str("W").Str("s");
        cBytes file = cBytes().I32(c.version).Append(MapHeader(20, 15, 32, 5, 0, 0)).Append(DefaultChips())
                          .Append(Cells(480)).I32(1).I32(2).I32s({1, 1}).I32(1).Str("e").I32(1).Append(page).I32(0);
        cEdWorldMap map;
        ASSERT_EQ(1, recfile::LoadWhole(map, file)) << c.version;
        ASSERT_EQ(1, map.m_vEvent.Size());
        const cEdWorldEventPage& p = map.m_vEvent[0].m_vPage.At(0);
        EXPECT_EQ(42, p.m_nWorldNo);
        EXPECT_EQ(c.fields >= 11 ? 9 : 0, p.m_nCondScore) << c.version;
        EXPECT_EQ(c.fields >= 14 ? 9 : 0, p.m_bVariation) << c.version;
        EXPECT_EQ(c.fields >= 14 ? 9 : 1, p.m_nSetVar) << c.version;
        EXPECT_EQ(cStr("s"), p.m_strStartStage);
    }
}

TEST_F(WorldMapTest, ShrinkingKeepsTheTopLeftAndTheNextFixUpMovesWhatFellOff)
{
    cEdWorldMap map;
    // Width 30 still fits a pitch of 32, so the columns grow without the rows moving. The values x
    // + 100 * y differ for every cell, so a misplaced one is noticed.
    ASSERT_EQ(1, map.SetSize(30, 15));
    EXPECT_EQ(32, map.m_nPitch);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 30; x++) map.GetCells()[(y << map.m_nPitchShift) + x] = x + 100 * y;
    map.PutEvent(cEdWorldEvent(), 25, 3);
    map.PutEvent(cEdWorldEvent(), 19, 3);
    map.m_nStartX = 25;
    ASSERT_EQ(1, map.SetSize(20, 10));
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 20; x++) ASSERT_EQ(x + 100 * y, map.GetCells()[(y << 5) + x]);
    EXPECT_EQ(2, map.m_vEvent.Size());  // left alone until the next fix-up
    // The event at x 25 is outside the 20 columns and is removed, the one at 19 is on the last
    // column and stays, and the start is clamped from 25 to 19.
    map.FixUp();
    ASSERT_EQ(1, map.m_vEvent.Size());
    EXPECT_EQ(19, map.m_vEvent[0].m_nX);
    EXPECT_EQ(19, map.m_nStartX);
    // Growing past a power of two changes the pitch and keeps every cell.
    ASSERT_EQ(1, map.SetSize(33, 10));
    EXPECT_EQ(64, map.m_nPitch);
    EXPECT_EQ(6, map.m_nPitchShift);
    EXPECT_EQ(19 + 900, map.GetCells()[(9 << 6) + 19]);
    // Column 25 of this row held 925 before the map shrank. It must come back as 0, so cells cut
    // off by shrinking do not reappear when the map grows.
    EXPECT_EQ(0, map.GetCells()[(9 << 6) + 25]);
    // A refused size returns 0 and leaves the map as it was, still 33 wide.
    EXPECT_EQ(0, map.SetSize(0, 10));
    EXPECT_EQ(33, map.m_nWidth);
}

TEST_F(WorldMapTest, NewPageNumberTakesTheSmallestFreeWorldNumber)
{
    cEdWorldMap map;
    map.PutEvent(WorldEvent(0, 0, {1, 2}), 0, 0);
    map.PutEvent(WorldEvent(0, 0, {4}), 1, 0);
    cEdWorldEvent road = WorldEvent(0, 0, {3});
    road.m_vPage[0].m_nType = kWorldEventRoad;  // roads do not take numbers
    map.PutEvent(road, 2, 0);
    EXPECT_EQ(3, map.NewPageNumber(nullptr));
    // The event passed in is left out of the search. Without its own 1 and 2, number 1 is free
    // again; with nullptr all events count, 1, 2 and 4 are taken, and the answer is 3.
    EXPECT_EQ(1, map.NewPageNumber(map.FindEvent(0, 0)));
    cEdWorldEvent fresh = WorldEvent(0, 0, {0, 0});
    // All pages of one event share a number, so both get 3 and not 3 and 4.
    map.NumberPages(fresh, nullptr);
    EXPECT_EQ(3, fresh.m_vPage[0].m_nWorldNo);
    EXPECT_EQ(3, fresh.m_vPage[1].m_nWorldNo);

    cEdWorldMap full;
    cEdWorldEvent all;
    all.m_vPage.Reset(999);
    for (int n = 1; n <= 999; n++) all.m_vPage[(size_t)n - 1].m_nWorldNo = n;
    full.PutEvent(all, 5, 5);
    // With 1 to 999 all taken, 0 reports that no number is left.
    EXPECT_EQ(0, full.NewPageNumber(nullptr));
    EXPECT_EQ(1, full.NewPageNumber(full.FindEvent(5, 5)));
}

TEST_F(WorldMapTest, PutEventLeavesOneEventOnTheCell)
{
    cEdWorldMap map;
    // Pushed straight into the list, because PutEvent would not leave two events on one cell.
    map.m_vEvent.push_back(WorldEvent(4, 4, {1}));
    map.m_vEvent.push_back(WorldEvent(4, 4, {2}));
    map.m_vEvent.push_back(WorldEvent(5, 4, {3}));
    // The argument refers to an element of the very list being changed, so its contents must
    // survive the removal of the events on that cell. World number 1 below shows that they do.
    map.PutEvent(map.m_vEvent[0], 4, 4);  // an event placed over itself
    ASSERT_EQ(2, map.m_vEvent.Size());
    ASSERT_NE(nullptr, map.FindEvent(4, 4));
    EXPECT_EQ(1, map.FindEvent(4, 4)->m_vPage[0].m_nWorldNo);
    EXPECT_EQ(1, map.RemoveEvent(map.FindEvent(5, 4)));
    // A palette event is not on the map, so nothing is removed and the result is 0.
    EXPECT_EQ(0, map.RemoveEvent(&map.m_vEventPalette[0]));
    EXPECT_EQ(1, map.RemoveEventsAt(4, 4));
    EXPECT_EQ(0, map.RemoveEventsAt(4, 4));
    EXPECT_EQ(0, map.HasEvent(4, 4));
}

// Cells of a damaged file: the grid is brought to the map's size, so that every cell the
// editor addresses exists.
TEST_F(WorldMapTest, CellCountsOfDamagedFilesAreRepairedOnLoad)
{
    struct Case {
        const char* what;
        int width, height, pitch, shift, cells;
        int wantWidth, wantHeight, wantPitch;
    } cases[] = {
        {"too few cells", 20, 15, 32, 5, 100, 20, 15, 32},
        {"too many cells", 20, 15, 32, 5, 2000, 20, 15, 32},
        {"no cells", 20, 15, 32, 5, 0, 20, 15, 32},
        {"pitch not of the width", 40, 15, 32, 5, 32 * 15, 40, 15, 64},
        {"absurd pitch", 20, 15, 1 << 30, 30, 480, 20, 15, 32},
        {"width past the range", 5000, 15, 8192, 13, 480, 200, 15, 256},
        {"zero size", 0, 0, 0, 0, 0, 20, 15, 32},
        {"negative size", -7, -1, 32, 5, 480, 20, 15, 32},
    };
    for (const Case& c : cases) {
        cBytes file = cBytes().I32(772).Append(MapHeader(c.width, c.height, c.pitch, c.shift, 0, 0))
                          .Append(DefaultChips()).Append(Cells(c.cells, 3)).I32(0).I32(0);
        cEdWorldMap map;
        ASSERT_EQ(1, recfile::LoadWhole(map, file)) << c.what;
        EXPECT_EQ(c.wantWidth, map.m_nWidth) << c.what;
        EXPECT_EQ(c.wantHeight, map.m_nHeight) << c.what;
        EXPECT_EQ(c.wantPitch, map.m_nPitch) << c.what;
        // Cells are addressed with the shift while the grid is sized with the pitch, so the two
        // must agree after a repair.
        EXPECT_EQ(1 << map.m_nPitchShift, map.m_nPitch) << c.what;
        EXPECT_EQ(c.wantPitch * c.wantHeight, map.m_vCell.Size()) << c.what;
    }
}

TEST_F(WorldMapTest, RowsStoredWithAnotherPitchAreReLaid)
{
    // A 40-wide map stored with pitch 32: the 32 stored columns of each row are kept.
    cBytes cells;
    cells.I32(32 * 15);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 32; x++) cells.I32(x + 100 * y);
    cBytes file = cBytes().I32(772).Append(MapHeader(40, 15, 32, 5, 0, 0)).Append(DefaultChips()).Append(cells).I32(0).I32(0);
    cEdWorldMap map;
    ASSERT_EQ(1, recfile::LoadWhole(map, file));
    // Cell (5, 3) is at index 3 * 32 + 5 = 101 in the file and must move to 3 * 64 + 5 = 197.
    // Column 35 was not stored, so it reads 0.
    EXPECT_EQ(5 + 300, map.GetCells()[(3 << 6) + 5]);
    EXPECT_EQ(31 + 1400, map.GetCells()[(14 << 6) + 31]);
    EXPECT_EQ(0, map.GetCells()[(14 << 6) + 35]);
}

TEST_F(WorldMapTest, ChipIndexesOutsideTheChipListDrawAsChipZero)
{
    cEdWorldMap map;
    int32_t* cells = map.GetCells();
    cells[0] = 9;
    // Ten chips make 9 the last valid index and 10 the first one past the list.
    cells[1] = 10;
    cells[2] = -1;
    cells[3] = 0x7FFFFFFF;
    EXPECT_EQ(9, map.ChipIndexAt(0, 0));
    EXPECT_EQ(0, map.ChipIndexAt(1, 0));
    EXPECT_EQ(0, map.ChipIndexAt(2, 0));
    EXPECT_EQ(0, map.ChipIndexAt(3, 0));
    EXPECT_EQ(0, map.ChipIndexAt(-1, 0));
    // Column 20 has memory behind it, as the pitch is 32, but it lies outside the map's width and
    // so counts as off the map.
    EXPECT_EQ(0, map.ChipIndexAt(20, 0));
    EXPECT_EQ(&map.m_vChip[0], &map.ChipAt(1, 0));
    map.m_vChip.Release();
    EXPECT_EQ(0, map.ChipAt(0, 0).m_bBlocked);  // a map without chips still draws
}

TEST_F(WorldMapTest, ShortOrDamagedFilesFailToLoad)
{
    const Bytes whole = DefaultMapFile();
    // Starts after the four version bytes. Steps of 7 are not a multiple of 4, so cuts fall inside
    // ints as well as between them.
    for (size_t cut = 4; cut < whole.size(); cut += 7) {
        cEdWorldMap map;
        EXPECT_EQ(0, recfile::LoadWhole(map, Bytes(whole.begin(), whole.begin() + cut))) << cut;
    }
    // A chip count far past the file's end.
    cBytes file = cBytes().I32(772).Append(MapHeader(20, 15, 32, 5, 0, 0)).I32(0x7FFFFFFF);
    cEdWorldMap map;
    EXPECT_EQ(0, recfile::LoadWhole(map, file));
}

TEST_F(WorldMapTest, EventsOffTheMapAndNegativeStartsAreCorrected)
{
    cEdWorldMap map;
    map.m_vEvent.push_back(WorldEvent(-1, 2, {1}));
    // Row 15 is one past the last row of a 15-high map, while row 14 is still on it, so only the
    // third event survives.
    map.m_vEvent.push_back(WorldEvent(2, 15, {2}));
    map.m_vEvent.push_back(WorldEvent(2, 14, {3}));
    map.m_nStartX = -5;
    map.m_nStartY = 99;
    map.FixUp();
    ASSERT_EQ(1, map.m_vEvent.Size());
    EXPECT_EQ(3, map.m_vEvent[0].m_vPage[0].m_nWorldNo);
    EXPECT_EQ(0, map.m_nStartX);
    EXPECT_EQ(14, map.m_nStartY);
}
