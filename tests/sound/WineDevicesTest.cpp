// The MIDI stream and MCI through Wine's own multimedia calls. Where the machine has no
// device each preview is a clean failure: refused at once, logged, no thread left behind.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "sound/MciSound.h"
#include "sound/MidiList.h"
#include "sound/Winmm.h"
#include "starter/SoundFiles.h"
#include "tests/sound/MainLog.h"
#include "tests/support/TempFolder.h"

TEST(WineDevices, PreviewsPlayOrFailCleanly)
{
    cTempFolder folder;
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
    ASSERT_TRUE(CreateDirectoryA("wave", nullptr));
    ASSERT_TRUE(WriteAll("bgm\\Free.mid", MakeTuneMidi()));
    ASSERT_TRUE(WriteAll("wave\\free.wav", MakeChimeWav()));
    bool midiDevice = midiOutGetNumDevs() > 0;
    bool waveDevice = waveOutGetNumDevs() > 0;

    cMidiList players;
    players.Resize(1);
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE(round);
        EXPECT_EQ(midiDevice ? 1 : 0, players.Play(0, "bgm\\Free.mid", 1));
        ASSERT_NE(nullptr, players.GetPlayer(0));
        EXPECT_EQ(midiDevice ? 1 : 0, players.GetPlayer(0)->IsReady());
        players.StopAll(1);
        players.StopAll(0);
    }
    DWORD thread = players.GetPlayer(0)->GetThreadId();
    players.Clear();
    HANDLE handle = OpenThread(SYNCHRONIZE, FALSE, thread);
    EXPECT_TRUE(!handle || WaitForSingleObject(handle, 0) == WAIT_OBJECT_0);
    if (handle) CloseHandle(handle);
    if (!midiDevice) {
        EXPECT_EQ(0u, MainLogText().find("Midi bgm\\Free.mid Open 出力デバイスがない\n")) << MainLogText();
    }
    // A stream's error code is no MCI error: its text comes from the MIDI output's table.
    char text[512];
    Winmm().ErrorText(MIDIERR_NODEVICE, text, sizeof(text));
    EXPECT_NE('\0', text[0]);
    EXPECT_STRNE("(68)", text);

    cMciSound mci;
    mci.Init();
    const char* const names[] = {"wave\\free.wav", nullptr};
    ASSERT_EQ(1, mci.Open("waveaudio", names));
    char wav[] = "wave\\free.wav";
    EXPECT_EQ(waveDevice ? 1 : 0, mci.PlayFile(nullptr, 0, wav, 0));
    EXPECT_EQ(waveDevice ? 0 : -1, mci.GetPlaying());
    char mid[] = "bgm\\Free.mid";
    EXPECT_EQ(midiDevice ? 1 : 0, mci.PlayFile(nullptr, 0, mid, 0));
    mci.Release();
}
