// The real game program, started as its own process in a starter project: its resource, its
// window on a stage or on the world map's stages, and the end of the test it sends to a
// window of the editor's class that this test makes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/Path.h"
#include "data/PathTable.h"
#include "data/WorldMap.h"
#include "game/GameEnd.h"
#include "game/WndGame.h"
#include "starter/Starter.h"
#include "tests/support/TempFolder.h"

namespace {
const DWORD kStartTimeoutMs = 30000;

// The Game.exe the build keeps beside this test program.
std::string BuiltGame()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof(path));
    CutFileName(path);
    return std::string(path) + kStarterGameName;
}

// A top-level window of the editor's class; it keeps every WM_COPYDATA it receives.
struct cCopyData {
    ULONG_PTR dwData;
    HWND hFrom;
};
std::vector<cCopyData> Received;

LRESULT CALLBACK EditorStubProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        Received.push_back({data ? data->dwData : (ULONG_PTR)-1, (HWND)wParam});
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class cEditorStub {
public:
    cEditorStub()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = EditorStubProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kEditorClassName;
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, kEditorClassName, "editor", WS_POPUP, 9999, 9999, 10, 10,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        Received.clear();
    }
    ~cEditorStub() { DestroyWindow(m_hWnd); }
    HWND m_hWnd;
};

// Handles this thread's messages (the game's end message among them) until done says so or
// the time is up.
template <class Done>
bool PumpUntil(Done done, DWORD timeoutMs, HANDLE handle = nullptr)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) return true;
        const DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs) return false;
        MsgWaitForMultipleObjects(handle ? 1 : 0, &handle, FALSE, std::min<DWORD>(50, timeoutMs - spent),
                                  QS_ALLINPUT);
    }
}

struct cGameSearch {
    DWORD nProcess;
    HWND hFound;
};

BOOL CALLBACK FindGameWindow(HWND window, LPARAM param)
{
    cGameSearch& search = *reinterpret_cast<cGameSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = "";
    GetClassNameA(window, name, sizeof(name));
    if (process != search.nProcess || lstrcmpA(name, cWndGame::kClassName) != 0 || !IsWindowVisible(window))
        return TRUE;
    search.hFound = window;
    return FALSE;
}

std::string ControlText(HWND game, int id)
{
    char text[1024] = "";
    GetWindowTextA(GetDlgItem(game, id), text, sizeof(text));
    return text;
}

std::string WindowTitle(HWND window)
{
    char text[256] = "";
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

// The list's lines, asked for in UTF-16: Wine hands another process's list box text to an
// ANSI caller unconverted.
std::vector<std::string> ListLines(HWND game)
{
    std::vector<std::string> lines;
    HWND list = GetDlgItem(game, cWndGame::kListId);
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++) {
        WCHAR wide[512] = L"";
        if (SendMessageW(list, LB_GETTEXTLEN, (WPARAM)i, 0) < (LRESULT)(sizeof(wide) / sizeof(wide[0])))
            SendMessageW(list, LB_GETTEXT, (WPARAM)i, (LPARAM)wide);
        char text[1024] = "";
        WideCharToMultiByte(932, 0, wide, -1, text, sizeof(text), nullptr, nullptr);
        lines.push_back(text);
    }
    return lines;
}

