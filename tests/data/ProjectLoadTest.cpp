// The project load on the starter project: it succeeds; every data file, palette and sheet
// that is missing or cut short stops it with the message that names the file; the variable
// names, the default stage copy, the transparent colours, the initial stage, and the settling of
// what cut stage saves left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Palette.h"
#include "base/RecordFile.h"
#include "base/SafeSave.h"
#include "data/CharaExcBitmaps.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EdSystem.h"
#include "data/GraphicSlots.h"
#include "data/PathTable.h"
#include "data/PrjOption.h"
#include "data/ProjectLoad.h"
#include "data/StageRecovery.h"
#include "data/WorldMap.h"
#include "starter/Starter.h"
#include "tests/data/StarterProjectFixture.h"
#include "tests/support/SaveFailureLog.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// What the stage edit state was told.
struct cHookLog {
    // Lets a test tell one report from none or from several.
    int calls = 0;
    // Starts at -1, which is neither 0 nor 1, so a hook that was never called cannot pass for "no
    // stage open".
    int open = -1;
    std::string path;
    int undoCalls = 0;
    // Holds count, pitch and height in the order in which the hook receives them.
    int undo[3] = {};
} HookLog;

void SetOpenStageHook(int open, const char* path)
{
    HookLog.calls++;
    HookLog.open = open;
    // The text is copied into a std::string, so it can be checked after the caller's buffer is
    // gone. The pointer must not be null; with no stage open an empty string is expected.
    HookLog.path = path;
}

void AllocUndoHook(int count, int pitch, int height)
{
    HookLog.undoCalls++;
    HookLog.undo[0] = count;
    HookLog.undo[1] = pitch;
    HookLog.undo[2] = height;
}

// Lives as long as the program, so the address given to SetStageEditHooks stays valid until
// TearDown takes it back.
const cStageEditHooks kHooks = {SetOpenStageHook, AllocUndoHook};

// Puts each test on the starter project and listens to what the load reports to the stage edit
// state. The tests change files of that project, call LoadProject or OpenInitialStage and then
// look at three things: the return value, the messages caught by cScriptedPrompts and the global
// state, such as GraphicSlots and HookLog.
class ProjectLoadTest : public cStarterProjectTest {
protected:
    void SetUp() override
    {
        cStarterProjectTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // about here before going on.
        if (HasFatalFailure()) return;
        // HookLog is global; without this the counts of the previous test would still be in it.
        HookLog = cHookLog();
        SetStageEditHooks(&kHooks);
    }
    void TearDown() override
    {
        // The hooks are taken off first, so nothing during the clean-up is reported to this log.
        SetStageEditHooks(nullptr);
        // The slots are global and hold the loaded images; released here, they do not carry over
        // into the next test.
        for (cDib& slot : GraphicSlots) slot.Release();
        cStarterProjectTest::TearDown();
    }
};

std::string LoadFailure(const std::string& path)
{
    // The texts are compared whole, so a change in the wording of the load's message has to be
    // made here too.
    return path + " の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」"
                  "フォルダへ同名のファイルをコピーして下さい。";
}

std::string PaletteMissing(const std::string& path)
{
    return "パレットの生成に失敗！\n" + path + " が見つかりません！";
}

// Loads the project with a file removed and then cut to half its length; each time the
// load must fail and its last message must be the expected one.
void ExpectEachBreakageFails(const std::string& path, const std::string& message)
{
    // The file's content is kept in memory for the repair at the end of each round. An empty file
    // would make the test pointless, since its half would be the same as the whole.
    std::vector<unsigned char> bytes = ReadAll(path);
    ASSERT_FALSE(bytes.empty()) << path;
    // Round 0 deletes the file, round 1 writes back its first half.
    for (int cut = 0; cut < 2; cut++) {
        if (cut == 0) {
            ASSERT_TRUE(DeleteFileA(path.c_str())) << path;
        } else {
            std::vector<unsigned char> half(bytes.begin(), bytes.begin() + bytes.size() / 2);
            ASSERT_TRUE(WriteAll(path, half)) << path;
        }
        // Created anew in each round, so the messages seen belong to this load alone.
        cScriptedPrompts prompts;
        EXPECT_EQ(LoadProject(), 0) << path << (cut ? " cut short" : " missing");
        // An ASSERT, because back() must not be called on an empty list. It leaves this helper but
        // not the test that called it.
        ASSERT_FALSE(prompts.Seen().empty()) << path;
        // Only the last message is compared; others may have come before it.
        EXPECT_EQ(prompts.Seen().back().text, message) << path << (cut ? " cut short" : " missing");
        EXPECT_EQ(prompts.Seen().back().caption, "エラー");
        // The file is whole again before the next round and before the caller moves on to the next
        // file. Otherwise an earlier broken file would stop the load first and its name would be
        // reported.
        ASSERT_TRUE(WriteAll(path, bytes));
    }
}
}  // namespace

