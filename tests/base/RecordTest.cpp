// Record base and record files: the format byte for byte, generic clear/copy/compare,
// version-gated loading, and failures reported as failures.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/Log.h"
#include "base/Path.h"
#include "base/RecordFile.h"
#include "tests/base/RecordTestTypes.h"
#include "tests/support/RecordFileFixture.h"

typedef std::vector<unsigned char> Bytes;

class RecordFileTest : public cRecordFileTest {};

TEST_F(RecordFileTest, WorkedExampleIsExactly24Bytes)
{
    cIntStrRecord r;
    r.m_nValue = 5;
    r.m_strText = "abc";
    ASSERT_EQ(1, r.SaveFile("rec.dat"));
    Bytes expected = {0x04, 0x03, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0,
                      4,    0,    0, 0, 'a', 'b', 'c', 0};
    EXPECT_EQ(expected, ReadAll("rec.dat"));

    FileVersion = 1;
    cIntStrRecord back;
    ASSERT_EQ(1, back.LoadFile("rec.dat"));
    EXPECT_EQ(5, back.m_nValue);
    EXPECT_EQ(cStr("abc"), back.m_strText);
    EXPECT_EQ(772, FileVersion);
}

TEST_F(RecordFileTest, EmptyStringIsSizeOneAlone)
{
    cIntStrRecord r;
    r.m_nValue = 5;
    ASSERT_EQ(1, r.SaveFile("rec.dat"));
    Bytes bytes = ReadAll("rec.dat");
    ASSERT_EQ(20u, bytes.size());
    EXPECT_EQ(Bytes({1, 0, 0, 0}), Bytes(bytes.begin() + 16, bytes.end()));
}

TEST_F(RecordFileTest, EmbeddedNulIsCutOnSave)
{
    cIntStrRecord r;
    r.m_strText = cStr("ab\0c", 4);
    ASSERT_EQ(1, r.SaveFile("rec.dat"));
    Bytes bytes = ReadAll("rec.dat");
    EXPECT_EQ(Bytes({3, 0, 0, 0, 'a', 'b', 0}), Bytes(bytes.begin() + 16, bytes.end()));
    EXPECT_EQ(2u, r.m_strText.size());
}

// The first NUL ends a text wherever it lies, in texts of every length up to the runtime's
// scan and past it, among Shift-JIS bytes of 0x80 and above.
TEST_F(RecordFileTest, ATextEndsAtItsFirstNulWhereverItLies)
{
    for (size_t length : {1u, 7u, 8u, 9u, 16u, 17u, 63u, 64u, 65u, 100u})
        for (size_t nul = 0; nul <= length; nul++) {
            std::string text;
            for (size_t i = 0; i < length; i++) text += (char)(i % 2 ? 0xA0 : 0x82);
            if (nul < length) text[nul] = '\0';
            cIntStrRecord r;
            r.m_strText = cStr(text.data(), text.size());
            ASSERT_EQ(1, r.SaveFile("rec.dat"));
            const Bytes bytes = ReadAll("rec.dat");
            ASSERT_EQ(16u + 4u + (nul ? nul + 1 : 0), bytes.size()) << length << " " << nul;
            cIntStrRecord back;
            ASSERT_EQ(1, back.LoadFile("rec.dat"));
            EXPECT_EQ(text.substr(0, nul), std::string(back.m_strText.GetStr(), back.m_strText.size()))
                << length << " " << nul;
        }
}

TEST_F(RecordFileTest, OlderVersionLoadsThroughItsOwnLayout)
{
    // Version 100 layout: byte, short, name, 5 ints, obsolete int + string, double, note.
    Bytes file = {100, 0, 0, 0, 9, 0, 0, 0};  // F = 9 entries
    file.push_back(0x11);                     // byte
    file.insert(file.end(), {0x22, 0});       // short
    for (int i = 1; i <= 5; i++) file.insert(file.end(), {(unsigned char)i, 0, 0, 0});
    file.insert(file.end(), {0xEF, 0xBE, 0xAD, 0xDE});  // obsolete int
    double d = 2.5;
    file.insert(file.end(), (unsigned char*)&d, (unsigned char*)&d + 8);
    file.insert(file.end(), {3, 0, 0, 0});  // S = 3: name, obsolete, note
    file.insert(file.end(), {2, 0, 0, 0, 'n', 0});
    file.insert(file.end(), {4, 0, 0, 0, 'o', 'l', 'd', 0});
    file.insert(file.end(), {3, 0, 0, 0, 'h', 'i', 0});
    // F counts entries: byte, short, array, obsolete int, double = 5, not 9.
    file[4] = 5;
    ASSERT_TRUE(WriteAll("old.dat", file));

    cMixedRecord r;
    ASSERT_EQ(1, r.LoadFile("old.dat"));
    EXPECT_EQ(100, FileVersion);
    EXPECT_EQ(0x11, r.m_cByte);
    EXPECT_EQ(0x22, r.m_sShort);
    EXPECT_EQ(5, r.m_nArray[4]);
    EXPECT_EQ(2.5, r.m_dDouble);
    EXPECT_EQ(77, r.m_nAdded);  // added in 600: keeps its default
    EXPECT_EQ(cStr("n"), r.m_strName);
    EXPECT_EQ(cStr("hi"), r.m_strNote);

    // Saved again at the current version with the current layout.
    ASSERT_EQ(1, r.SaveFile("new.dat"));
    cMixedRecord back;
    ASSERT_EQ(1, back.LoadFile("new.dat"));
    EXPECT_EQ(772, FileVersion);
    EXPECT_TRUE(back == r);
    EXPECT_EQ(77, back.m_nAdded);
}

