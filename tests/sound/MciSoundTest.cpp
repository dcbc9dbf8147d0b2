// MCI sound against recording MCI devices: the device by extension, the calls of a preview,
// failures, records closed by the sequencer, indexes outside the records.
#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "sound/MciSound.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/sound/MainLog.h"
#include "tests/support/TempFolder.h"

namespace {
const HWND kWindow = reinterpret_cast<HWND>(0x1234);
const char* const kStartNames[] = {"wave\\free.wav", nullptr};
}  // namespace

TEST(MciSound, PlayFileChoosesTheDeviceByExtension)
{
    const std::string longPath = "wave\\" + std::string(300, 'x') + ".wav";
    const struct {
        const char* name;
        std::string path;
        MCIERROR openError, playError;
        UINT devices;  // of the kind the file needs
        int result;
        const char* calls;
        const char* element;  // record 0's file afterwards, "" when it holds none
        int playing;
        const char* log;  // the main log's line: why the preview's dialog shows its one text
    } cases[] = {
        {"WAV", "wave\\a.WAV", 0, 0, 1, 1, "close 1 open waveaudio wave\\a.WAV play 2 from0", "wave\\a.WAV", 0, ""},
        {"MIDI, with the end notified", "wave\\a.MID", 0, 0, 1, 1,
         "close 1 open sequencer wave\\a.mid play 2 from0 notify", "wave\\a.mid", 0, ""},
        {"another extension", "wave\\a.mp3", 0, 0, 1, 0, "", "wave\\free.wav", -1, ""},
        {"no extension", "wave\\a", 0, 0, 1, 0, "", "wave\\free.wav", -1, ""},
        {"a path too long", longPath, 0, 0, 1, 0, "", "wave\\free.wav", -1, ""},
        {"a file that does not open", "wave\\none.wav", MCIERR_FILE_NOT_FOUND, 0, 1, 0,
         "close 1 open waveaudio wave\\none.wav", "", -1, "Mci wave\\none.wav Open ファイルが読めないか壊れている\n"},
        {"a device that does not play", "wave\\a.wav", 0, MCIERR_HARDWARE, 1, 0,
         "close 1 open waveaudio wave\\a.wav play 2 from0", "wave\\a.wav", -1, "Mci wave\\a.wav Play err262\n"},
        {"no wave output device", "wave\\a.wav", 0, 0, 0, 0, "", "wave\\free.wav", -1,
         "Mci wave\\a.wav Open 出力デバイスがない\n"},
        {"no MIDI output device", "wave\\a.mid", 0, 0, 0, 0, "", "wave\\free.wav", -1,
         "Mci wave\\a.mid Open 出力デバイスがない\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cTempFolder folder;
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        cFakeWinmm winmm;
        cMciSound mci;
        mci.Init();
        ASSERT_EQ(1, mci.Open("waveaudio", kStartNames));
        EXPECT_EQ("open waveaudio wave\\free.wav", winmm.Log());
        winmm.ClearLog();
        winmm.m_MciOpenError = c.openError;
        winmm.m_MciPlayError = c.playError;
        winmm.m_nWaveDevices = winmm.m_nMidiDevices = c.devices;
        char path[400];
        strcpy(path, c.path.c_str());
        EXPECT_EQ(c.result, mci.PlayFile(kWindow, 0, path, 0));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.calls, winmm.Log());
        EXPECT_STREQ(c.element, mci.GetRecord(0)->m_szElement);
        EXPECT_EQ(*c.element ? 1u : 0u, winmm.OpenDevices().size());
        EXPECT_EQ(c.playing, mci.GetPlaying());
        EXPECT_EQ(c.log, MainLogText());
        mci.Release();
        EXPECT_TRUE(winmm.OpenDevices().empty());
        EXPECT_EQ(std::string::npos, winmm.Log().find('?')) << winmm.Log();
    }
}