TEST_F(ProjectLoadTest, TheStarterProjectLoads)
{
    cScriptedPrompts prompts;
    ASSERT_EQ(LoadProject(), 1);
    // The text after << is evaluated only when the check fails, that is when there is at least one
    // message, so index 0 exists then.
    EXPECT_TRUE(prompts.Seen().empty()) << prompts.Seen()[0].text;
    EXPECT_EQ(GValInfo.Size(), kVarNameCount);
    for (int slot = 0; slot < kGraphicSlotCount; slot++) {
        // The backgrounds are not set in a new project.
        bool background = slot == kSlotBack || slot == kSlotWorldBack;
        // Both ways are checked: each slot other than the two backgrounds must hold an image, and
        // the backgrounds must be empty.
        EXPECT_EQ(GraphicSlots[slot].IsEmpty(), background) << slot;
    }
    EXPECT_EQ(GraphicSlots[kSlotPickerShot].m_nWidth, kPickerWidth);
    // Each dedicated chara entry of the database gives two bitmaps.
    EXPECT_EQ(CharaExcBitmaps.Size(), 2 * Database.m_vBmpCharaExc.Size());
    // Entry 0 black is the transparent index; entry 15, black too, gives the mask index 0.
    EXPECT_EQ(TransIndex, 0);
    EXPECT_EQ(MaskIndex, 0);
    // The load reports once, with no stage open and an empty path; opening a stage is left to
    // OpenInitialStage.
    EXPECT_EQ(HookLog.calls, 1);
    EXPECT_EQ(HookLog.open, 0);
    EXPECT_EQ(HookLog.path, "");
    // A loaded project loads again.
    EXPECT_EQ(LoadProject(), 1);
}

TEST_F(ProjectLoadTest, EachDataFileMissingOrCutShortStopsTheLoadWithItsName)
{
    std::vector<int> files = {kPathGValInfo};
    // Steps by 2 because each data file is followed in the path table by its default twin, which
    // the load does not read in its place.
    for (int i = kPathAnimeSet; i <= kPathBgm; i += 2) files.push_back(i);
    for (int i : {kPathSystem, kPathCommonPalette, kPathPrjOption, kPathWorldMap}) files.push_back(i);
    for (int i : files) ExpectEachBreakageFails(PathTable.GetStr(i), LoadFailure(PathTable.GetStr(i)));
    cScriptedPrompts prompts;
    // A good load at the end shows that the helper restored the files it broke.
    EXPECT_EQ(LoadProject(), 1);
}

TEST_F(ProjectLoadTest, EachPaletteAndSheetMissingOrCutShortStopsTheLoadWithItsName)
{
    // Palettes have a message of their own and report a file cut short in the same words as one
    // that is not there.
    ExpectEachBreakageFails("bmp\\plt\\Palette.bmp", PaletteMissing("bmp\\plt\\Palette.bmp"));
    ExpectEachBreakageFails("bmp\\plt\\Palette2.bmp", PaletteMissing("bmp\\plt\\Palette2.bmp"));
    const char* sheets[] = {"bmp\\Block.bmp", "bmp\\Character1.bmp", "bmp\\Character5.bmp",
                            "bmp\\Character8.bmp", "bmp\\Item.bmp", "bmp\\Item_Mini.bmp",
                            "bmp\\Shot.bmp", "bmp\\Mark.bmp", "bmp\\WorldMapChip.bmp",
                            "bmp\\WorldEvent.bmp", "bmp\\Symbol.bmp", "bmp\\Accessory.bmp"};
    for (const char* sheet : sheets) ExpectEachBreakageFails(sheet, std::string(sheet) + " が読み込めません！");
}

