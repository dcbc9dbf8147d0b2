// Start-up in its order and shutdown. Every question goes through the prompt seam; a failure
// before the editor is ready ends the program with exit code 0.
#include "app/AppStart.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <cstring>

#include "app/MainLoop.h"
#include "app/MainWindow.h"
#include "app/SoundPlayers.h"
#include "base/Log.h"
#include "base/MainWindowHandle.h"
#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "base/Record.h"
#include "base/StepMarks.h"
#include "base/RecordFile.h"
#include "data/DefaultData.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/PathTable.h"
#include "data/ProjectLoad.h"
#include "data/SaveFailure.h"
#include "data/StageRecovery.h"
#include "data/StatusTables.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageFileCommands.h"
#include "editors/stage/StageSettingNames.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/CommonIds.h"
#include "ui/BarHeights.h"
#include "ui/Dlg.h"
#include "ui/Hook.h"
#include "ui/ToolTipQueue.h"
#include "ui/WndRegistry.h"

const char* const kMutexName = "エディター";
const char* const kSecondInstanceText =
    "既に起動しています。\n二重起動しますか？  ※非推奨。データの上書き保存に注意！\n";
const char* const kSecondInstanceCaption = "二重起動";

const char* InstanceMutexName = kMutexName;
HINSTANCE AppInstance = nullptr;
int AppInitialised = 0;
static int StartToFinish = 0;
// Some milliseconds each.
static const int kToolTipsPerPass = 4;
static HANDLE InstanceMutex = nullptr;

// The developers' own working folder: started there, the editor works on the game's folder.
static const char* const kDevelopmentFolder = "C:\\velmora\\dev\\Editor";

static void LeaveDevelopmentFolder()
{
    char folder[MAX_PATH] = "";
    DWORD n = GetCurrentDirectoryA(sizeof(folder), folder);
    if (n == 0 || n >= sizeof(folder) || lstrcmpA(folder, kDevelopmentFolder) != 0) return;
    if (!SetCurrentDirectoryA("..\\Game")) ReportF("SetCurrentDirectory失敗？");
}

int TakeSingleInstance()
{
    InstanceMutex = CreateMutexA(nullptr, FALSE, InstanceMutexName);
    const int another = GetLastError() == ERROR_ALREADY_EXISTS;
    // The start then leaves the stage files alone: the other editor may be saving one.
    SetOtherEditorRuns(another);
    if (!another) return 1;
    if (MsgBoxOwner(nullptr, kSecondInstanceText, kSecondInstanceCaption, MB_YESNO) == IDYES) return 1;
    ReleaseSingleInstance();
    return 0;
}

void ReleaseSingleInstance()
{
    if (!InstanceMutex) return;
    ReleaseMutex(InstanceMutex);
    CloseHandle(InstanceMutex);
    InstanceMutex = nullptr;
}

// Start-up up to the message loop, which ends the run; 0 when start-up was abandoned.
static int StartAndRun(HINSTANCE instance)
{
    if (!TakeSingleInstance()) {
        timeEndPeriod(1);
        return 0;
    }
    AppInstance = instance;
    if (!RegisterMainWindowClass(instance) || !AppInit()) {
        timeEndPeriod(1);
        return 0;
    }
    return RunMessageLoop();
}

int EditorMain(HINSTANCE instance)
{
    FindStepProbe();
    MarkStep(kStepEntry);
    timeBeginPeriod(1);
    SetScrollCtrlIds(IDC_VIEW_HSCROLL, IDC_VIEW_VSCROLL);
    LeaveDevelopmentFolder();
    SetReportLog(0, "EC_Editor.txt");
    char logPath[MAX_PATH] = "Report_Editor.txt";
    MakeFullPath(logPath);
    if (!CreateLog(logPath)) {
        timeEndPeriod(1);
        return 0;
    }
    Log("App : ver %s", "772");
    // The processor clock takes a second to measure: a worker measures it while the editor
    // starts; the report's other lines head the log, the processor line follows when known.
    StartSystemReport();
    MarkStep(kStepLogs);
    const int code = StartAndRun(instance);
    FinishSystemReport();
    return code;
}

// A stage path in the form the open command stores: relative to the current folder, from
// ".\", whenever the file lies on its drive; the title and the configuration show that form.
static cStr StoredStagePath(const char* path)
{
    if (!path || !*path || strlen(path) >= MAX_PATH) return path ? path : "";
    char buffer[MAX_PATH];
    strcpy(buffer, path);
    if (!MakeFullPath(buffer) || !MakeRelativePath(buffer)) return path;
    return buffer;
}

// The project load reaches the stage edit state through these. The stage the last run left
// open is a loaded stage like any other: its surplus players go, told, before the history
// starts.
static void SetOpenStage(int open, const char* path)
{
    StageEditState.m_bStageOpen = open;
    StageEditState.m_strPath = StoredStagePath(path);
    if (open) NoteStageFile(StageEditState.m_strPath.GetStr());
    if (open) KeepOnePlayerTold(nullptr);
}

