// The real Vox.dll on the tone fixtures the build encodes and on files changed from them: the
// bounds of rate and channels, the downmix of 3 to 8 channels to two, chained files, a lost
// page, and a file whose decoder cannot start.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/Vox.h"
#include "starter/SoundFiles.h"
#include "starter/TuneSynth.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/OggPages.h"
#include "tests/sound/ToneFixtures.h"
#include "tests/sound/VorbisBits.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
typedef std::vector<uint8_t> Bytes;

const int kToneRate = 22050;
const size_t kToneFrames = kToneRate / 2;
const char* const kFile = "bgm\\test.ogg";

// The amplitude (of full scale) of the tone of frequency in one channel of interleaved
// samples, from count frames on at first, through a Hann window.
double Amplitude(const std::vector<short>& samples, int channels, int channel, double frequency,
                 size_t first, size_t count)
{
    const double pi = 3.14159265358979323846;
    double re = 0, im = 0, weights = 0;
    for (size_t i = 0; i < count; i++) {
        double w = 0.5 - 0.5 * cos(2 * pi * (double)i / (double)count);
        double x = samples[(first + i) * channels + channel] / 32768.0 * w;
        double phase = 2 * pi * frequency * (double)(first + i) / kToneRate;
        re += x * cos(phase);
        im -= x * sin(phase);
        weights += w;
    }
    return 2 * sqrt(re * re + im * im) / weights;
}

class VoxDllFormats : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        m_lpPlayer = m_Vox.GetPlayer(0);
        ASSERT_NE(nullptr, m_lpPlayer);
        ASSERT_TRUE(WaitForDecoderReady(m_lpPlayer));
    }
    void TearDown() override { EXPECT_TRUE(m_Prompts.Seen().empty()); }

    // Opens file; its sound as the player gives it (up to limit frames) when it opens.
    bool Open(const Bytes& file)
    {
        m_Samples.clear();
        EXPECT_FALSE(file.empty());
        EXPECT_TRUE(WriteAll(kFile, file));
        if (!m_lpPlayer->Open(kFile)) return false;
        m_lpPlayer->GetInfo(&m_nChannels, &m_nRate, &m_nFrames);
        EXPECT_GE(m_nChannels, 1);
        EXPECT_LE(m_nChannels, 2);
        std::vector<short> block(1024 * 2);
        int n;
        while (m_Samples.size() / m_nChannels <= 2 * (size_t)m_nFrames + 4096 &&
               (n = m_lpPlayer->Decode(block.data(), 1024)) > 0)
            m_Samples.insert(m_Samples.end(), block.begin(), block.begin() + n * m_nChannels);
        return true;
    }
    size_t DecodedFrames() const { return m_nChannels ? m_Samples.size() / m_nChannels : 0; }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
    cVox m_Vox;
    cVoxPlayer* m_lpPlayer = nullptr;
    std::vector<short> m_Samples;
    int m_nChannels = 0, m_nRate = 0;
    unsigned m_nFrames = 0;
};
}  // namespace

TEST_F(VoxDllFormats, TheRateAndTheChannelsAreBounded)
{
    for (int channels = 1; channels <= 9; channels++) {
        SCOPED_TRACE(channels);
        bool opens = Open(ToneOgg(kToneRate, channels));
        EXPECT_EQ(channels <= 8, opens);
        if (!opens) continue;
        EXPECT_EQ(channels < 2 ? channels : 2, m_nChannels);
        EXPECT_EQ(kToneRate, m_nRate);
        EXPECT_EQ(kToneFrames, m_nFrames);
        EXPECT_EQ(kToneFrames, DecodedFrames());
    }
    // The rate of the identification header (its packet's bytes 12 to 15), which the decoder
    // takes as it is.
    const Bytes tone = ToneOgg(kToneRate, 1);
    const cOggPage first = OggPages(tone).at(0);
    const struct {
        uint32_t rate;
        bool opens;
    } rates[] = {{1, true}, {192000, true}, {192001, false}, {0x7FFFFFFF, false}, {0, false}};
    for (const auto& r : rates) {
        SCOPED_TRACE(r.rate);
        Bytes file = tone;
        PutOggPageField(file, first, first.header + 12, r.rate);
        EXPECT_EQ(r.opens, Open(file));
        if (r.opens) {
            EXPECT_EQ((int)r.rate, m_nRate);
        }
    }
}

// Each side hears the average of the channels on its side and of the centre; the low frequency
// channel is heard on neither.
TEST_F(VoxDllFormats, ThreeToEightChannelsAreMixedDownToTwo)
{
    const struct {
        int channels;
        const char* sides;  // per channel: L left, R right, C centre, - neither
    } layouts[] = {
        {3, "LCR"},      {4, "LRLR"},      {5, "LCRLR"},
        {6, "LCRLR-"},   {7, "LCRLRC-"},   {8, "LCRLRLR-"},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.channels);
        ASSERT_TRUE(Open(ToneOgg(kToneRate, layout.channels)));
        ASSERT_EQ(2, m_nChannels);
        ASSERT_EQ(kToneFrames, DecodedFrames());
        const std::string sides = layout.sides;
        for (int side = 0; side < 2; side++) {
            const char own = side ? 'R' : 'L';
            const double heard = (double)std::count(sides.begin(), sides.end(), own) +
                                 (double)std::count(sides.begin(), sides.end(), 'C');
            for (int c = 0; c < layout.channels; c++) {
                SCOPED_TRACE(std::string(side ? "right hears " : "left hears ") + sides[c]);
                double amplitude = Amplitude(m_Samples, 2, side, ToneFrequency(c), 2048, 4096);
                if (sides[c] == own || sides[c] == 'C')
                    EXPECT_NEAR(kToneAmplitude / heard, amplitude, kToneAmplitude / heard * 0.2);
                else
                    EXPECT_LT(amplitude, kToneAmplitude * 0.02);
            }
        }
    }
    // One and two channels go to the device as they are.
    ASSERT_TRUE(Open(ToneOgg(kToneRate, 2)));
    EXPECT_NEAR(kToneAmplitude, Amplitude(m_Samples, 2, 0, ToneFrequency(0), 2048, 4096), 0.05);
    EXPECT_NEAR(kToneAmplitude, Amplitude(m_Samples, 2, 1, ToneFrequency(1), 2048, 4096), 0.05);
    EXPECT_LT(Amplitude(m_Samples, 2, 0, ToneFrequency(1), 2048, 4096), 0.005);
}