TEST_F(ProjectLoadTest, FilesAreReadInTheirOrder)
{
    // Breaking every file from one onwards, the load must stop at that one: nothing after it
    // is read before it.
    std::vector<std::pair<std::string, std::string>> order;
    // The order of this list is the expected reading order: data files first, then the two
    // palettes, then the sheets, of which the first and last here stand for the rest.
    std::vector<int> data = {kPathGValInfo};
    for (int i = kPathAnimeSet; i <= kPathBgm; i += 2) data.push_back(i);
    for (int i : {kPathSystem, kPathCommonPalette, kPathPrjOption, kPathWorldMap}) data.push_back(i);
    for (int i : data) order.push_back({PathTable.GetStr(i), LoadFailure(PathTable.GetStr(i))});
    order.push_back({"bmp\\plt\\Palette.bmp", PaletteMissing("bmp\\plt\\Palette.bmp")});
    order.push_back({"bmp\\plt\\Palette2.bmp", PaletteMissing("bmp\\plt\\Palette2.bmp")});
    order.push_back({"bmp\\Block.bmp", "bmp\\Block.bmp が読み込めません！"});
    order.push_back({"bmp\\Accessory.bmp", "bmp\\Accessory.bmp が読み込めません！"});
    // Goes from the last file to the first and restores nothing, so the deletions add up. In the
    // first round only Accessory.bmp is gone; in the last, all the listed files are, and the
    // message must name GValInfo.dat. The decrement inside the condition lets the unsigned k reach
    // 0 without wrapping in the body.
    for (size_t k = order.size(); k-- > 0;) {
        ASSERT_TRUE(DeleteFileA(order[k].first.c_str())) << order[k].first;
        cScriptedPrompts prompts;
        EXPECT_EQ(LoadProject(), 0) << order[k].first;
        ASSERT_FALSE(prompts.Seen().empty()) << order[k].first;
        EXPECT_EQ(prompts.Seen().back().text, order[k].second);
    }
}

TEST_F(ProjectLoadTest, TheWorldMapBackgroundMayBeMissing)
{
    WorldMap.SetDefaults();
    // Unlike the sheets, this image is the project's own choice, so its absence must neither stop
    // the load nor raise a message; the slot just stays empty.
    WorldMap.m_strBackImage = "bmp\\NoSuch.bmp";
    ASSERT_EQ(WorldMap.SaveFile(PathTable.GetStr(kPathWorldMap)), 1);
    {
        // The braces end this catcher before the second one below is created.
        cScriptedPrompts prompts;
        EXPECT_EQ(LoadProject(), 1);
        EXPECT_TRUE(prompts.Seen().empty());
        EXPECT_TRUE(GraphicSlots[kSlotWorldBack].IsEmpty());
    }
    WorldMap.m_strBackImage = "bmp\\WorldBack.bmp";
    ASSERT_EQ(WorldMap.SaveFile(PathTable.GetStr(kPathWorldMap)), 1);
    cScriptedPrompts prompts;
    EXPECT_EQ(LoadProject(), 1);
    EXPECT_EQ(GraphicSlots[kSlotWorldBack].m_nWidth, 640);
    // The path of this slot is not fixed: the load takes it from the world map settings and enters
    // it in the table.
    EXPECT_STREQ(GraphicSlotTable[kSlotWorldBack].path, "bmp\\WorldBack.bmp");
}

TEST_F(ProjectLoadTest, VariableNamesAreKeptAtAThousand)
{
    // One count above the limit and one below it: 1200 names are cut to a thousand, 10 are filled
    // up with empty ones.
    for (int count : {1200, 10}) {
        cVec<cEdVarName> names((size_t)count);
        for (int i = 0; i < count; i++) names[(size_t)i].m_strName = FormatStr("v%d", i);
        ASSERT_EQ(SaveVectorFile(names, PathTable.GetStr(kPathGValInfo)), 1);
        cScriptedPrompts prompts;
        ASSERT_EQ(LoadProject(), 1) << count;
        ASSERT_EQ(GValInfo.Size(), kVarNameCount);
        EXPECT_EQ(GValInfo[9].m_strName, "v9");
        // Index 999 is the last one kept. It holds "v999" from the long file and an empty name
        // from the short one.
        EXPECT_EQ(GValInfo[999].m_strName, count > 999 ? "v999" : "");
    }
}

