// The background, sound effect and music pages over their real templates: the defaults of a
// new command, what OK and Cancel store, and the previews through a recording stand-in of the
// multimedia calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CmdEditFixture.h"
#include "data/Database.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "sound/SoundStart.h"
#include "sound/Vox.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/support/TempFolder.h"

namespace {

// Fills the two lists the pages offer, on top of the common page fixture. Entry 1 of each list
// names a file that the preview test writes to disk; entry 2 names one it never writes.
class MediaPageTest : public CmdEditTest {
protected:
    void SetUp() override
    {
        CmdEditTest::SetUp();
        // Entry 0 keeps an empty name and path. The sound page starts its list at entry 1, so row
        // 0 there means entry 1, while row 0 of the music page means entry 0, the stop.
        Database.m_vSound.resize(3);
        Database.m_vSound[1].m_strName = "爆発";
        Database.m_vSound[1].m_strPath = "wave\\boom.wav";
        Database.m_vSound[2].m_strName = "無い";
        Database.m_vSound[2].m_strPath = "wave\\missing.wav";
        Database.m_vBgm.resize(3);
        Database.m_vBgm[1].m_strName = "タイトル曲";
        Database.m_vBgm[1].m_strPath = "bgm\\title.mid";
        Database.m_vBgm[2].m_strName = "無い曲";
        Database.m_vBgm[2].m_strPath = "bgm\\missing.mid";
    }
};

// One run of a page: the command it opens on, the user's actions, the closing button and the
// stored result.
struct cMediaCase {
    const char* name;
    int kind;
    // Passed on to RunPage. With 1 the page's own defaults replace the starting values, so a new
    // background ends with time 0 and not the 5 set before the run.
    int isNew;
    std::vector<int32_t> params;  // of the command before the run (an existing one)
    std::function<void(HWND)> act;
    int ok;
    std::vector<int32_t> expected;  // the parameters after the run
    // Compared only after OK, like the expected parameters. A cancelled run is compared as a whole
    // with the copy taken before it, so these columns have no effect there.
    int time, parallel, mute;
};

TEST_F(MediaPageTest, PagesWriteTheirDefaultsAndControls)
{
    const std::vector<cMediaCase> cases = {
        {"new background", kCmdBack, 1, {}, [](HWND page) {
             // The command arrives without parameters, so both texts come from the page's
             // defaults; OK then stores them as {1, 0}.
             EXPECT_EQ("1", ItemText(page, IDC_BACK_NUMBER));
             EXPECT_EQ("表示", ItemText(page, IDC_BACK_ACTION));
         }, 1, {1, 0}, 0, 1, 1},
        {"new background, cancelled", kCmdBack, 1, {}, [](HWND) {}, 0, {}, 0, 0, 0},
        {"background past 8 is held at 8", kCmdBack, 0, {3, 0}, [](HWND page) {
             // The number has an upper limit of 8: the typed 9 is stored as 8, and the action and
             // the common fields keep their values.
             TypeText(page, IDC_BACK_NUMBER, "9");
         }, 1, {8, 0}, 5, 0, 1},
        {"background edited", kCmdBack, 0, {3, 0}, [](HWND page) {
             TypeText(page, IDC_BACK_NUMBER, "8");
             SelectItem(page, IDC_BACK_ACTION, 2);
         }, 1, {8, 2}, 5, 0, 1},
        {"background cancelled", kCmdBack, 0, {3, 1}, [](HWND page) {
             TypeText(page, IDC_BACK_NUMBER, "8");
         }, 0, {3, 1}, 5, 0, 1},
        {"new sound effect", kCmdSound, 1, {}, [](HWND page) {
             EXPECT_EQ("001 爆発", ItemText(page, IDC_CMD_SOUND));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_CMD_SOUND_OFFSCREEN));
             // A new sound effect starts with this box ticked. Clearing it is what makes the
             // expected mute flag 0, while the other new commands end with 1.
             SetBox(page, IDC_CMD_SOUND_OFFSCREEN, BST_UNCHECKED);
         }, 1, {1}, 0, 1, 0},
        {"new music", kCmdBgm, 1, {}, [](HWND page) {
             EXPECT_EQ("001 タイトル曲", ItemText(page, IDC_BGM_ENTRY));
             EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_BGM_LOOP));
         }, 1, {1, 0}, 0, 1, 1},
        {"music stopped, looped", kCmdBgm, 0, {2, 0}, [](HWND page) {
             // In the music list the row equals the stored number, so parameter 2 opens on row 2,
             // and choosing row 0 below stores 0.
             EXPECT_EQ("002 無い曲", ItemText(page, IDC_BGM_ENTRY));
             SelectItem(page, IDC_BGM_ENTRY, 0);
             EXPECT_EQ("BGMの停止", ItemText(page, IDC_BGM_ENTRY));
             SetBox(page, IDC_BGM_LOOP, BST_CHECKED);
         }, 1, {0, 1}, 5, 0, 1},
    };
    for (const cMediaCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)test.kind;
        // Time 5 and parallel 0 differ from the defaults of a new command (0 and 1), so a default
        // that was not written would show up in the comparison.
        cmd.m_sTime = 5;
        cmd.m_bParallel = 0;
        cmd.m_bMuteOffscreen = 1;
        for (int32_t p : test.params) cmd.m_vParam.push_back(p);
        cDialogScript script;
        // The script has to be filled before RunPage, whose result depends on the button the
        // script clicks at the end.
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND page) {
            test.act(page);
            PostClick(page, test.ok ? IDC_OK : IDC_CANCEL);
        });
        // Taken before the page opens, so that a cancelled run can be compared with the untouched
        // command.
        const cEdCommand before = cmd;
        EXPECT_EQ(test.ok, RunPage(test.kind, cmd, test.isNew));
        if (!test.ok) {
            // The runner gives back the command as it was, defaults of a new one included.
            EXPECT_TRUE(cmd == before);
            continue;
        }
        // Copied into a plain vector so that the length of the list is compared together with its
        // values.
        EXPECT_EQ(test.expected, std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
        EXPECT_EQ(test.time, cmd.m_sTime);
        EXPECT_EQ(test.parallel, cmd.m_bParallel);
        EXPECT_EQ(test.mute, cmd.m_bMuteOffscreen);
    }
}


