// The players as the editor's start-up makes them: BgmManager with the starter tune's two
// names (its Ogg player made once the editor is drawn), MciSound with the sound effect, both
// released at shutdown.
#include <gtest/gtest.h>

#include "sound/BgmManager.h"
#include "sound/MciSound.h"
#include "sound/SoundStart.h"
#include "starter/SoundFiles.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/sound/VoxFixture.h"
#include "tests/support/TempFolder.h"

TEST(SoundStart, ThePlayersStartWithTheStarterFilesAndEndWithTheEditor)
{
    cTempFolder folder;
    cFakeWinmm winmm;
    cRecordingVox vox;
    ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
    ASSERT_TRUE(WriteAll("bgm\\Free.ogg", MakeTuneOgg()));
    ASSERT_TRUE(WriteAll("bgm\\Free.mid", MakeTuneMidi()));

    StartBgmManager();
    EXPECT_EQ(1, StartMciSound());
    EXPECT_EQ(1, BgmManager.IsInitialised());
    EXPECT_EQ(kBgmOther, BgmManager.GetKind(0));
    EXPECT_EQ(-1, BgmManager.GetKind(1));
    EXPECT_EQ(1, MciSound.GetCount());
    EXPECT_EQ("open waveaudio wave\\free.wav", winmm.Log());
    // The Ogg player starts a decoder process: none is made before the editor's first paint.
    EXPECT_EQ("", vox.Calls());
    MakeBgmPlayers();
    EXPECT_EQ("create", vox.Calls());

    // Before any file is chosen the slot plays the Ogg name, and the MIDI name when that fails.
    EXPECT_EQ(1, BgmManager.Play(0, 0, 1, 0, 1));
    EXPECT_EQ("create unload load bgm\\Free.ogg loop 2147483647 play", vox.Calls());
    vox.Reset(0);
    ASSERT_TRUE(DeleteFileA("bgm\\Free.ogg"));
    winmm.ClearLog();
    EXPECT_EQ(1, BgmManager.Play(0, 0, 1, 0, 1));
    EXPECT_EQ("stop unload load bgm\\Free.ogg unload", vox.Calls());
    EXPECT_EQ(0u, winmm.Log().find("open division=96 prepare0 prepare1 out0 restart"));

    winmm.ClearLog();
    ReleaseMciSound();
    ReleaseBgmManager();
    EXPECT_EQ(0, BgmManager.IsInitialised());
    EXPECT_EQ(0, MciSound.IsInitialised());
    EXPECT_EQ("close 1 stop reset unprepare0 unprepare1 close", winmm.Log());
    EXPECT_EQ("stop unload load bgm\\Free.ogg unload release", vox.Calls());
}
