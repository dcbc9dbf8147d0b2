// Start-up and shutdown through the editor's own entry path on the starter project in a
// temporary folder; every question is answered by the test seam, and a timer closes the
// editor once it is ready.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/AppStart.h"
#include "app/MainWindow.h"
#include "app/SoundPlayers.h"
#include "base/FileDialog.h"
#include "base/MainWindowHandle.h"
#include "base/Path.h"
#include "base/RecordFile.h"
#include "base/SafeSave.h"
#include "data/CommonPalette.h"
#include "data/DefaultData.h"
#include "data/EdStage.h"
#include "data/EdSystem.h"
#include "data/EdVarName.h"
#include "data/EditConfig.h"
#include "data/PathTable.h"
#include "data/PrjOption.h"
#include "data/ProjectLoad.h"
#include "data/StageFile.h"
#include "data/WorldMap.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageFileCommands.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/CommonIds.h"
#include "resources/StageEditIds.h"
#include "starter/Starter.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/RealInput.h"
#include "tests/support/SaveFailureLog.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// What the editor looked like once it was ready.
struct cReadyState {
    int ready = 0;
    int stageWindow = 0;
    int stageOpen = 0;
    int players = 0;
    int playerCell = -1;
    int stageModified = 0;
    int undoCount = -1;
    int mapShown = 0;  // the stage editor window on screen with its map drawn
    int layerToolsShown = 0;  // the tool windows of the current layer that show, on screen
    std::string title;
};
cReadyState Ready;
DWORD StartTick = 0;

// Closes the editor once it is ready, as the user would; an editor that is still there
// a while later (an unexpected question kept it) is ended so the test reports instead of
// hanging.
void CALLBACK CloseWhenReady(HWND, UINT, UINT_PTR id, DWORD)
{
    const DWORD now = GetTickCount();
    if (Ready.ready) {
        if (now - StartTick > 10000 && MainWindowHandle) DestroyWindow(MainWindowHandle);
        return;
    }
    // Ready once the start's work left for after its first paint is done too.
    if (AppInitialised && MainWindowHandle && !WorkLeftAfterPaint()) {
        Ready.ready = 1;
        Ready.stageWindow = StageWindow && StageWindow->m_hWnd;
        Ready.stageOpen = StageEditState.m_bStageOpen;
        Ready.players = Stage.PlayerCount();
        Ready.playerCell = Stage.PlayerCell();
        Ready.stageModified = StageEditState.m_bStageModified;
        Ready.undoCount = StageEditState.m_nUndoCount;
        Ready.mapShown = Ready.stageWindow && StageWindow->m_bMapShown && IsWindowVisible(StageWindow->m_hWnd);
        Ready.layerToolsShown = 0;
        for (int tool = 0; Ready.stageWindow && tool < ToolWndCount; tool++)
            if (ToolLayer(tool) == StageEditState.m_nLayer && ToolShown(tool))
                Ready.layerToolsShown += IsWindowVisible(StageWindow->ToolHwnd(tool)) ? 1 : 0;
        char title[260] = "";
        if (Ready.stageWindow) GetWindowTextA(StageWindow->m_hWnd, title, sizeof(title));
        Ready.title = title;
        StartTick = now;
        PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
    } else if (now - StartTick > 30000) {
        KillTimer(nullptr, id);
        PostQuitMessage(99);
    }
}

void RemoveTree(const char* path)
{
    char from[MAX_PATH + 2] = {};
    lstrcpynA(from, path, MAX_PATH);
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from;
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&op);
}

// Project files the starter project may not write yet come from the records' defaults.
void WriteIfMissing(cRecord& record, int pathIndex)
{
    const char* path = PathTable.GetStr(pathIndex);
    if (!FileExists(path)) record.SaveFile(path);
}

void CompleteProject()
{
    for (int names : {kPathGValInfo, kPathDefaultGValInfo}) {
        if (FileExists(PathTable.GetStr(names))) continue;
        cVec<cEdVarName> empty(kVarNameCount);
        SaveVectorFile(empty, PathTable.GetStr(names));
    }
    // Each "data" path is followed by its "default" twin in the path table.
    for (int shift : {0, 1}) {
        WriteIfMissing(SystemData, kPathSystem + shift);
        WriteIfMissing(CommonPalette, kPathCommonPalette + shift);
        WriteIfMissing(PrjOption, kPathPrjOption + shift);
        WriteIfMissing(WorldMap, kPathWorldMap + shift);
    }
}

