// The player of Vox.dll built into the test program, its decoder on a heap that moves every
// reallocated block and poisons what it frees (MovingHeap.h): the player reads the format of a
// file from the decoder's info as it stands after every link was read, frees all it took, and
// bounds the links of a chain.
#include <gtest/gtest.h>

#include "sound/vox/HeaderBudget.h"
#include "sound/vox/OggPlayer.h"
#include "starter/SoundFiles.h"
#include "starter/TuneSynth.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/OggPages.h"
#include "tests/sound/vox/MovingHeap.h"
#include "tests/support/TempFolder.h"

namespace {
typedef std::vector<uint8_t> Bytes;

const char* const kFile = "test.ogg";

// A player of its own, released at the end.
struct cPlayer {
    cPlayer() : m_lpPlayer(new cOggPlayer()) {}
    ~cPlayer() { m_lpPlayer->Release(); }
    cOggPlayer* operator->() const { return m_lpPlayer; }
    cOggPlayer* m_lpPlayer;
};

size_t DecodeAll(cOggPlayer* player, size_t limit)
{
    std::vector<short> block(1024 * 2);
    size_t decoded = 0;
    int n;
    while (decoded <= limit && (n = player->Decode(block.data(), 1024)) > 0) decoded += (size_t)n;
    return decoded;
}
}  // namespace

// The decoder moves its array of the links' info when it reads the links after the first: the
// format taken before that read freed memory, which the heap of most runs happened to hand back
// unchanged.
TEST(OggPlayerOnAMovingHeap, TheFormatIsReadFromTheLinksAsTheDecoderHoldsThem)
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
            cPlayer player;
            ASSERT_EQ(1, player->Open(kFile));
            EXPECT_GT(MovingHeapMoves(), moves);
            int channels = 0, rate = 0;
            unsigned frames = 0;
            player->GetInfo(&channels, &rate, &frames);
            EXPECT_EQ(c.channels, channels);
            EXPECT_EQ(c.rate, rate);
            EXPECT_EQ(c.frames, frames);
            EXPECT_EQ(c.frames, DecodeAll(player.m_lpPlayer, 2 * c.frames));
            // Opened again, the same player decodes the file again.
            ASSERT_EQ(1, player->Open(kFile));
            EXPECT_EQ(c.frames, DecodeAll(player.m_lpPlayer, 2 * c.frames));
        }
        EXPECT_EQ(live, MovingHeapLiveBlocks());
    }
    EXPECT_EQ(0u, MovingHeapBadFrees());
}

// The decoder reads every link's headers before the file opens, each link a level deeper in
// its search and each link's setup kept: a chain of more links than a preview needs is refused.
// (On that path the decoder leaves the headers of the links it read before unfreed, as on any
// failure after the second link; the budget bounds them.)
TEST(OggPlayerOnAMovingHeap, AChainOfMoreLinksThanTheBoundIsRefused)
{
    cTempFolder folder;
    const Bytes mono = ToneOgg(22050, 1);
    ASSERT_TRUE(WriteAll(kFile, OggChain(std::vector<Bytes>((size_t)kMaxFileLinks, mono))));
    const size_t live = MovingHeapLiveBlocks();
    {
        cPlayer player;
        ASSERT_EQ(1, player->Open(kFile));
        unsigned frames = 0;
        player->GetInfo(nullptr, nullptr, &frames);
        EXPECT_EQ(kMaxFileLinks * 11025u, frames);
    }
    EXPECT_EQ(live, MovingHeapLiveBlocks());
    ASSERT_TRUE(WriteAll(kFile, OggChain(std::vector<Bytes>((size_t)kMaxFileLinks + 1, mono))));
    cPlayer player;
    EXPECT_EQ(0, player->Open(kFile));
    EXPECT_EQ(0u, MovingHeapBadFrees());
}
