// Editor configuration: the file byte for byte, every version gate, placement clamping, the
// palette visibility switches, and damaged files.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/RecordFile.h"
#include "data/EditConfig.h"
#include "tests/data/FixtureBytes.h"
#include "base/Log.h"
#include "tests/support/SaveFailureLog.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// Round trips and hand-built files pin down how the editor configuration is stored. One half of
// the tests fills a cEditConfig, saves it and loads it into a second object; the other half writes
// bytes through cFixture in the layout of an older version and checks what LoadFile makes of them.
// A field that a version lacks either returns to its default or keeps its earlier value, so tests
// plant odd values before the load to tell the two apart. The last tests cover SaveFileIfChanged
// and the global EditConfig, where a blocked file turns an attempted write into a result of 0.
class EditConfigTest : public ::testing::Test {
protected:
    // The data version lives outside the fixture, so it is set before a test and put back after
    // it; otherwise the version one test left behind would reach the next.
    void SetUp() override { SetFileVersion(kCurrentDataVersion, 0); }
    void TearDown() override { SetFileVersion(kCurrentDataVersion, 0); }

    // A placement as version 772 stores it.
    static void AddPlacement(cFixture& f, int valid, int x, int y, int w, int h, int visible)
    {
        // The 6 counts the integers that follow and the closing 0 is an empty string count, so a
        // placement takes eight 4-byte values, 32 bytes in all.
        f.U32(6).I32(valid).I32(x).I32(y).I32(w).I32(h).I32(visible).U32(0);
    }
    // A config whose every value differs from the defaults.
    static void Fill(cEditConfig& c)
    {
        c.m_strStagePath = ".\\data\\stg4\\a.stg4_772";
        c.m_nStatusBarHeight = 21;
        c.m_nToolBarHeight = 30;
        c.m_strNewStageTemplate = "t.stg4";
        c.m_nNewStagePalette = 3;
        c.m_strNewStagePaletteFile = "p.plt4";
        c.m_nBlockSheetPage = 1;
        c.m_nCharaSheetPage = 2;
        c.m_nItemSheetPage = 3;
        c.m_nResizeDirX = 1;
        c.m_nResizeDirY = 1;
        c.m_bEventEditPlaced = 1;
        c.m_bEventEditOnPut = 0;
        c.m_bEventAutoWorldNo = 0;
        c.m_bConvUseTrans = 0;
        c.m_nConvTransIndex = 7;
        c.m_bConvReplaceLine = 1;
        c.m_nConvLineIn = 9;
        c.m_nConvLineOut = 12;
        c.m_bConvOverwrite = 1;
        // Japanese text, so that multi-byte characters go through the string path as well as plain
        // ASCII.
        c.m_strConvFolder = "変換";
        // The values depend on i, so two windows or two fields swapped on disk would show. They
        // are small and positive because loading clamps the position: a coordinate off the screen
        // would not come back equal.
        for (int i = 0; i < kWndPosCount; i++) c.m_WndPos[i].Set(10 + i, 20 + i, 300 + i, 200 + i);
        c.m_WndPos[kWndPosBlockCommon].m_bVisible = 0;
    }

    cTempFolder m_Folder;
};
}  // namespace

TEST_F(EditConfigTest, DefaultsAreThoseOfAFreshInstall)
{
    cEditConfig c;
    EXPECT_EQ(cStr(""), c.m_strStagePath);
    EXPECT_EQ(20, c.m_nStatusBarHeight);
    EXPECT_EQ(28, c.m_nToolBarHeight);
    EXPECT_EQ(cStr("data\\stg4\\Default.stg4_***"), c.m_strNewStageTemplate);
    EXPECT_EQ(1, c.m_nNewStagePalette);
    EXPECT_EQ(0, c.m_bEventEditPlaced);
    EXPECT_EQ(1, c.m_bEventEditOnPut);
    EXPECT_EQ(1, c.m_bEventAutoWorldNo);
    EXPECT_EQ(1, c.m_bConvUseTrans);
    EXPECT_EQ(1, c.m_nConvLineIn);
    EXPECT_EQ(15, c.m_nConvLineOut);
    EXPECT_EQ(cStr("bmp\\convert"), c.m_strConvFolder);
    // A placement starts out invalid but visible. Since the two flags have different defaults, a
    // test that wants to see whether a load set them has to clear the visible one first.
    for (int i = 0; i < kWndPosCount; i++) {
        EXPECT_EQ(0, c.m_WndPos[i].m_bValid) << i;
        EXPECT_EQ(1, c.m_WndPos[i].m_bVisible) << i;
        EXPECT_EQ(0, c.m_WndPos[i].m_nWidth) << i;
    }
}

