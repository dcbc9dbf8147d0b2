// The real Vox.dll on the tone fixtures the build encodes and on files changed from them: the
// bounds of rate and channels, the downmix of 3 to 8 channels to two, chained files in the first
// link's format, a lost page, and a file whose decoder cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
// samples at rate, from count frames on at first, through a Hann window.
double Amplitude(const std::vector<short>& samples, int channels, int channel, double frequency,
                 size_t first, size_t count, int rate = kToneRate)
{
    const double pi = 3.14159265358979323846;
    double re = 0, im = 0, weights = 0;
    for (size_t i = 0; i < count; i++) {
        double w = 0.5 - 0.5 * cos(2 * pi * (double)i / (double)count);
        double x = samples[(first + i) * channels + channel] / 32768.0 * w;
        double phase = 2 * pi * frequency * (double)(first + i) / rate;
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

// The links of a chained file play one after the other in the first link's format: channels
// mixed as the downmix does (one to both sides, two averaged into one), rates converted. Each
// link sounds its tone in its own stretch of the sound, at its amplitude in the first channel.
TEST_F(VoxDllFormats, ChainedLinksPlayInTheFirstLinksFormat)
{
    const Bytes mono = ToneOgg(kToneRate, 1), stereo = ToneOgg(kToneRate, 2), fast = ToneOgg(44100, 2);
    const double full = kToneAmplitude, half = kToneAmplitude / 2;
    const struct {
        const char* name;
        std::vector<Bytes> links;
        int channels, rate;
        std::vector<double> amplitudes;  // of the first channel's tone, per link
    } cases[] = {
        {"two stereo links", {stereo, stereo}, 2, kToneRate, {full, full}},
        {"three mono links", {mono, mono, mono}, 1, kToneRate, {full, full, full}},
        {"stereo, then a faster rate", {stereo, fast}, 2, kToneRate, {full, full}},
        {"stereo, then mono", {stereo, mono}, 2, kToneRate, {full, full}},
        {"two stereo links, then mono", {stereo, stereo, mono}, 2, kToneRate, {full, full, full}},
        {"mono, then stereo", {mono, stereo}, 1, kToneRate, {full, half}},
        {"a faster rate, then mono", {fast, mono}, 2, 44100, {full, full}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(OggChain(c.links)));
        EXPECT_EQ(c.channels, m_nChannels);
        EXPECT_EQ(c.rate, m_nRate);
        // Each link's half second at the first link's rate.
        const size_t linkFrames = (size_t)c.rate / 2;
        EXPECT_EQ(c.links.size() * linkFrames, m_nFrames);
        EXPECT_EQ(m_nFrames, DecodedFrames());
        for (size_t link = 0; link < c.links.size(); link++)
            EXPECT_NEAR(c.amplitudes[link],
                        Amplitude(m_Samples, m_nChannels, 0, ToneFrequency(0), link * linkFrames + 2048, 4096, c.rate),
                        0.05 * kToneAmplitude * 4);
    }
}

// The chain of the join fixtures: one tone in three links of 44.1 kHz stereo, 22,050 Hz mono and
// 48 kHz stereo. It plays whole at 44.1 kHz in stereo, the length of its three half seconds, and
// its samples go on across each join as within a link: no step there is larger than the tone's
// own steps (a gap, a lost tail of the converter or a converter started afresh would be).
TEST_F(VoxDllFormats, AChainOfThreeFormatsPlaysWholeWithoutAClickAtItsJoins)
{
    ASSERT_TRUE(Open(OggChain({ReadBuildFixture("Join44100-2.ogg"), ReadBuildFixture("Join22050-1.ogg"),
                               ReadBuildFixture("Join48000-2.ogg")})));
    ASSERT_EQ(2, m_nChannels);
    ASSERT_EQ(44100, m_nRate);
    const size_t part = (size_t)(kJoinSeconds * 44100);
    EXPECT_EQ(3 * part, m_nFrames);
    ASSERT_EQ(m_nFrames, DecodedFrames());
    // The largest step between neighbouring samples of a stretch of either channel.
    auto steps = [&](size_t from, size_t to) {
        int largest = 0;
        for (size_t i = from + 1; i < to; i++)
            for (int c = 0; c < 2; c++)
                largest = std::max(largest, std::abs(m_Samples[i * 2 + c] - m_Samples[(i - 1) * 2 + c]));
        return largest;
    };
    // The tone's own: within each link, away from its ends.
    int own = 0;
    for (size_t link = 0; link < 3; link++) own = std::max(own, steps(link * part + 2048, (link + 1) * part - 2048));
    const double expected = kToneAmplitude * 32768 * 2 * 3.14159265358979323846 * kJoinFrequency / 44100;
    EXPECT_NEAR(expected, own, expected * 0.25);
    for (size_t join : {part, 2 * part}) {
        SCOPED_TRACE(join);
        printf("join at %zu: largest step %d, the tone's own %d\n", join, steps(join - 256, join + 256), own);
        EXPECT_LE(steps(join - 256, join + 256), own * 1.25);
        // The tone goes on at its amplitude on both sides of the join.
        EXPECT_NEAR(kToneAmplitude, Amplitude(m_Samples, 2, 0, kJoinFrequency, join - 4096, 4096, 44100), 0.02);
        EXPECT_NEAR(kToneAmplitude, Amplitude(m_Samples, 2, 1, kJoinFrequency, join, 4096, 44100), 0.02);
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
// of a link that failed to start passes, and decodes with what the failed one left). The player
// says why the sound ended, and a play of it says the same.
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
    EXPECT_EQ(kVoxDamagedHeaders, FailureOf(m_lpPlayer));
    m_lpPlayer->Play();
    EXPECT_EQ(0, m_lpPlayer->IsPlaying());
    EXPECT_EQ(kVoxDamagedHeaders, FailureOf(m_lpPlayer, "VoxPlayFailure"));
    // Opened again, it plays as before.
    ASSERT_TRUE(Open(OggChain({tone, silent})));
    EXPECT_EQ(kToneFrames, DecodedFrames());
}
