// A test of Vox.dll through the editor's binding, in a folder of its own that holds the starter's
// tune at "bgm\Free.ogg" and the main log; no prompt may be asked.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "sound/Vox.h"
#include "starter/SoundFiles.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

inline constexpr const char* kTune = "bgm\\Free.ogg";

class cVoxTuneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryA("bgm", nullptr));
        ASSERT_TRUE(WriteAll(kTune, MakeTuneOgg()));
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    }
    void TearDown() override { EXPECT_TRUE(m_Prompts.Seen().empty()); }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
    cVox m_Vox;
};
