// Test play: the game program found by its resource among other programs, a string resource
// without memory, and the checks and saves before the start with what each refusal leaves.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/PrjOption.h"
#include "data/StageFile.h"
#include "editors/stage/StageFileCommands.h"
#include "editors/stage/TestPlay.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/TestPlayFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FailingNew.h"

namespace {
// The build folder: the test program lives in its "tests\editors\stage".
std::string BuildFolder()
{
    std::string path = TestPlayTest::ThisFolder();
    for (int i = 0; i < 3; i++) path = path.substr(0, path.find_last_of('\\'));
    return path;
}
}  // namespace

// A string resource whose text cannot be had is told as such, not taken for a missing one;
// nothing throws.
TEST_F(TestPlayTest, AStringResourceWithoutMemoryIsTold)
{
    HMODULE module = LoadLibraryExA("c_game.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module);
    m_Prompts.AnswerMessage(IDOK);
    FailNextAllocationOf(5 * sizeof(wchar_t));  // "GAME" and its NUL
    wchar_t* text = ReadStringResource(module, 1);
    FailNextAllocationOf(0);
    ForgetCloseRequest();
    EXPECT_TRUE(ArmedAllocationFailed());
    EXPECT_EQ(nullptr, text);
    EXPECT_EQ(kOutOfMemoryText, LastText());
    text = ReadStringResource(module, 1);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(0, lstrcmpW(L"GAME", text));
    SafeDeleteBuffer(&text);
    FreeLibrary(module);
}

// The first program whose string resource 1 is "GAME"; the editor and other programs of the
// folder, and a file that is no program at all, are passed over without being run.
TEST_F(TestPlayTest, TheGameProgramIsFoundByItsResource)
{
    ASSERT_TRUE(CopyFileA((BuildFolder() + "\\app\\velmora.exe").c_str(), "a_editor.exe", FALSE));
    ASSERT_TRUE(CopyFileA(ThisProgram().c_str(), "b_other.exe", FALSE));
    ASSERT_TRUE(WriteAll("a_junk.exe", std::vector<unsigned char>(100, 'x')));
    // Copies of the game whose extension only begins with "exe", which the system's search
    // finds by their short names, and a folder, are no programs to start.
    ASSERT_TRUE(CopyFileA("c_game.exe", "a_game.exe1", FALSE));
    ASSERT_TRUE(CopyFileA("c_game.exe", "a_game.exeold", FALSE));
    ASSERT_TRUE(CreateDirectoryA("a_folder.exe", nullptr));
    cVec<cStr> listed;
    EXPECT_EQ(1, ListExeFiles(listed));
    EXPECT_EQ(4, listed.Size());
    for (const char* name : {"a_editor.exe", "b_other.exe", "a_junk.exe", "c_game.exe"})
        EXPECT_TRUE(listed.Contains(name)) << name;
    char found[MAX_PATH] = "?";
    EXPECT_EQ(1, FindGameProgram(found));
    EXPECT_STREQ("c_game.exe", found);
    EXPECT_EQ(0, IsGameProgram("a_editor.exe"));
    EXPECT_EQ(0, IsGameProgram("b_other.exe"));
    EXPECT_EQ(0, IsGameProgram("a_junk.exe"));

    PrjOption.m_bAutoGameExe = 0;
    PrjOption.m_strGameExe = "missing.exe";
    EXPECT_EQ(0, FindGameProgram(found));
    EXPECT_STREQ("", found);
    PrjOption.m_strGameExe = "b_other.exe";
    EXPECT_EQ(1, FindGameProgram(found));
    EXPECT_STREQ("b_other.exe", found);

    DeleteFileA("c_game.exe");
    PrjOption.m_bAutoGameExe = 1;
    EXPECT_EQ(0, FindGameProgram(found));
    OpenWindow();
    m_Prompts.AnswerMessage(IDOK);
    Command(IDM_ACC_TESTPLAY_F5);
    EXPECT_EQ(kGameNotFoundText, LastText());
    EXPECT_TRUE(Launches.empty());
}

// A test play saves the stage as the save command does: the surplus players' removal is an
// undo step before the test runs. A save that fails leaves the test unstarted and the removal
// undone and redone by the user as any edit.
TEST_F(TestPlayTest, TheSurplusPlayersRemovalAtItsSaveIsAnUndoStep)
{
    OpenWindow();
    // A second player, as a file may hold: put straight into its cell (the editor's own puts
    // move the player).
    auto placePlayer = [](int x, int y) {
        cEdChara& cell = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, y)];
        cell.m_sGraphic = 1;
        cell.m_cOperation = 0;
    };
    placePlayer(9, 2);  // the fixture's player is at (3, 3)
    ASSERT_EQ(2, Stage.PlayerCount());
    ASSERT_EQ(1, SaveStageFile(Stage, kStagePath));
    const std::vector<unsigned char> before = ReadAll(kStagePath);
    SetFileAttributesA(kStagePath, FILE_ATTRIBUTE_READONLY);
    StageEditState.m_bStageModified = 1;
    ASSERT_EQ(0, StageEditState.m_nUndoCount);
    m_Prompts.AnswerMessage(IDOK);  // the surplus players
    m_Prompts.AnswerMessage(IDOK);  // the failed save
    m_Prompts.AnswerMessage(IDOK);  // no test play
    Command(IDM_ACC_TESTPLAY);
    SetFileAttributesA(kStagePath, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(kStageSaveFailedText, LastText());
    EXPECT_TRUE(Launches.empty());
    EXPECT_EQ(0, TestPlayRunning);
    EXPECT_EQ(before, ReadAll(kStagePath));
    EXPECT_EQ(1, Stage.PlayerCount());
    ASSERT_EQ(1, StageEditState.m_nUndoCount);
    Command(IDM_UNDO);
    EXPECT_EQ(2, Stage.PlayerCount());
    Command(IDM_REDO);
    EXPECT_EQ(1, Stage.PlayerCount());
    EXPECT_EQ(Stage.CellIndex(3, 3), Stage.PlayerCell());  // the last in scan order

    // Saved, the test runs on a freed history, as every test play does.
    placePlayer(9, 2);
    m_Prompts.AnswerMessage(IDOK);  // the surplus players
    Command(IDM_ACC_TESTPLAY);
    EXPECT_EQ(1u, Launches.size());
    EXPECT_EQ(1, TestPlayRunning);
    EXPECT_EQ(1, Stage.PlayerCount());
    EXPECT_EQ(0, StageEditState.UndoSteps());
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// Every refusal leaves test play idle and saves nothing it refused before; a start that
// fails gives the undo history back.
TEST_F(TestPlayTest, RefusalsAndAFailedStart)
{
    const char* const common = "data\\CommonPalette.cplt4";
    struct {
        const char* name;
        const char* path;
        bool player;
        bool commonReadOnly;
        int launch;
        const char* message;
        bool launched;
        int undoSteps;
        bool stageSaved;   // the stage file holds the stage's new name
        bool commonSaved;  // the common palette file was written and its flag cleared
    } cases[] = {
        {"never saved", "", true, false, 1, kNoStagePathText, false, 3, false, false},
        {"no player", kStagePath, false, false, 1, kNoPlayerText, false, 3, false, false},
        {"common palette cannot be saved", kStagePath, true, true, 1,
         "data\\CommonPalette.cplt4 の保存に失敗しました！", false, 3, true, false},
        {"the game does not start", kStagePath, true, false, 0, kGameStartFailedText, true, 3, true, true},
    };
    OpenWindow();
    const std::vector<unsigned char> junk(4, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launches.clear();
        Stage.m_strName = "saved before";
        StageEditState.m_strPath = kStagePath;
        ASSERT_EQ(1, SaveStageFile(Stage, kStagePath));
        const std::vector<unsigned char> before = ReadAll(kStagePath);
        Stage.m_strName = "changed since";
        StageEditState.m_strPath = c.path;
        StageEditState.m_bStageModified = 1;
        StageEditState.m_bCommonModified = 1;
        StageEditState.AllocUndo(3, Stage.m_nPitch, Stage.m_nHeight);
        cEdChara player;
        player.m_sGraphic = c.player ? 1 : 0;
        player.m_cOperation = 0;
        ASSERT_EQ(1, Stage.m_vCharaLayer.Reset(Stage.m_vCharaLayer.Size()));
        Stage.PutCharaAt(3, 3, player);
        WriteAll(common, junk);
        if (c.commonReadOnly) SetFileAttributesA(common, FILE_ATTRIBUTE_READONLY);
        LaunchResult = c.launch;
        m_Prompts.AnswerMessage(IDOK);
        Command(IDM_ACC_TESTPLAY);
        SetFileAttributesA(common, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(c.message, LastText());
        EXPECT_EQ(c.launched, !Launches.empty());
        EXPECT_EQ(0, TestPlayRunning);
        EXPECT_EQ(c.undoSteps, StageEditState.UndoSteps());
        EXPECT_EQ(c.stageSaved, ReadAll(kStagePath) != before);
        EXPECT_EQ(c.stageSaved ? 0 : 1, StageEditState.m_bStageModified);
        EXPECT_EQ(c.commonSaved, ReadAll(common) != junk);
        EXPECT_EQ(c.commonSaved ? 0 : 1, StageEditState.m_bCommonModified);
        Now += 5000;
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

