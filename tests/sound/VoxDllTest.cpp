// The real Vox.dll, loaded by the editor's own binding: it decodes the starter project's Ogg
// file to the tune it was made from, keeps it across a Stop, refuses what is not Ogg Vorbis, and
// without an output device fails to load instead of playing silence.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/Log.h"
#include "sound/Vox.h"
#include "starter/SoundFiles.h"
#include "starter/TuneSynth.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/HostileOgg.h"
#include "tests/sound/MainLog.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// All samples of the opened file; stops at limit frames so a decoder that never ends fails.
std::vector<int16_t> DecodeAll(cVoxPlayer* player, size_t limit)
{
    int channels = 0, rate = 0;
    unsigned frames = 0;
    player->GetInfo(&channels, &rate, &frames);
    std::vector<int16_t> samples;
    std::vector<short> block(4096 * (channels > 0 ? channels : 1));
    while (samples.size() / (channels > 0 ? channels : 1) <= limit) {
        int n = player->Decode(block.data(), 4096);
        if (n <= 0) break;
        samples.insert(samples.end(), block.begin(), block.begin() + n * channels);
    }
    return samples;
}

class VoxDllTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
        ASSERT_TRUE(WriteAll("bgm\\Free.ogg", MakeTuneOgg()));
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        m_lpPlayer = m_Vox.GetPlayer(0);
        ASSERT_NE(nullptr, m_lpPlayer);
        ASSERT_TRUE(WaitForDecoderReady(m_lpPlayer));
    }
    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
    cVox m_Vox;
    cVoxPlayer* m_lpPlayer = nullptr;
};
}  // namespace