// The links of a chained file play one after the other on one device format: a link of another
// rate or channel count, wherever it stands, refuses the file.
TEST_F(VoxDllFormats, ChainedLinksPlayInTurnWhenTheyShareTheirFormat)
{
    const Bytes mono = ToneOgg(kToneRate, 1), stereo = ToneOgg(kToneRate, 2), fast = ToneOgg(44100, 2);
    const struct {
        const char* name;
        std::vector<Bytes> links;
        int played;  // links, 0 when refused
    } cases[] = {
        {"two stereo links", {stereo, stereo}, 2},
        {"three mono links", {mono, mono, mono}, 3},
        {"stereo, then a faster rate", {stereo, fast}, 0},
        {"stereo, then mono", {stereo, mono}, 0},
        {"two stereo links, then mono", {stereo, stereo, mono}, 0},
        {"mono, then stereo", {mono, stereo}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.played != 0, Open(OggChain(c.links)));
        if (!c.played) continue;
        EXPECT_EQ(c.played * kToneFrames, m_nFrames);
        EXPECT_EQ(c.played * kToneFrames, DecodedFrames());
        // Each link sounds its tone in its own stretch of the sound.
        for (int link = 0; link < c.played; link++)
            EXPECT_NEAR(kToneAmplitude,
                        Amplitude(m_Samples, m_nChannels, 0, ToneFrequency(0), link * kToneFrames + 2048, 4096),
                        0.05);
    }
}

// A page lost to damage is a hole the decoder reports once: the sound goes on after it, short
// of about the lost page's samples.
TEST_F(VoxDllFormats, ALostPageIsSkippedAndTheSoundGoesOn)
{
    const Bytes tune = MakeTuneOgg();
    const std::vector<cOggPage> pages = OggPages(tune);
    ASSERT_GT(pages.size(), 8u);
    const size_t total = TuneFrames(kFreeOggRate);
    for (size_t lost : {pages.size() / 2, pages.size() - 3}) {
        SCOPED_TRACE(lost);
        Bytes file = tune;
        file.erase(file.begin() + pages[lost].at, file.begin() + pages[lost + 1].at);
        ASSERT_TRUE(Open(file));
        const size_t lostFrames = (size_t)(pages[lost].granule - pages[lost - 1].granule);
        EXPECT_GT(DecodedFrames(), (size_t)pages[lost + 1].granule - lostFrames);
        EXPECT_LE(DecodedFrames(), total - lostFrames + 2048);
        EXPECT_GE(DecodedFrames() + 4096, total - lostFrames);
    }
}

// A codebook whose lengths make more codewords than they can is taken with the headers and
// refused only when the decoder starts: the file opened, and every play and repeat failed its
// seek to the start and played nothing while the preview reported success. It is a failed open,
// in whichever link of a chain.
TEST_F(VoxDllFormats, AFileWhoseDecoderCannotStartIsAFailedOpen)
{
    const Bytes tune = MakeTuneOgg();
    // The headers written anew as they were: the file plays as the tune.
    ASSERT_TRUE(Open(WithOggHeaders(tune, OggPackets(tune, 3))));
    EXPECT_EQ(TuneFrames(kFreeOggRate), DecodedFrames());
    const Bytes damaged = WithOversubscribedCodebook(tune);
    ASSERT_FALSE(damaged.empty());
    for (const Bytes& file : {damaged, OggChain({tune, damaged}), OggChain({tune, tune, damaged})}) {
        EXPECT_FALSE(Open(file));
        short sample[2];
        EXPECT_EQ(0, m_lpPlayer->Decode(sample, 1));
        EXPECT_EQ(0, m_lpPlayer->Load(kFile));
        EXPECT_EQ(0, m_Vox.Play(0, kFile, 1));
        EXPECT_EQ(-1, m_Vox.GetPlayingSlot());
    }
}

// A link that declares no sound is not started when the file opens; when the decoder fails to
// start it on the way, the sound ends there and the decoder is not asked again (a second start
// of a link that failed to start passes, and decodes with what the failed one left).
TEST_F(VoxDllFormats, ADecoderThatFailedOnTheWayIsNotAskedAgain)
{
    const Bytes tone = ToneOgg(kToneRate, 2);
    const Bytes silent = WithoutGranules(WithOversubscribedCodebook(tone));
    ASSERT_FALSE(silent.empty());
    ASSERT_TRUE(Open(OggChain({tone, silent})));
    EXPECT_EQ(kToneFrames, m_nFrames);
    EXPECT_EQ(kToneFrames, DecodedFrames());
    std::vector<short> block(1024 * 2);
    for (int i = 0; i < 3; i++) EXPECT_EQ(0, m_lpPlayer->Decode(block.data(), 1024));
    // Opened again, it plays as before.
    ASSERT_TRUE(Open(OggChain({tone, silent})));
    EXPECT_EQ(kToneFrames, DecodedFrames());
}
