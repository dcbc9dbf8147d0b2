// The fixture of the stage editor's file command tests: a named stage with the player and a
// block, the default palette and project options, the stage's file and the common palette's
// paths, and saves made to fail at their opening or closing.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/PrjOption.h"
#include "data/StageFile.h"
#include "editors/stage/StageEditState.h"
#include "tests/editors/stage/StageWindowFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

inline void PutPlayer(int x, int y)
{
    cEdChara player;
    player.m_sGraphic = 1;
    player.m_cOperation = 0;
    Stage.PutCharaAt(x, y, player);
}

inline void PutBlock(int x, int y, int graphic)
{
    cEdBlock block;
    block.m_sGraphic = (int16_t)graphic;
    Stage.PutBlock(Stage.CellIndex(x, y), block);
}

// The bytes the stage record writes as a whole file.
inline std::vector<unsigned char> StageBytes()
{
    EXPECT_EQ(1, Stage.SaveFile("expected.bin"));
    std::vector<unsigned char> bytes = ReadAll("expected.bin");
    DeleteFileA("expected.bin");
    return bytes;
}

inline std::vector<unsigned char> Junk(const char* text)
{
    return std::vector<unsigned char>(text, text + strlen(text));
}

inline FILE* FailingOpen(const char*)
{
    return nullptr;
}

inline int FailingClose(FILE* file)
{
    fclose(file);
    return 0;
}

inline FILE* RealOpen(const char* path)
{
    return fopen(path, "wb");
}

const cStageSaveOps OpenFails = {FailingOpen, nullptr};
const cStageSaveOps CloseFails = {RealOpen, FailingClose};

class StageFileTest : public StageWindowTest {
protected:
    static constexpr const char* kStagePath = ".\\data\\stg4\\a.stg4_772";
    static constexpr const char* kBackupPath = "data\\work\\a.stg4_772";
    static constexpr const char* kCommonPath = "data\\CommonPalette.cplt4";

    void SetUp() override
    {
        StageWindowTest::SetUp();
        PrjOption.SetDefaults();
        CommonPalette.SetDefaults();
        Stage.m_strName = "first";
        PutPlayer(2, 2);
        PutBlock(5, 5, 3);
    }
    void TearDown() override
    {
        SetStageSaveOps(nullptr);
        StageWindowTest::TearDown();
    }
    void Command(int id) { SendMessageA(Wnd().m_hWnd, WM_COMMAND, id, 0); }
    bool SawText(const std::string& text) const
    {
        for (const cSeenPrompt& p : m_Prompts.Seen())
            if (p.text == text) return true;
        return false;
    }
    const cSeenPrompt* LastFileDialog() const
    {
        for (auto it = m_Prompts.Seen().rbegin(); it != m_Prompts.Seen().rend(); ++it)
            if (it->kind == "open" || it->kind == "save") return &*it;
        return nullptr;
    }
    // A stage file on disk with these bytes, named as the stage's path.
    void StageOnDisk(const char* path, const std::vector<unsigned char>& bytes)
    {
        ASSERT_TRUE(WriteAll(path, bytes));
        StageEditState.m_strPath = path;
    }
};