TEST_F(VoxDllTest, TheStarterOggDecodesToTheTuneItWasMadeFrom)
{
    ASSERT_EQ(1, m_lpPlayer->Open("bgm\\Free.ogg"));
    int channels = 0, rate = 0;
    unsigned frames = 0;
    m_lpPlayer->GetInfo(&channels, &rate, &frames);
    EXPECT_EQ(kFreeOggChannels, channels);
    EXPECT_EQ(kFreeOggRate, rate);
    const std::vector<int16_t> source = RenderTune(rate, channels, 0);
    EXPECT_EQ(TuneFrames(rate), frames);
    std::vector<int16_t> decoded = DecodeAll(m_lpPlayer, 2 * frames);
    ASSERT_EQ(source.size(), decoded.size());
    // Windows across the tune: the coded sound stays within a tenth of the source's energy
    // of it, and the loudest sample of each window within a tenth of full scale.
    for (double second : {0.3, 1.7, 4.1, 7.3, 10.9, 13.6}) {
        SCOPED_TRACE(second);
        size_t first = (size_t)(second * rate) * channels;
        double signal = 0, error = 0;
        size_t loudest = first;
        for (size_t i = first; i < first + 2048 * channels; i++) {
            signal += (double)source[i] * source[i];
            error += ((double)decoded[i] - source[i]) * ((double)decoded[i] - source[i]);
            if (std::abs(source[i]) > std::abs(source[loudest])) loudest = i;
        }
        EXPECT_GT(signal, 0);
        EXPECT_LT(error, signal * 0.1);
        EXPECT_NEAR(source[loudest], decoded[loudest], 3277);
    }
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

// A Stop lets go of the file and keeps its format: GetInfo gives it as before, and a Decode after
// it opens the file again, by the full path it was opened by (the current folder may have changed
// since: here to one whose "bgm\Free.ogg" is another sound), and decodes the sound from its start.
TEST_F(VoxDllTest, AfterAStopTheFormatStaysAndDecodeOpensTheFileAgain)
{
    ASSERT_EQ(1, m_lpPlayer->Open("bgm\\Free.ogg"));
    std::vector<short> block(4096 * 2);
    ASSERT_GT(m_lpPlayer->Decode(block.data(), 4096), 0);
    m_lpPlayer->Stop();
    EXPECT_TRUE(FileLetGoWithin("bgm\\Free.ogg", 10000));
    ASSERT_TRUE(CreateDirectoryA("elsewhere", nullptr));
    ASSERT_TRUE(CreateDirectoryA("elsewhere\\bgm", nullptr));
    ASSERT_TRUE(WriteAll("elsewhere\\bgm\\Free.ogg", SilentOgg()));
    ASSERT_TRUE(SetCurrentDirectoryA("elsewhere"));
    int channels = 0, rate = 0;
    unsigned frames = 0;
    m_lpPlayer->GetInfo(&channels, &rate, &frames);
    EXPECT_EQ(kFreeOggChannels, channels);
    EXPECT_EQ(kFreeOggRate, rate);
    EXPECT_EQ(TuneFrames(kFreeOggRate), frames);
    EXPECT_EQ(TuneFrames(kFreeOggRate) * kFreeOggChannels, DecodeAll(m_lpPlayer, 2 * TuneFrames(kFreeOggRate)).size());
    EXPECT_EQ(kVoxNoFailure, FailureOf(m_lpPlayer));
    ASSERT_TRUE(SetCurrentDirectoryA(".."));
}

TEST_F(VoxDllTest, WithoutAnOutputDeviceTheFileDoesNotLoad)
{
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    bool device = waveOutGetNumDevs() > 0;
    EXPECT_EQ(device ? 1 : 0, m_Vox.Play(0, "bgm\\Free.ogg", 1));
    EXPECT_EQ(device ? "" : "Ogg bgm\\Free.ogg Load 出力デバイスがない\n", MainLogText());
    EXPECT_EQ(device ? 0 : -1, m_Vox.GetPlayingSlot());
    EXPECT_EQ(device ? 1 : 0, m_lpPlayer->IsPlaying());
    m_Vox.Stop();
    EXPECT_EQ(0, m_lpPlayer->IsPlaying());
    EXPECT_EQ(1, m_Vox.Release());
    EXPECT_EQ(0, m_Vox.GetPlayerCount());
}

// A sound opened for decoding and played where no output device opens plays nothing: Play says
// why.
TEST_F(VoxDllTest, APlayWhoseDeviceDoesNotOpenSaysWhy)
{
    if (waveOutGetNumDevs() > 0) GTEST_SKIP() << "the machine has a wave output device";
    ASSERT_EQ(1, m_lpPlayer->Open("bgm\\Free.ogg"));
    m_lpPlayer->Play();
    EXPECT_EQ(0, m_lpPlayer->IsPlaying());
    EXPECT_EQ(kVoxDeviceNotOpened, FailureOf(m_lpPlayer, "VoxPlayFailure"));
    // What was opened decodes as ever.
    short sample[2];
    EXPECT_EQ(1, m_lpPlayer->Decode(sample, 1));
}

TEST_F(VoxDllTest, WhatIsNotOggVorbisIsRefusedAndDamageEndsTheSound)
{
    const std::vector<uint8_t> ogg = MakeTuneOgg();
    ASSERT_TRUE(WriteAll("bgm\\a.wav", MakeChimeWav()));
    ASSERT_TRUE(WriteAll("bgm\\empty.ogg", {}));
    ASSERT_TRUE(WriteAll("bgm\\head.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 58)));
    for (const char* path : {"bgm\\none.ogg", "bgm\\a.wav", "bgm\\empty.ogg", "bgm\\head.ogg", "bgm"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(0, m_lpPlayer->Open(path));
        EXPECT_EQ(0, m_lpPlayer->Load(path));
        short sample[2];
        EXPECT_EQ(0, m_lpPlayer->Decode(sample, 1));
        EXPECT_EQ(0, m_Vox.Play(0, path, 1));
    }
    // Cut and changed files: each is refused or decodes to an end of its own.
    std::mt19937 random(16);
    for (int round = 0; round < 60; round++) {
        SCOPED_TRACE(round);
        std::vector<uint8_t> file = ogg;
        if (round % 3 == 0) {
            file.resize(random() % file.size());
        } else {
            for (int i = 0; i < 1 + round % 8; i++) file[4000 + random() % (file.size() - 4000)] = (uint8_t)random();
        }
        ASSERT_TRUE(WriteAll("bgm\\damaged.ogg", file));
        if (m_lpPlayer->Open("bgm\\damaged.ogg")) DecodeAll(m_lpPlayer, 4 * TuneFrames(kFreeOggRate));
    }
    m_lpPlayer->Unload();
    EXPECT_TRUE(m_Prompts.Seen().empty());
}