TEST_F(RecordFileTest, ClearCopyAndCompareCoverEveryRegisteredField)
{
    cMixedRecord a;
    a.m_cByte = 1;
    a.m_sShort = 2;
    for (int i = 0; i < 5; i++) a.m_nArray[i] = 10 + i;
    a.m_dDouble = 0.0;
    a.m_strName = "name";
    cMixedRecord b;
    b.Copy(a);
    EXPECT_EQ(14, b.m_nArray[4]);
    EXPECT_TRUE(IsEqualRecord(a, b));
    b.m_nArray[4] = 99;
    EXPECT_FALSE(IsEqualRecord(a, b));
    b.Copy(a);
    b.m_dDouble = -0.0;
    EXPECT_TRUE(IsEqualRecord(a, b));  // 0.0 equals -0.0
    b.m_strName = "other";
    EXPECT_FALSE(IsEqualRecord(a, b));

    b.Clear();
    EXPECT_EQ(0, b.m_cByte);
    EXPECT_EQ(0, b.m_nArray[4]);
    EXPECT_EQ(0, b.m_nAdded);
    EXPECT_TRUE(b.m_strName.empty());
}

TEST_F(RecordFileTest, AssignedRecordIsIndependent)
{
    cMixedRecord a, b, c;
    a.m_sShort = 3;
    b = a;
    b.m_sShort = 4;
    EXPECT_FALSE(a == b);
    c.m_sShort = 4;
    EXPECT_TRUE(b == c);
}

TEST_F(RecordFileTest, CarriageReturnsKeptUnlessStripping)
{
    cIntStrRecord r;
    r.m_strText = "a\r\nb";
    ASSERT_EQ(1, r.SaveFile("cr.dat"));
    cIntStrRecord kept;
    ASSERT_EQ(1, kept.LoadFile("cr.dat"));
    EXPECT_EQ(cStr("a\r\nb"), kept.m_strText);
    SetFileVersion(kCurrentDataVersion, 1);
    cIntStrRecord stripped;
    ASSERT_EQ(1, stripped.LoadFile("cr.dat"));
    EXPECT_EQ(cStr("a\nb"), stripped.m_strText);
}

