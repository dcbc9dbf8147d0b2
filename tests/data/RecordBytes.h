// Helpers for the flow and command tests: records written to and read from bytes through real
// record files in the test's temporary folder, and a guard that restores the database.
#pragma once
#include <gtest/gtest.h>

#include "base/RecordFile.h"
#include "data/Database.h"
#include "tests/data/ByteBuilder.h"
#include "tests/support/TempFolder.h"

// The bytes a record writes at `version` (the layout registered for that version), without
// the file's version header.
template <class T>
Bytes SaveBytes(T& record, int version = kCurrentDataVersion)
{
    int saved = DataVersion;
    DataVersion = version;
    FILE* file = OpenRecordFileWrite("save.bin");
    EXPECT_NE(nullptr, file);
    int ok = file ? record.Save(file) : 0;
    if (file) CloseRecordFile(file);
    DataVersion = saved;
    EXPECT_EQ(1, ok);
    Bytes bytes = ReadAll("save.bin");
    return bytes.size() >= 4 ? Bytes(bytes.begin() + 4, bytes.end()) : Bytes();
}

// Reads a record from a file of data version `version` holding `body`. The result is the
// record's Load; *left (when given) receives the bytes it did not consume.
template <class T>
int LoadBytes(T& record, int version, const Bytes& body, long long* left = nullptr)
{
    Bytes file = cBytes().I32(version);
    file.insert(file.end(), body.begin(), body.end());
    EXPECT_TRUE(WriteAll("load.bin", file));
    FILE* f = OpenRecordFileRead("load.bin");
    EXPECT_NE(nullptr, f);
    if (!f) return 0;
    int ok = record.Load(f);
    if (left) *left = BytesLeft(f);
    CloseRecordFile(f);
    FileVersion = kCurrentDataVersion;
    return ok;
}

// Saves at the current version and reads back into a fresh record.
template <class T>
T RoundTrip(T& record)
{
    T back;
    long long left = -1;
    EXPECT_EQ(1, LoadBytes(back, kCurrentDataVersion, SaveBytes(record), &left));
    EXPECT_EQ(0, left);
    return back;
}

// Tests change the global database to size its lists; each gets it back as it was.
class cDatabaseScope {
public:
    cDatabaseScope() : m_Saved(Database) {}
    ~cDatabaseScope() { Database = m_Saved; }

private:
    cEdDatabase m_Saved;
};

// A test working in its own folder, with the data versions restored after it.
class cRecordBytesTest : public ::testing::Test {
protected:
    void SetUp() override { SetFileVersion(kCurrentDataVersion, 0); FileVersion = kCurrentDataVersion; }
    void TearDown() override { SetFileVersion(kCurrentDataVersion, 0); FileVersion = kCurrentDataVersion; }
    cTempFolder m_Folder;
    cDatabaseScope m_Database;
};