TEST_F(ProjectLoadTest, TheHighestShippedDefaultStageIsCopiedWhenDataHasNone)
{
    DeleteFileA("data\\stg4\\Default.stg4_772");
    DeleteFileA("default\\stg4\\Default.stg4_772");
    // The last byte differs between the two files, so the content of the copy tells which one was
    // taken: 772 has to win over 770.
    ASSERT_TRUE(WriteAll("default\\stg4\\Default.stg4_770", {7, 7, 0}));
    ASSERT_TRUE(WriteAll("default\\stg4\\Default.stg4_772", {7, 7, 2}));
    // Folders named like numbered default stages are none, in "data" or in "default".
    ASSERT_TRUE(CreateDirectoryA("data\\stg4\\Default.stg4_900", nullptr));
    ASSERT_TRUE(CreateDirectoryA("default\\stg4\\Default.stg4_999", nullptr));
    cScriptedPrompts prompts;
    ASSERT_EQ(LoadProject(), 1);
    EXPECT_EQ(ReadAll("data\\stg4\\Default.stg4_772"), std::vector<unsigned char>({7, 7, 2}));
    EXPECT_FALSE(FileExists("data\\stg4\\Default.stg4_770"));

    // With any numbered default stage in "data", nothing is copied.
    DeleteFileA("data\\stg4\\Default.stg4_772");
    // An older number is enough: the load looks for any numbered default stage, not for the
    // newest, so the user's own one is not joined by another.
    ASSERT_TRUE(WriteAll("data\\stg4\\Default.stg4_100", {1}));
    ASSERT_EQ(LoadProject(), 1);
    EXPECT_FALSE(FileExists("data\\stg4\\Default.stg4_772"));
}

TEST_F(ProjectLoadTest, TheTransparentColourComesFromTheSystemSettingsBlueFirst)
{
    SystemData.SetDefaults();
    // Three different values, so a swapped channel shows. The colour is kept with blue first: 30,
    // 20, 10 and a closing 0.
    SystemData.m_byTransR = 10;
    SystemData.m_byTransG = 20;
    SystemData.m_byTransB = 30;
    ASSERT_EQ(SystemData.SaveFile(PathTable.GetStr(kPathSystem)), 1);
    cScriptedPrompts prompts;
    ASSERT_EQ(LoadProject(), 1);
    EXPECT_EQ(TransColor[0], 30);
    EXPECT_EQ(TransColor[1], 20);
    EXPECT_EQ(TransColor[2], 10);
    EXPECT_EQ(TransColor[3], 0);
}

TEST_F(ProjectLoadTest, AMissingDedicatedCharaBitmapStopsTheLoad)
{
    cVec<cEdBmpCharaExc> entries = Database.m_vBmpCharaExc;
    // Two entries, of which the second names a file that does not exist, so the load must check
    // past the first one.
    entries.resize(2);
    entries[1].m_strPath = "bmp\\chara_sp\\Gone.bmp";
    ASSERT_EQ(SaveVectorFile(entries, PathTable.GetStr(kPathBmpCharaExc)), 1);
    cScriptedPrompts prompts;
    EXPECT_EQ(LoadProject(), 0);
    ASSERT_FALSE(prompts.Seen().empty());
    EXPECT_EQ(prompts.Seen().back().text, "bmp\\chara_sp\\Gone.bmp の読み込みに失敗！");
    // The load stops before it reports to the stage edit state, so the hook has not been called at
    // all.
    EXPECT_EQ(HookLog.calls, 0);
}