// A file dated long ago, to see whether the editor writes it again.
const FILETIME kOld = {0x2AC18000, 0x01BF53EB};  // 2000-01-01
void MakeOld(const char* path)
{
    HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    SetFileTime(file, nullptr, nullptr, &kOld);
    CloseHandle(file);
}
bool IsOld(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
    return CompareFileTime(&data.ftLastWriteTime, &kOld) == 0;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cStr failed;
        ASSERT_EQ(1, MakeStarterProject("proj", &failed)) << failed.GetStr();
        // Tests run side by side: each process guards its own instance.
        m_strMutex = FormatStr("%s-%lu", kMutexName, GetCurrentProcessId());
        InstanceMutexName = m_strMutex.GetStr();
        ASSERT_TRUE(SetCurrentDirectoryA("proj"));
        CompleteProject();
        DeleteFileA("e_data\\EditConfig.dat");
        MakeOld("data\\GValInfo.dat");
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const cSeenPrompt& p : m_Prompts.Seen())
                printf("prompt: %s / %s\n", p.caption.c_str(), p.text.c_str());
        SetCurrentDirectoryA(m_Folder.Path().c_str());
        // A start-up that failed keeps its mutex to the end of the process: the next test
        // of this process must not meet it.
        ReleaseSingleInstance();
    }

    // The editor from its entry path; the timer acts once the editor is ready (by default it
    // closes it, and the exit question is answered Yes).
    int Run(TIMERPROC whenReady = CloseWhenReady)
    {
        Ready = cReadyState();
        StartTick = GetTickCount();
        UINT_PTR timer = SetTimer(nullptr, 0, 50, whenReady);
        const int code = EditorMain(GetModuleHandleA(nullptr));
        KillTimer(nullptr, timer);
        return code;
    }
    int Asked(const char* caption) const
    {
        int n = 0;
        for (const cSeenPrompt& p : m_Prompts.Seen()) n += p.caption == caption;
        return n;
    }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
    cStr m_strMutex;
};
}  // namespace

TEST_F(StartupTest, StartsWithoutAStageAndWritesItsFilesAtShutdown)
{
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    EXPECT_EQ(0, Run());
    EXPECT_EQ(1, Ready.ready);
    EXPECT_EQ(1, Ready.stageWindow);
    EXPECT_EQ(0, Ready.stageOpen);
    EXPECT_EQ("Velmora4", Ready.title);
    EXPECT_EQ(1, Asked("終了確認"));
    EXPECT_TRUE(FileExists("e_data\\EditConfig.dat"));
    EXPECT_FALSE(IsOld("data\\GValInfo.dat"));
    EXPECT_TRUE(FileExists("Report_Editor.txt"));
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// The clock of the system report is measured beside the start-up; the log holds the whole
// report right after the banner, its seven lines in their order, the processor line ending in
// its clock in MHz, whatever the start-up logged meanwhile.
TEST_F(StartupTest, TheLogHoldsTheWholeSystemReport)
{
    m_Prompts.AnswerMessage(IDYES);
    EXPECT_EQ(0, Run());
    FILE* file = fopen("Report_Editor.txt", "rb");
    ASSERT_TRUE(file != nullptr);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, n);
    fclose(file);
    std::vector<std::string> lines;
    for (size_t pos = 0, end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end - pos));
    ASSERT_GE(lines.size(), 8u) << text;
    const char* prefixes[] = {"App : ver 772", "OS : ",       "CPU : ",     "Mem Total : ",
                              "Mem Free : ",   "Vir Total : ", "Vir Free : ", "HD Free : "};
    for (size_t i = 0; i < 8; i++) EXPECT_EQ(0u, lines[i].compare(0, strlen(prefixes[i]), prefixes[i])) << text;
    const std::string& cpu = lines[2];
    const size_t blank = cpu.rfind(' ');
    ASSERT_NE(std::string::npos, blank);
    const std::string mhz = cpu.substr(blank + 1);
    ASSERT_FALSE(mhz.empty()) << cpu;
    EXPECT_EQ(std::string::npos, mhz.find_first_not_of("0123456789")) << cpu;
    EXPECT_GT(atoi(mhz.c_str()), 0) << cpu;
}

TEST_F(StartupTest, OpensTheLastStageAndKeepsItsPathAtShutdown)
{
    const char* path = "data\\stg4\\test.stg4_772";
    Stage.Reset();
    Stage.SetSize(30, 20, 0, 0);
    ASSERT_TRUE(Stage.SaveFile(path));
    EditConfig.m_strStagePath = path;
    ASSERT_TRUE(EditConfig.SaveFile(PathTable.GetStr(kPathEditConfig)));
    EditConfig.m_strStagePath = "";
    m_Prompts.AnswerMessage(IDYES);
    Run();
    EXPECT_EQ(1, Ready.stageOpen);
    // The path takes the one form a stage opened through the dialog has, in the title and in
    // the configuration.
    const std::string opened = std::string(".\\") + path;
    EXPECT_EQ("Velmora4  " + opened, Ready.title);
    cEditConfig stored;
    ASSERT_TRUE(stored.LoadFile(PathTable.GetStr(kPathEditConfig)));
    EXPECT_EQ(opened, stored.m_strStagePath);
}

