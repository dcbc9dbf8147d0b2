// Record files from outside are untrusted: every damaged form is a failed load, never a
// crash, a huge allocation or an over-read.
#include <gtest/gtest.h>

#include "base/RecordFile.h"
#include "tests/base/RecordTestTypes.h"
#include "tests/support/TempFolder.h"

typedef std::vector<unsigned char> Bytes;

class HostileRecordFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFileVersion(kCurrentDataVersion, 0);
        cHolderRecord r;
        r.m_nId = 3;
        for (int i = 0; i < 3; i++) {
            cIntStrRecord item;
            item.m_nValue = i;
            item.m_strText = "item";
            r.m_vItems.push_back(item);
        }
        r.m_vFlags = {1, 0, 1};
        r.m_vNames = {cStr("a"), cStr(""), cStr("表示")};
        CreateShared(r.m_Extra);
        r.m_Extra.Get()->m_strText = "extra";
        ASSERT_EQ(1, r.SaveFile("valid.dat"));
        m_Valid = ReadAll("valid.dat");
        ASSERT_GT(m_Valid.size(), 40u);
    }
    int LoadBytes(const Bytes& bytes)
    {
        WriteAll("test.dat", bytes);
        cHolderRecord r;
        return r.LoadFile("test.dat");
    }
    cTempFolder m_Folder;
    Bytes m_Valid;
};

TEST_F(HostileRecordFileTest, ValidFileLoads)
{
    EXPECT_EQ(1, LoadBytes(m_Valid));
}

TEST_F(HostileRecordFileTest, EveryTruncationFails)
{
    for (size_t n = 0; n < m_Valid.size(); n++)
        EXPECT_EQ(0, LoadBytes(Bytes(m_Valid.begin(), m_Valid.begin() + n))) << "cut at " << n;
}

TEST_F(HostileRecordFileTest, HugeCountsAndSizesFail)
{
    // Every aligned 4-byte value past the header, flipped to huge values in turn: either the
    // load fails or (for a field value) succeeds, but it never crashes or allocates wildly.
    const uint32_t huge[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x10000000u};
    int failures = 0;
    for (size_t at = 4; at + 4 <= m_Valid.size(); at += 1) {
        for (uint32_t value : huge) {
            Bytes bytes = m_Valid;
            memcpy(&bytes[at], &value, 4);
            failures += LoadBytes(bytes) == 0;
        }
    }
    EXPECT_GT(failures, 0);
}

TEST_F(HostileRecordFileTest, EachDamagedFormFails)
{
    // Offsets in the valid file: header 4, F 4, id 4, S 4, vector count at 16.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"more fields than registered", 4, 2},
        {"more strings than registered", 12, 1},
        {"item count past the file", 16, 1000000},
    };
    for (const Case& c : cases) {
        Bytes bytes = m_Valid;
        memcpy(&bytes[c.at], &c.value, 4);
        EXPECT_EQ(0, LoadBytes(bytes)) << c.what;
    }
}

TEST_F(HostileRecordFileTest, StringSizeZeroAndMissingNulFail)
{
    Bytes zero = {4, 3, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    WriteAll("z.dat", zero);
    cIntStrRecord r;
    EXPECT_EQ(0, r.LoadFile("z.dat"));
    Bytes noNul = {4, 3, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 'd'};
    WriteAll("n.dat", noNul);
    EXPECT_EQ(0, r.LoadFile("n.dat"));
}

TEST_F(HostileRecordFileTest, ShortHeaderFailsAndKeepsFileVersion)
{
    FileVersion = 600;
    WriteAll("h.dat", {4, 3});
    EXPECT_EQ(nullptr, OpenRecordFileRead("h.dat"));
    EXPECT_EQ(600, FileVersion);
}
