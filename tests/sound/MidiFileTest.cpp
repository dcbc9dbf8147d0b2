// The MIDI file reader: merged images byte for byte, the refusals with their log lines, the
// variable-length numbers, and damaged files of every kind.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/Log.h"
#include "bench/HeapCount.h"
#include "sound/MidiFile.h"
#include "sound/MidiPlayer.h"
#include "starter/SoundFiles.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/sound/MainLog.h"
#include "tests/sound/SmfBytes.h"
#include "tests/support/TempFolder.h"

namespace {
// Fixture of the tests that compare the log: SetUp opens a new one for each test, and since its
// check is a fatal one, a log that cannot be made ends the test before its body runs.
class MidiFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, CreateLog("Report_Editor.txt")); }
    // Takes the bytes through a real file and the class's constructor, not through Parse alone, so
    // the log lines carry the name fixture.mid. The image is copied out because the reader dies on
    // return. The copy is empty for a refused file only if the reader then reports size 0, which
    // the refusal test relies on.
    Bytes ReadImage(const Bytes& file)
    {
        EXPECT_TRUE(WriteAll("fixture.mid", file));
        cMidiFile midi("fixture.mid");
        return Bytes(midi.GetImage(), midi.GetImage() + midi.GetImageSize());
    }
    // As a member it is built before SetUp runs, so the folder exists before the log and the
    // fixture file are written by their relative names.
    cTempFolder m_Folder;
};

// An image walks from its header to its end event by event, every event inside it, and ends
// with the one end of track.
bool WellFormed(const Bytes& image)
{
    // The shortest track is four bytes, a delta time of 0 and FF 2F 00. Passing this check also
    // puts the fixed offsets read below, up to 21, inside the image.
    if (image.size() < kMidiImageHeaderSize + 4) return false;
    // Bytes 12 and 13 are left out of the comparison: they are the division, which differs from
    // file to file. The rest is fixed, format 0 with one track.
    if (Bytes(image.begin(), image.begin() + 12) != Hex("'MThd' 00 00 00 06 00 00 00 01") ||
        Bytes(image.begin() + 14, image.begin() + 18) != Hex("'MTrk'"))
        return false;
    // The length is big-endian. The top byte is widened first, as shifting it by 24 as an int
    // could reach the sign bit.
    uint32_t length = (uint32_t)image[18] << 24 | image[19] << 16 | image[20] << 8 | image[21];
    if (length != image.size() - kMidiImageHeaderSize) return false;
    size_t at = kMidiImageHeaderSize;
    for (;;) {
        uint32_t delta;
        // ReadVarLen gives the number of bytes it used, 0 when the number is not complete in what
        // is left. A delta time that ends exactly at the end of the image fails too, as no event
        // follows it.
        int n = ReadVarLen(&image[at], &delta, image.size() - at);
        if (!n || at + n >= image.size()) return false;
        at += n;
        // The length counts the bytes after the status: 2 for 90 3C 64, so the step below is 3. As
        // 0 is refused, an event has at least one byte after its status, which the test for FF 2F
        // reads.
        uint32_t event = MidiEventLength(&image[at], image.size() - at);
        if (!event) return false;
        bool end = image[at] == 0xFF && image[at + 1] == 0x2F;
        uint8_t status = image[at];
        at += 1 + event;
        // The first end of track decides: anything behind it makes the image bad, so there cannot
        // be a second one.
        if (end) return at == image.size();
        // A byte below 80 here would be running status, which the image must not use: each event
        // has its status written out.
        if (!(status & 0x80)) return false;
        // The data bytes of a channel message have their top bit clear.
        for (size_t i = at - event; status < 0xF0 && i < at; i++)
            if (image[i] & 0x80) return false;
    }
}
}  // namespace

