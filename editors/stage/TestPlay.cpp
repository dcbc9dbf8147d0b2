// Finding and starting the game program, and the end of a test.
#include "editors/stage/TestPlay.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <new>

#include "base/MainWindowHandle.h"
#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "data/EdStage.h"
#include "data/PrjOption.h"
#include "editors/stage/ShellHooks.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageFileCommands.h"
#include "editors/stage/WndStageEdit.h"

// Checks that a stage can be tested, saves it, starts the game as a separate process and tracks it
// until the test ends. A start first finds the program, then clears away a test whose process has
// already exited, then saves, and only then launches. TestPlayRunning, TestPlayStartTime and
// GameProcess carry the state between calls: the flag blocks a second start, and the process
// handle lets a finished game be noticed without word from it. The launcher and the clock are
// function pointers that can be replaced.
uint32_t TestPlayStartTime = 0;

const char* const kGameNotFoundText = "ゲームプログラムが見つかりません！";
const char* const kDoubleStartText =
    "二重起動はできません！\n二重起動でないのにこのエラーが出る場合はエディタープログラムとゲームプログラムのバージョンが"
    "合っていない可能性があります。";
const char* const kNoStagePathText =
    "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！";
const char* const kNoPlayerText = "プレイヤーが配置されていません！";
const char* const kStageSaveFailedText = "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！";
const char* const kGameStartFailedText = "ゲームプログラムが呼び出せません！";

namespace {
const wchar_t kGameMark[] = L"GAME";
const int kGameMarkId = 1;
const LANGID kNeutralLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);

// Returns nonzero on success and hands the process handle to the caller, who must close it. The
// handle can be null even then, as the shell may open a program without creating a process.
int ShellLaunch(HWND owner, const char* program, const char* parameters, HANDLE* process)
{
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpVerb = "open";
    info.lpFile = program;
    info.lpParameters = parameters;
    info.nShow = SW_SHOW;
    // ShellExecute reports success with an instance value above 32; values up to 32 are error
    // codes.
    const int ok = ShellExecuteExA(&info) && (INT_PTR)info.hInstApp > 32;
    if (ok) {
        *process = info.hProcess;
    } else if (info.hProcess) {
        CloseHandle(info.hProcess);
    }
    return ok;
}

DWORD SystemClock()
{
    return timeGetTime();
}

GameLauncher Launcher = ShellLaunch;
TestPlayClock Clock = SystemClock;
// The running game's process, while the launcher gave one.
HANDLE GameProcess = nullptr;

void ForgetGameProcess()
{
    if (GameProcess) CloseHandle(GameProcess);
    GameProcess = nullptr;
}

// Works with or without a stage window; without one the history is allocated directly from the
// stage's own step count and size.
void ReallocStageUndo()
{
    if (StageWindow) {
        StageWindow->ReallocUndo();
    } else {
        StageEditState.AllocUndo(Stage.m_nUndoCount, Stage.m_nPitch, Stage.m_nHeight);
    }
}
}  // namespace

// Returns the previous launcher so that the caller can put it back; null restores the default.
GameLauncher SetGameLauncher(GameLauncher launcher)
{
    GameLauncher previous = Launcher;
    Launcher = launcher ? launcher : ShellLaunch;
    return previous;
}

TestPlayClock SetTestPlayClock(TestPlayClock clock)
{
    TestPlayClock previous = Clock;
    Clock = clock ? clock : SystemClock;
    return previous;
}

void SafeDeleteBuffer(wchar_t** buffer)
{
    if (!buffer || !*buffer) return;
    delete[] *buffer;
    *buffer = nullptr;
}

// Returns a copy that the caller frees with SafeDeleteBuffer, or null when the string is absent or
// empty. The copy is needed because resource memory goes with the module.
wchar_t* ReadStringResource(HMODULE module, int id)
{
    if (!module || id < 0) return nullptr;
    // String resources are stored in blocks of sixteen, numbered from 1: id 20 is in block 20 / 16
    // + 1 = 2, at entry 20 % 16 = 4.
    HRSRC found = FindResourceExA(module, (LPCSTR)RT_STRING, MAKEINTRESOURCEA(id / 16 + 1), kNeutralLanguage);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const WORD* block = loaded ? (const WORD*)LockResource(loaded) : nullptr;
    const DWORD words = SizeofResource(module, found) / sizeof(WORD);
    if (!block) return nullptr;
    // Sixteen entries, each a length and that many UTF-16 units; nothing is read past the
    // resource, whatever its lengths say.
    DWORD pos = 0;
    for (int i = 0; i < 16; i++) {
        if (pos >= words) return nullptr;
        const DWORD length = block[pos++];
        // Compared with the words left rather than as pos + length, which could wrap around.
        if (length > words - pos) return nullptr;
        if (i == id % 16) {
            if (length == 0) return nullptr;
            wchar_t* text = new (std::nothrow) wchar_t[length + 1];
            if (!text) {
                OutOfMemory();
                return nullptr;
            }
            for (DWORD k = 0; k < length; k++) text[k] = (wchar_t)block[pos + k];
            text[length] = 0;
            return text;
        }
        pos += length;
    }
    return nullptr;
}