static void AllocInitialUndo(int count, int pitch, int height)
{
    StageEditState.AllocUndo(count, pitch, height);
}

static const cStageEditHooks StageHooks = {SetOpenStage, AllocInitialUndo};

// Bar heights from a damaged configuration would lay every window out wrongly.
static void TakeBarHeights()
{
    if (EditConfig.m_nToolBarHeight > 0 && EditConfig.m_nToolBarHeight <= 128)
        ToolBarRowHeight = EditConfig.m_nToolBarHeight;
    if (EditConfig.m_nStatusBarHeight > 0 && EditConfig.m_nStatusBarHeight <= 128)
        StatusBarHeight = EditConfig.m_nStatusBarHeight;
}

int AppInit()
{
    SetFileVersion(kCurrentDataVersion, 0);
    BuildCmdParamTables();
    BuildScrollTable(ScrollTable, ScrollModeNames);
    MarkStep(kStepTables);
    if (!CreateDefaultData(MainWindowHandle)) return 0;
    CreateFolderTree();
    MarkStep(kStepFolders);
    if (!StartSoundPlayers()) return 0;
    MarkStep(kStepSound);
    if (!EditConfig.LoadFile(PathTable.GetStr(kPathEditConfig))) ReportF("EditConfig.Load 失敗");
    TakeBarHeights();
    MarkStep(kStepConfig);
    SetStageEditHooks(&StageHooks);
    if (!LoadProject()) {
        ErrorBoxText(kProjectLoadFailedText);
        // The user has just been told that the project did not load; a configuration that
        // cannot be written only leaves the next start its last stage again: logged, not shown.
        EditConfig.m_strStagePath = "";
        SaveEditConfig();
        return 0;
    }
    OpenInitialStage(EditConfig.m_strStagePath.GetStr());
    MarkStep(kStepInitialStage);
    InitCommonControls();
    if (!CreateMainWindow(AppInstance)) {
        OutOfMemory();
        return 0;
    }
    ShowWindow(MainWindowHandle, SW_SHOW);
    UpdateWindow(MainWindowHandle);
    MarkStep(kStepMainWindow);
    MainWindow.Create(0, nullptr, &WndRegistry);
    // The windows' tooltips are made once they are drawn (DoWorkAfterPaint).
    QueueToolTips(1);
    MainWindow.CreateStageWindow();
    StageWindow = MainWindow.m_lpStageWnd;
    if (!StageWindow || !StageWindow->m_hWnd) return 0;
    MainWindow.ShowStageWindowFirst();
    QueueToolTips(0);
    AppInitialised = 1;
    StartToFinish = 1;
    return 1;
}

static int ToolWindowsPending()
{
    return StageWindow && (StageWindow->m_nPendingTools != 0 || StageWindow->m_nToolsToShow != 0);
}

static int ToolWindowsLeft()
{
    return StageWindow && StageWindow->m_LeftTools.Count() > 0;
}

int WorkLeftAfterPaint()
{
    return StartToFinish || QueuedToolTips() > 0 || ToolWindowsPending() || ToolWindowsLeft();
}

// Once the editor is drawn: the tool windows of the current layer, each made in one pass and
// shown drawn in the next, then the sound players' decoder processes, the tooltips a few at a
// time, the tool windows of the other layers and those the windows before left, one at a time,
// so that the loop answers the user between.
void DoWorkAfterPaint()
{
    // The tool windows made here queue their tooltips, for passes of their own.
    QueueToolTips(1);
    if (StageWindow && StageWindow->ShowPendingLayerTool()) {
        // One step per pass.
    } else if (StartToFinish) {
        MarkStep(kStepToolWindows);
        StartToFinish = 0;
        MakeSoundPlayers();
        MarkStep(kStepFinish);
    } else if (QueuedToolTips() > 0) {
        MakeQueuedToolTips(kToolTipsPerPass);
    } else if (ToolWindowsPending()) {
        StageWindow->MakePendingTools(1);
    } else if (ToolWindowsLeft()) {
        StageWindow->m_LeftTools.DropOne();
    }
    QueueToolTips(0);
}

// A file that cannot be written at the end of the run is named to the user, who may still
// copy what they need before the next start; the main log says why.
void AppExit()
{
    timeEndPeriod(1);
    if (AppInitialised) {
        EditConfig.m_strStagePath = StageEditState.m_strPath;
        const char* path = PathTable.GetStr(kPathEditConfig);
        if (!EditConfig.SaveFile(path)) TellSaveFailure(path, GetLastError());
    }
    const char* names = PathTable.GetStr(kPathGValInfo);
    if (!SaveVectorFile(GValInfo, names)) TellSaveFailure(names, GetLastError());
    ReleaseSoundPlayers();
    UnhookKeyboard();
}