TEST(MciSound, PreviewsFollowEachOther)
{
    cFakeWinmm winmm;
    cMciSound mci;
    mci.Init();
    const char* const two[] = {"wave\\a.wav", "wave\\b.wav", nullptr};
    ASSERT_EQ(1, mci.Open("waveaudio", two));
    ASSERT_EQ(2, mci.GetCount());
    winmm.ClearLog();

    // A second preview stops the first (and rewinds it) before its record is reopened.
    ASSERT_EQ(1, mci.PlayFile(kWindow, 0, "wave\\c.wav", 0));
    ASSERT_EQ(1, mci.PlayFile(kWindow, 0, "wave\\d.wav", 0));
    EXPECT_EQ("close 1 open waveaudio wave\\c.wav play 3 from0 "
              "stop 3 seek 3 close 3 open waveaudio wave\\d.wav play 4 from0",
              winmm.Log());

    // A pause and a play that resumes where it stood.
    winmm.ClearLog();
    mci.Stop(1);
    EXPECT_EQ(-1, mci.GetPlaying());
    EXPECT_EQ(1, mci.Play(kWindow, 0, 0, 1, 0));
    EXPECT_EQ(1, mci.Play(kWindow, 0, 1, 1, 0));
    EXPECT_EQ("pause 4 play 4 stop 4 seek 4 play 4 notify", winmm.Log());

    // The sequencer takes every record's device; those records are empty afterwards, so
    // nothing is closed twice.
    winmm.ClearLog();
    ASSERT_EQ(1, mci.PlayFile(kWindow, 1, "wave\\e.mid", 0));
    EXPECT_EQ("stop 4 seek 4 close 4 close 2 open sequencer wave\\e.mid play 5 from0 notify", winmm.Log());
    EXPECT_EQ(0, mci.GetRecord(0)->m_Open.wDeviceID);
    EXPECT_STREQ("", mci.GetRecord(0)->m_szElement);
    winmm.ClearLog();
    mci.Close();
    EXPECT_EQ("close 5", winmm.Log());
    EXPECT_EQ(0, mci.GetCount());

    // Records that do not exist.
    winmm.ClearLog();
    ASSERT_EQ(1, mci.Open("waveaudio", kStartNames));
    winmm.ClearLog();
    EXPECT_EQ(0, mci.PlayFile(kWindow, 1, "wave\\a.wav", 0));
    EXPECT_EQ(0, mci.PlayFile(kWindow, -1, "wave\\a.wav", 0));
    EXPECT_EQ(0, mci.ChangeSound(1, "waveaudio", "wave\\a.wav"));
    EXPECT_EQ(0, mci.Play(kWindow, 3, 0, 0, 0));
    EXPECT_EQ("", winmm.Log());
    EXPECT_EQ(nullptr, mci.GetRecord(1));
    mci.Release();
}

TEST(MciSound, EveryOperationOutsideInitAndReleaseDoesNothing)
{
    cFakeWinmm winmm;
    cMciSound mci;
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round ? "after Release" : "before Init");
        EXPECT_EQ(1, mci.Open("waveaudio", kStartNames));
        EXPECT_EQ(1, mci.ChangeSound(0, "waveaudio", "wave\\a.wav"));
        EXPECT_EQ(1, mci.PlayFile(kWindow, 0, "wave\\a.wav", 0));
        EXPECT_EQ(1, mci.Play(kWindow, 0, 0, 0, 0));
        mci.Stop(0);
        mci.Close();
        EXPECT_EQ("", winmm.Log());
        mci.Init();
        ASSERT_EQ(1, mci.Open("waveaudio", kStartNames));
        mci.Release();
        EXPECT_EQ("open waveaudio wave\\free.wav close " + std::to_string(round + 1), winmm.Log());
        winmm.ClearLog();
    }
}

// A stop writes its result to the report log, in its success and its failure line: the two
// formats are the log's own texts (a length modifier in one of them printed the same text here,
// where long is as wide as int, and was a different line where it is not).
TEST(MciSound, AStopIsReportedWithItsResult)
{
    EXPECT_STREQ("Stop成功！ mr = %8x stop =%d", kMciStopDoneFormat);
    EXPECT_STREQ("Stop失敗！ mr = %8x stop =%d", kMciStopFailedFormat);
    cTempFolder folder;
    cFakeWinmm winmm;
    SetReportLog(1, "EC_Editor.txt");
    RestartReportLog();
    cMciSound mci;
    mci.Init();
    ASSERT_EQ(1, mci.Open("waveaudio", kStartNames));
    ASSERT_EQ(1, mci.Play(kWindow, 0, 0, 0, 0));
    mci.Stop(0);
    ASSERT_EQ(1, mci.Play(kWindow, 0, 0, 0, 0));
    winmm.m_MciStopError = MCIERR_HARDWARE;
    mci.Stop(0);
    mci.Release();
    SetReportLog(0, "EC_Editor.txt");
    EXPECT_EQ("Stop成功！ mr =        0 stop =0\nStop失敗！ mr =      106 stop =0\n",
              MainLogText("EC_Editor.txt"));
}
