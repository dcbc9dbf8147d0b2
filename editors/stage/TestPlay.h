// Test play: the game program is found by its string resource 1 "GAME" or at the path of the
// project options, started through the shell on the open stage or on the whole game, and
// reports the end of the test with WM_COPYDATA (dwData 0) to the editor's main window.
#pragma once
#include <windows.h>
#include <cstdint>

#include "base/Str.h"
#include "base/Vec.h"

// timeGetTime at the last accepted start.
extern uint32_t TestPlayStartTime;
// A second start within this time of the last one is a repeated key press: ignored.
const uint32_t kTestPlayRepeatMs = 3000;

extern const char* const kGameNotFoundText;      // "ゲームプログラムが見つかりません！"
extern const char* const kDoubleStartText;       // "二重起動はできません！..."
extern const char* const kNoStagePathText;       // "ステージファイルのパスが無効です！..." (never saved)
extern const char* const kNoPlayerText;          // "プレイヤーが配置されていません！"
extern const char* const kStageSaveFailedText;   // "ステージファイルのパスが無効です！..." (save failed)
extern const char* const kGameStartFailedText;   // "ゲームプログラムが呼び出せません！"

// 1 and the game program's path (260 bytes), or 0 and an empty path.
int FindGameProgram(char* out);
// 1 and the file name of the first game program in the current folder, or 0.
int SearchGameProgram(char* out);
// The names of the files of the current folder whose own extension is "exe", as the file
// system lists them (not those the search finds by a short name, "a.exe1" as "A~1.EXE"); 0
// when there is none.
int ListExeFiles(cVec<cStr>& list);
// 1 when the file's string resource 1 is "GAME". The file is read as data: none of its code
// is loaded or run.
int IsGameProgram(const char* path);
// String id of a module's string table as a new NUL-terminated buffer (free it with
// SafeDeleteBuffer), or null (after the out-of-memory message when the buffer cannot be had).
// Entries are read only within the resource's size.
wchar_t* ReadStringResource(HMODULE module, int id);
void SafeDeleteBuffer(wchar_t** buffer);

// The start of the game, which tests replace: 1 when it started; process receives its
// handle when there is one (null otherwise).
typedef int (*GameLauncher)(HWND owner, const char* program, const char* parameters, HANDLE* process);
// Installs a launcher (null: the shell's); returns the previous one.
GameLauncher SetGameLauncher(GameLauncher launcher);
// The clock of the double-start guard (null: timeGetTime); returns the previous one.
typedef DWORD (*TestPlayClock)();
TestPlayClock SetTestPlayClock(TestPlayClock clock);

// The end of a test: the undo history again for a stage with a file, the stage editor
// window activated, the running flag cleared.
void EndTestPlay();
// Ends a test play whose game has gone without its end message (it crashed); 1 when it did.
int EndVanishedTestPlay();
