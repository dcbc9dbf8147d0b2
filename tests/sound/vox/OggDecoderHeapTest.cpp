// The decode core of the decoder process built into the test program, its decoder on a heap that
// moves every reallocated block and poisons what it frees (MovingHeap.h): the core reads the
// format of a file from the decoder's info as it stands after every link was read, frees all it
// took, bounds the links of a chain, and repeats a sound as it is asked.
#include <gtest/gtest.h>

#include "sound/vox/HeaderBudget.h"
#include "sound/VoxPlayer.h"
#include "sound/vox/OggDecoder.h"
#include "starter/SoundFiles.h"
#include "starter/TuneSynth.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/OggPages.h"
#include "tests/sound/VorbisBits.h"
#include "tests/sound/vox/MovingHeap.h"
#include "tests/support/TempFolder.h"

namespace {
typedef std::vector<uint8_t> Bytes;

const char* const kFile = "test.ogg";

size_t DecodeAll(cOggDecoder* decoder, size_t limit)
{
    std::vector<short> block(1024 * 2);
    size_t decoded = 0;
    int n;
    while (decoded <= limit && (n = decoder->Decode(block.data(), 1024)) > 0) decoded += (size_t)n;
    return decoded;
}
}  // namespace

// The decoder moves its array of the links' info when it reads the links after the first: the
// format taken before that read freed memory, which the heap of most runs happened to hand back
// unchanged.
TEST(OggDecoderOnAMovingHeap, TheFormatIsReadFromTheLinksAsTheDecoderHoldsThem)
{
    cTempFolder folder;
    const Bytes mono = ToneOgg(22050, 1), stereo = ToneOgg(22050, 2), six = ToneOgg(22050, 6);
    const struct {
        const char* name;
        Bytes file;
        int channels, rate;
        size_t frames;
    } cases[] = {
        {"the tune", MakeTuneOgg(), kFreeOggChannels, kFreeOggRate, TuneFrames(kFreeOggRate)},
        {"one mono link", mono, 1, 22050, 11025},
        {"six channels", six, 2, 22050, 11025},
        {"two stereo links", OggChain({stereo, stereo}), 2, 22050, 2 * 11025},
        {"three mono links", OggChain({mono, mono, mono}), 1, 22050, 3 * 11025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.empty());
        ASSERT_TRUE(WriteAll(kFile, c.file));
        const size_t live = MovingHeapLiveBlocks(), moves = MovingHeapMoves();
        {
            cOggDecoder decoder;
            ASSERT_TRUE(decoder.Open(kFile));
            EXPECT_GT(MovingHeapMoves(), moves);
            EXPECT_EQ(c.channels, decoder.Channels());
            EXPECT_EQ(c.rate, decoder.Rate());
            EXPECT_EQ(c.frames, decoder.Frames());
            EXPECT_EQ(c.frames, DecodeAll(&decoder, 2 * c.frames));
            // Opened again, the same decoder decodes the file again.
            ASSERT_TRUE(decoder.Open(kFile));
            EXPECT_EQ(c.frames, DecodeAll(&decoder, 2 * c.frames));
        }
        EXPECT_EQ(live, MovingHeapLiveBlocks());
    }
    EXPECT_EQ(0u, MovingHeapBadFrees());
}

// The decoder reads every link's headers before the file opens, each link a level deeper in
// its search and each link's setup kept: a chain of the most links of the encoder's stereo at
// 44.1 kHz opens (its setup tables within the file's bounds, its page search within its budget),
// and a chain of more links than a preview needs is refused. (On that path the decoder leaves
// the headers of the links it read before unfreed, as on any failure after the second link; the
// budget bounds them.)
TEST(OggDecoderOnAMovingHeap, AChainOfMoreLinksThanTheBoundIsRefused)
{
    cTempFolder folder;
    const Bytes stereo = ToneOgg(44100, 2);
    ASSERT_FALSE(stereo.empty());
    ASSERT_TRUE(WriteAll(kFile, OggChain(std::vector<Bytes>((size_t)kMaxFileLinks, stereo))));
    const size_t live = MovingHeapLiveBlocks();
    {
        cOggDecoder decoder;
        ASSERT_TRUE(decoder.Open(kFile)) << decoder.Refusal();
        EXPECT_EQ(kMaxFileLinks * 22050u, decoder.Frames());
    }
    EXPECT_EQ(live, MovingHeapLiveBlocks());
    ASSERT_TRUE(WriteAll(kFile, OggChain(std::vector<Bytes>((size_t)kMaxFileLinks + 1, stereo))));
    cOggDecoder decoder;
    EXPECT_FALSE(decoder.Open(kFile));
    EXPECT_EQ(kVoxOverLinks, decoder.Refusal());
    EXPECT_EQ(0u, MovingHeapBadFrees());
}