TEST_F(ProjectLoadTest, TheInitialStage)
{
    cScriptedPrompts prompts;
    ASSERT_EQ(LoadProject(), 1);

    // No path: the stage stays as it is, no stage is open.
    Stage.Reset();
    // Width and height differ, so a mix-up of the two would show in the checks below.
    Stage.SetSize(40, 30, 0, 0);
    EXPECT_EQ(OpenInitialStage(""), 0);
    EXPECT_EQ(Stage.m_nWidth, 40);
    EXPECT_EQ(HookLog.open, 0);
    EXPECT_EQ(HookLog.path, "");
    EXPECT_EQ(HookLog.undoCalls, 1);
    // The undo buffers are asked for with the current stage's count, pitch and height, even when
    // no file was opened.
    EXPECT_EQ(HookLog.undo[0], Stage.m_nUndoCount);
    EXPECT_EQ(HookLog.undo[1], Stage.m_nPitch);
    EXPECT_EQ(HookLog.undo[2], 30);

    // A stage file: loaded and open.
    Stage.Reset();
    Stage.SetSize(25, 20, 0, 0);
    ASSERT_EQ(Stage.SaveFile("data\\stg4\\Mine.stg4_772"), 1);
    // The stage in memory gets another size after the save, so 25 by 20 can come only from the
    // file.
    Stage.SetSize(50, 50, 0, 0);
    EXPECT_EQ(OpenInitialStage("data\\stg4\\Mine.stg4_772"), 1);
    EXPECT_EQ(Stage.m_nWidth, 25);
    EXPECT_EQ(Stage.m_nHeight, 20);
    EXPECT_EQ(HookLog.open, 1);
    EXPECT_EQ(HookLog.path, "data\\stg4\\Mine.stg4_772");
    EXPECT_EQ(HookLog.undo[2], 20);

    // A missing or damaged file: a reset 32 x 32 stage without a path.
    std::vector<unsigned char> bytes = ReadAll("data\\stg4\\Mine.stg4_772");
    // Half a stage file: it exists and begins correctly, so the failure comes in the middle of
    // reading.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(WriteAll("data\\stg4\\Cut.stg4_772", bytes));
    for (const char* path : {"data\\stg4\\Gone.stg4_772", "data\\stg4\\Cut.stg4_772"}) {
        // Set to 50 by 50 in both rounds, so the 32 by 32 below proves a reset and not a stage
        // left over from the round before.
        Stage.SetSize(50, 50, 0, 0);
        EXPECT_EQ(OpenInitialStage(path), 0) << path;
        EXPECT_EQ(Stage.m_nWidth, 32) << path;
        EXPECT_EQ(Stage.m_nHeight, 32) << path;
        EXPECT_EQ(HookLog.open, 0) << path;
        EXPECT_EQ(HookLog.path, "") << path;
    }
}

// The start settles what cut saves left in "data\\stg4\\" before it opens the initial stage (the
// cases are StageLeftoversTest's), unless another editor runs on the project: then it touches
// nothing, and says so in the log.
TEST_F(ProjectLoadTest, TheStartSettlesWhatCutSavesLeftUnlessAnotherEditorRuns)
{
    std::vector<unsigned char> cut = ReadAll("data\\stg4\\Default.stg4_772");
    ASSERT_FALSE(cut.empty());
    cut.resize(cut.size() / 2);
    // The name under which an interrupted save of the default stage would leave its temporary
    // file.
    const std::string leftover = SaveTempPath("data\\stg4\\Default.stg4_772", 0).GetStr();
    // The round with another editor comes first and the round alone second; both begin with the
    // same leftover.
    for (int other = 1; other >= 0; other--) {
        SCOPED_TRACE(other ? "another editor runs" : "alone");
        // A new log in each round, so a line from the first cannot be found in the second.
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        ASSERT_TRUE(WriteAll(leftover, cut));
        SetOtherEditorRuns(other);
        cScriptedPrompts prompts;
        ASSERT_EQ(LoadProject(), 1);
        // LoadProject alone leaves the file where it is; the settling belongs to OpenInitialStage,
        // which runs next even with an empty path.
        EXPECT_TRUE(FileExists(leftover));
        OpenInitialStage("");
        // The flag is global and outlives the round, so it is set back as soon as the call is
        // done.
        SetOtherEditorRuns(0);
        // Kept while another editor runs, since that editor might be in the middle of this very
        // save; gone when the editor is alone.
        EXPECT_EQ(other == 1, FileExists(leftover));
        const std::string log = LogText("Report_Editor.txt");
        EXPECT_EQ(other == 1, log.find("another editor runs on this project") != std::string::npos) << log;
        // The user is told nothing in either case; the log is the only place where it shows.
        EXPECT_TRUE(prompts.Seen().empty());
    }
}