TEST_F(EditConfigTest, SavesVersion772ByteForByte)
{
    cEditConfig c;
    Fill(c);
    ASSERT_EQ(1, c.SaveFile("EditConfig.dat"));

    cFixture f;
    f.I32(772).U32(17);
    // In file order: the two bar heights, the palette choice, three sheet pages, two resize
    // directions, three event flags, then transparency (0, 7), line colours (1, 9, 12) and
    // overwrite. That makes the 17 announced in the count above.
    for (int v : {21, 30, 3, 1, 2, 3, 1, 1, 1, 0, 0, 0, 7, 1, 9, 12, 1}) f.I32(v);
    // All integers come before the first string, so the file order is not the order of the
    // members: the template name is stored here, far from the palette number that goes with it.
    f.U32(4).Str(".\\data\\stg4\\a.stg4_772").Str("t.stg4").Str("p.plt4").Str("変換");
    for (int i = 0; i < kWndPosCount; i++) {
        // The common palettes' switch (window 1, off) reaches windows 3 and 5.
        int visible = (i == 1 || i == 3 || i == 5) ? 0 : 1;
        AddPlacement(f, 1, 10 + i, 20 + i, 300 + i, 200 + i, visible);
    }
    EXPECT_EQ(f.Get(), ReadAll("EditConfig.dat"));

    // Matching bytes prove only the writer. Loading into a fresh object shows that the reader
    // takes the fields in the same order.
    cEditConfig back;
    ASSERT_EQ(1, back.LoadFile("EditConfig.dat"));
    EXPECT_TRUE(back == c);
}

TEST_F(EditConfigTest, Version128HasTheFirstObsoleteStringAndNoPlacements)
{
    cFixture f;
    f.I32(128).U32(12);
    // Sheet pages; event flags and transparency; line colours; overwrite.
    for (int v : {1, 2, 3, 1, 0, 0, 1, 5, 1, 4, 11, 1}) f.I32(v);
    f.U32(3).Str("old").Str("stage.stg4").Str("out");
    ASSERT_TRUE(WriteAll("EditConfig.dat", f.Get()));

    cEditConfig c;
    // Values no default has, planted so that the checks below can tell a reset from a field left
    // alone. This version stores neither the bar heights nor the resize directions, and the load
    // must return them to 20, 28 and 0.
    c.m_nStatusBarHeight = 99;
    c.m_nResizeDirX = 1;
    c.m_WndPos[kWndPosStageEdit].Set(5, 5, 5, 5);
    ASSERT_EQ(1, c.LoadFile("EditConfig.dat"));
    EXPECT_EQ(cStr("stage.stg4"), c.m_strStagePath);
    EXPECT_EQ(cStr("out"), c.m_strConvFolder);
    EXPECT_EQ(3, c.m_nItemSheetPage);
    EXPECT_EQ(5, c.m_nConvTransIndex);
    EXPECT_EQ(11, c.m_nConvLineOut);
    EXPECT_EQ(1, c.m_bConvOverwrite);
    EXPECT_EQ(20, c.m_nStatusBarHeight);
    EXPECT_EQ(28, c.m_nToolBarHeight);
    EXPECT_EQ(0, c.m_nResizeDirX);
    // No placements in the file: the one set before the load stays as it was.
    EXPECT_EQ(1, c.m_WndPos[kWndPosStageEdit].m_bValid);
}

