// Shared by the block, chara, item, inheritance and palette tests: records to and from bytes
// through real record files, and a fixture that keeps the global palettes, project options
// and database of one test from reaching the next.
#pragma once
#include <gtest/gtest.h>

#include "base/RecordFile.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EntryRefs.h"
#include "data/PrjOption.h"
#include "tests/data/FixtureBytes.h"
#include "tests/support/TempFolder.h"

// The bytes a record writes, without the file's version header.
template <class T>
Bytes SaveEntryBytes(T& record)
{
    FILE* file = OpenRecordFileWrite("entry.bin");
    EXPECT_NE(nullptr, file);
    if (!file) return Bytes();
    EXPECT_EQ(1, record.Save(file));
    CloseRecordFile(file);
    Bytes bytes = ReadAll("entry.bin");
    return Bytes(bytes.begin() + 4, bytes.end());
}

// Loads a record from a file of data version `version` holding `body`; the record's Load
// result, 0 as well when it left bytes unread.
template <class T>
int LoadEntryBytes(T& record, int version, const Bytes& body)
{
    cFixture f;
    f.I32(version).Append(body);
    if (!WriteAll("entry.bin", f.Get())) return 0;
    FILE* file = OpenRecordFileRead("entry.bin");
    if (!file) return 0;
    int ok = record.Load(file);
    unsigned char extra;
    if (ok && ReadBytes(file, &extra, 1)) ok = 0;
    CloseRecordFile(file);
    return ok;
}

class EntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFileVersion(kCurrentDataVersion, 0);
        m_SavedDatabase = Database;
        m_SavedPalette = CommonPalette;
        m_SavedOptions = PrjOption;
        Database.SetDefaults();
        CommonPalette.SetDefaults();
        PrjOption.SetDefaults();
        m_vStageBlock.Reset(1);
        m_vStageChara.Reset(1);
        m_vStageItem.Reset(1);
        m_PreviousStage = SetStagePaletteLists(&m_vStageBlock, &m_vStageChara, &m_vStageItem);
    }
    void TearDown() override
    {
        SetStagePaletteLists(m_PreviousStage.m_lpBlock, m_PreviousStage.m_lpChara, m_PreviousStage.m_lpItem);
        Database = m_SavedDatabase;
        CommonPalette = m_SavedPalette;
        PrjOption = m_SavedOptions;
        SetFileVersion(kCurrentDataVersion, 0);
        FileVersion = kCurrentDataVersion;
    }

    cTempFolder m_Folder;
    cVec<cEdBlock> m_vStageBlock;
    cVec<cEdChara> m_vStageChara;
    cVec<cEdItem> m_vStageItem;

private:
    cStagePaletteLists m_PreviousStage = {};
    cEdDatabase m_SavedDatabase;
    cEdCommonPalette m_SavedPalette;
    cEdPrjOption m_SavedOptions;
};