TEST_F(RecordFileTest, MissingOrEmptyPathFailsAndChangesNothing)
{
    WriteAll("err", {4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // the old fallback name
    cIntStrRecord r;
    r.m_nValue = 8;
    FileVersion = 555;
    EXPECT_EQ(0, r.LoadFile("missing.dat"));
    EXPECT_EQ(0, r.LoadFile(""));
    EXPECT_EQ(0, r.LoadFile(nullptr));
    EXPECT_EQ(8, r.m_nValue);
    EXPECT_EQ(555, FileVersion);
}

TEST_F(RecordFileTest, LoadLatestPicksHighestNumber)
{
    cIntStrRecord r;
    r.m_nValue = 770;
    ASSERT_EQ(1, r.SaveFile("stage.stg4_770"));
    r.m_nValue = 772;
    ASSERT_EQ(1, r.SaveFile("stage.stg4_772"));
    // A folder named like a newer version is passed over.
    ASSERT_TRUE(CreateDirectoryA("stage.stg4_999", nullptr));
    cIntStrRecord back;
    ASSERT_EQ(1, back.LoadLatest("stage.abc", "stg4"));
    EXPECT_EQ(772, back.m_nValue);
    EXPECT_EQ(0, back.LoadLatest("none.abc", "stg4"));
}

TEST_F(RecordFileTest, FailedSaveIsReportedAndKeepsThePreviousFile)
{
    cIntStrRecord r;
    r.m_nValue = 1;
    ASSERT_EQ(1, r.SaveFile("keep.dat"));
    Bytes before = ReadAll("keep.dat");
    ASSERT_TRUE(SetFileAttributesA("keep.dat", FILE_ATTRIBUTE_READONLY));
    r.m_nValue = 2;
    EXPECT_EQ(0, r.SaveFile("keep.dat"));
    EXPECT_EQ(before, ReadAll("keep.dat"));
    cVec<cStr> temps;
    EXPECT_EQ(0, ListFiles(temps, "", "tmp"));
    EXPECT_EQ(0, r.SaveFile("no_such_folder\\x.dat"));
    EXPECT_EQ(0, r.SaveFile(""));
}

TEST_F(RecordFileTest, FailedWriteIsReported)
{
    // A write that the file refuses must not be reported as success.
    cIntStrRecord r;
    FILE* file = fopen("w.dat", "wb");
    ASSERT_NE(nullptr, file);
    fclose(file);
    file = fopen("w.dat", "rb");  // a file opened for reading refuses writes
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(0, r.Save(file));
    fclose(file);
}

namespace {
// Counts the registrations a record class makes; only those made while a layout is built
// reach the Add members, so the count shows how often the layout was built.
int Registrations = 0;

class cCountedRecord : public cRecord {
public:
    cCountedRecord() { RegisterFields(kCurrentDataVersion); Init(); }
    cCountedRecord(const cCountedRecord& o) : cRecord(o) { Copy(o); }
    cCountedRecord& operator=(const cCountedRecord& o) { cRecord::operator=(o); Copy(o); return *this; }
    void Init() { Clear(); }
    void RegisterFields(int nVersion) override
    {
        if (LayoutBuilds.load()) Registrations++;
        ClearFields();
        AddShort(&m_sA);
        if (nVersion >= 700) AddInt(&m_nB);
        AddStr(&m_strC);
    }
    int16_t m_sA;
    int32_t m_nB;
    cStr m_strC;
};
}  // namespace

// Many records of one class are cleared, copied, saved and loaded on one layout per data
// version, built at the first use; the bytes are those of the registration all the same.
TEST_F(RecordFileTest, ARecordClassRegistersOncePerVersion)
{
    cVec<cCountedRecord> v(500);
    for (int i = 0; i < v.Size(); i++) {
        v[(size_t)i].m_sA = (int16_t)i;
        v[(size_t)i].m_nB = -i;
        v[(size_t)i].m_strC.Format("r%d", i);
    }
    cVec<cCountedRecord> copy = v;
    ASSERT_EQ(1, SaveVectorFile(copy, "many.dat"));
    cVec<cCountedRecord> back;
    ASSERT_EQ(1, LoadVectorFile(back, "many.dat"));
    ASSERT_EQ(500, back.Size());
    EXPECT_EQ(499, back[499].m_sA);
    EXPECT_EQ(-499, back[499].m_nB);
    EXPECT_EQ("r499", back[499].m_strC);
    EXPECT_EQ(1, Registrations);
    // A file of an older version gets the layout of that version, once.
    Bytes old = {0x64, 0, 0, 0, 2, 0, 0, 0};  // version 100, two records
    for (int i = 0; i < 2; i++) {
        const Bytes rec = {1, 0, 0, 0, (unsigned char)(7 + i), 0, 1, 0, 0, 0, 1, 0, 0, 0};
        old.insert(old.end(), rec.begin(), rec.end());
    }
    ASSERT_TRUE(WriteAll("old.dat", old));
    ASSERT_EQ(1, LoadVectorFile(back, "old.dat"));
    ASSERT_EQ(2, back.Size());
    EXPECT_EQ(8, back[1].m_sA);
    EXPECT_EQ(-1, back[1].m_nB);  // not stored in version 100: kept from before
    EXPECT_EQ(2, Registrations);
}

// Copy and compare never read one record through the layout of another: between records
// whose fields differ they refuse, leave the target as it was and say so in the log.
TEST_F(RecordFileTest, CopyAndCompareRefuseRecordsOfAnotherLayout)
{
    ASSERT_EQ(1, CreateLog(m_Folder.File("log.txt").c_str()));
    cIntStrRecord small;
    small.m_nValue = 5;
    small.m_strText = "abc";
    cMixedRecord big;
    big.m_cByte = 1;
    for (int i = 0; i < 5; i++) big.m_nArray[i] = 10 + i;
    big.m_strName = "name";
    const cMixedRecord before = big;
    big.Copy(small);
    EXPECT_TRUE(big == before);
    cIntStrRecord other = small;
    other.Copy(big);
    EXPECT_EQ(5, other.m_nValue);
    EXPECT_EQ("abc", other.m_strText);
    EXPECT_EQ(0, IsEqualRecord(small, big));
    EXPECT_EQ(0, IsEqualRecord(big, small));
    const Bytes log = ReadAll("log.txt");
    const std::string text(log.begin(), log.end());
    EXPECT_NE(std::string::npos, text.find("Copy:")) << text;
    EXPECT_NE(std::string::npos, text.find("IsEqualRecord:")) << text;
}
