// The player of Vox.dll when the memory for a file's bytes cannot be had: the open fails and
// nothing is thrown into the caller (the editor, across the library's interface).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "sound/vox/OggPlayer.h"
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

TEST(OggPlayerMemory, AFileTheMemoryCannotHoldIsAFailedOpen)
{
    cTempFolder folder;
    ASSERT_TRUE(WriteAll("big.ogg", std::vector<uint8_t>(4 << 20, 0)));
    const std::vector<uint8_t> tone = ToneOgg(22050, 2);
    ASSERT_LT(tone.size(), (size_t)1 << 20);
    ASSERT_TRUE(WriteAll("tone.ogg", tone));
    cOggPlayer* player = new cOggPlayer();
    FailFrom = 1 << 20;
    unsigned char big = 1, small = 0;
    try {
        big = player->Open("big.ogg");
        // A file the memory holds opens as ever.
        small = player->Open("tone.ogg");
    } catch (...) {
        ADD_FAILURE() << "an exception left the player";
    }
    FailFrom = SIZE_MAX;
    EXPECT_EQ(0, big);
    EXPECT_EQ(1, small);
    unsigned frames = 0;
    player->GetInfo(nullptr, nullptr, &frames);
    EXPECT_EQ(11025u, frames);
    player->Release();
}