// One run of Game.exe in the project folder.
class cGameRun {
public:
    cGameRun(const std::string& folder, const std::string& arguments)
    {
        std::string program = folder + "\\" + kStarterGameName;
        std::string line = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        m_bStarted = CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    folder.c_str(), &startup, &m_Process) != 0;
        if (!m_bStarted) return;
        cGameSearch search = {m_Process.dwProcessId, nullptr};
        PumpUntil([&] {
            search.hFound = nullptr;
            EnumWindows(FindGameWindow, reinterpret_cast<LPARAM>(&search));
            return search.hFound != nullptr;
        }, kStartTimeoutMs);
        m_hWnd = search.hFound;
    }
    ~cGameRun()
    {
        if (!m_bStarted) return;
        if (WaitForSingleObject(m_Process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_Process.hProcess, 99);
        CloseHandle(m_Process.hThread);
        CloseHandle(m_Process.hProcess);
    }
    // Waits for the process to end while this thread takes the messages sent to it; the
    // exit code, or -1 when it did not end in time.
    int WaitForEnd()
    {
        HANDLE process = m_Process.hProcess;
        if (!PumpUntil([&] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }, kStartTimeoutMs, process))
            return -1;
        PumpUntil([] { return false; }, 0);
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        return (int)code;
    }
    bool WaitForStatus(const std::string& part)
    {
        return PumpUntil([&] { return ControlText(m_hWnd, cWndGame::kStatusId).find(part) != std::string::npos; },
                         kStartTimeoutMs);
    }

    bool m_bStarted = false;
    PROCESS_INFORMATION m_Process = {};
    HWND m_hWnd = nullptr;
};

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cStr failed;
        ASSERT_EQ(MakeStarterProject("proj", &failed, BuiltGame().c_str()), 1) << failed;
        m_strProject = m_Folder.File("proj");
    }
    std::string ProjectFile(const char* name) const { return m_strProject + "\\" + name; }

    cTempFolder m_Folder;
    std::string m_strProject;
};
}  // namespace

TEST_F(GameProcessTest, StringResourceOneReadsGame)
{
    // Read the way the editor's search reads it: as data, never run.
    HMODULE module = LoadLibraryExA(ProjectFile(kStarterGameName).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HRSRC block = FindResourceExA(module, (LPCSTR)RT_STRING, MAKEINTRESOURCEA(1 / 16 + 1),
                                  MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT));
    ASSERT_NE(block, nullptr);
    HGLOBAL loaded = LoadResource(module, block);
    ASSERT_NE(loaded, nullptr);
    const WCHAR* entry = static_cast<const WCHAR*>(LockResource(loaded));
    const DWORD size = SizeofResource(module, block);
    ASSERT_GE(size, 2u * sizeof(WCHAR));
    // Entry 0 (empty), then entry 1.
    EXPECT_EQ(entry[0], 0);
    ASSERT_EQ(entry[1], 4);
    ASSERT_GE(size, 6u * sizeof(WCHAR));
    EXPECT_EQ(std::wstring(entry + 2, 4), L"GAME");
    char text[16] = "";
    EXPECT_EQ(LoadStringA(module, 1, text, sizeof(text)), 4);
    EXPECT_STREQ(text, "GAME");
    FreeLibrary(module);
}

