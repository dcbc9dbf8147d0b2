// Test play: the game program found by its resource among other programs, the checks and
// saves before the start, the stage path as stored, the double-start guard on an injected
// clock, a game that ended without its message, and a real run of the stand-in game that
// ends the test with its message.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "base/Path.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/PrjOption.h"
#include "data/StageFile.h"
#include "editors/stage/StageFileCommands.h"
#include "editors/stage/TestPlay.h"
#include "resources/StageEditIds.h"
#include "starter/Starter.h"
#include "tests/app/FailingNew.h"
#include "tests/app/StageWindowFixture.h"
#include "tests/support/ChildProcess.h"
#include "ui/MessageBoxes.h"

namespace {
const char* const kStagePath = ".\\data\\stg4\\my stage.stg4_772";

std::string ThisFolder()
{
    std::string path = ThisProgram();
    return path.substr(0, path.find_last_of('\\'));
}

// The build folder: the test program lives in its "tests\app".
std::string BuildFolder()
{
    std::string path = ThisFolder();
    for (int i = 0; i < 2; i++) path = path.substr(0, path.find_last_of('\\'));
    return path;
}

struct cLaunch {
    std::string program;
    std::string parameters;
};
std::vector<cLaunch> Launches;
int LaunchResult = 1;
HANDLE LaunchProcess = nullptr;

int RecordLaunch(HWND, const char* program, const char* parameters, HANDLE* process)
{
    Launches.push_back({program, parameters});
    *process = LaunchProcess;
    LaunchProcess = nullptr;
    return LaunchResult;
}

DWORD Now = 100000;
DWORD TestClock()
{
    return Now;
}

// A process that has already ended, as a game that crashed leaves behind.
HANDLE EndedProcess()
{
    std::string line = "\"" + ThisProgram() + "\" --gtest_list_tests --gtest_filter=None";
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return nullptr;
    CloseHandle(info.hThread);
    WaitForSingleObject(info.hProcess, 60000);
    return info.hProcess;
}

class TestPlayTest : public StageWindowTest {
protected:
    void SetUp() override
    {
        StageWindowTest::SetUp();
        PrjOption.SetDefaults();
        PrjOption.m_bAutoGameExe = 1;
        CommonPalette.SetDefaults();
        ASSERT_TRUE(CopyFileA((ThisFolder() + "\\Game.exe").c_str(), "c_game.exe", FALSE));
        cEdChara player;
        player.m_sGraphic = 1;
        player.m_cOperation = 0;
        Stage.PutCharaAt(3, 3, player);
        Stage.m_nUndoCount = 3;
        StageEditState.m_strPath = kStagePath;
        StageEditState.AllocUndo(3, Stage.m_nPitch, Stage.m_nHeight);
        Launches.clear();
        LaunchResult = 1;
        Now = 100000;
        SetGameLauncher(RecordLaunch);
        SetTestPlayClock(TestClock);
        TestPlayRunning = 0;
    }
    void TearDown() override
    {
        SetGameLauncher(nullptr);
        SetTestPlayClock(nullptr);
        TestPlayRunning = 0;
        EndTestPlay();
        TestPlayRunning = 0;
        StageWindowTest::TearDown();
    }
    void Command(int id) { SendMessageA(Wnd().m_hWnd, WM_COMMAND, id, 0); }
    void SendEnd(ULONG_PTR code)
    {
        COPYDATASTRUCT data = {code, 0, nullptr};
        SendMessageA(MainHwnd, WM_COPYDATA, 0, (LPARAM)&data);
    }
    std::string LastText() const { return m_Prompts.Seen().empty() ? "" : m_Prompts.Seen().back().text; }
};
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

TEST_F(TestPlayTest, StartSavesPassesThePathAsStoredAndGuardsAgainstASecondStart)
{
    ASSERT_EQ(1, SaveStageFile(Stage, kStagePath));
    OpenWindow();
    StageEditState.m_bStageModified = 1;
    StageEditState.m_bCommonModified = 1;
    Command(IDM_TESTPLAY);
    ASSERT_EQ(1u, Launches.size());
    EXPECT_EQ("c_game.exe", Launches[0].program);
    // No quotes: the game takes the rest of its command line, blanks included.
    EXPECT_EQ(kStagePath, Launches[0].parameters);
    EXPECT_EQ(1, TestPlayRunning);
    EXPECT_EQ(0, StageEditState.m_bStageModified);
    EXPECT_EQ(0, StageEditState.m_bCommonModified);
    EXPECT_TRUE(FileExists("data\\CommonPalette.cplt4"));
    EXPECT_EQ(0, StageEditState.UndoSteps());

    // A repeated key within three seconds does nothing; later the double start is refused.
    Now += 2999;
    Command(IDM_ACC_TESTPLAY_F5);
    EXPECT_EQ(1u, Launches.size());
    EXPECT_TRUE(m_Prompts.Seen().empty());
    Now += 1;
    m_Prompts.AnswerMessage(IDOK);
    Command(IDM_TESTPLAY_GAME);
    EXPECT_EQ(1u, Launches.size());
    EXPECT_EQ(kDoubleStartText, LastText());
    EXPECT_EQ(1, TestPlayRunning);

    // The game's end message; other values change nothing.
    SendEnd(1);
    EXPECT_EQ(1, TestPlayRunning);
    SendEnd(0);
    EXPECT_EQ(0, TestPlayRunning);
    EXPECT_EQ(3, StageEditState.UndoSteps());

    Command(IDM_ACC_TESTPLAY_GAME);
    ASSERT_EQ(2u, Launches.size());
    EXPECT_EQ("", Launches[1].parameters);
}

TEST_F(TestPlayTest, AGameThatEndedWithoutItsMessageDoesNotBlockTheNextStart)
{
    ASSERT_EQ(1, SaveStageFile(Stage, kStagePath));
    OpenWindow();
    LaunchProcess = EndedProcess();
    ASSERT_NE(nullptr, LaunchProcess);
    Command(IDM_TESTPLAY);
    ASSERT_EQ(1u, Launches.size());
    EXPECT_EQ(1, TestPlayRunning);
    Now += 5000;
    LaunchProcess = EndedProcess();
    Command(IDM_TESTPLAY);
    EXPECT_EQ(2u, Launches.size());
    EXPECT_TRUE(m_Prompts.Seen().empty());
    EXPECT_EQ(0, StageEditState.UndoSteps());

    // Coming back to the editor ends it as well, with the undo history back.
    SendMessageA(MainHwnd, WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(0, TestPlayRunning);
    EXPECT_EQ(3, StageEditState.UndoSteps());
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

// The stand-in game started through the shell on the open stage, whose path has a blank: it
// shows that stage, and closing it ends the test with its message to this editor.
TEST_F(TestPlayTest, TheStandInGameRunsTheStageAndEndsTheTest)
{
    cStr failed;
    ASSERT_EQ(1, MakeStarterProject(".", &failed, (ThisFolder() + "\\Game.exe").c_str())) << failed.GetStr();
    DeleteFileA("c_game.exe");
    Stage.m_strName = "blank path";
    ASSERT_EQ(1, SaveStageFile(Stage, kStagePath));
    OpenWindow();
    SetGameLauncher(nullptr);
    Command(IDM_TESTPLAY);
    ASSERT_EQ(1, TestPlayRunning) << LastText();
    HWND game = nullptr;
    const DWORD start = GetTickCount();
    while (!game && GetTickCount() - start < 60000) {
        Pump();
        HWND found = FindWindowA("Velmora4_Game", nullptr);
        if (found && IsWindowVisible(found)) game = found;
        if (!game) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    ASSERT_NE(nullptr, game);
    char title[256] = "";
    GetWindowTextA(game, title, sizeof(title));
    // The status line describes the stage the game read, or says why it read none.
    char status[512] = "";
    DWORD_PTR length = 0;
    SendMessageTimeoutA(GetDlgItem(game, 100), WM_GETTEXT, sizeof(status), (LPARAM)status, SMTO_NORMAL, 10000,
                        &length);
    EXPECT_EQ(0, strncmp(status, "blank path (40 x 30)", 20)) << status;
    PostMessageA(game, WM_CLOSE, 0, 0);
    while (TestPlayRunning && GetTickCount() - start < 90000) {
        Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    EXPECT_EQ(0, TestPlayRunning) << title;
    EXPECT_EQ(3, StageEditState.UndoSteps());
}