// The stage the last run left open is read from its file like a stage opened through the dialog:
// while it is unmodified, that file keeps it during an open, and a file that cannot be read
// leaves it as it was without a copy written aside (the copy's place is taken by a folder).
int BrokenFileOpened = 0;
// The open comes before the close: a load drops what is posted meanwhile.
void CALLBACK OpenABrokenFileWhenReady(HWND window, UINT message, UINT_PTR id, DWORD time)
{
    if (!BrokenFileOpened && AppInitialised && MainWindowHandle && !WorkLeftAfterPaint() && StageWindow) {
        BrokenFileOpened = 1;
        CreateDirectoryA(PathTable.GetStr(kPathWork), nullptr);
        CreateDirectoryA(KeptStagePath().GetStr(), nullptr);
        SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_OPEN_STAGE, 0);
    }
    CloseWhenReady(window, message, id, time);
}

TEST_F(StartupTest, TheLastStageIsKeptByItsOwnFileWhileAnotherOneIsRead)
{
    const char* path = "data\\stg4\\test.stg4_772";
    Stage.Reset();
    Stage.SetSize(30, 20, 0, 0);
    Stage.m_strName = "last";
    ASSERT_TRUE(Stage.SaveFile(path));
    std::vector<unsigned char> half = ReadAll(path);
    half.resize(half.size() / 2);
    ASSERT_TRUE(WriteAll("data\\stg4\\broken.stg4_772", half));
    EditConfig.m_strStagePath = path;
    ASSERT_TRUE(EditConfig.SaveFile(PathTable.GetStr(kPathEditConfig)));
    EditConfig.m_strStagePath = "";
    Stage.Reset();
    m_Prompts.AnswerFile(m_Folder.File("proj\\data\\stg4\\broken.stg4_772"));
    m_Prompts.AnswerMessage(IDOK);   // the file that cannot be read
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    BrokenFileOpened = 0;
    Run(OpenABrokenFileWhenReady);
    RemoveDirectoryA(KeptStagePath().GetStr());
    ASSERT_EQ(1, Ready.ready);
    ASSERT_EQ(3u, m_Prompts.Seen().size());  // the dialog, the load's failure, the quit question
    EXPECT_EQ(FormatStr(kStageLoadFailedFormat, ".\\data\\stg4\\broken.stg4_772").GetStr(), m_Prompts.Seen()[1].text);
    EXPECT_EQ("last", std::string(Stage.m_strName.GetStr()));
    EXPECT_EQ(".\\data\\stg4\\test.stg4_772", std::string(StageEditState.m_strPath.GetStr()));
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// The stage the last run left open is a loaded stage like any other: of several players (a file
// may hold them) it keeps the last in scan order, the user is told which cells lost theirs,
// and the stage is modified, so the close asks to save it; the history starts after the
// removal.
TEST_F(StartupTest, TheLastStageOpensWithOnePlayerAndSaysWhichWent)
{
    const char* path = "data\\stg4\\many.stg4_772";
    Stage.Reset();
    Stage.SetSize(30, 20, 0, 0);
    for (const POINT& p : {POINT{4, 1}, POINT{12, 5}, POINT{2, 9}}) {
        cEdChara& c = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(p.x, p.y)];
        c.m_sGraphic = 1;
        c.m_cOperation = 0;
    }
    ASSERT_EQ(3, Stage.PlayerCount());
    ASSERT_TRUE(Stage.SaveFile(path));
    EditConfig.m_strStagePath = path;
    ASSERT_TRUE(EditConfig.SaveFile(PathTable.GetStr(kPathEditConfig)));
    EditConfig.m_strStagePath = "";
    m_Prompts.AnswerMessage(IDOK);   // the surplus players
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    m_Prompts.AnswerMessage(IDNO);   // the stage is not saved
    Run();
    ASSERT_EQ(1, Ready.ready);
    EXPECT_EQ(1, Ready.stageOpen);
    EXPECT_EQ(1, Ready.players);
    EXPECT_EQ(Stage.CellIndex(2, 9), Ready.playerCell);
    EXPECT_EQ(1, Ready.stageModified);
    EXPECT_EQ(0, Ready.undoCount);
    ASSERT_EQ(3u, m_Prompts.Seen().size());
    EXPECT_EQ(FormatStr(kSurplusPlayersFormat, 3, "(2,9)", "(4,1) (12,5)").GetStr(), m_Prompts.Seen()[0].text);
    EXPECT_EQ("警告", m_Prompts.Seen()[0].caption);
    EXPECT_EQ(kStageSaveQuestion, m_Prompts.Seen()[2].text);
    EXPECT_EQ(0, m_Prompts.Unexpected());
    // Not saved: the file keeps its players.
    cEdStage stored;
    ASSERT_TRUE(stored.LoadFile(path));
    EXPECT_EQ(3, stored.PlayerCount());
}

