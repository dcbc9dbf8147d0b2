// Damaged and hostile Ogg files through the real Vox.dll, each after a whole decode of the
// intact tune in the same process (a fault in freeing a damaged header needs a heap that a
// decode has used): every one is a failed open or decodes to an end of its own, and the player
// goes on decoding the intact tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "sound/Vox.h"
#include "starter/SoundFiles.h"
#include "starter/TuneSynth.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/OggPages.h"
#include "tests/sound/ProcessMemory.h"
#include "tests/sound/VorbisBits.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
typedef std::vector<uint8_t> Bytes;

const char* const kTune = "bgm\\Free.ogg";
const char* const kDamaged = "bgm\\damaged.ogg";

// The offset of the comment header's vendor length: the second page's body starts with the
// packet type and "vorbis".
size_t VendorLengthAt(const Bytes& ogg)
{
    std::vector<cOggPage> pages = OggPages(ogg);
    return pages.size() > 1 ? pages[1].at + pages[1].header + 7 : 0;
}

class VoxDllFuzz : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Tune = MakeTuneOgg();
        ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
        ASSERT_TRUE(WriteAll(kTune, m_Tune));
        ASSERT_EQ(1, m_Vox.Init());
        ASSERT_EQ(1, m_Vox.CreatePlayers(1));
        m_lpPlayer = m_Vox.GetPlayer(0);
        ASSERT_NE(nullptr, m_lpPlayer);
        ASSERT_TRUE(WaitForDecoderReady(m_lpPlayer));
    }
    void TearDown() override { EXPECT_TRUE(m_Prompts.Seen().empty()); }

    // Decodes the opened sound up to limit frames; the frames decoded, more than limit for a
    // sound that had not ended by then.
    size_t Decode(size_t limit)
    {
        int channels = 0, rate = 0;
        unsigned frames = 0;
        m_lpPlayer->GetInfo(&channels, &rate, &frames);
        EXPECT_GE(channels, 1);
        EXPECT_LE(channels, 2);
        std::vector<short> block(1024 * 2);
        size_t decoded = 0;
        int n;
        while (decoded <= limit && (n = m_lpPlayer->Decode(block.data(), 1024)) > 0) {
            EXPECT_LE(n, 1024);
            decoded += (size_t)n;
        }
        return decoded;
    }
    void DecodeTheTune()
    {
        ASSERT_TRUE(WaitForDecoderReady(m_lpPlayer));
        ASSERT_EQ(1, m_lpPlayer->Open(kTune));
        ASSERT_EQ(TuneFrames(kFreeOggRate), Decode(4 * TuneFrames(kFreeOggRate)));
    }
    // Opens file; when it opens, decodes it up to limit frames, or to its end (which must
    // come: a changed setup may turn short blocks into long ones, but not go on for ever).
    void Try(const Bytes& file, size_t limit = 0)
    {
        ASSERT_TRUE(WriteAll(kDamaged, file));
        if (!m_lpPlayer->Open(kDamaged)) {
            m_nRefused++;
            return;
        }
        m_nOpened++;
        const size_t never = 16 * TuneFrames(kFreeOggRate);
        EXPECT_LE(Decode(limit ? limit : never), limit ? limit + 4096 : never);
    }

    // A file of links intact tunes, then the tune with the hostile setup header.
    void ExpectRefusedWithinBounds(int links)
    {
        std::vector<Bytes> headers = OggPackets(m_Tune, 3);
        ASSERT_EQ(3u, headers.size());
        headers[2] = HugeCodebooksSetup();
        ASSERT_LT(headers[2].size(), 4096u);
        DecodeTheTune();
        Bytes file;
        for (int i = 0; i <= links; i++) {
            Bytes link = WithOggSerial(i < links ? m_Tune : WithOggHeaders(m_Tune, headers), 7000 + i);
            file.insert(file.end(), link.begin(), link.end());
        }
        ASSERT_TRUE(WriteAll(kDamaged, file));
        const PROCESS_MEMORY_COUNTERS before = MemoryCounters();
        const DWORD start = GetTickCount();
        EXPECT_EQ(0, m_lpPlayer->Open(kDamaged));
        EXPECT_EQ(0, m_Vox.Play(0, kDamaged, 1));
        const DWORD elapsed = GetTickCount() - start;
        const PROCESS_MEMORY_COUNTERS after = MemoryCounters();
        EXPECT_LT(elapsed, 5000u);
        EXPECT_LT(after.PeakPagefileUsage - before.PeakPagefileUsage, (SIZE_T)64 << 20);
        EXPECT_LT(after.PeakWorkingSetSize - before.PeakWorkingSetSize, (SIZE_T)64 << 20);
        DecodeTheTune();
    }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
    cVox m_Vox;
    cVoxPlayer* m_lpPlayer = nullptr;
    Bytes m_Tune;
    int m_nOpened = 0, m_nRefused = 0;
};
}  // namespace

