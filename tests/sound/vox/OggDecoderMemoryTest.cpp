// The decode core when large allocations cannot be had: nothing is thrown into its caller (the
// decoder process's loop), and the file, read a window at a time rather than whole, takes none
// of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "sound/vox/OggDecoder.h"
#include "starter/SoundFiles.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/LongOgg.h"
#include "tests/support/TempFolder.h"

namespace {
// Allocations of this many bytes or more fail while a test arms it.
size_t FailFrom = SIZE_MAX;
}  // namespace

void* operator new(size_t size)
{
    void* block = size < FailFrom ? malloc(size ? size : 1) : nullptr;
    if (!block) throw std::bad_alloc();
    return block;
}
void operator delete(void* block) noexcept
{
    free(block);
}
void operator delete(void* block, size_t) noexcept
{
    free(block);
}

TEST(OggDecoderMemory, AFileTheMemoryCannotHoldIsAFailedOpen)
{
    cTempFolder folder;
    ASSERT_TRUE(WriteAll("big.ogg", std::vector<uint8_t>(4 << 20, 0)));
    const std::vector<uint8_t> tone = ToneOgg(22050, 2);
    ASSERT_LT(tone.size(), (size_t)1 << 20);
    ASSERT_TRUE(WriteAll("tone.ogg", tone));
    cOggDecoder* decoder = new cOggDecoder();
    FailFrom = 1 << 20;
    bool big = true, small = false;
    try {
        big = decoder->Open("big.ogg");
        // A file the memory holds opens as ever.
        small = decoder->Open("tone.ogg");
    } catch (...) {
        ADD_FAILURE() << "an exception left the decoder";
    }
    FailFrom = SIZE_MAX;
    EXPECT_FALSE(big);
    EXPECT_TRUE(small);
    EXPECT_EQ(11025u, decoder->Frames());
    delete decoder;
}

// A file of megabytes opens, starts and plays to its end while no allocation of a megabyte can be
// had: the decoder holds a window of it, never the whole.
TEST(OggDecoderMemory, ALongFileIsReadAWindowAtATime)
{
    cTempFolder folder;
    const cLongOgg written = WriteLongOgg("long.ogg", MakeTuneOgg(), 2 << 20);
    ASSERT_GE(written.bytes, 2u << 20);
    cOggDecoder* decoder = new cOggDecoder();
    FailFrom = 1 << 20;
    bool opened = false;
    uint64_t decoded = 0;
    try {
        opened = decoder->Open("long.ogg");
        std::vector<short> block(4096 * 2);
        int n;
        while (opened && decoded <= written.frames && (n = decoder->Decode(block.data(), 4096)) > 0) decoded += (uint64_t)n;
    } catch (...) {
        ADD_FAILURE() << "an exception left the decoder";
    }
    FailFrom = SIZE_MAX;
    ASSERT_TRUE(opened);
    EXPECT_EQ(written.rate, decoder->Rate());
    EXPECT_EQ(written.channels, decoder->Channels());
    EXPECT_EQ(written.frames, decoder->Frames());
    EXPECT_EQ(written.frames, decoded);
    delete decoder;
}