TEST_F(StartupTest, ASecondInstanceAnsweredNoEndsAtOnce)
{
    EXPECT_STREQ("エディター", kMutexName);
    HANDLE first = CreateMutexA(nullptr, FALSE, InstanceMutexName);
    m_Prompts.AnswerMessage(IDNO);
    EXPECT_EQ(0, Run());
    EXPECT_EQ(0, Ready.ready);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ(kSecondInstanceText, m_Prompts.Seen()[0].text);
    EXPECT_EQ("二重起動", m_Prompts.Seen()[0].caption);
    EXPECT_FALSE(FileExists("e_data\\EditConfig.dat"));
    EXPECT_TRUE(IsOld("data\\GValInfo.dat"));
    CloseHandle(first);
}

// A second editor starts beside the first, and leaves the stage files to it: what a save cut
// short left is not this start's (the first may be writing it); the next start alone settles it.
TEST_F(StartupTest, ASecondInstanceAnsweredYesStartsAndLeavesTheStageFiles)
{
    std::vector<unsigned char> cut = ReadAll("data\\stg4\\Default.stg4_772");
    ASSERT_FALSE(cut.empty());
    cut.resize(cut.size() / 2);
    const std::string leftover = SaveTempPath("data\\stg4\\Default.stg4_772", 0).GetStr();
    ASSERT_TRUE(WriteAll(leftover, cut));
    HANDLE first = CreateMutexA(nullptr, FALSE, InstanceMutexName);
    m_Prompts.AnswerMessage(IDYES);  // 二重起動
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    Run();
    EXPECT_EQ(1, Ready.ready);
    EXPECT_EQ(1, Asked("二重起動"));
    EXPECT_TRUE(FileExists(leftover));
    EXPECT_NE(std::string::npos, LogText("Report_Editor.txt").find("another editor runs on this project"));
    CloseHandle(first);

    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    Run();
    EXPECT_EQ(1, Asked("二重起動"));
    EXPECT_FALSE(FileExists(leftover));
}

TEST_F(StartupTest, MissingDataAnsweredYesIsCopiedFromTheDefaults)
{
    RemoveTree("data");
    ASSERT_FALSE(FileExists("data"));
    m_Prompts.AnswerMessage(IDYES);  // デフォルトデータを作成しますか？
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    Run();
    EXPECT_EQ(1, Ready.ready);
    EXPECT_EQ(1, Asked(kDefaultDataCaption));
    EXPECT_EQ(kDefaultDataQuestion, m_Prompts.Seen()[0].text);
    EXPECT_TRUE(FileExists("data\\database"));
}

TEST_F(StartupTest, MissingDataAnsweredNoEndsWithoutWritingAnything)
{
    RemoveTree("data");
    m_Prompts.AnswerMessage(IDNO);
    EXPECT_EQ(0, Run());
    EXPECT_EQ(0, Ready.ready);
    EXPECT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_FALSE(FileExists("data"));
    EXPECT_FALSE(FileExists("e_data\\EditConfig.dat"));
}

// A project that cannot be loaded ends the start-up after its messages; the last stage is
// forgotten so that the next start does not try it again, and nothing else is written.
TEST_F(StartupTest, AFailedProjectLoadForgetsTheLastStage)
{
    EditConfig.m_strStagePath = "data\\stg4\\gone.stg4_772";
    ASSERT_TRUE(EditConfig.SaveFile(PathTable.GetStr(kPathEditConfig)));
    EditConfig.m_strStagePath = "";
    ASSERT_TRUE(DeleteFileA(kPalettePath));
    m_Prompts.AnswerMessage(IDOK);  // the palette
    m_Prompts.AnswerMessage(IDOK);  // the project
    EXPECT_EQ(0, Run());
    EXPECT_EQ(0, Ready.ready);
    ASSERT_EQ(2u, m_Prompts.Seen().size());
    EXPECT_EQ(kProjectLoadFailedText, m_Prompts.Seen()[1].text);
    cEditConfig stored;
    ASSERT_TRUE(stored.LoadFile(PathTable.GetStr(kPathEditConfig)));
    EXPECT_EQ("", stored.m_strStagePath);
    EXPECT_TRUE(IsOld("data\\GValInfo.dat"));
}

