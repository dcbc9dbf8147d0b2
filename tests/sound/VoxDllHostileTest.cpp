// Hostile Ogg files (HostileOgg.h) through the real Vox.dll and its decoder process: each is
// refused for what it holds, or opens and decodes to its end, the open (which the editor's window
// waits for) within its cap and the decode well within the cap on one answer, the decoder within
// its memory cap and not ended for a fault, and the calling process untouched: no thread and no
// memory of its own gained. Each case runs in a process of its own, and prints how long its open
// took.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>

#include "sound/Vox.h"
#include "sound/vox/DecoderPatience.h"
#include "sound/vox/DecoderProcess.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/HostileOgg.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
const char* const kFile = "hostile.ogg";
const size_t kMB = 1 << 20;

struct cHostileFile {
    const char* name;
    std::function<bool()> write;  // writes kFile
    bool opens;
    size_t frames;  // decoded, when it opens
    // Whether a decoder that a busy machine gives too little of the processor for the file's work
    // may be given up at the open's cap rather than refuse it.
    bool heavy = false;
    // How long the open may hold the caller.
    DWORD openMs = kDecoderOpenCapMs;
};

void PrintTo(const cHostileFile& c, std::ostream* out)
{
    *out << c.name;
}

std::function<bool()> Writes(std::function<std::vector<uint8_t>()> make)
{
    return [make] { return WriteAll(kFile, make()); };
}

const cHostileFile kFiles[] = {
    {"BookOf2To15", Writes([] { return OggWithBookOf(1 << 15); }), false, 0},
    {"BookOf2To16", Writes([] { return OggWithBookOf(1 << 16); }), false, 0},
    {"BookOf2To17", Writes([] { return OggWithBookOf(1 << 17); }), false, 0},
    {"BookOf2To18", Writes([] { return OggWithBookOf(1 << 18); }), false, 0},
    {"BookOf2To19", Writes([] { return OggWithBookOf(1 << 19); }), false, 0},
    {"BookOf2To20", Writes([] { return OggWithBookOf(1 << 20); }), false, 0},
    {"ResidueBlocksOneLink", Writes([] { return OggWithResidueBlocks(1); }), false, 0},
    {"ResidueBlocksEightLinks", Writes([] { return OggWithResidueBlocks(8); }), false, 0},
    {"CommentOf16MB", Writes([] { return OggWithCommentOf(16 * kMB); }), true, 11025},
    {"TwoMillionEmptyComments", Writes([] { return OggWithEmptyComments(2000000); }), false, 0},
    {"ZerosAfterTheLastPage", [] { return WriteOggWithZerosAfter(kFile, 64 * kMB); }, true, 11025},
    // 4 MB of the capture pattern "OggS" between two short links took 4 s to fail: each fourth
    // byte is a candidate page whose checksum the page search computes. Refused at once.
    {"CapturePatternsBetweenLinks", Writes([] { return OggWithFillBetweenLinks(4 * kMB, "OggS"); }), false, 0, false,
     1500},
    {"LoopingHighRate", Writes(LoopingHighRateOgg), true, 1},
    {"OtherStreamAfterTheLastPage", Writes([] { return OggWithOtherStreamAfter(4 * kMB); }), true, 11025},
    // The case found: 100 short links each followed by 5 MB of zeros, a file of 500 MB (sparse),
    // held the open for 30 s. Its page search passes over 500 MB before it gives up.
    {"LinksFarApart", [] { return WriteOggWithLinksFarApart(kFile, 100, 5 * kMB); }, false, 0, true},
};

class VoxDllHostile : public ::testing::TestWithParam<cHostileFile> {};
}  // namespace

TEST_P(VoxDllHostile, IsRefusedOrPlayedWithinTheBoundsAndTheCallerUntouched)
{
    const cHostileFile& c = GetParam();
    cTempFolder folder;
    cScriptedPrompts prompts;
    ASSERT_TRUE(c.write());
    cVox vox;
    ASSERT_EQ(1, vox.Init());
    ASSERT_EQ(1, vox.CreatePlayers(1));
    cVoxPlayer* player = vox.GetPlayer(0);
    const DWORD decoder = ReadyDecoderProcess(player);
    ASSERT_NE(0u, decoder);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, decoder);
    ASSERT_NE(nullptr, process);
    bool opened;
    size_t frames = 0;
    DWORD opening, elapsed;
    {
        cProcessWatch watch;
        const DWORD start = GetTickCount();
        opened = player->Open(kFile) != 0;
        opening = GetTickCount() - start;
        std::vector<short> block(1024 * 2);
        int n;
        while (opened && frames <= c.frames && (n = player->Decode(block.data(), 1024)) > 0) frames += (size_t)n;
        elapsed = GetTickCount() - start;
        watch.Finish();
        EXPECT_EQ(0, watch.AddedThreads());
        EXPECT_LT(watch.AddedMemory(), 16 * kMB);
        EXPECT_LT(watch.AddedWorkingSet(), 16 * kMB);
    }
    const int failure = FailureOf(player);
    printf("%s: %s in %lu ms (failure %d)\n", c.name, opened ? "opened" : "refused", (unsigned long)opening, failure);
    EXPECT_EQ(c.opens, opened) << "failure " << failure << " after " << opening << " ms";
    // The open, which the editor's window waits for, within its bound (the tick counts in steps of
    // up to 16 ms, and a busy machine may hold the call up a little past the cap).
    EXPECT_LT(opening, c.openMs + (c.openMs == kDecoderOpenCapMs ? 500 : 0));
    // A heavy file on a machine too busy to give its decoder the processor for it is given up at
    // the open's cap: that, and no other fault.
    if (c.heavy && failure == kVoxDecoderTimedOut) {
        EXPECT_GE(opening + 20, kDecoderOpenCapMs);
        CloseHandle(process);
        EXPECT_EQ(1, vox.Release());
        return;
    }
    // Refused for what the file holds, by the decoder that read it: not given up on.
    EXPECT_TRUE(IsFileRefusal(failure) || failure == kVoxNoFailure) << failure;
    EXPECT_EQ(c.opens ? c.frames : 0, frames);
    // Refused by the header budget or decoded: the decoder was not ended for a fault.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(process, 0));
    PROCESS_MEMORY_COUNTERS memory;
    memset(&memory, 0, sizeof(memory));
    memory.cb = sizeof(memory);
    ASSERT_TRUE(GetProcessMemoryInfo(process, &memory, sizeof(memory)));
    WIN32_FILE_ATTRIBUTE_DATA file;
    ASSERT_TRUE(GetFileAttributesExA(kFile, GetFileExInfoStandard, &file));
    EXPECT_LT(memory.PeakWorkingSetSize, kDecoderMemoryCap + file.nFileSizeLow);
    // Well within the cap on one answer, which a decoder that works on without answering gets.
    // The processor time the decode takes is bounded by the decode core's own tests; on a busy
    // machine it is waited for, however long it lasts.
    EXPECT_LT(elapsed, kDecoderAnswerCapMs / 2);
    CloseHandle(process);
    EXPECT_EQ(1, vox.Release());
    EXPECT_TRUE(prompts.Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, VoxDllHostile, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<cHostileFile>& info) { return info.param.name; });
