// The turn and jump pages over their real templates: the defaults of a new command, what OK
// and Cancel store and the jump type's enabling rule.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CmdEditFixture.h"
#include "data/Database.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "sound/MciSound.h"
#include "sound/SoundStart.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the turn and jump command pages, and in the last test the whole run of kinds up to the
// summon item page, as dialogs driven by a script. A table row gives the starting command, the
// actions on the open page and the command expected afterwards. The script is queued first, then
// RunPage opens the page, the script acts and clicks a button, and the command is compared. The
// sound list filled in SetUp is shared state: its indexes are the numbers the pages store.
class TurnJumpPageTest : public CmdEditTest {
protected:
    void SetUp() override
    {
        CmdEditTest::SetUp();
        Database.m_vSound.resize(3);
        Database.m_vSound[1].m_strName = "爆発";
        Database.m_vSound[2].m_strName = "跳ねる";
    }
};

// One run of a page. ok picks the button clicked and is also the result RunPage must return; the
// fields from expected on are compared only when it is 1.
struct cTurnJumpCase {
    const char* name;
    int kind;
    int isNew;
    std::vector<int32_t> params;  // of an existing command
    std::function<void(HWND)> act;
    int ok;
    std::vector<int32_t> expected;
    int time, parallel, anime, sound, mute;
};

TEST_F(TurnJumpPageTest, PagesWriteTheirDefaultsAndControls)
{
    const std::vector<cTurnJumpCase> cases = {
        {"new turn", kCmdTurn, 1, {}, [](HWND page) {
             // The command has no parameters yet, so this text comes from the page's own default,
             // stored as 11 on OK.
             EXPECT_EQ("最後にブロックが当たった方の逆を向く", ItemText(page, IDC_TURN));
             EXPECT_EQ("1", ItemText(page, IDC_CMD_TIME));
             EXPECT_EQ("なし", ItemText(page, IDC_MOVE_ANIME));
         }, 1, {11}, 1, 0, 0, 0, 1},
        {"turn edited", kCmdTurn, 0, {3}, [](HWND page) {
             EXPECT_EQ("ターゲット1がいる方の逆を向く", ItemText(page, IDC_TURN));
             // The row number is what gets stored: row 4 turns the parameter 3 into 4.
             SelectItem(page, IDC_TURN, 4);
             TypeText(page, IDC_CMD_TIME, "35");
             // The added time is kept apart from the time: m_sTime is still expected to be 35, not
             // 33.
             TypeText(page, IDC_CMD_TIME_ADD, "-2");
             SetBox(page, IDC_CMD_PARALLEL, BST_CHECKED);
             SelectItem(page, IDC_MOVE_ANIME, 2);
             EXPECT_EQ("02 走り", ItemText(page, IDC_MOVE_ANIME));
             SelectItem(page, IDC_CMD_SOUND, 2);
         }, 1, {4}, 35, 1, 2, 2, 1},
        {"turn cancelled", kCmdTurn, 0, {3}, [](HWND page) { SelectItem(page, IDC_TURN, 0); },
         0, {3}, 5, 0, 0, 0, 1},
        {"new jump", kCmdJump, 1, {}, [](HWND page) {
             EXPECT_EQ("高さがキーで調節できない", ItemText(page, IDC_JUMP_TYPE));
             EXPECT_EQ("100", ItemText(page, IDC_JUMP_MAX_SPEED));
             EXPECT_EQ("7", ItemText(page, IDC_JUMP_MAX_HEIGHT));
             EXPECT_EQ("0", ItemText(page, IDC_JUMP_MIN_SPEED));
             EXPECT_EQ("4", ItemText(page, IDC_JUMP_MIN_HEIGHT));
             EXPECT_TRUE(ItemEnabled(page, IDC_JUMP_MAX_HEIGHT));
             // With type 0 only the maximum height can be edited, yet the three disabled values
             // are still stored: {0, 100, 7, 0, 4} is type, maximum speed and height, minimum
             // speed and height.
             for (int id : {IDC_JUMP_MAX_SPEED, IDC_JUMP_MIN_SPEED, IDC_JUMP_MIN_HEIGHT})
                 EXPECT_FALSE(ItemEnabled(page, id)) << id;
         }, 1, {0, 100, 7, 0, 4}, 1, 1, 0, 0, 1},
        // Values typed while the type followed the inertia stay when it no longer does, and
        // all four are written back; the heights are held to 1 to 20.
        {"jump by inertia, then by key", kCmdJump, 0, {0, 50, 3, 10, 2}, [](HWND page) {
             SelectItem(page, IDC_JUMP_TYPE, 2);
             for (int id : {IDC_JUMP_MAX_SPEED, IDC_JUMP_MIN_SPEED, IDC_JUMP_MIN_HEIGHT,
                            IDC_JUMP_MAX_HEIGHT})
                 EXPECT_TRUE(ItemEnabled(page, id)) << id;
             TypeText(page, IDC_JUMP_MAX_SPEED, "180");
             TypeText(page, IDC_JUMP_MIN_SPEED, "20");
             // 25 is over the limit, so the box reads 20 below and the last parameter is stored as
             // 20, while 12 is in range and stays.
             TypeText(page, IDC_JUMP_MIN_HEIGHT, "25");
             TypeText(page, IDC_JUMP_MAX_HEIGHT, "12");
             SelectItem(page, IDC_JUMP_TYPE, 1);
             EXPECT_FALSE(ItemEnabled(page, IDC_JUMP_MIN_HEIGHT));
             EXPECT_EQ("20", ItemText(page, IDC_JUMP_MIN_HEIGHT));
             // The unchecked box is stored as 0 in m_bMuteOffscreen, which the loop below starts
             // at 1.
             SetBox(page, IDC_CMD_SOUND_OFFSCREEN, BST_UNCHECKED);
             SelectItem(page, IDC_MOVE_ANIME, 1);
         }, 1, {1, 180, 12, 20, 20}, 5, 0, 1, 0, 0},
        {"jump cancelled", kCmdJump, 0, {2, 50, 3, 10, 2}, [](HWND page) {
             // The stored type 2 must enable these boxes as the page opens, with no selection
             // made.
             for (int id : {IDC_JUMP_MAX_SPEED, IDC_JUMP_MIN_SPEED, IDC_JUMP_MIN_HEIGHT})
                 EXPECT_TRUE(ItemEnabled(page, id)) << id;
             TypeText(page, IDC_JUMP_MAX_HEIGHT, "9");
         }, 0, {2, 50, 3, 10, 2}, 5, 0, 0, 0, 1},
    };
    for (const cTurnJumpCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)test.kind;
        // 5 differs from the default of 1, so a new command shows that the page overwrites the
        // time, and an existing one that it keeps it.
        cmd.m_sTime = 5;
        cmd.m_bMuteOffscreen = 1;
        for (int32_t p : test.params) cmd.m_vParam.push_back(p);
        const cEdCommand before = cmd;
        cDialogScript script;
        // The script has to be queued before RunPage, which returns only once the page is closed;
        // the click therefore comes last.
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND page) {
            test.act(page);
            PostClick(page, test.ok ? IDC_OK : IDC_CANCEL);
        });
        EXPECT_EQ(test.ok, RunPage(test.kind, cmd, test.isNew));
        if (!test.ok) {
            // Cancel must leave the whole command as it was, including fields the table doesn't
            // list.
            EXPECT_TRUE(cmd == before);
            continue;
        }
        EXPECT_EQ(test.expected, std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
        EXPECT_EQ(test.time, cmd.m_sTime);
        EXPECT_EQ(test.parallel, cmd.m_bParallel);
        EXPECT_EQ(test.anime, cmd.m_sAnime);
        EXPECT_EQ(test.sound, cmd.m_sSound);
        EXPECT_EQ(test.mute, cmd.m_bMuteOffscreen);
        EXPECT_EQ(nullptr, cmd.m_pMove.Get());
    }
}