// A failed start whose configuration cannot be written: the user, already told that the
// project did not load, sees no third box; the main log names the file and the reason.
TEST_F(StartupTest, AFailedProjectLoadThatCannotForgetTheLastStageSaysWhyInTheLog)
{
    const char* const config = "e_data\\EditConfig.dat";
    EditConfig.m_strStagePath = "data\\stg4\\gone.stg4_772";
    ASSERT_TRUE(EditConfig.SaveFile(config));
    EditConfig.m_strStagePath = "";
    ASSERT_TRUE(SetFileAttributesA(config, FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(DeleteFileA(kPalettePath));
    m_Prompts.AnswerMessage(IDOK);  // the palette
    m_Prompts.AnswerMessage(IDOK);  // the project
    EXPECT_EQ(0, Run());
    SetFileAttributesA(config, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(2u, m_Prompts.Seen().size());
    EXPECT_EQ(kProjectLoadFailedText, m_Prompts.Seen()[1].text);
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", config, ERROR_ACCESS_DENIED)) << LogText("Report_Editor.txt");
}

// A configuration that cannot be written at shutdown is named to the user.
TEST_F(StartupTest, AFailedSaveAtShutdownIsReported)
{
    ASSERT_TRUE(CreateDirectoryA("e_data\\EditConfig.dat", nullptr));
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    m_Prompts.AnswerMessage(IDOK);   // the save failure
    Run();
    EXPECT_EQ(1, Ready.ready);
    ASSERT_EQ(2u, m_Prompts.Seen().size());
    EXPECT_EQ("e_data\\EditConfig.dat の保存に失敗しました！", m_Prompts.Seen()[1].text);
    EXPECT_EQ("エラー", m_Prompts.Seen()[1].caption);
    // The main log says why: a folder stands in the file's place.
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", "e_data\\EditConfig.dat", ERROR_ACCESS_DENIED))
        << LogText("Report_Editor.txt");
}

TEST_F(StartupTest, AFailedSaveOfTheVariableNamesIsReported)
{
    ASSERT_TRUE(SetFileAttributesA("data\\GValInfo.dat", FILE_ATTRIBUTE_READONLY));
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    m_Prompts.AnswerMessage(IDOK);   // the save failure
    Run();
    SetFileAttributesA("data\\GValInfo.dat", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(1, Ready.ready);
    ASSERT_EQ(2u, m_Prompts.Seen().size());
    EXPECT_EQ("data\\GValInfo.dat の保存に失敗しました！", m_Prompts.Seen()[1].text);
    EXPECT_TRUE(IsOld("data\\GValInfo.dat"));
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", "data\\GValInfo.dat", ERROR_ACCESS_DENIED))
        << LogText("Report_Editor.txt");
}

// A new starter project opens on its first stage, with the view on the player.
TEST_F(StartupTest, TheStarterProjectOpensOnItsFirstStage)
{
    cStr failed;
    ASSERT_EQ(1, WriteStarterStage(&failed)) << failed.GetStr();
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    Run();
    EXPECT_EQ(1, Ready.ready);
    EXPECT_EQ(1, Ready.stageOpen);
    EXPECT_EQ(1, Ready.mapShown);
    // The block layer's two palette windows, which the start left to the loop.
    EXPECT_EQ(2, Ready.layerToolsShown);
    EXPECT_EQ(std::string("Velmora4  .\\") + kStarterStagePath, Ready.title);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

namespace {
std::string SoundCalls;
int MciStarts = 1;
void StartBgm()
{
    SoundCalls += "bgm ";
}
int StartMci()
{
    SoundCalls += "mci ";
    return MciStarts;
}
void ReleaseMci()
{
    SoundCalls += "-mci ";
}
void ReleaseBgm()
{
    SoundCalls += "-bgm ";
}
// The players are made once the editor is ready and its map on screen.
void MakePlayers()
{
    const int drawn = AppInitialised && StageWindow && StageWindow->m_bMapShown && IsWindowVisible(StageWindow->m_hWnd);
    SoundCalls += drawn ? "players " : "players-before-the-map ";
}
const cSoundPlayerHooks SoundHooks = {StartBgm, StartMci, ReleaseMci, ReleaseBgm, MakePlayers};
}  // namespace

// The sound players start before the configuration is read, make their players' decoder
// processes once the editor is drawn, and are released at shutdown, the effect player first;
// one whose device table cannot be made ends the start-up.
TEST_F(StartupTest, SoundPlayersStartAndEndWithTheEditor)
{
    const cSoundPlayerHooks* previous = SetSoundPlayerHooks(&SoundHooks);
    SoundCalls.clear();
    MciStarts = 1;
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    Run();
    EXPECT_EQ(1, Ready.ready);
    EXPECT_EQ("bgm mci players -mci -bgm ", SoundCalls);
    SoundCalls.clear();
    MciStarts = 0;
    MakeOld("data\\GValInfo.dat");
    EXPECT_EQ(0, Run());
    SetSoundPlayerHooks(previous);
    EXPECT_EQ(0, Ready.ready);
    EXPECT_EQ("bgm mci ", SoundCalls);
    EXPECT_TRUE(IsOld("data\\GValInfo.dat"));
}

namespace {
// A stage editor window looked at already: a rebuild's new window may have the old one's handle.
const char* const kSeenProp = "StartupTestSeen";
void MarkSeen(HWND window)
{
    SetPropA(window, kSeenProp, (HANDLE)1);
}
bool Seen(HWND window)
{
    return GetPropA(window, kSeenProp) != nullptr;
}

// What the user did in the running editor, through the real prompts.
struct cRealUse {
    int step = 0;
    int busy = 0;
    int blocksBefore = 0, blocksAfter = -1;
    int opened = -1;
    std::string openedPath;
    DWORD uiThread = 0;
    DWORD dialogThread = 0;
    HWND stage = nullptr;
    bool ownedByStage = false;
    std::string folderBefore, folderAfter;
    int blocksOpened = -1;
    std::unique_ptr<cDialogAnswerer> clear, save, open, exit;
};
cRealUse Use;

int PlacedBlocks()
{
    int n = 0;
    for (const cEdBlock& b : Stage.m_vBlockLayer) n += b.m_sGraphic != 0;
    return n;
}

std::string CurrentFolder()
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof(folder), folder);
    return folder;
}

// Clears the blocks from the menu command, answering its question Yes; opens the stage file
// with the open command, answering the question whether to save the cleared stage No, in the
// system's dialog; once the new window has done its work after the paint, closes the editor
// and answers its question Yes. Every box and dialog is real, answered from another thread.
void CALLBACK UseTheRealPrompts(HWND, UINT, UINT_PTR id, DWORD)
{
    if (Use.busy) return;  // the timer also fires inside the dialogs' own loops
    Use.busy = 1;
    switch (Use.step) {
    case 0:
        if (!AppInitialised || !MainWindowHandle || !StageWindow || !StageWindow->m_hWnd) break;
        Ready.ready = 1;
        Ready.stageOpen = StageEditState.m_bStageOpen;
        Use.blocksBefore = PlacedBlocks();
        Use.clear.reset(new cDialogAnswerer("データクリアの確認", [](HWND box) { PressDialogButton(box, IDYES); }));
        PostMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_CLEAR_BLOCKS, 0);
        Use.step = 1;
        break;
    case 1: {
        if (!Use.clear->AnsweredYet()) break;
        Use.blocksAfter = PlacedBlocks();
        Use.stage = StageWindow->m_hWnd;
        MarkSeen(Use.stage);
        Use.uiThread = GetCurrentThreadId();
        Use.folderBefore = CurrentFolder();
        Use.save.reset(new cDialogAnswerer("保存確認", [](HWND box) { PressDialogButton(box, IDNO); }));
        // The system's open dialog, on the thread that asks, owned by the stage editor.
        Use.open.reset(new cDialogAnswerer("読み込むファイルの選択", [](HWND dialog) {
            cStr name(kStarterStagePath);
            CutFolder(name);
            Use.dialogThread = GetWindowThreadProcessId(dialog, nullptr);
            Use.ownedByStage = GetWindow(dialog, GW_OWNER) == Use.stage;
            TypeFileNameAndConfirm(dialog, name.GetStr());
        }));
        SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_OPEN_STAGE, 0);
        Use.opened = StageEditState.m_bStageOpen;
        Use.openedPath = StageEditState.m_strPath.GetStr();
        Use.folderAfter = CurrentFolder();
        Use.step = 2;
        break;
    }
    case 2:
        // The new window, with its work after the paint done.
        if (!StageWindow || Seen(StageWindow->m_hWnd) || WorkLeftAfterPaint()) break;
        Use.blocksOpened = PlacedBlocks();
        Use.exit.reset(new cDialogAnswerer("終了確認", [](HWND box) { PressDialogButton(box, IDYES); }));
        PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
        Use.step = 3;
        break;
    }
    // An editor kept by something unexpected is ended, so the test reports instead of hanging.
    if (GetTickCount() - StartTick > 60000) {
        KillTimer(nullptr, id);
        if (MainWindowHandle) DestroyWindow(MainWindowHandle);
    }
    Use.busy = 0;
}
}  // namespace

// The editor from its entry path with the real prompts: a command that asks a question in a
// real message box, the open command's real dialog on the UI thread, owned by the stage editor
// and leaving the current folder as it was after it, and the exit question.
TEST_F(StartupTest, TheRunningEditorShowsRealBoxesAndDialogs)
{
    cStr failed;
    ASSERT_EQ(1, WriteStarterStage(&failed)) << failed.GetStr();
    SetPromptHandler(nullptr);  // the real prompts, for this test only
    Use = cRealUse();
    EXPECT_EQ(0, Run(UseTheRealPrompts));
    EXPECT_EQ(1, Ready.stageOpen);
    EXPECT_EQ(3, Use.step);
    ASSERT_TRUE(Use.clear && Use.open && Use.exit && Use.save);
    EXPECT_EQ(1, Use.clear->Answered());
    EXPECT_EQ("全てのブロックをクリアしますか？", Use.clear->Text());
    EXPECT_GT(Use.blocksBefore, 0);
    EXPECT_EQ(0, Use.blocksAfter);
    EXPECT_EQ(1, Use.save->Answered());
    EXPECT_EQ("ステージが変更された可能性があります。\n保存しますか？", Use.save->Text());
    EXPECT_EQ(1, Use.open->Answered());
    EXPECT_EQ(Use.uiThread, Use.dialogThread);
    EXPECT_TRUE(Use.ownedByStage);
    EXPECT_EQ(1, Use.opened);
    EXPECT_EQ(0, lstrcmpiA((std::string(".\\") + kStarterStagePath).c_str(), Use.openedPath.c_str()))
        << Use.openedPath;
    // The project's files are read and written where they are after the dialog.
    EXPECT_EQ(Use.folderBefore, Use.folderAfter);
    EXPECT_EQ(Use.blocksBefore, Use.blocksOpened);  // the stage as its file holds it
    EXPECT_EQ(1, Use.exit->Answered());
    EXPECT_EQ("終了しますか？\n", Use.exit->Text());
    EXPECT_LT(GetTickCount() - StartTick, 60000u);  // ended by the quit, not by the safety net
    Use = cRealUse();
}

namespace {
// Alt+S typed on a thread of its own while the editor's loop runs: whether the stage menu
// opened, then closed with Escape.
struct cMenuKey {
    DWORD guiThread = 0;
    HMENU menuBar = nullptr;
    int shown = -1;
    volatile LONG done = 0;
};
cMenuKey MenuKey;

DWORD WINAPI PressAltS(void*)
{
    cMenuKey& k = MenuKey;
    SendKey(VK_MENU, 0);
    TapKey('S');
    SendKey(VK_MENU, KEYEVENTF_KEYUP);
    // ステージ(&S), the menu bar's fourth item.
    k.shown = WaitUntil([&] { return ShowsSubMenu(k.guiThread, k.menuBar, 3); }, 3000) ? 1 : 0;
    TapKey(VK_ESCAPE);
    TapKey(VK_ESCAPE);
    WaitUntil([&] { return !(GuiThreadFlags(k.guiThread) & GUI_INMENUMODE); }, 3000);
    InterlockedExchange(&k.done, 1);
    return 0;
}

// Where the activation stood as the user would find it after each step, and whether the stage
// editor's menu keys worked then.
struct cFocusUse {
    int step = 0;
    int busy = 0;
    int active[4] = {-1, -1, -1, -1};  // after the start, an open, a new stage, a Space
    int menu[4] = {-1, -1, -1, -1};
    int ticksAway = 0;  // looks while the drawn stage editor window was not the active one
    HANDLE typist = nullptr;
};
cFocusUse Focus;

// The stage editor window is the active window and holds the keyboard (itself or its map).
bool EditorActive()
{
    HWND active = GetActiveWindow(), focus = GetFocus();
    return StageWindow && active == StageWindow->m_hWnd && focus && (focus == active || IsChild(active, focus));
}

// The editor drawn with its work after the paint done, in a window made after the last mark.
bool Settled()
{
    return AppInitialised && StageWindow && StageWindow->m_hWnd && StageWindow->m_bMapShown && !WorkLeftAfterPaint() &&
           !Seen(StageWindow->m_hWnd);
}

bool IsNewStageDialog(HWND window)
{
    char title[64] = "";
    GetWindowTextA(window, title, sizeof(title));
    return strcmp(title, "ステージの新規作成") == 0;
}

// Once settled after a step: the activation looked at and Alt+S typed.
bool LookAndType(int k)
{
    if (Focus.typist) return false;
    Focus.active[k] = EditorActive();
    MenuKey = cMenuKey();
    MenuKey.guiThread = GetCurrentThreadId();
    MenuKey.menuBar = GetMenu(StageWindow->m_hWnd);
    Focus.typist = CreateThread(nullptr, 0, PressAltS, nullptr, 0, nullptr);
    return Focus.typist != nullptr;
}

// The typing done: its result noted.
bool Typed(int k)
{
    if (!Focus.typist || !MenuKey.done) return false;
    WaitForSingleObject(Focus.typist, 5000);
    CloseHandle(Focus.typist);
    Focus.typist = nullptr;
    Focus.menu[k] = MenuKey.shown;
    return true;
}

// The start, an open, a new stage and a Space, each followed by a look at the activation and
// Alt+S once the editor has settled; then the editor is closed.
void CALLBACK WatchTheFocus(HWND, UINT, UINT_PTR id, DWORD)
{
    if (Focus.busy) return;  // the timer also fires inside the new stage dialog's and the menu's loops
    Focus.busy = 1;
    if (StageWindow && StageWindow->m_bMapShown && IsWindowVisible(StageWindow->m_hWnd) && Focus.step != 4 &&
        !Focus.typist && GetActiveWindow() != StageWindow->m_hWnd)
        Focus.ticksAway++;
    switch (Focus.step) {
    case 0:
    case 2:
    case 5:
        if (Settled() && LookAndType(Focus.step == 0 ? 0 : Focus.step == 2 ? 1 : 2)) Focus.step++;
        break;
    case 1:
        if (!Typed(0)) break;
        MarkSeen(StageWindow->m_hWnd);
        PostMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_OPEN_STAGE, 0);
        Focus.step = 2;
        break;
    case 3:
        if (!Typed(1)) break;
        MarkSeen(StageWindow->m_hWnd);
        PostMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_NEW_STAGE, 0);
        Focus.step = 4;
        break;
    case 4:
        if (HWND dialog = FindThreadWindow(GetCurrentThreadId(), "#32770", IsNewStageDialog)) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDC_OK));
            Focus.step = 5;
        }
        break;
    case 6:
        if (!Typed(2)) break;
        TapKey(VK_SPACE);
        Focus.step = 7;
        break;
    case 7:
        // The chara layer's tool windows shown.
        if (StageEditState.m_nLayer == 1 && !WorkLeftAfterPaint() && StageWindow->ToolHwnd(ToolCommonChara) &&
            IsWindowVisible(StageWindow->ToolHwnd(ToolCommonChara)) && LookAndType(3))
            Focus.step = 8;
        break;
    case 8:
        if (!Typed(3)) break;
        PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
        Focus.step = 9;
        break;
    }
    if (GetTickCount() - StartTick > 90000) {
        KillTimer(nullptr, id);
        if (MainWindowHandle) DestroyWindow(MainWindowHandle);
    }
    Focus.busy = 0;
}

