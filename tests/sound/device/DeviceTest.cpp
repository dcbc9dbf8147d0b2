// The players on a wave output device (the test runs with one that drops the sound): Ogg
// previews start, loop, end by themselves and stop at once; WAV previews play and pause.
#include <gtest/gtest.h>

#include "sound/BgmManager.h"
#include "sound/MciSound.h"
#include "starter/SoundFiles.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/VorbisBits.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// Polls until the player has stopped by itself; false after timeoutMs.
bool WaitForEnd(cVoxPlayer* player, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (player->IsPlaying()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(5);
    }
    return true;
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (waveOutGetNumDevs() == 0) GTEST_SKIP() << "no wave output device";
        ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
        ASSERT_TRUE(CreateDirectoryA("wave", nullptr));
        ASSERT_TRUE(WriteAll("bgm\\Free.ogg", MakeTuneOgg()));
        std::vector<unsigned char> shortOgg = ReadBuildFixture("Short.ogg");
        ASSERT_FALSE(shortOgg.empty());
        ASSERT_TRUE(WriteAll("bgm\\Short.ogg", shortOgg));
        ASSERT_TRUE(WriteAll("wave\\free.wav", MakeChimeWav()));
    }
    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};
}  // namespace

TEST_F(DeviceTest, OggPreviewsLoopEndAndStop)
{
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    cVoxPlayer* player = vox.GetPlayer(0);

    // Endless: still playing after more than the short sound's length.
    ASSERT_EQ(1, vox.Play(0, "bgm\\Short.ogg", 1));
    EXPECT_EQ(1, player->IsPlaying());
    Sleep(800);
    EXPECT_EQ(1, player->IsPlaying());
    vox.Stop();
    EXPECT_EQ(0, player->IsPlaying());

    // Once, and a given number of repeats: each ends by itself.
    for (int loop : {0, 2}) {
        SCOPED_TRACE(loop);
        player->Unload();
        ASSERT_EQ(1, player->Load("bgm\\Short.ogg"));
        player->SetLoop(loop);
        player->Play();
        EXPECT_EQ(1, player->IsPlaying());
        EXPECT_TRUE(WaitForEnd(player, 15000));
    }

    // A play while one plays starts again; a release while playing ends it.
    ASSERT_EQ(1, vox.Play(0, "bgm\\Free.ogg", 1));
    ASSERT_EQ(1, vox.Play(0, "bgm\\Free.ogg", 1));
    player->Play();
    EXPECT_EQ(1, player->IsPlaying());
    EXPECT_EQ(1, vox.Release());
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

TEST_F(DeviceTest, TheManagerPlaysTheStarterTune)
{
    cOggName ogg[1] = {"bgm\\Free.ogg"};
    cMidiName midi[1] = {"bgm\\Free.mid"};
    cBgmManager manager;
    ASSERT_EQ(1, manager.Init(1, ogg, midi, 1));
    EXPECT_EQ(1, manager.Play(0, 0, 1, 0, 1));
    EXPECT_EQ(1, manager.GetVox().GetPlayer(0)->IsPlaying());
    manager.Stop();
    EXPECT_EQ(0, manager.GetVox().GetPlayer(0)->IsPlaying());
    EXPECT_EQ(1, manager.SetFile(0, "bgm\\Free.OGG"));
    EXPECT_EQ(1, manager.Play(0, 0, 1, 0, 1));
    manager.Release();
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

// Files whose decoder cannot start: the manager refuses one (its dialog shows the error rather
// than a preview of silence), and an endless preview of a chain whose later link declares no
// sound and fails on the way plays the first link once and ends.
TEST_F(DeviceTest, PreviewsOfFilesWhoseDecoderCannotStart)
{
    ASSERT_TRUE(WriteAll("bgm\\damaged.ogg", WithOversubscribedCodebook(MakeTuneOgg())));
    const std::vector<unsigned char> tone = ToneOgg(22050, 2);
    ASSERT_TRUE(WriteAll("bgm\\chain.ogg", OggChain({tone, WithoutGranules(WithOversubscribedCodebook(tone))})));
    cOggName ogg[1] = {"bgm\\Free.ogg"};
    cMidiName midi[1] = {"bgm\\Free.mid"};
    cBgmManager manager;
    ASSERT_EQ(1, manager.Init(1, ogg, midi, 1));
    cVoxPlayer* player = manager.GetVox().GetPlayer(0);
    ASSERT_EQ(1, manager.SetFile(0, "bgm\\damaged.ogg"));
    EXPECT_EQ(0, manager.Play(0, 0, 1, 0, 1));
    EXPECT_EQ(0, player->IsPlaying());
    ASSERT_EQ(1, manager.SetFile(0, "bgm\\chain.ogg"));
    ASSERT_EQ(1, manager.Play(0, 0, 1, 0, 1));
    EXPECT_TRUE(WaitForEnd(player, 5000));
    manager.Release();
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

TEST_F(DeviceTest, WavPreviewsPlayPauseAndFollowEachOther)
{
    cMciSound mci;
    mci.Init();
    const char* const names[] = {"wave\\free.wav", nullptr};
    ASSERT_EQ(1, mci.Open("waveaudio", names));
    ASSERT_NE(0, mci.GetRecord(0)->m_Open.wDeviceID);
    EXPECT_EQ(1, mci.PlayFile(nullptr, 0, "wave\\free.wav", 0));
    EXPECT_EQ(0, mci.GetPlaying());
    mci.Stop(1);
    EXPECT_EQ(1, mci.Play(nullptr, 0, 0, 1, 0));
    EXPECT_EQ(1, mci.PlayFile(nullptr, 0, "wave\\FREE.WAV", 0));
    EXPECT_EQ(0, mci.GetPlaying());
    mci.Release();
    EXPECT_EQ(0, mci.GetCount());
}
