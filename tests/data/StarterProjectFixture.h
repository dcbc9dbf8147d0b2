// A test in a fresh starter project, made in a temporary folder that is the current folder while
// the test runs; afterwards the globals a project load fills are as constructed again.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdSystem.h"
#include "data/PrjOption.h"
#include "data/WorldMap.h"
#include "starter/Starter.h"
#include "tests/support/TempFolder.h"

class cStarterProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cStr failed;
        ASSERT_EQ(MakeStarterProject("proj", &failed), 1) << failed;
        ASSERT_TRUE(SetCurrentDirectoryA("proj"));
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(m_Folder.Path().c_str());
        Database.SetDefaults();
        SystemData.SetDefaults();
        CommonPalette.SetDefaults();
        PrjOption.SetDefaults();
        WorldMap.SetDefaults();
    }

    cTempFolder m_Folder;
};