class RealInputStartupTest : public StartupTest {};
}  // namespace

// After the start, an open, a new stage and a Space the stage editor window is the active window,
// the keyboard in it, and its menu keys work at once: no tool window made or shown later takes
// the activation, also where a window manager would hand it one, and a main window activated
// on the way hands it back.
TEST_F(RealInputStartupTest, TheStageEditorWindowIsActiveWithItsMenuKeysAfterAStartAnOpenANewStageAndASpace)
{
    cStr failed;
    ASSERT_EQ(1, WriteStarterStage(&failed)) << failed.GetStr();
    // Every tool window shows with its layer: the most windows made and shown after the paint.
    ASSERT_EQ(1, EditConfig.LoadFile("e_data\\EditConfig.dat"));
    for (int i = kWndPosBlockCommon; i <= kWndPosCharaGroup; i++) EditConfig.m_WndPos[i].m_bVisible = 1;
    ASSERT_EQ(1, EditConfig.SaveFile("e_data\\EditConfig.dat"));
    m_Prompts.AnswerFile(kStarterStagePath);
    m_Prompts.AnswerMessage(IDYES);  // 現在のステージは破棄されます。新規作成しますか？
    m_Prompts.AnswerMessage(IDYES);  // 終了しますか？
    Focus = cFocusUse();
    EXPECT_EQ(0, Run(WatchTheFocus));
    EXPECT_EQ(9, Focus.step);
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(1, Focus.active[k]);
        EXPECT_EQ(1, Focus.menu[k]);
    }
    EXPECT_EQ(0, Focus.ticksAway);
    EXPECT_EQ(0, m_Prompts.Unexpected());
    ParkPointer();
    Focus = cFocusUse();
}