TEST_F(VoxDllFuzz, HostileCommentHeadersAreFailedOpens)
{
    const struct {
        const char* name;
        bool count;  // the comment count, else the vendor length
        uint32_t value;
    } cases[] = {
        {"comment count 0x7FFFFFFF", true, 0x7FFFFFFF},
        {"comment count 0x20000001", true, 0x20000001},
        {"comment count 5120", true, 5120},
        {"vendor length 0: the count read from the vendor text", false, 0},
        {"vendor length 0x7FFFFFF0", false, 0x7FFFFFF0},
        {"vendor length 0x10000000", false, 0x10000000},
    };
    size_t vendor = VendorLengthAt(m_Tune);
    ASSERT_EQ(52u, LE32At(m_Tune, vendor));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeTheTune();
        Bytes file = m_Tune;
        PutLE32(file, c.count ? vendor + 4 + 52 : vendor, c.value);
        FixOggChecksums(file);
        ASSERT_TRUE(WriteAll(kDamaged, file));
        EXPECT_EQ(0, m_lpPlayer->Open(kDamaged));
        short sample[2];
        EXPECT_EQ(0, m_lpPlayer->Decode(sample, 1));
        EXPECT_EQ(0, m_lpPlayer->Load(kDamaged));
        EXPECT_EQ(0, m_Vox.Play(0, kDamaged, 1));
        // The byte the damage was first seen with, unchecked: the page's checksum fails.
        file = m_Tune;
        file[vendor + 4 + 52 + 1] = 0x14;
        Try(file);
    }
    DecodeTheTune();
}

// The tune cut at a spread of offsets and changed at thousands of seeded places (mostly with
// the page checksums made anew, so that the change reaches the decoder): each is a failed open
// or decodes to an end of its own, and the intact tune decodes after.
TEST_F(VoxDllFuzz, CutAndChangedTunesFailOrEndWithinTheirBytes)
{
    DecodeTheTune();
    const size_t frames = TuneFrames(kFreeOggRate);
    const std::vector<cOggPage> pages = OggPages(m_Tune);
    ASSERT_GT(pages.size(), 4u);
    const size_t headers = pages[2].at;  // the end of the header packets' pages
    // Cuts: every few bytes through the headers and the first audio page, then a spread.
    std::vector<size_t> cuts;
    for (size_t at = 0; at < pages[3].at; at += 29) cuts.push_back(at);
    for (size_t at = pages[3].at; at < m_Tune.size(); at += m_Tune.size() / 97) cuts.push_back(at);
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        Try(Bytes(m_Tune.begin(), m_Tune.begin() + cut));
    }
    // Changes: half of them in the headers, where one byte changes the whole decoder, the
    // other half anywhere; decoded up to a page past the last change, the rest being the tune.
    std::mt19937 random(33);
    for (int round = 0; round < 2400; round++) {
        SCOPED_TRACE(round);
        Bytes file = m_Tune;
        size_t last = 0;
        int changes = 1 + random() % 4;
        for (int i = 0; i < changes; i++) {
            size_t at = round % 2 ? random() % headers : random() % file.size();
            switch (random() % 8) {
            case 0: file.insert(file.begin() + at, (uint8_t)random()); break;
            case 1: file.erase(file.begin() + at); break;
            case 2: file[at] ^= (uint8_t)(1 << random() % 8); break;
            case 3: PutLE32(file, std::min(at, file.size() - 4), (uint32_t)random()); break;
            default: file[at] = (uint8_t)random(); break;
            }
            last = std::max(last, at);
        }
        if (round % 8) FixOggChecksums(file);
        size_t limit = 0;
        for (const cOggPage& page : pages)
            if (page.at <= last + 8192 && page.granule > 0) limit = (size_t)page.granule;
        Try(file, limit >= frames ? 0 : limit);
    }
    // Both outcomes happen: the changes are neither all fatal nor all harmless.
    EXPECT_GT(m_nOpened, 500);
    EXPECT_GT(m_nRefused, 500);
    DecodeTheTune();
}

// A setup header of 256 ordered codebooks of 16M entries each made the decoder commit and write
// 4 GB before anything failed, for many seconds on the calling thread: such a file is a failed
// open, whichever link holds it, within a bound on time and on the memory the process takes
// (the commit, and the working set, which is what Wine reports). Each case is a test of its
// own: the peaks are the process's.
TEST_F(VoxDllFuzz, CodebooksOfMillionsOfEntriesAreRefusedWithoutTheirMemory)
{
    ExpectRefusedWithinBounds(0);
}

TEST_F(VoxDllFuzz, CodebooksOfMillionsOfEntriesInALaterLinkAreRefusedWithoutTheirMemory)
{
    ExpectRefusedWithinBounds(1);
}

// A run of pages that each begin a stream of their own, after the first page: the decoder
// compares each with every one before it, and a file of a few megabytes held the open for
// seconds (minutes for some ten megabytes more).
TEST_F(VoxDllFuzz, AFloodOfStreamBeginningsIsRefusedInTime)
{
    DecodeTheTune();
    const std::vector<cOggPage> pages = OggPages(m_Tune);
    ASSERT_GT(pages.size(), 2u);
    const size_t second = pages[1].at;
    Bytes file(m_Tune.begin(), m_Tune.begin() + (ptrdiff_t)second);
    const std::vector<uint8_t> nothing;
    for (uint32_t serial = 1; serial <= 200000; serial++) {
        Bytes page = MakeOggPage(0x40000000 + serial, 0, 0, 2, {nothing});
        file.insert(file.end(), page.begin(), page.end());
    }
    file.insert(file.end(), m_Tune.begin() + (ptrdiff_t)second, m_Tune.end());
    ASSERT_TRUE(WriteAll(kDamaged, file));
    const DWORD start = GetTickCount();
    EXPECT_EQ(0, m_lpPlayer->Open(kDamaged));
    EXPECT_LT(GetTickCount() - start, 5000u);
    DecodeTheTune();
}
