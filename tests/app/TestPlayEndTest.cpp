// The end of a test play as the main window hears of it: the game's WM_COPYDATA, which gives
// the undo history back, a return to the editor after a game that ended without it, and a
// real run of the stand-in game, which finds the main window by its class.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "base/MainWindowHandle.h"
#include "base/Path.h"
#include "data/EdStage.h"
#include "data/StageFile.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/TestPlay.h"
#include "resources/StageEditIds.h"
#include "starter/Starter.h"
#include "tests/editors/stage/TestPlayFixture.h"

namespace {
uint64_t Plenty()
{
    return (uint64_t)1 << 40;
}

// The process that started process `child`, 0 when it is gone.
DWORD ParentOf(DWORD child)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    DWORD parent = 0;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == child) {
            parent = entry.th32ParentProcessID;
            break;
        }
    CloseHandle(snapshot);
    return parent;
}

// The visible game window of a game this process started: other test programs run games of
// their own on the same desktop at the same time.
BOOL CALLBACK FindOwnGame(HWND window, LPARAM param)
{
    char name[64] = "";
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpA(name, "Velmora4_Game") != 0 || !IsWindowVisible(window)) return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (ParentOf(process) != GetCurrentProcessId()) return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

void SendCopyData(ULONG_PTR kind)
{
    COPYDATASTRUCT data = {};
    data.dwData = kind;
    SendMessageA(MainWindowHandle, WM_COPYDATA, 0, (LPARAM)&data);
}

// The game's end message, with this code.
void SendEnd(ULONG_PTR code)
{
    SendCopyData(code);
}
}  // namespace

TEST_F(StageWindowTest, TheEndOfARunningTestPlayBringsTheHistoryBack)
{
    SetFreeMemoryProbe(Plenty);
    Stage.m_nUndoCount = 2;
    StageEditState.m_strPath = "data\\stg4\\a.stg4_772";
    OpenWindow();
    TestPlayRunning = 1;
    SendCopyData(1);
    EXPECT_EQ(1, TestPlayRunning);
    EXPECT_EQ(0, StageEditState.UndoSteps());
    SendCopyData(0);
    EXPECT_EQ(0, TestPlayRunning);
    EXPECT_EQ(2, StageEditState.UndoSteps());
}

// A stage that has no file yet (or none open) gets no history back; the editor is only
// brought to the front and the test play is over.
// Asserts on the active window: runs alone.
using FocusStageWindowTest = StageWindowTest;

TEST_F(FocusStageWindowTest, TheEndOfATestPlayWithoutAStageFileAllocatesNothing)
{
    SetFreeMemoryProbe(Plenty);
    Stage.m_nUndoCount = 2;
    StageEditState.m_strPath = "";
    OpenWindow();
    TestPlayRunning = 1;
    SendCopyData(0);
    EXPECT_EQ(0, TestPlayRunning);
    EXPECT_EQ(0, StageEditState.UndoSteps());
    EXPECT_EQ(Wnd().m_hWnd, GetActiveWindow());
}

TEST_F(StageWindowTest, ACopyDataWithoutATestPlayChangesNothing)
{
    SetFreeMemoryProbe(Plenty);
    StageEditState.m_strPath = "data\\stg4\\a.stg4_772";
    OpenWindow();
    TestPlayRunning = 0;
    SendCopyData(0);
    EXPECT_EQ(0, StageEditState.UndoSteps());
    // Nor while the stage editor is being rebuilt.
    TestPlayRunning = 1;
    cWndStageEdit* wnd = StageWindow;
    StageWindow = nullptr;
    SendCopyData(0);
    StageWindow = wnd;
    EXPECT_EQ(0, TestPlayRunning);
}

// A test play frees the history, so the game finds its memory free; edits meanwhile are not
// recorded, and the end of the test play starts an empty history on the stage as it is then.
TEST_F(StageWindowTest, TheHistoryIsFreedForATestPlayAndStartsAgainAfterIt)
{
    SetFreeMemoryProbe(Plenty);
    Stage.m_nUndoCount = 3;
    StageEditState.m_strPath = "data\\stg4\\a.stg4_772";
    OpenWindow();
    Wnd().ReallocUndo();
    HWND w = Wnd().m_hWnd;
    auto cell = [](int x, int y) -> cEdBlock& { return Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, y)]; };
    Wnd().PushUndo(LayerMaskBlock);
    cell(1, 1).m_sGraphic = 5;
    Wnd().PushUndo(LayerMaskBlock);
    EXPECT_GT(StageEditState.HeldBytes(), 0);

    Wnd().ClearUndo();  // as the start of a test play does
    TestPlayRunning = 1;
    EXPECT_EQ(0, StageEditState.HeldBytes());
    EXPECT_EQ(0, StageEditState.UndoSteps());
    EXPECT_TRUE(MenuState(w, IDM_UNDO) & MF_GRAYED);
    Wnd().PushUndo(LayerMaskBlock);
    cell(2, 2).m_sGraphic = 6;
    EXPECT_EQ(0, StageEditState.HeldBytes());
    EXPECT_EQ(0, StageEditState.m_nUndoCount);

    SendCopyData(0);
    EXPECT_EQ(3, StageEditState.UndoSteps());
    EXPECT_EQ(0, StageEditState.HeldBytes());
    Wnd().PushUndo(LayerMaskBlock);
    cell(3, 3).m_sGraphic = 7;
    SendMessageA(w, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(0, cell(3, 3).m_sGraphic);
    EXPECT_EQ(6, cell(2, 2).m_sGraphic);
    EXPECT_EQ(5, cell(1, 1).m_sGraphic);
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
    EXPECT_TRUE(MenuState(w, IDM_UNDO) & MF_GRAYED);
    SendMessageA(w, WM_COMMAND, IDM_REDO, 0);
    EXPECT_EQ(7, cell(3, 3).m_sGraphic);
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
    SendMessageA(MainWindowHandle, WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(0, TestPlayRunning);
    EXPECT_EQ(3, StageEditState.UndoSteps());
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
        EnumWindows(FindOwnGame, (LPARAM)&game);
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