TEST_F(EditConfigTest, Version129HasNeitherObsoleteString)
{
    cFixture f;
    f.I32(129).U32(12);
    for (int v : {0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 15, 0}) f.I32(v);
    // With no obsolete string ahead of it, the stage path is the first of two. A reader that still
    // skipped one here would take "out" for the stage path and run out of strings.
    f.U32(2).Str("stage.stg4").Str("out");
    ASSERT_TRUE(WriteAll("EditConfig.dat", f.Get()));

    cEditConfig c;
    ASSERT_EQ(1, c.LoadFile("EditConfig.dat"));
    EXPECT_EQ(cStr("stage.stg4"), c.m_strStagePath);
    EXPECT_EQ(cStr("out"), c.m_strConvFolder);
    EXPECT_EQ(0, c.m_WndPos[kWndPosStageEdit].m_bValid);
}

TEST_F(EditConfigTest, Version130HasTheSecondObsoleteStringAndThePlacements)
{
    cFixture f;
    f.I32(130).U32(13);
    for (int v : {2, 1, 2, 3, 0, 1, 1, 1, 0, 0, 1, 15, 0}) f.I32(v);
    // The obsolete string sits between the palette file and the convert folder. If it were not
    // skipped, m_strConvFolder would end up as "obsolete".
    f.U32(5).Str("stage.stg4").Str("tmpl.stg4").Str("pal.plt4").Str("obsolete").Str("out");
    // x is i and y is 2 * i, so the position tells which record a window was given:
    // kWndPosWorldEvent must show 10 and 20, the eleventh record.
    for (int i = 0; i < kWndPosCount; i++) AddPlacement(f, 1, i, 2 * i, 100, 50, 1);
    ASSERT_TRUE(WriteAll("EditConfig.dat", f.Get()));

    cEditConfig c;
    ASSERT_EQ(1, c.LoadFile("EditConfig.dat"));
    EXPECT_EQ(cStr("tmpl.stg4"), c.m_strNewStageTemplate);
    EXPECT_EQ(2, c.m_nNewStagePalette);
    EXPECT_EQ(cStr("pal.plt4"), c.m_strNewStagePaletteFile);
    EXPECT_EQ(cStr("out"), c.m_strConvFolder);
    EXPECT_EQ(1, c.m_WndPos[kWndPosWorldEvent].m_bValid);
    EXPECT_EQ(10, c.m_WndPos[kWndPosWorldEvent].m_nX);
    EXPECT_EQ(20, c.m_WndPos[kWndPosWorldEvent].m_nY);
    EXPECT_EQ(100, c.m_WndPos[kWndPosWorldEvent].m_nWidth);
}

TEST_F(EditConfigTest, Version86LacksTheLineColoursAndVersion250TheBarHeights)
{
    cFixture old;
    old.I32(86).U32(6);
    // Three event flags, transparency on with index 3, and overwrite. The three line colour values
    // are missing between the last two, which leaves 6 integers.
    for (int v : {0, 1, 1, 1, 3, 0}) old.I32(v);
    old.U32(3).Str("").Str("s").Str("out");
    ASSERT_TRUE(WriteAll("86.dat", old.Get()));
    cEditConfig c;
    // 13 is neither the default 15 nor in the file, so finding it after the load proves that line
    // colours are kept, unlike the bar heights further down, which are reset.
    c.m_nConvLineOut = 13;
    ASSERT_EQ(1, c.LoadFile("86.dat"));
    EXPECT_EQ(3, c.m_nConvTransIndex);
    EXPECT_EQ(13, c.m_nConvLineOut);  // not in the file: kept

    cFixture v250;
    v250.I32(250).U32(15);
    for (int v : {1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0, 1, 15, 0}) v250.I32(v);
    v250.U32(4).Str("s").Str("t").Str("").Str("out");
    for (int i = 0; i < kWndPosCount; i++) AddPlacement(v250, 0, 0, 0, 0, 0, 1);
    ASSERT_TRUE(WriteAll("250.dat", v250.Get()));
    // The same object is loaded a second time, so the heights are moved off their defaults first;
    // 20 and 28 afterwards can come only from the load.
    c.m_nStatusBarHeight = 40;
    c.m_nToolBarHeight = 41;
    ASSERT_EQ(1, c.LoadFile("250.dat"));
    EXPECT_EQ(20, c.m_nStatusBarHeight);
    EXPECT_EQ(28, c.m_nToolBarHeight);
    EXPECT_EQ(1, c.m_nResizeDirX);
    EXPECT_EQ(1, c.m_nResizeDirY);
}

