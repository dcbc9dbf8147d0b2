// Vectors, raw vectors, string vectors, optional sub-records and whole vector files.
#include <gtest/gtest.h>

#include "base/RecordFile.h"
#include "tests/base/RecordTestTypes.h"
#include "tests/support/TempFolder.h"

// Checks how vectors, string vectors and optional parts are stored, first byte by byte and then
// through save and load round trips. The byte checks go through Written, which opens a record
// file, runs the given save and returns what follows the header. The remaining tests cover deep
// copies, equality, and what a load does to fields the file's version does not store.
typedef std::vector<unsigned char> Bytes;

class SerializeTest : public ::testing::Test {
protected:
    // The version and the carriage-return switch are globals, so each test starts by setting them
    // afresh.
    void SetUp() override { SetFileVersion(kCurrentDataVersion, 0); }
    // Runs save on a fresh file and returns the bytes after the 4-byte header.
    template <class Fn>
    Bytes Written(Fn save)
    {
        FILE* file = OpenRecordFileWrite("s.dat");
        EXPECT_NE(nullptr, file);
        EXPECT_EQ(1, save(file));
        // Closed before reading back, since buffered bytes may not have reached the file until
        // then.
        EXPECT_EQ(1, CloseRecordFile(file));
        Bytes bytes = ReadAll("s.dat");
        return Bytes(bytes.begin() + 4, bytes.end());
    }
    cTempFolder m_Folder;
};

TEST_F(SerializeTest, StoredFormsMatchTheirBytes)
{
    cVec<int> ints = {7, -1};
    EXPECT_EQ(Bytes({2, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
              Written([&](FILE* f) { return ints.SaveRaw(f); }));
    cVec<cStr> strs = {cStr("a"), cStr("")};
    // A string's size counts its closing NUL, so "a" gives 2 and two bytes, while an empty string
    // gives 1 and no bytes.
    EXPECT_EQ(Bytes({2, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 1, 0, 0, 0}),
              Written([&](FILE* f) { return cRecord::SaveVec(strs, f); }));
    cPtr<cIntStrRecord> absent;
    EXPECT_EQ(Bytes({0, 0, 0, 0}), Written([&](FILE* f) { return absent.Save(f); }));
    cVec<cIntStrRecord> none;
    EXPECT_EQ(Bytes({0, 0, 0, 0}), Written([&](FILE* f) { return none.Save(f); }));
    cVec<cStr> nul = {cStr("x\0y", 3)};
    EXPECT_EQ(Bytes({1, 0, 0, 0, 2, 0, 0, 0, 'x', 0}),
              Written([&](FILE* f) { return cRecord::SaveVec(nul, f); }));
}

TEST_F(SerializeTest, HolderRoundTripsAndCopiesDeeply)
{
    cHolderRecord r;
    r.m_nId = 9;
    r.m_vItems.resize(2);
    r.m_vItems[1].m_strText = "second";
    r.m_vFlags = {1, 2, 3};
    r.m_vNames = {cStr("x"), cStr("")};
    CreateShared(r.m_Extra);
    r.m_Extra.Get()->m_nValue = 42;
    ASSERT_EQ(1, r.SaveFile("h.dat"));

    cHolderRecord back;
    // Starts with more items than the file's two, so the load has to shrink the vector.
    back.m_vItems.resize(5);
    ASSERT_EQ(1, back.LoadFile("h.dat"));
    EXPECT_TRUE(back == r);
    EXPECT_EQ(2, back.m_vItems.Size());
    ASSERT_NE(nullptr, back.m_Extra.Get());
    EXPECT_NE(r.m_Extra.Get(), back.m_Extra.Get());

    cHolderRecord copy(r);
    // Were the part shared between the copies, this 43 would show up in r as well.
    copy.m_Extra.Get()->m_nValue = 43;
    EXPECT_EQ(42, r.m_Extra.Get()->m_nValue);
    EXPECT_FALSE(copy == r);
}

TEST_F(SerializeTest, OptionalPartEquality)
{
    cPtr<cIntStrRecord> a, b;
    EXPECT_TRUE(a == b);
    CreateShared(b);
    EXPECT_TRUE(a != b);
    CreateShared(a);
    // Two separate objects with equal contents: equality goes by value, not by pointer.
    EXPECT_TRUE(a == b);
    CopyShared(a, cPtr<cIntStrRecord>());
    EXPECT_EQ(nullptr, a.Get());
}

TEST_F(SerializeTest, VectorEqualityNeedsEqualSizes)
{
    // One is a prefix of the other, so comparing only the common elements would wrongly find them
    // equal.
    cVec<int> a = {1, 2}, b = {1, 2, 3};
    EXPECT_TRUE(a != b);
    b.pop_back();
    EXPECT_TRUE(a == b);
}

TEST_F(SerializeTest, WholeVectorLoadKeepsOldFieldsWhileLoadVecResetsThem)
{
    // A file of version 500 stores no m_nAdded (added in 600).
    cVec<cMixedRecord> source(2);
    DataVersion = 500;
    ASSERT_EQ(1, SaveVectorFile(source, "v.dat"));
    DataVersion = kCurrentDataVersion;

    cVec<cMixedRecord> existing(2);
    // 5 is neither the cleared 0 nor the default 77, so the value left after loading shows which
    // path was taken.
    existing[0].m_nAdded = 5;
    ASSERT_EQ(1, LoadVectorFile(existing, "v.dat"));
    EXPECT_EQ(500, FileVersion);
    EXPECT_EQ(5, existing[0].m_nAdded);  // read over, not reset

    cVec<cMixedRecord> fresh(2);
    fresh[0].m_nAdded = 5;
    FILE* file = OpenRecordFileRead("v.dat");
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(1, cRecord::LoadVec(fresh, file));
    CloseRecordFile(file);
    EXPECT_EQ(77, fresh[0].m_nAdded);  // class default
}

TEST_F(SerializeTest, MissingVectorFileLeavesTheVector)
{
    cVec<cIntStrRecord> v(3);
    EXPECT_EQ(0, LoadVectorFile(v, "missing.dat"));
    EXPECT_EQ(3, v.Size());
}
