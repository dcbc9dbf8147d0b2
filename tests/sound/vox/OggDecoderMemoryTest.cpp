// The decode core when large allocations cannot be had: nothing is thrown into its caller (the
// decoder process's loop), and the file, mapped rather than copied, takes none of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "sound/vox/OggDecoder.h"
#include "tests/sound/BuildFixtures.h"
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