TEST_F(EditConfigTest, PlacementsAreClampedToTheScreenWhenRead)
{
    // The limits are taken from the running system, so the expected values hold at whatever
    // resolution the test runs. A position equal to the limit is still allowed, as the third case
    // shows.
    const int right = GetSystemMetrics(SM_CXFULLSCREEN);
    const int bottom = GetSystemMetrics(SM_CYFULLSCREEN);
    ASSERT_GT(right, 0);
    const struct {
        int x, y, wantX, wantY;
    } cases[] = {
        {-30, 5, 0, 5},
        {right + 500, bottom + 1, right, bottom},
        {right, bottom, right, bottom},
        {12, -1, 12, 0},
    };
    for (const auto& k : cases) {
        cEditConfig c;
        // Only the position is clamped. A width of 5000 and a height of -4 must come back
        // unchanged, which catches a clamp applied to the size by mistake.
        c.m_WndPos[kWndPosWorldMap].Set(k.x, k.y, 5000, -4);
        ASSERT_EQ(1, c.SaveFile("EditConfig.dat"));
        cEditConfig back;
        ASSERT_EQ(1, back.LoadFile("EditConfig.dat"));
        EXPECT_EQ(k.wantX, back.m_WndPos[kWndPosWorldMap].m_nX) << k.x;
        EXPECT_EQ(k.wantY, back.m_WndPos[kWndPosWorldMap].m_nY) << k.y;
        EXPECT_EQ(5000, back.m_WndPos[kWndPosWorldMap].m_nWidth);
        EXPECT_EQ(-4, back.m_WndPos[kWndPosWorldMap].m_nHeight);
    }
}

TEST_F(EditConfigTest, LoadSpreadsThePaletteSwitches)
{
    cEditConfig c;
    // Switches set to off before the load, so that finding them on afterwards shows the load
    // replaced them.
    c.m_WndPos[kWndPosCharaCommon].m_bVisible = 0;
    c.m_WndPos[kWndPosItemStage].m_bVisible = 0;
    c.m_WndPos[kWndPosBlockStage].m_bVisible = 0;
    c.m_WndPos[kWndPosCharaStage].m_bVisible = 1;
    cFixture f;
    f.I32(772).U32(17);
    for (int i = 0; i < 17; i++) f.I32(0);
    f.U32(4).Str("").Str("").Str("").Str("");
    // Only window 3 is stored as off. It follows window 1, which is on, so the value stored for
    // window 3 itself does not decide the outcome.
    for (int i = 0; i < kWndPosCount; i++) AddPlacement(f, 0, 0, 0, 0, 0, i == 3 ? 0 : 1);
    ASSERT_TRUE(WriteAll("EditConfig.dat", f.Get()));
    ASSERT_EQ(1, c.LoadFile("EditConfig.dat"));
    EXPECT_EQ(1, c.m_WndPos[kWndPosCharaCommon].m_bVisible);
    EXPECT_EQ(1, c.m_WndPos[kWndPosItemStage].m_bVisible);
}

