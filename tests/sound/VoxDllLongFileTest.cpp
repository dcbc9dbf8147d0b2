// Long files through the real Vox.dll: the decoder reads a file as it decodes it, so that a file
// of a hundred megabytes opens and starts as a small one does, with the decoder's memory far
// below the file's size; and a file that another program writes while it plays can be opened
// for writing, and the sound goes on or ends as the file now stands.
#include <gtest/gtest.h>

#include <cstdio>

#include "sound/Vox.h"
#include "sound/vox/DecoderPatience.h"
#include "starter/SoundFiles.h"
#include "starter/TuneSynth.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/LongOgg.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
const uint64_t kMB = 1 << 20;
const char* const kLong = "long.ogg";

class VoxDllLongFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        m_lpPlayer = m_Vox.GetPlayer(0);
        const DWORD decoder = ReadyDecoderProcess(m_lpPlayer);
        ASSERT_NE(0u, decoder);
        m_hDecoder = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, decoder);
        ASSERT_NE(nullptr, m_hDecoder);
    }
    void TearDown() override
    {
        if (m_hDecoder) CloseHandle(m_hDecoder);
        EXPECT_EQ(1, m_Vox.Release());
        EXPECT_TRUE(m_Prompts.Seen().empty());
    }
    // The frames decoded, up to limit.
    size_t DecodeFrames(size_t limit)
    {
        std::vector<short> block(4096 * 2);
        size_t decoded = 0;
        int n;
        while (decoded < limit &&
               (n = m_lpPlayer->Decode(block.data(), (int)(limit - decoded < 4096 ? limit - decoded : 4096))) > 0)
            decoded += (size_t)n;
        return decoded;
    }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
    cVox m_Vox;
    cVoxPlayer* m_lpPlayer = nullptr;
    HANDLE m_hDecoder = nullptr;
};
}  // namespace

// The decoder read a file whole before its first block: 84 MB took more than a second and was
// refused now and then, 250 MB always. A file of 100 MB opens and gives its first eighth of a
// second well within a preview's cap (an idle machine takes some 100 ms, as for a small file), and
// the decoder holds a window of it, not the file.
TEST_F(VoxDllLongFile, AHundredMegabyteFileOpensAndStartsAsASmallOne)
{
    const cLongOgg written = WriteLongOgg(kLong, MakeTuneOgg(), 100 * kMB);
    ASSERT_GE(written.bytes, 100 * kMB);
    const DWORD start = GetTickCount();
    ASSERT_EQ(1, m_lpPlayer->Open(kLong));
    const DWORD opened = GetTickCount() - start;
    int channels = 0, rate = 0;
    unsigned frames = 0;
    m_lpPlayer->GetInfo(&channels, &rate, &frames);
    EXPECT_EQ(written.channels, channels);
    EXPECT_EQ(written.rate, rate);
    EXPECT_EQ(written.frames, frames);
    EXPECT_EQ((size_t)rate / 8, DecodeFrames((size_t)rate / 8));
    const DWORD started = GetTickCount() - start;
    printf("%.0f MB: opened in %lu ms, first block in %lu ms\n", written.bytes / 1048576.0, (unsigned long)opened,
           (unsigned long)started);
    EXPECT_LT(started, kDecoderOpenCapMs / 2);
    PROCESS_MEMORY_COUNTERS memory;
    memset(&memory, 0, sizeof(memory));
    memory.cb = sizeof(memory);
    ASSERT_TRUE(GetProcessMemoryInfo(m_hDecoder, &memory, sizeof(memory)));
    EXPECT_LT(memory.PeakPagefileUsage, 48 * kMB);
    EXPECT_LT(memory.PeakWorkingSetSize, 48 * kMB);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(m_hDecoder, 0));
}

// While the sound plays, another program opens the file for writing (the decoder lets it),
// cuts it short, then writes other bytes over what is left: the sound ends where the file now
// ends, the decoder neither ends nor fails, and the next file plays.
TEST_F(VoxDllLongFile, AFileWrittenWhileItPlaysEndsWhereItNowEnds)
{
    const cLongOgg written = WriteLongOgg(kLong, MakeTuneOgg(), kMB);
    ASSERT_GE(written.bytes, kMB);
    ASSERT_EQ(1, m_lpPlayer->Open(kLong));
    ASSERT_EQ(4096u, DecodeFrames(4096));
    HANDLE file = CreateFileA(kLong, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << GetLastError();
    LARGE_INTEGER half;
    half.QuadPart = (LONGLONG)(written.bytes / 2);
    ASSERT_TRUE(SetFilePointerEx(file, half, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    const DWORD start = GetTickCount();
    const size_t decoded = 4096 + DecodeFrames(written.frames);
    EXPECT_LT(decoded, written.frames * 3 / 4);
    EXPECT_GT(decoded, written.frames / 4);
    // Bytes of nothing over the middle of what is left, while the sound plays again.
    ASSERT_EQ(1, m_lpPlayer->Open(kLong));
    ASSERT_EQ(4096u, DecodeFrames(4096));
    std::vector<uint8_t> noise(256 << 10, 0xA5);
    LARGE_INTEGER quarter;
    quarter.QuadPart = (LONGLONG)(written.bytes / 4);
    DWORD put = 0;
    ASSERT_TRUE(SetFilePointerEx(file, quarter, nullptr, FILE_BEGIN));
    ASSERT_TRUE(WriteFile(file, noise.data(), (DWORD)noise.size(), &put, nullptr));
    CloseHandle(file);
    EXPECT_LE(DecodeFrames(written.frames), written.frames);
    EXPECT_LT(GetTickCount() - start, 20000u);
    EXPECT_EQ(kVoxNoFailure, FailureOf(m_lpPlayer));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(m_hDecoder, 0));
    ASSERT_TRUE(WriteAll("tune.ogg", MakeTuneOgg()));
    ASSERT_EQ(1, m_lpPlayer->Open("tune.ogg"));
    EXPECT_EQ(TuneFrames(kFreeOggRate), DecodeFrames(2 * TuneFrames(kFreeOggRate)));
}