// Every page with a sound effect combo box plays each sound chosen at once, and "なし"
// nothing; the choice is still written back on OK.
TEST_F(TurnJumpPageTest, EverySoundChosenIsHeard)
{
    cTempFolder folder;
    cFakeWinmm winmm;
    ASSERT_EQ(1, StartMciSound());
    CreateDirectoryA("wave", nullptr);
    // The contents don't matter here, as the test looks only for the path and the play command in
    // the log.
    ASSERT_TRUE(WriteAll("wave\\boom.wav", std::vector<unsigned char>(64, 0)));
    ASSERT_TRUE(WriteAll("wave\\jump.wav", std::vector<unsigned char>(64, 0)));
    Database.m_vSound[1].m_strPath = "wave\\boom.wav";
    Database.m_vSound[2].m_strPath = "wave\\jump.wav";
    // Relies on the kinds from turn to summon item being consecutive and each having a page with
    // the sound box.
    for (int kind = kCmdTurn; kind <= kCmdSummonItem; kind++) {
        SCOPED_TRACE(kind);
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)kind;
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[kind]); }, [&](HWND page) {
            winmm.ClearLog();
            SelectItem(page, IDC_CMD_SOUND, 2);
            EXPECT_NE(std::string::npos, winmm.Log().find("wave\\jump.wav")) << winmm.Log();
            EXPECT_NE(std::string::npos, winmm.Log().find("play")) << winmm.Log();
            // Without this the play command of jump.wav would still be in the log and fail the
            // check for silence.
            winmm.ClearLog();
            SelectItem(page, IDC_CMD_SOUND, 0);
            EXPECT_EQ(std::string::npos, winmm.Log().find("play")) << winmm.Log();
            SelectItem(page, IDC_CMD_SOUND, 1);
            EXPECT_NE(std::string::npos, winmm.Log().find("wave\\boom.wav")) << winmm.Log();
            PostClick(page, IDC_OK);
        });
        EXPECT_EQ(1, RunPage(kind, cmd, 1));
        // Row 1 was the last of the three choices, so it is the one stored.
        EXPECT_EQ(1, cmd.m_sSound);
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
    // Called while the fake and the folder still exist, since locals are destroyed only at the end
    // of the test.
    ReleaseMciSound();
}

}  // namespace