TEST_F(EditConfigTest, DamagedFileLeavesTheDefaults)
{
    cEditConfig saved;
    Fill(saved);
    ASSERT_EQ(1, saved.SaveFile("EditConfig.dat"));
    Bytes whole = ReadAll("EditConfig.dat");
    const cEditConfig defaults;
    // The cuts fall at different stages: 8 bytes hold just the version and the integer count, 40
    // bytes end after eight of the 17 integers, and the last cut takes one byte from the string
    // count that closes the final placement.
    for (size_t cut : {size_t(8), size_t(40), whole.size() / 2, whole.size() - 1}) {
        ASSERT_TRUE(WriteAll("cut.dat", Bytes(whole.begin(), whole.begin() + (long)cut)));
        cEditConfig c;
        // The object starts with nothing at its default, so equality with the defaults means that
        // a failed load resets the whole object, including fields it had already read and those it
        // never reached.
        Fill(c);
        EXPECT_EQ(0, c.LoadFile("cut.dat")) << cut;
        EXPECT_TRUE(c == defaults) << cut;
    }
}

TEST_F(EditConfigTest, ChoicesOutsideTheirTablesAreReset)
{
    cEditConfig c;
    // A value out of range goes back to its default, not to the nearest legal one: m_nResizeDirY
    // is 2 here and returns as 0, although 1 is accepted. Likewise m_nNewStagePalette goes from 9
    // to 1.
    c.m_nNewStagePalette = 9;
    c.m_nResizeDirX = -1;
    c.m_nResizeDirY = 2;
    c.m_nConvTransIndex = 256;
    c.m_nConvLineIn = -5;
    c.m_nConvLineOut = 1000;
    c.m_nCharaSheetPage = -3;
    ASSERT_EQ(1, c.SaveFile("EditConfig.dat"));
    cEditConfig back;
    ASSERT_EQ(1, back.LoadFile("EditConfig.dat"));
    EXPECT_EQ(1, back.m_nNewStagePalette);
    EXPECT_EQ(0, back.m_nResizeDirX);
    EXPECT_EQ(0, back.m_nResizeDirY);
    EXPECT_EQ(0, back.m_nConvTransIndex);
    EXPECT_EQ(1, back.m_nConvLineIn);
    EXPECT_EQ(15, back.m_nConvLineOut);
    EXPECT_EQ(0, back.m_nCharaSheetPage);
}

TEST_F(EditConfigTest, EachVersionGateReadsOnlyWhatItsFilesHold)
{
    // The list pairs the last version before a gate with the first one after it, such as 72 and 73
    // or 287 and 288, so a gate that is off by one fails on one side.
    for (int version : {72, 73, 86, 87, 94, 95, 128, 129, 130, 197, 198, 287, 288, 772}) {
        // The file as that version wrote it: binary fields, then strings, then placements.
        cFixture ints, strs;
        int nInts = 0, nStrs = 0;
        auto i32 = [&](int v) { ints.I32(v), nInts++; };
        auto str = [&](const char* t) { strs.Str(t), nStrs++; };
        if (version < 129) str("obsolete");
        if (version >= 73) str("stage");
        if (version >= 288) i32(31), i32(32);
        if (version >= 130) str("template"), i32(2), str("palette");
        if (version >= 95) i32(1), i32(1), i32(1);
        if (version >= 198) i32(1), i32(1);
        if (version == 130) str("obsolete");
        i32(1), i32(0), i32(0), i32(0), i32(9);
        if (version >= 87) i32(1), i32(8), i32(14);
        i32(1);
        str("out");
        cFixture f;
        f.I32(version).U32((uint32_t)nInts).Append(ints).U32((uint32_t)nStrs).Append(strs);
        if (version >= 130)
            for (int i = 0; i < kWndPosCount; i++) AddPlacement(f, 1, 3, 4, 5, 6, 1);
        ASSERT_TRUE(WriteAll("EditConfig.dat", f.Get()));

        cEditConfig c;
        // Markers for fields that old versions lack. The stage path keeps "before" below version
        // 73, while the heights and the resize direction return to their defaults below 288 and
        // 198.
        c.m_strStagePath = "before";
        c.m_nStatusBarHeight = c.m_nToolBarHeight = 50;
        c.m_nResizeDirX = 1;
        ASSERT_EQ(1, c.LoadFile("EditConfig.dat")) << version;
        EXPECT_EQ(cStr(version >= 73 ? "stage" : "before"), c.m_strStagePath) << version;
        EXPECT_EQ(version >= 288 ? 31 : 20, c.m_nStatusBarHeight) << version;
        EXPECT_EQ(version >= 288 ? 32 : 28, c.m_nToolBarHeight) << version;
        EXPECT_EQ(cStr(version >= 130 ? "template" : "data\\stg4\\Default.stg4_***"), c.m_strNewStageTemplate)
            << version;
        EXPECT_EQ(version >= 95 ? 1 : 0, c.m_nItemSheetPage) << version;
        EXPECT_EQ(version >= 198 ? 1 : 0, c.m_nResizeDirX) << version;
        EXPECT_EQ(9, c.m_nConvTransIndex) << version;
        EXPECT_EQ(version >= 87 ? 14 : 15, c.m_nConvLineOut) << version;
        EXPECT_EQ(1, c.m_bConvOverwrite) << version;
        EXPECT_EQ(cStr("out"), c.m_strConvFolder) << version;
        EXPECT_EQ(version >= 130 ? 1 : 0, c.m_WndPos[kWndPosItemStage].m_bValid) << version;
    }
}