// The decoder process plays repeats by starting the file again itself: each repeat plays the
// whole sound once more, an endless one goes on, and a sound whose decoder failed on the way is
// not repeated.
TEST(OggDecoderOnAMovingHeap, RepeatsStartTheSoundAgain)
{
    cTempFolder folder;
    const Bytes tone = ToneOgg(22050, 2);
    const Bytes failing = OggChain({tone, WithoutGranules(WithOversubscribedCodebook(tone))});
    ASSERT_FALSE(failing.empty());
    const size_t frames = 11025;
    const struct {
        const char* name;
        const Bytes* file;
        int repeats;
        size_t decoded;  // more than 16 passes: endless
    } cases[] = {
        {"once", &tone, 0, frames},
        {"two repeats", &tone, 2, 3 * frames},
        {"endless", &tone, kVoxLoopEndless, 16 * frames + 1},
        {"a decoder failing on the way, endless", &failing, kVoxLoopEndless, frames},
    };
    const int failures[] = {kVoxNoFailure, kVoxNoFailure, kVoxNoFailure, kVoxDamagedHeaders};
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); i++) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteAll(kFile, *c.file));
        cOggDecoder decoder;
        ASSERT_TRUE(decoder.Open(kFile));
        ASSERT_TRUE(decoder.Rewind(c.repeats));
        size_t decoded = DecodeAll(&decoder, 16 * frames);
        if (c.decoded > 16 * frames)
            EXPECT_GT(decoded, 16 * frames);
        else
            EXPECT_EQ(c.decoded, decoded);
        // Why the sound ended before its time, for the end of the stream to say.
        EXPECT_EQ(failures[i], decoder.Failure());
        // Back at the start, once: the sound plays again from its start.
        EXPECT_EQ(!decoder.Failed(), decoder.Rewind(0));
        if (!decoder.Failed()) {
            EXPECT_EQ(frames, DecodeAll(&decoder, 16 * frames));
        }
    }
    EXPECT_EQ(0u, MovingHeapBadFrees());
}

namespace {
// Fails every read of the file once reads reads have passed (a disk that fails while the sound
// plays).
struct cFailingReads {
    int reads = 0;
    int failAfter = 0;
    static bool Read(void* self)
    {
        cFailingReads* reads = static_cast<cFailingReads*>(self);
        return ++reads->reads <= reads->failAfter;
    }
};
}  // namespace

// The library takes a read of the file that fails for the end of the file: the decoder says the
// sound ended by a failed read, not at its end, and a repeat does not start it again. A read that
// failed at the open refuses the file for it.
TEST(OggDecoderOnAMovingHeap, AReadThatFailsEndsTheSoundWithItsReason)
{
    cTempFolder folder;
    ASSERT_TRUE(WriteAll(kFile, MakeTuneOgg()));
    const size_t frames = TuneFrames(kFreeOggRate);
    cFailingReads reads;
    cOggDecoder decoder;
    decoder.SetReadHook(cFailingReads::Read, &reads);
    reads.failAfter = 1000000;
    ASSERT_TRUE(decoder.Open(kFile));
    ASSERT_TRUE(decoder.Rewind(kVoxLoopEndless));
    std::vector<short> block(1024 * 2);
    ASSERT_GT(decoder.Decode(block.data(), 1024), 0);
    reads.failAfter = reads.reads;
    const size_t decoded = DecodeAll(&decoder, 4 * frames);
    EXPECT_LT(decoded, frames);
    EXPECT_TRUE(decoder.Failed());
    EXPECT_EQ(kVoxReadFailed, decoder.Failure());
    EXPECT_FALSE(decoder.Rewind(0));
    // At the open.
    reads.reads = 0;
    reads.failAfter = 1;
    EXPECT_FALSE(decoder.Open(kFile));
    EXPECT_EQ(kVoxReadFailed, decoder.Refusal());
    EXPECT_EQ(0u, MovingHeapBadFrees());
}
