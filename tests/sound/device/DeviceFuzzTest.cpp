// The fuzz of the real Vox.dll (VoxFuzz.h) on a wave output device, so that every file that
// loads is played and stopped: the fixtures and the hostile writers' cases, each changed at
// random a few times from fixed seeds (vox_fuzz.exe takes more). Every one opens or is
// refused well within the open's cap, decodes to an end of its own and stops at once, and the
// intact tune plays after.
#include <gtest/gtest.h>

#include "sound/Vox.h"
#include "starter/SoundFiles.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/VoxFuzz.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

TEST(DeviceFuzz, ChangedFixturesAndHostileFilesComeThroughWithinTheBounds)
{
    if (waveOutGetNumDevs() == 0) GTEST_SKIP() << "no wave output device";
    cTempFolder folder;
    cScriptedPrompts prompts;
    ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
    ASSERT_TRUE(WriteAll("bgm\\Free.ogg", MakeTuneOgg()));
    const std::vector<cFuzzSeed> seeds = FuzzSeeds();
    ASSERT_GE(seeds.size(), 20u);
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    ASSERT_TRUE(WaitForDecoderReady(vox.GetPlayer(0)));
    int played = 0;
    for (unsigned seed : {1u, 2u}) {
        cFuzzOutcome outcome = FuzzVoxPlayer(vox, seeds, seed, 1, "bgm\\fuzz.ogg");
        for (const std::string& fault : outcome.faults) ADD_FAILURE() << fault;
        EXPECT_GT(outcome.opened, 0);
        EXPECT_GT(outcome.refused, 0);
        played += outcome.played;
    }
    EXPECT_GT(played, 0);
    EXPECT_EQ(1, vox.Play(0, "bgm\\Free.ogg", 1));
    EXPECT_EQ(1, vox.GetPlayer(0)->IsPlaying());
    EXPECT_EQ(1, vox.Release());
    EXPECT_TRUE(prompts.Seen().empty());
}