TEST_F(EditConfigTest, APlacementReadsTheFieldsOfItsVersion)
{
    // Old project option files hold placements of every layout: the valid flag from 72,
    // the visible flag from 122. A field the version lacks keeps its value from before.
    const struct {
        int version;
        int fields, wantValid, wantVisible;
    } cases[] = {{71, 4, 0, 0}, {72, 5, 1, 0}, {121, 5, 1, 0}, {122, 6, 1, 1}, {772, 6, 1, 1}};
    for (const auto& k : cases) {
        cFixture f;
        f.I32(k.version).U32((uint32_t)k.fields);
        // The valid flag comes before the position and the visible flag after the size, so reading
        // a version 71 record with the newer layout would take x for the flag and shift all that
        // follows.
        if (k.version >= 72) f.I32(1);
        f.I32(-7).I32(8).I32(90).I32(60);
        if (k.version >= 122) f.I32(1);
        f.U32(0);
        ASSERT_TRUE(WriteAll("pos.dat", f.Get()));
        cEdWndPos pos;
        // A new placement is visible by default, so both flags are cleared first. A 1 afterwards
        // must come from the file, and a 0 means that the version has no such field.
        pos.m_bValid = 0;
        pos.m_bVisible = 0;
        ASSERT_EQ(1, pos.LoadFile("pos.dat")) << k.version;
        EXPECT_EQ(k.wantValid, pos.m_bValid) << k.version;
        EXPECT_EQ(k.wantVisible, pos.m_bVisible) << k.version;
        EXPECT_EQ(0, pos.m_nX) << k.version;  // pulled onto the screen
        EXPECT_EQ(8, pos.m_nY) << k.version;
        EXPECT_EQ(90, pos.m_nWidth) << k.version;
        EXPECT_EQ(60, pos.m_nHeight) << k.version;
    }
}

namespace {
// Makes every write of path that is tried fail (a read-only file, or a folder where no file is),
// so that a save's result tells whether it tried one.
void BlockWrites(const std::string& path)
{
    // An existing file is made read-only; where there is none, a folder takes the name, since a
    // file cannot be created over it. The ASSERT macros return from the function they stand in,
    // which is why it must be void.
    if (FileExists(path))
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    else
        ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
}

void UnblockWrites(const std::string& path)
{
    // RemoveDirectoryA fails on an ordinary file, and that failure selects the second way:
    // clearing the read-only attribute. The caller need not remember which block was used.
    if (!RemoveDirectoryA(path.c_str())) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}
}  // namespace