// Every way a stage reaches the game: the window tells what it read, and however it closes,
// the editor hears of the end once, with dwData 0, from the game's window.
TEST_F(GameProcessTest, ShowsTheStageOrWhatFailedAndEndsTheTestOnClose)
{
    const std::string spaced = ProjectFile("data\\stg4\\My Stage.stg4_772");
    ASSERT_TRUE(CopyFileA(ProjectFile(kStarterStagePath).c_str(), spaced.c_str(), FALSE));
    std::vector<unsigned char> bytes = ReadAll(ProjectFile(kStarterStagePath));
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(WriteAll(ProjectFile("data\\stg4\\Broken.stg4_772"), bytes));

    const std::string starter = "Stage1 (60 x 20)  ブロック 238  キャラ 4  アイテム 5";
    struct Case {
        const char* name;
        std::string arguments;
        std::string status;
        UINT close;  // WM_CLOSE, or WM_KEYDOWN with Escape
    } cases[] = {
        {"quoted absolute path with a space", "\"" + spaced + "\"", starter, WM_KEYDOWN},
        {"unquoted relative path", kStarterStagePath, starter, WM_CLOSE},
        {"the highest-numbered file of a path without its number", "data\\stg4\\Stage1.stg4", starter, WM_KEYDOWN},
        {"missing file", "\"data\\stg4\\None.stg4_772\"", "ステージファイル data\\stg4\\None.stg4_772 が見つかりません！",
         WM_CLOSE},
        {"broken file", "data\\stg4\\Broken.stg4_772",
         "ステージファイル data\\stg4\\Broken.stg4_772 の読み込みに失敗しました！", WM_KEYDOWN},
    };
    cEditorStub editor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Received.clear();
        cGameRun game(m_strProject, c.arguments);
        ASSERT_TRUE(game.m_bStarted);
        ASSERT_NE(game.m_hWnd, nullptr);
        EXPECT_EQ(WindowTitle(game.m_hWnd), cWndGame::kTitle);
        EXPECT_EQ(ControlText(game.m_hWnd, cWndGame::kStatusId), c.status);
        EXPECT_TRUE(Received.empty());
        if (c.close == WM_CLOSE)
            PostMessageA(game.m_hWnd, WM_CLOSE, 0, 0);
        else
            PostMessageA(game.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(game.WaitForEnd(), 0);
        ASSERT_EQ(Received.size(), 1u);
        EXPECT_EQ(Received[0].dwData, 0u);
        EXPECT_EQ(Received[0].hFrom, game.m_hWnd);
    }
    // The game read the project, it wrote nothing into it.
    EXPECT_EQ(ReadAll(ProjectFile("data\\stg4\\Broken.stg4_772")), bytes);
}

// Without a stage the game lists the world map's stages; Enter opens one, Escape goes back
// to the list, and the close box ends the test.
TEST_F(GameProcessTest, ListsTheWorldMapStagesAndOpensThem)
{
    cEdWorldMap map;
    ASSERT_TRUE(map.LoadFile(ProjectFile(PathTable.GetStr(kPathWorldMap)).c_str()));
    auto addEvent = [&](int x, int y, const char* name, int type, const char* worldName, const char* stage) {
        cEdWorldEvent event;
        event.m_nX = x;
        event.m_nY = y;
        event.m_strName = name;
        event.m_vPage[0].m_nType = type;
        event.m_vPage[0].m_strWorldName = worldName;
        event.m_vPage[0].m_strStartStage = stage;
        map.m_vEvent.push_back(event);
    };
    addEvent(3, 4, "森", kWorldEventWorld, "はじまりの森", kStarterStagePath);
    addEvent(5, 4, "道", kWorldEventRoad, "", "");
    addEvent(7, 6, "城", kWorldEventWorld, "", "data\\stg4\\Castle.stg4_772");
    ASSERT_TRUE(map.SaveFile(ProjectFile(PathTable.GetStr(kPathWorldMap)).c_str()));

    cEditorStub editor;
    cGameRun game(m_strProject, "");
    ASSERT_NE(game.m_hWnd, nullptr);
    EXPECT_EQ(ControlText(game.m_hWnd, cWndGame::kStatusId), "ワールド  ステージ 2");
    const std::vector<std::string> expected = {
        "(3,4)  はじまりの森  data\\stg4\\Stage1.stg4_772",
        "(7,6)  城  data\\stg4\\Castle.stg4_772",
    };
    EXPECT_EQ(ListLines(game.m_hWnd), expected);

    HWND list = GetDlgItem(game.m_hWnd, cWndGame::kListId);
    PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(game.WaitForStatus("Stage1 (60 x 20)"));
    PostMessageA(game.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(game.WaitForStatus("ワールド  ステージ 2"));
    // A stage the world names but the project lacks is reported, and Escape still goes back.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(game.WaitForStatus("Castle.stg4_772 が見つかりません！"));
    PostMessageA(game.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(game.WaitForStatus("ワールド  ステージ 2"));
    EXPECT_TRUE(Received.empty());

    PostMessageA(game.m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.WaitForEnd(), 0);
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].dwData, 0u);
}
