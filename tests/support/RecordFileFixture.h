// A test of record files: the current data version before and after it, in a temporary folder
// that is the current folder while it runs.
#pragma once
#include <gtest/gtest.h>

#include "base/Record.h"
#include "tests/support/TempFolder.h"

class cRecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { SetFileVersion(kCurrentDataVersion, 0); }
    void TearDown() override { SetFileVersion(kCurrentDataVersion, 0); }
    cTempFolder m_Folder;
};