// The windows that close together each save the configuration: a save writes only when the
// configuration or its file changed since the last one.
TEST_F(EditConfigTest, ASaveWritesOnlyWhatChangedSinceTheLastOne)
{
    // The lambdas capture nothing so that they convert to plain function pointers; what they act
    // on comes in as arguments. In the last two cases the configuration itself is unchanged, so
    // the save has to notice the state of the file.
    struct {
        const char* what;
        void (*between)(cEditConfig& c, const char* path);
        int written;
    } cases[] = {
        {"nothing changed", [](cEditConfig&, const char*) {}, 0},
        {"a placement moved", [](cEditConfig& c, const char*) { c.m_WndPos[kWndPosCharaGroup].Set(5, 6, 70, 80); }, 1},
        {"a palette switched off", [](cEditConfig& c, const char*) { c.m_WndPos[kWndPosBlockStage].m_bVisible = 0; }, 1},
        {"the file written by another",
         [](cEditConfig&, const char* path) {
             cEditConfig other;
             ASSERT_EQ(1, other.SaveFile(path));
         },
         1},
        {"the file removed", [](cEditConfig&, const char* path) { ASSERT_TRUE(DeleteFileA(path)); }, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file name of its own for each case, so that nothing one case leaves on disk affects
        // the next.
        const std::string path = "EditConfig" + std::to_string(n++) + ".dat";
        cEditConfig config;
        Fill(config);
        ASSERT_EQ(1, config.SaveFileIfChanged(path.c_str()));
        c.between(config, path.c_str());
        BlockWrites(path);
        // The result is read backwards: with the path blocked, 0 means a write was tried and
        // failed, and 1 means the save found nothing to do.
        EXPECT_EQ(c.written ? 0 : 1, config.SaveFileIfChanged(path.c_str()));
        UnblockWrites(path);
        // Once the way is free the file holds the configuration, and a save after that writes
        // nothing more.
        ASSERT_EQ(1, config.SaveFileIfChanged(path.c_str()));
        cEditConfig back;
        ASSERT_EQ(1, back.LoadFile(path.c_str()));
        EXPECT_TRUE(back == config);
        BlockWrites(path);
        EXPECT_EQ(1, config.SaveFileIfChanged(path.c_str()));
        UnblockWrites(path);
    }
}

// A save to another file writes, however little its name differs from the last one's.
TEST_F(EditConfigTest, ASaveToAnotherFileWrites)
{
    cEditConfig config;
    Fill(config);
    ASSERT_EQ(1, config.SaveFileIfChanged("EditConfigA.dat"));
    // On the usual case-insensitive Windows file system the last two names reach the file just
    // saved, yet they count as another file because the text differs. The first has no file behind
    // it, so a folder blocks it.
    for (const char* other : {"EditConfigB.dat", "editconfiga.dat", ".\\EditConfigA.dat"}) {
        SCOPED_TRACE(other);
        BlockWrites(other);
        EXPECT_EQ(0, config.SaveFileIfChanged(other));
        UnblockWrites(other);
    }
}

// A save of the configuration during the run that fails is named in the main log with the
// system's reason, and shown to nobody: the exit writes it again and tells the user then.
TEST_F(EditConfigTest, ASaveDuringTheRunThatFailsIsLogged)
{
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    ASSERT_TRUE(CreateDirectoryA("e_data", nullptr));
    const char* const path = "e_data\\EditConfig.dat";
    cScriptedPrompts prompts;
    for (int ifChanged = 0; ifChanged < 2; ifChanged++) {
        SCOPED_TRACE(ifChanged);
        // This save must succeed first: it creates the file that is then made read-only, and it
        // gives the conditional save something to compare with.
        ASSERT_EQ(1, SaveEditConfig(ifChanged));
        // The position differs between rounds for the sake of the conditional save. With x at 5
        // both times, the second round would open by saving 5, set 5 again, find no change and
        // return 1 instead of failing.
        EditConfig.m_WndPos[kWndPosCharaGroup].Set(5 + ifChanged, 6, 70, 80);
        ASSERT_TRUE(SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));
        EXPECT_EQ(0, SaveEditConfig(ifChanged));
        // Made writable again before the next round, whose opening save has to write the position
        // that could not be saved here.
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", path, ERROR_ACCESS_DENIED)) << LogText("Report_Editor.txt");
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));  // anew, for the next round
    }
    // EditConfig is global, so the moved placement would otherwise stay for later tests.
    EditConfig.SetDefaults();
    EXPECT_TRUE(prompts.Seen().empty());
}
