// Hostile Ogg files (HostileOgg.h) through the decode core of Vox.dll's decoder process built
// into the test program, its decoder on the moving heap: each is refused for the bound it is
// over, or opens and decodes to its end, within 2 s of the thread's processor time (the
// machine's load aside) besides what reading the file's bytes into memory takes (over a second
// for 64 MB on a virtual machine, whose first touch of each page is dear), with the decoder's
// heap and the rise of the process's peak working set and commit within what each case states.
// Each case runs in a process of its own, so that the peaks are its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>

#include "sound/VoxPlayer.h"
#include "sound/vox/HeaderBudget.h"
#include "sound/vox/OggDecoder.h"
#include "tests/sound/HostileOgg.h"
#include "tests/sound/ProcessMemory.h"
#include "tests/sound/vox/MovingHeap.h"
#include "tests/support/TempFolder.h"

namespace {
typedef std::vector<uint8_t> Bytes;

const char* const kFile = "hostile.ogg";
const double kMaxSeconds = 2.0;

double ThreadSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& time) {
        return (double)((uint64_t)time.dwHighDateTime << 32 | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

struct cHostileCase {
    const char* name;
    std::function<bool()> write;  // writes kFile
    bool opens;
    size_t frames;    // decoded, when it opens
    size_t heapMB;    // the decoder's peak heap
    size_t memoryMB;  // the rise of the process's peak working set and commit
    int refusal;      // the reason a refusal gives (sound/VoxPlayer.h)
};

// The case's name where a test's parameter is printed (ctest's names).
void PrintTo(const cHostileCase& c, std::ostream* out)
{
    *out << c.name;
}

std::function<bool()> Writes(std::function<Bytes()> make)
{
    return [make] { return WriteAll(kFile, make()); };
}

const size_t kMB = 1 << 20;

const cHostileCase kCases[] = {
    {"BookOf2To14", Writes([] { return OggWithBookOf(1 << 14); }), true, 11025, 4, 16, kVoxNoFailure},
    {"BookOf2To15", Writes([] { return OggWithBookOf(1 << 15); }), false, 0, 4, 16, kVoxOverBookEntries},
    {"BookOf2To16", Writes([] { return OggWithBookOf(1 << 16); }), false, 0, 4, 16, kVoxOverBookEntries},
    {"BookOf2To17", Writes([] { return OggWithBookOf(1 << 17); }), false, 0, 4, 16, kVoxOverBookEntries},
    {"BookOf2To18", Writes([] { return OggWithBookOf(1 << 18); }), false, 0, 4, 16, kVoxOverBookEntries},
    {"BookOf2To19", Writes([] { return OggWithBookOf(1 << 19); }), false, 0, 4, 16, kVoxOverBookEntries},
    {"BookOf2To20", Writes([] { return OggWithBookOf(1 << 20); }), false, 0, 4, 16, kVoxOverBookEntries},
    {"ResidueBlocksOneLink", Writes([] { return OggWithResidueBlocks(1); }), false, 0, 4, 16, kVoxOverBookEntries},
    {"ResidueBlocksEightLinks", Writes([] { return OggWithResidueBlocks(8); }), false, 0, 4, 16, kVoxOverBookEntries},
    // As many residue parts as a setup header may have (one residue of 8 classes over 4
    // dimensions), in as many links as a file may have.
    {"ResidueBlocksWithinTheBounds",
     Writes([] { return OggWithResidueBlocks((int)(kMaxFileResidueParts / kMaxSetupResidueParts), 4096, 4, 1, 8); }),
     true, 16 * 11025, 8, 32, kVoxNoFailure},
    {"CommentOf16MB", Writes([] { return OggWithCommentOf(16 * kMB); }), true, 11025, 64, 128, kVoxNoFailure},
    {"CommentOverThePacketBound", Writes([] { return OggWithCommentOf(kMaxPacketBytes + kMB); }), false, 0, 72, 160,
     kVoxOverPacket},
    {"TwoMillionEmptyComments", Writes([] { return OggWithEmptyComments(2000000); }), false, 0, 32, 64,
     kVoxOverComments},
    {"EmptyCommentsAtTheBound", Writes([] { return OggWithEmptyComments(kMaxComments); }), true, 11025, 4, 16, kVoxNoFailure},
    {"ZerosAfterTheLastPage", [] { return WriteOggWithZerosAfter(kFile, 64 * kMB); }, true, 11025, 4, 64 + 32,
     kVoxNoFailure},
    {"ZerosBetweenLinks", Writes([] { return OggWithFillBetweenLinks(64 * kMB); }), true, 2 * 11025, 4, 64 + 32,
     kVoxNoFailure},
    // A run of the capture pattern between two links: a candidate page at every fourth byte, each
    // checksummed over the some 7 KB its header declares.
    {"CapturePatternsBetweenLinks", Writes([] { return OggWithFillBetweenLinks(4 * kMB, "OggS"); }), false, 0, 4, 32,
     kVoxOverPageSearch},
    {"LoopingHighRate", Writes(LoopingHighRateOgg), true, 1, 4, 16, kVoxNoFailure},
    {"OtherStreamAfterTheLastPage", Writes([] { return OggWithOtherStreamAfter(4 * kMB); }), true, 11025, 4, 32,
     kVoxNoFailure},
    {"OtherStreamBetweenLinks", Writes([] { return OggWithOtherStreamBetweenLinks(4 * kMB); }), true, 2 * 11025, 4,
     32, kVoxNoFailure},
    // Links far apart, 100 of them each followed by a megabyte of zeros: the open's page search
    // passed the file over about as many times as it has links.
    {"LinksFarApart", [] { return WriteOggWithLinksFarApart(kFile, 100, kMB); }, false, 0, 4, 32,
     kVoxOverPageSearch},
    // Links whose setup tables reach the bound of a file's values: the decoder keeps a table of
    // floats of all of them while the file is open.
    {"SetupValuesAtTheFileBound",
     Writes([] {
         const uint32_t dimensions = 64;
         const int books = (int)(kMaxSetupValues / ((uint64_t)kMaxBookEntries * dimensions));
         return OggWithSetupValues((int)(kMaxFileValues / kMaxSetupValues), books, kMaxBookEntries, dimensions);
     }),
     true, 4 * 11025, 96, 128, kVoxNoFailure},
    // The headers of three links, each a comment of a third of the file's bound and a megabyte.
    {"HeaderBytesOverTheBound",
     Writes([] {
         const Bytes link = OggWithCommentOf(kMaxFileHeaderBytes / 3 + kMB);
         return OggChain({link, link, link});
     }),
     false, 0, 160, 256, kVoxOverHeaderBytes},
};

class HostileOgg : public ::testing::TestWithParam<cHostileCase> {};

// The processor time of reading the file into fresh memory in one read, as the player does
// first.
double ReadingSeconds()
{
    const double start = ThreadSeconds();
    HANDLE file = CreateFileA(kFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size = {};
    DWORD read = 0;
    EXPECT_TRUE(file != INVALID_HANDLE_VALUE && GetFileSizeEx(file, &size));
    std::vector<unsigned char> bytes((size_t)size.QuadPart);
    EXPECT_TRUE(ReadFile(file, bytes.data(), (DWORD)bytes.size(), &read, nullptr) && read == bytes.size());
    CloseHandle(file);
    return ThreadSeconds() - start;
}
}  // namespace

TEST_P(HostileOgg, IsRefusedOrDecodedWithinTheBounds)
{
    const cHostileCase& c = GetParam();
    cTempFolder folder;
    ASSERT_TRUE(c.write());
    const double reading = ReadingSeconds();
    cOggDecoder* player = new cOggDecoder();
    const size_t moves = MovingHeapMoves();
    MovingHeapResetPeak();
    const size_t heapBefore = MovingHeapLiveBytes();
    const PROCESS_MEMORY_COUNTERS before = MemoryCounters();
    const double start = ThreadSeconds();
    const DWORD wallStart = GetTickCount();

    const bool opened = player->Open(kFile);
    std::vector<short> block(1024 * 2);
    size_t frames = 0;
    int n;
    while (opened && frames <= c.frames && (n = player->Decode(block.data(), 1024)) > 0) frames += (size_t)n;
    const int refusal = opened ? kVoxNoFailure : player->Refusal();
    delete player;

    const double seconds = ThreadSeconds() - start;
    const DWORD wall = GetTickCount() - wallStart;
    const PROCESS_MEMORY_COUNTERS after = MemoryCounters();
    const size_t heap = MovingHeapPeakBytes() - heapBefore;
    const SIZE_T workingSet = after.PeakWorkingSetSize - before.PeakWorkingSetSize;
    const SIZE_T commit = after.PeakPagefileUsage - before.PeakPagefileUsage;
    std::printf("%s: %s, %zu frames, %.0f ms processor (%lu ms wall; reading the file alone %.0f ms), "
                "decoder heap %.1f MB, peak working set +%.1f MB, commit +%.1f MB, %zu moves\n",
                c.name, opened ? "opened" : "refused", frames, seconds * 1000, (unsigned long)wall, reading * 1000,
                heap / 1048576.0, workingSet / 1048576.0, commit / 1048576.0, MovingHeapMoves() - moves);
    EXPECT_EQ(c.opens, opened);
    EXPECT_EQ(c.refusal, refusal);
    EXPECT_EQ(c.frames, frames);
    EXPECT_LT(seconds, kMaxSeconds + reading);
    EXPECT_LT(heap, c.heapMB * kMB);
    EXPECT_LT(workingSet, c.memoryMB * kMB);
    EXPECT_LT(commit, c.memoryMB * kMB);
    EXPECT_EQ(0u, MovingHeapBadFrees());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileOgg, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<cHostileCase>& info) { return info.param.name; });

// The Ogg layer gathers a packet page by page: its buffer grows by doubling, so that a comment
// of 16 MB (some 260 pages) moves the buffer a handful of times rather than at every page.
TEST(HostileOggStream, APacketOverManyPagesGrowsTheBufferByDoubling)
{
    cTempFolder folder;
    ASSERT_TRUE(WriteAll(kFile, OggWithCommentOf(16 * kMB)));
    cOggDecoder* player = new cOggDecoder();
    const size_t moves = MovingHeapMoves();
    EXPECT_TRUE(player->Open(kFile));
    // The buffers of the body and of the segments (two arrays) double from their first size;
    // the decoder's own reallocations of a file's links and tables add a few.
    EXPECT_LT(MovingHeapMoves() - moves, 64u);
    delete player;
}