TEST_F(MidiFileTest, FilesBecomeOneTrackWithEveryStatusInTimeOrder)
{
    // The events are the track's bytes behind the image's header. In the three-track case the
    // tracks' own ends are dropped and one is written at the latest time. The note off of the
    // second track falls at 96 + 96 = 192, that of the third at 96 + 384 = 480, so the delta time
    // between them is 288, or 2 * 128 + 32, written 82 20.
    const struct {
        const char* name;
        Bytes file;
        Bytes events;
    } cases[] = {
        {"format 0 with running status", Smf(0, 96, {Hex("00 90 3C 64 60 3C 00 00 FF 2F 00")}),
         Hex("00 90 3C 64 60 90 3C 00 00 FF 2F 00")},
        {"running status of a one-byte message", Smf(0, 48, {Hex("00 C0 05 10 06 00 D0 20 05 21 00 FF 2F 00")}),
         Hex("00 C0 05 10 C0 06 00 D0 20 05 D0 21 00 FF 2F 00")},
        {"three tracks whose events share times: lower track first, the end at the longest",
         Smf(1, 96,
             {Hex("00 FF 51 03 07 A1 20 00 FF 2F 00"),
              Hex("00 C0 05 60 90 3C 64 60 80 3C 40 00 FF 2F 00"),
              Hex("60 91 40 64 83 00 81 40 40 00 FF 2F 00")}),
         Hex("00 FF 51 03 07 A1 20 00 C0 05 60 90 3C 64 00 91 40 64 60 80 3C 40 82 20 81 40 40 00 FF 2F 00")},
        {"the end of track after the last event is the longest track's",
         Smf(1, 96, {Hex("00 90 3C 64 10 80 3C 00 81 00 FF 2F 00"), Hex("00 91 40 64 00 FF 2F 00")}),
         Hex("00 90 3C 64 00 91 40 64 10 80 3C 00 81 00 FF 2F 00")},
        {"a data byte after a meta event or a sysex takes the last channel status",
         Smf(0, 96, {Hex("00 90 3C 64 10 FF 01 02 41 42 10 3E 64 00 F0 03 7E 7F F7 10 40 64 00 FF 2F 00")}),
         Hex("00 90 3C 64 10 FF 01 02 41 42 10 90 3E 64 00 F0 03 7E 7F F7 10 90 40 64 00 FF 2F 00")},
        {"meta events of every kind keep their place and delta time",
         Smf(0, 96, {Hex("00 FF 03 04 'Free' 00 90 3C 64 60 FF 06 01 'A' 00 F7 02 01 02 60 80 3C 40 00 FF 2F 00")}),
         Hex("00 FF 03 04 'Free' 00 90 3C 64 60 FF 06 01 'A' 00 F7 02 01 02 60 80 3C 40 00 FF 2F 00")},
        {"a chunk that is not a track between tracks is skipped by its length",
         [] {
             // The last argument is the track count the header declares, 2, while only one track
             // is given: the second is appended by hand behind the foreign chunk, which does not
             // count as a track.
             Bytes f = Smf(1, 96, {Hex("00 90 3C 64 00 FF 2F 00")}, 2);
             Bytes alien = MidiChunk("XFIH", Hex("01 02 03 04 05"));
             Bytes track = MidiChunk("MTrk", Hex("08 91 3D 64 00 FF 2F 00"));
             f.insert(f.end(), alien.begin(), alien.end());
             f.insert(f.end(), track.begin(), track.end());
             return f;
         }(),
         Hex("00 90 3C 64 08 91 3D 64 00 FF 2F 00")},
        {"the next track starts where the chunk length says, not after the end event",
         Smf(1, 96, {Hex("00 90 3C 64 00 FF 2F 00 AA BB"), Hex("00 91 3D 64 00 FF 2F 00")}),
         Hex("00 90 3C 64 00 91 3D 64 00 FF 2F 00")},
        {"long delta times are written anew from the merged times",
         Smf(1, 480, {Hex("83 E0 00 90 3C 64 00 FF 2F 00"), Hex("81 80 00 91 3D 64 00 FF 2F 00")}),
         Hex("81 80 00 91 3D 64 82 E0 00 90 3C 64 00 FF 2F 00")},
        {"the division is copied unchanged", Smf(0, 0xE728, {Hex("00 FF 2F 00")}), Hex("00 FF 2F 00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image = ReadImage(c.file);
        // The expected division is taken from bytes 12 and 13 of the input, so each case also
        // checks that it is copied. Comparing hex text makes a failure readable.
        EXPECT_EQ(ToHex(Image(c.file[12] << 8 | c.file[13], c.events)), ToHex(image));
    }
    // The log is opened once for the whole test, so this covers all the cases: a file that is read
    // leaves no line.
    EXPECT_EQ(std::string::npos, MainLogText().find("Midi"));
}

TEST_F(MidiFileTest, RefusedFilesLeaveALogLineAndNoImage)
{
    // Each delta time is 0x0FFFFFFF, the largest four bytes can hold, and is valid alone. The
    // second event's time from the start is 0x1FFFFFFE, and it is that sum which is refused.
    Bytes tooLongDeltas = Smf(0, 96, {Hex("FF FF FF 7F 90 3C 64 FF FF FF 7F 80 3C 00 10 FF 2F 00")});
    // For a damaged event the number in parentheses is the offset of the first byte after its
    // status, not of the offending byte. Track data starts at 22, so 00 90 3C 90 has its status at
    // 23 and reports 24, though the bad byte is at 25. Under running status it is the first data
    // byte: 27 in that case, behind the delta time at 26.
    const struct {
        const char* name;
        Bytes file;
        const char* line;  // the log line, or its start when it ends in "("
    } cases[] = {
        {"a WAV file", Hex("'RIFF' 24 00 00 00 'WAVE' 'fmt ' 10 00 00 00"), "Midi fixture.mid Init 標準MIDIでない(4)"},
        {"an empty file", Bytes(), "Midi fixture.mid Init 標準MIDIでない(4)"},
        {"a header of length 8", Hex("'MThd' 00 00 00 08 00 00 00 01 00 60 00 00 'MTrk' 00 00 00 04 00 FF 2F 00"),
         "Midi fixture.mid Init 標準MIDIでない(6)"},
        {"format 2", Smf(2, 96, {Hex("00 FF 2F 00")}), "Midi fixture.mid Init 対応フォーマットが2でない"},
        {"format 3", Smf(3, 96, {Hex("00 FF 2F 00")}), "Midi fixture.mid Init 対応フォーマットが0または1でない"},
        {"no tracks", Smf(0, 96, {Hex("00 FF 2F 00")}, 0), "Midi fixture.mid Init トラックがない"},
        {"no track chunk after the header",
         Hex("'MThd' 00 00 00 06 00 00 00 01 00 60 'MTrx' 00 00 00 04 00 FF 2F 00"),
         "Midi fixture.mid Init 標準MIDIでない(4)"},
        {"a header cut short", Hex("'MThd' 00 00 00 06 00 00 00"), "Midi fixture.mid Init データが壊れている(11)"},
        {"fewer tracks than declared", Smf(1, 96, {Hex("00 FF 2F 00")}, 2), "Midi fixture.mid Init データが壊れている(26)"},
        {"a chunk running past the end",
         Hex("'MThd' 00 00 00 06 00 00 00 01 00 60 'MTrk' 00 00 01 00 00 FF 2F 00"),
         "Midi fixture.mid Init データが壊れている(14)"},
        {"a track without its end", Smf(0, 96, {Hex("00 90 3C 64 10 80 3C 00")}), "Midi fixture.mid Init データが壊れている(30)"},
        {"a delta time of five bytes", Smf(0, 96, {Hex("FF FF FF FF 7F 90 3C 64 00 FF 2F 00")}),
         "Midi fixture.mid Init データが壊れている(22)"},
        {"a data byte before any status", Smf(0, 96, {Hex("00 3C 64 00 FF 2F 00")}), "Midi fixture.mid Init データが壊れている(23)"},
        {"a status byte in a data position", Smf(0, 96, {Hex("00 90 3C 90 00 FF 2F 00")}),
         "Midi fixture.mid Init データが壊れている(24)"},
        {"a program change to a byte with its top bit set", Smf(0, 96, {Hex("00 C0 85 00 FF 2F 00")}),
         "Midi fixture.mid Init データが壊れている(24)"},
        {"a status byte in a data position under running status", Smf(0, 96, {Hex("00 90 3C 64 00 3C 90 00 FF 2F 00")}),
         "Midi fixture.mid Init データが壊れている(27)"},
        {"a meta event longer than its track", Smf(0, 96, {Hex("00 FF 01 7F 41 00 FF 2F 00")}),
         "Midi fixture.mid Init データが壊れている(24)"},
        {"a sysex count of five bytes", Smf(0, 96, {Hex("00 F0 FF FF FF FF 7F 00 FF 2F 00")}),
         "Midi fixture.mid Init データが壊れている(24)"},
        {"a time past what a delta can carry", tooLongDeltas, "Midi fixture.mid Init データが壊れている("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new log for each case, as the comparison below is with the whole text and would fail
        // on a line left by the case before.
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        EXPECT_TRUE(ReadImage(c.file).empty());
        std::string line = c.line;
        std::string log = MainLogText();
        EXPECT_EQ(0u, log.find(line)) << log;
        // A line ending in an open parenthesis was only compared as a start. The others must be
        // the whole log, so a second line for the same refusal fails.
        if (line.back() != '(') {
            EXPECT_EQ(line + "\n", log);
        }
    }
}

TEST_F(MidiFileTest, AMissingFileIsLoggedByName)
{
    // The line must repeat the path as it was given, folder included, and say Create where the
    // refusals of a file's contents say Init.
    cMidiFile midi("bgm\\none.mid");
    EXPECT_EQ(nullptr, midi.GetImage());
    EXPECT_EQ("Midi bgm\\none.mid Create ファイルが開けません\n", MainLogText());
}

TEST(MidiVarLen, NumbersOfOneToFourBytes)
{
    // The values lie on both sides of each change of length. Each byte carries seven bits, the top
    // bit set on all but the last: 0x2000 is 64 * 128, so 40 with the top bit gives C0, then 00;
    // 0x4000 is 128 * 128 and needs a third byte, 81 80 00.
    const struct {
        uint32_t value;
        const char* bytes;
    } cases[] = {
        {0, "00"},           {0x40, "40"},          {0x7F, "7F"},          {0x80, "81 00"},
        {0x2000, "C0 00"},   {0x3FFF, "FF 7F"},     {0x4000, "81 80 00"},  {0x1FFFFF, "FF FF 7F"},
        {0x200000, "81 80 80 00"}, {0x08000000, "C0 80 80 00"}, {0x0FFFFFFF, "FF FF FF 7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        uint8_t out[8] = {};
        int n = WriteVarLen(out, c.value);
        EXPECT_EQ(c.bytes, ToHex(Bytes(out, out + n)));
        // A value that is in none of the cases, so that a read which leaves it untouched is
        // noticed, even for the number 0.
        uint32_t back = 0xDEAD;
        EXPECT_EQ(n, ReadVarLen(out, &back, n));
        EXPECT_EQ(c.value, back);
        // One byte short of the number is not enough.
        EXPECT_EQ(0, ReadVarLen(out, &back, n - 1));
    }
    uint8_t out[8] = {};
    // 0x10000000 needs 29 bits, one more than four bytes of seven carry. The five bytes below are
    // that same number written out: reading refuses it although all its bytes are there.
    EXPECT_EQ(0, WriteVarLen(out, 0x10000000));
    Bytes five = Hex("81 80 80 80 00");
    uint32_t value = 0;
    EXPECT_EQ(0, ReadVarLen(five.data(), &value, five.size()));
}

// Every cut of two real files and thousands of random changes: each is refused or gives a
// well-formed image, and a player streams its first buffer without trouble. (No main log: the
// refusals would spend their time writing it.)
TEST(MidiFileFuzz, DamagedFilesAreRefusedOrReadWithinTheirBytes)
{
    cTempFolder folder;
    cFakeWinmm winmm;
    std::vector<Bytes> sources = {
        MakeTuneMidi(),
        Smf(1, 96,
            {Hex("00 FF 51 03 07 A1 20 00 F0 05 7E 7F 09 01 F7 00 FF 03 03 'abc' 00 FF 2F 00"),
             Hex("00 C0 05 00 90 3C 64 60 3E 64 10 FF 01 01 'x' 10 40 64 81 00 80 3C 40 00 FF 2F 00")}),
    };
    // The fixed seed repeats the same files on every run. The numbers are reduced with % because
    // the standard fixes the generator's sequence but not that of its distributions.
    std::mt19937 random(16);
    int images = 0, refusals = 0;
    for (const Bytes& source : sources) {
        // The sources must be good themselves, or the refusals below would prove nothing.
        ASSERT_TRUE(WellFormed(cMidiFile::Parse(source.data(), source.size(), "source")));
        // Runs from the empty file to one byte short of the whole.
        for (size_t cut = 0; cut < source.size(); cut++) {
            SCOPED_TRACE(cut);
            EXPECT_TRUE(cMidiFile::Parse(source.data(), cut, "cut").empty());
        }
        for (int round = 0; round < 3000; round++) {
            Bytes file = source;
            int changes = 1 + random() % 6;
            for (int i = 0; i < changes; i++) {
                // The size is taken anew for each change, since insertions and removals alter it.
                // It never reaches 0, which % could not take: the last byte is not removed.
                size_t at = random() % file.size();
                switch (random() % 4) {
                case 0: file[at] = (uint8_t)random(); break;
                case 1: file[at] ^= (uint8_t)(1 << (random() % 8)); break;
                case 2: file.insert(file.begin() + at, (uint8_t)random()); break;
                default: if (file.size() > 1) file.erase(file.begin() + at); break;
                }
            }
            Bytes image = cMidiFile::Parse(file.data(), file.size(), "random");
            if (image.empty()) {
                refusals++;
                continue;
            }
            images++;
            // The message holds the round and the whole changed file, enough to replay the failure
            // by itself.
            ASSERT_TRUE(WellFormed(image)) << round << ": " << ToHex(file);
            // Only every 25th round, 120 for each source at most, goes through a file and a
            // player, which cost far more than Parse.
            if (round % 25 == 0) {
                ASSERT_TRUE(WriteAll("random.mid", file));
                cMidiPlayer player("random.mid");
                EXPECT_TRUE(player.IsReady());
            }
        }
    }
    // Both outcomes happen: the changes are neither all fatal nor all harmless.
    EXPECT_GT(images, 100);
    EXPECT_GT(refusals, 100);
}

// The largest file the reader takes, 8 MiB of two-byte events under running status, is merged
// with little more than its bytes, its events and its image at once: near 100 MB, as its
// header says.
TEST(MidiFileMemory, TheLargestFileStaysNearItsStatedPeak)
{
    cTempFolder folder;
    // 14 + 8 header bytes, the first event of 3, the end of 4, the rest in pairs.
    const size_t events = 1 + (kMidiMaxFileSize - 14 - 8 - 3 - 4) / 2;
    // The first event sets the status C0, and the loop starts at 1 because that event is already
    // counted. Each later pair is a delta time of 1 and a data byte, kept below 128 so that it is
    // not taken for a status.
    Bytes track = Hex("00 C0 05");
    track.reserve(kMidiMaxFileSize);
    for (size_t i = 1; i < events; i++) {
        track.push_back(0x01);
        track.push_back((uint8_t)(i % 128));
    }
    Bytes end = Hex("00 FF 2F 00");
    track.insert(track.end(), end.begin(), end.end());
    Bytes file = Smf(0, 96, {track});
    ASSERT_LE(file.size(), kMidiMaxFileSize);
    // With the test above this pins the size: one more event of two bytes would pass the limit. At
    // 8 MiB there are 4194290 events and the file is one byte below it.
    ASSERT_GT(file.size() + 2, kMidiMaxFileSize);
    ASSERT_TRUE(WriteAll("large.mid", file));
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    Bytes().swap(file);
    Bytes().swap(track);

    // Taken after the input is built and released, and the peak is reset before the reader starts,
    // so that the difference is the reader's own use.
    size_t before = HeapInUse();
    ResetHeapPeak();
    cMidiFile midi("large.mid");
    size_t peak = HeapPeak() - before;
    ASSERT_NE(nullptr, midi.GetImage());
    // Each event is a delta time of one byte, its status and its data byte.
    EXPECT_EQ(kMidiImageHeaderSize + 3 * events + 4, midi.GetImageSize());
    // The limit is about 25 bytes for each event. The file takes 2 of them and the image 3, which
    // leaves some 20 for the event in between: a larger event record can break this test.
    EXPECT_LT(peak, (size_t)100 << 20) << peak;
    // What stays is the image.
    EXPECT_LT(HeapInUse() - before, midi.GetImageSize() + 4096);
}