// A program counts as the game when its string resource kGameMarkId equals kGameMark exactly, case
// included. It is loaded as data, so none of its code runs.
int IsGameProgram(const char* path)
{
    HMODULE module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return 0;
    wchar_t* text = ReadStringResource(module, kGameMarkId);
    const int game = text && lstrcmpW(text, kGameMark) == 0;
    SafeDeleteBuffer(&text);
    FreeLibrary(module);
    return game;
}

int ListExeFiles(cVec<cStr>& list)
{
    return ListFiles(list, "", "exe");
}

// Takes the first match in list order; out must hold MAX_PATH characters.
int SearchGameProgram(char* out)
{
    cVec<cStr> names;
    if (!ListExeFiles(names)) return 0;
    for (const cStr& name : names) {
        if (!IsGameProgram(name.GetStr())) continue;
        lstrcpynA(out, name.GetStr(), MAX_PATH);
        return 1;
    }
    return 0;
}

// A configured path only has to exist; the mark is checked only in the automatic search. On
// failure with a configured path, out is left an empty string.
int FindGameProgram(char* out)
{
    out[0] = '\0';
    if (PrjOption.m_bAutoGameExe) return SearchGameProgram(out);
    const char* path = PrjOption.m_strGameExe.GetStr();
    WIN32_FIND_DATAA data;
    HANDLE find = *path ? FindFirstFileA(path, &data) : INVALID_HANDLE_VALUE;
    if (find == INVALID_HANDLE_VALUE) return 0;
    FindClose(find);
    lstrcpynA(out, path, MAX_PATH);
    return 1;
}

void EndTestPlay()
{
    if (!StageEditState.m_strPath.empty()) ReallocStageUndo();
    if (StageWindow && StageWindow->m_hWnd) SetActiveWindow(StageWindow->m_hWnd);
    TestPlayRunning = 0;
    ForgetGameProcess();
}

// Returns 1 when it ended a test whose process has exited. The zero timeout makes the wait a poll,
// so the editor never blocks here. Without a process handle it cannot tell, and the test stays
// marked as running.
int EndVanishedTestPlay()
{
    if (!TestPlayRunning || !GameProcess || WaitForSingleObject(GameProcess, 0) != WAIT_OBJECT_0) return 0;
    EndTestPlay();
    return 1;
}

void cWndStageEdit::TestPlay(int wholeGame)
{
    char program[MAX_PATH];
    if (!FindGameProgram(program)) {
        ErrorBoxText(kGameNotFoundText);
        return;
    }
    if (TestPlayRunning && !EndVanishedTestPlay()) {
        // A repeated command shortly after a start is ignored silently; only a later one gets the
        // message. The unsigned difference survives the clock's wrap: from 0xFFFFFF00 to
        // 0x00000100 is 0x200, or 512 ms.
        if ((uint32_t)(Clock() - TestPlayStartTime) < kTestPlayRepeatMs) return;
        ErrorBoxText(kDoubleStartText);
        return;
    }
    const int open = StageEditState.m_bStageOpen;
    if (open) {
        if (StageEditState.m_strPath.empty()) {
            ErrorBoxText(kNoStagePathText);
            return;
        }
        if (!Stage.HasPlayer()) {
            MsgBoxOwner(m_hWnd, kNoPlayerText, kErrorCaption, MB_OK);
            return;
        }
        // Saved as by the save command, before the test runs: the surplus players' removal
        // is an undo step, which a save that fails leaves to the user.
        const int saved = SaveStage(1);
        UpdateTitle();
        if (!saved) {
            ErrorBoxText(kStageSaveFailedText);
            return;
        }
        // The game reads the common palette from its file: without it the test is not run.
        if (!SaveCommonPaletteFile()) return;
        // Reached only after both the stage and the palette reported a successful save; an earlier
        // return leaves the modified mark and the undo steps alone.
        StageEditState.m_bStageModified = 0;
        ClearUndo();
    }
    TestPlayStartTime = Clock();
    // Set before the launch and taken back if it fails. While it is set, PushUndo records nothing.
    TestPlayRunning = 1;
    // The path goes as stored: the game takes the rest of its command line as the path,
    // blanks included.
    const cStr& path = StageEditState.m_strPath;
    const cStr parameters = wholeGame ? cStr("") : path;
    // GameProcess is overwritten below, so a handle left from an earlier test is closed first.
    ForgetGameProcess();
    HANDLE process = nullptr;
    if (!Launcher(MainWindowHandle, program, parameters.GetStr(), &process)) {
        TestPlayRunning = 0;
        ErrorBoxOwner(MainWindowHandle, "%s", kGameStartFailedText);
        // The history was cleared only for an open stage, so only then is it allocated again.
        if (open && !path.empty()) ReallocUndo();
    } else {
        GameProcess = process;
    }
    NotifyTestPlayStarted();
}