// The sound page plays each choice at once; the music page plays the chosen piece looped on
// "再生", nothing for "BGMの停止", reports a piece that does not play and stops the music
// whichever way it closes, the close box included.
TEST_F(MediaPageTest, PagesPreviewTheirChoices)
{
    cTempFolder folder;
    cFakeWinmm winmm;
    // VoxLibraryName is global, so the old pointer is kept here and put back at the end for the
    // tests that follow.
    const char* const library = VoxLibraryName;
    VoxLibraryName = "NoSuchVox.dll";
    m_Prompts.AnswerMessage(IDOK);  // the Ogg library cannot be loaded: MIDI still plays
    StartBgmManager();
    ASSERT_EQ(1, StartMciSound());
    // Relative folders, matching the relative paths that SetUp put into the database.
    CreateDirectoryA("bgm", nullptr);
    CreateDirectoryA("wave", nullptr);
    const std::vector<unsigned char> midi = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 12,
        0, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x40, 0, 0xFF, 0x2F, 0};
    ASSERT_TRUE(WriteAll("bgm\\title.mid", midi));
    // The content does not matter, because the sound preview is judged by the recorded calls. 64
    // zero bytes are enough to have a file at that path.
    ASSERT_TRUE(WriteAll("wave\\boom.wav", std::vector<unsigned char>(64, 0)));
    // Messages shown during the start are already counted here, so the checks below count only
    // what the sound page adds.
    const size_t start = m_Prompts.Seen().size();

    cEdCommand sound;
    sound.m_cKind = kCmdSound;
    // Opens on entry 2, which makes the choice of row 0 in the script a real change.
    sound.m_vParam.push_back(2);
    {
        cDialogScript script;
        script.Add([] { return PageOf(IDD_CMD_SOUND); }, [&](HWND page) {
            // Emptied first, so that the open and play calls found below belong to this choice.
            winmm.ClearLog();
            SelectItem(page, IDC_CMD_SOUND, 0);
            EXPECT_NE(std::string::npos, winmm.Log().find("open waveaudio wave\\boom.wav"))
                << winmm.Log();
            EXPECT_NE(std::string::npos, winmm.Log().find("play")) << winmm.Log();
            EXPECT_EQ(start, m_Prompts.Seen().size());
            // The failure is forced through the fake's error code. The answer must be queued
            // before the selection, since the message appears while SelectItem is still running,
            // and the code is reset right after so that later opens succeed.
            winmm.m_MciOpenError = MCIERR_FILE_NOT_FOUND;
            m_Prompts.AnswerMessage(IDOK);
            SelectItem(page, IDC_CMD_SOUND, 1);
            winmm.m_MciOpenError = 0;
            ASSERT_EQ(start + 1, m_Prompts.Seen().size());
            EXPECT_EQ("読み込み失敗！", m_Prompts.Seen().back().text);
            EXPECT_EQ("エラー", m_Prompts.Seen().back().caption);
            PostClick(page, IDC_OK);
        });
        EXPECT_EQ(1, RunPage(kCmdSound, sound, 0));
        // Row 1 of the list is entry 2, so 2 is stored.
        EXPECT_EQ(2, sound.m_vParam[0]);  // the choice stays after a failed preview
    }

    const int closes[] = {IDC_OK, IDC_CANCEL, 0};  // 0: the close box
    for (int close : closes) {
        SCOPED_TRACE(close);
        cEdCommand bgm;
        bgm.m_cKind = kCmdBgm;
        bgm.m_vParam.push_back(0);
        bgm.m_vParam.push_back(0);
        // Counted anew for each way of closing, because the third step waits for this number to
        // grow.
        const size_t seen = m_Prompts.Seen().size();
        cDialogScript script;
        script.Add([] { return PageOf(IDD_CMD_BGM); }, [&](HWND page) {
            winmm.ClearLog();
            PostClick(page, IDC_BGM_PLAY);
        });
        // Waits for the same page as the first step, so only the order of the steps places it
        // after the first click on the play button.
        script.Add([] { return PageOf(IDD_CMD_BGM); }, [&](HWND page) {
            EXPECT_EQ("", winmm.Log());  // "BGMの停止" plays nothing
            SelectItem(page, IDC_BGM_ENTRY, 2);
            // Queued before the click, because playing entry 2 fails and brings up a message.
            m_Prompts.AnswerMessage(IDOK);
            PostClick(page, IDC_BGM_PLAY);
        });
        // Held back until the failed preview has reported; otherwise the playable piece could be
        // chosen before the message exists.
        script.Add([&] { return m_Prompts.Seen().size() > seen ? PageOf(IDD_CMD_BGM) : nullptr; },
                   [&](HWND page) {
                       EXPECT_EQ("読み込み失敗！", m_Prompts.Seen().back().text);
                       SelectItem(page, IDC_BGM_ENTRY, 1);
                       PostClick(page, IDC_BGM_PLAY);
                   });
        // Held back until the log shows "restart", so the page closes only after the playable
        // piece has started.
        script.Add([&] {
            return winmm.Log().find("restart") != std::string::npos ? PageOf(IDD_CMD_BGM)
                                                                     : nullptr;
        }, [&](HWND page) {
            // Emptied while the music plays, so a "stop" found after the run can only come from
            // closing the page.
            winmm.ClearLog();
            if (close)
                PostClick(page, close);
            else
                PostMessageA(page, WM_CLOSE, 0, 0);
        });
        // The close box counts as Cancel: both return 0 and leave parameter 0 at its starting
        // value, while OK returns 1 and stores entry 1.
        EXPECT_EQ(close == IDC_OK ? 1 : 0, RunPage(kCmdBgm, bgm, 0));
        EXPECT_NE(std::string::npos, winmm.Log().find("stop")) << winmm.Log();
        EXPECT_EQ(close == IDC_OK ? 1 : 0, bgm.m_vParam[0]);
        EXPECT_EQ(0, bgm.m_vParam[1]);  // the preview looped; the command's loop box did not
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
    // Released in the reverse order of their start.
    ReleaseMciSound();
    ReleaseBgmManager();
    VoxLibraryName = library;
}

}  // namespace
