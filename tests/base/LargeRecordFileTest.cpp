// Record files many times the size of the buffer they move through: every record is read and
// written where it lies, across whichever end of the buffer, a text longer than the buffer
// too; a file cut anywhere reads as cut; and files open beyond the buffers there are still
// read and written whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/RecordFile.h"
#include "tests/base/RecordTestTypes.h"
#include "tests/support/RecordFileFixture.h"

namespace {
typedef std::vector<unsigned char> Bytes;

const int kRecords = 30000;
// Records whose texts are longer than any buffer a record file moves through.
const int kLongAt[] = {1000, 17000, 29999};
const size_t kLongBytes[] = {300000, 400000, 270000};

std::string Text(int i)
{
    for (int k = 0; k < 3; k++)
        if (i == kLongAt[k]) return std::string(kLongBytes[k], (char)('A' + k));
    // 0 to 36 bytes: in the string's own room and past it.
    return std::string((size_t)(i % 37), (char)('a' + i % 26));
}

cVec<cIntStrRecord> Records()
{
    cVec<cIntStrRecord> v((size_t)kRecords);
    for (int i = 0; i < kRecords; i++) {
        v[(size_t)i].m_nValue = i * 3 - 7;
        v[(size_t)i].m_strText = Text(i).c_str();
    }
    return v;
}

void Put32(Bytes& b, uint32_t value)
{
    for (int k = 0; k < 4; k++) b.push_back((unsigned char)(value >> (8 * k)));
}

// The file as the format lays it out: the version, the count, and each record's field count,
// value, string count and text with its size.
Bytes ExpectedFile()
{
    Bytes b;
    Put32(b, (uint32_t)kCurrentDataVersion);
    Put32(b, (uint32_t)kRecords);
    for (int i = 0; i < kRecords; i++) {
        Put32(b, 1);
        Put32(b, (uint32_t)(i * 3 - 7));
        Put32(b, 1);
        const std::string text = Text(i);
        Put32(b, (uint32_t)text.size() + 1);
        if (text.empty()) continue;
        b.insert(b.end(), text.begin(), text.end());
        b.push_back(0);
    }
    return b;
}

class LargeRecordFileTest : public cRecordFileTest {};
}  // namespace

TEST_F(LargeRecordFileTest, EveryRecordIsWrittenAndReadWhereItLies)
{
    cVec<cIntStrRecord> records = Records();
    ASSERT_EQ(1, SaveVectorFile(records, "big.dat"));
    const Bytes expected = ExpectedFile();
    const Bytes saved = ReadAll("big.dat");
    ASSERT_EQ(expected.size(), saved.size());
    EXPECT_TRUE(expected == saved);

    cVec<cIntStrRecord> fresh;
    ASSERT_EQ(1, LoadVectorFile(fresh, "big.dat"));
    EXPECT_TRUE(fresh == records);
    // Over records that hold other texts, longer and shorter.
    cVec<cIntStrRecord> over((size_t)kRecords);
    for (int i = 0; i < kRecords; i++) over[(size_t)i].m_strText = Text(i + 1).c_str();
    ASSERT_EQ(1, LoadVectorFile(over, "big.dat"));
    EXPECT_TRUE(over == records);
}

// Cuts at and around every 128 KB, whichever size the buffer has, some inside the long texts.
TEST_F(LargeRecordFileTest, AFileCutAnywhereFailsToLoad)
{
    const Bytes whole = ExpectedFile();
    std::vector<size_t> cuts;
    for (size_t at = 1 << 17; at < whole.size(); at += 1 << 17)
        for (long long d : {-5, -1, 0, 1, 4}) cuts.push_back((size_t)((long long)at + d));
    cuts.push_back(whole.size() - 1);
    for (size_t cut : cuts) {
        ASSERT_TRUE(WriteAll("cut.dat", Bytes(whole.begin(), whole.begin() + (std::ptrdiff_t)cut)));
        cVec<cIntStrRecord> v;
        EXPECT_EQ(0, LoadVectorFile(v, "cut.dat")) << "cut at " << cut;
    }
}

// More files at once than there are buffers: the others go straight through their streams,
// and every file holds and gives back what was written to it.
TEST_F(LargeRecordFileTest, FilesBeyondTheBuffersAreReadAndWrittenWhole)
{
    const int kFiles = 9;
    const int kValues = 4000;  // one long text each: every file outgrows a buffer
    FILE* out[kFiles];
    for (int f = 0; f < kFiles; f++) {
        out[f] = OpenRecordFileWrite(("many" + std::to_string(f) + ".dat").c_str());
        ASSERT_NE(nullptr, out[f]) << f;
    }
    for (int i = 0; i < kValues; i++)
        for (int f = 0; f < kFiles; f++) {
            ASSERT_EQ(1, WriteI32(out[f], i * kFiles + f));
            cIntStrRecord r;
            r.m_strText = Text(i).c_str();
            ASSERT_EQ(1, r.Save(out[f]));
        }
    for (int f = 0; f < kFiles; f++) ASSERT_EQ(1, CloseRecordFile(out[f])) << f;

    FILE* in[kFiles];
    for (int f = 0; f < kFiles; f++) {
        in[f] = OpenRecordFileRead(("many" + std::to_string(f) + ".dat").c_str());
        ASSERT_NE(nullptr, in[f]) << f;
    }
    for (int i = 0; i < kValues; i++)
        for (int f = 0; f < kFiles; f++) {
            int32_t value = 0;
            ASSERT_EQ(1, ReadI32(in[f], &value));
            ASSERT_EQ(i * kFiles + f, value);
            cIntStrRecord r;
            ASSERT_EQ(1, r.Load(in[f]));
            ASSERT_EQ(Text(i), std::string(r.m_strText.GetStr())) << f << " " << i;
        }
    for (int f = 0; f < kFiles; f++) {
        EXPECT_EQ(0, BytesLeft(in[f])) << f;
        CloseRecordFile(in[f]);
    }
}
