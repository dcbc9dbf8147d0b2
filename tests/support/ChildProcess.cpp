// Child processes of the tests.
#include "tests/support/ChildProcess.h"

#include <cstring>
#include <vector>

// Starts one child process, waits for its windows or its end, and cleans it up. Start fills
// m_Info, and a null hProcess there means nothing has been started, which the destructor and
// WaitEnd test first. WaitWindow polls the top-level windows through TestWindow until one fits,
// time runs out or the process ends, so it needs a successful Start before it.
cChildProcess::~cChildProcess()
{
    if (!m_Info.hProcess) return;
    if (WaitForSingleObject(m_Info.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_Info.hProcess, 1);
        // TerminateProcess returns before the process is gone, so its end is awaited, for 5
        // seconds at most.
        WaitForSingleObject(m_Info.hProcess, 5000);
    }
    CloseHandle(m_Info.hThread);
    CloseHandle(m_Info.hProcess);
}

bool cChildProcess::Start(const std::string& command, const std::string& folder)
{
    // One object runs one process: a second start would overwrite the open handles.
    if (m_Info.hProcess) return false;
    // CreateProcessA takes a writable command line, so it gets a copy with its own terminator.
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &m_Info) != 0;
}

bool cChildProcess::WaitEnd(DWORD ms, DWORD* code)
{
    if (!m_Info.hProcess || WaitForSingleObject(m_Info.hProcess, ms) != WAIT_OBJECT_0) return false;
    if (code) GetExitCodeProcess(m_Info.hProcess, code);
    return true;
}

namespace {
struct cWindowSearch {
    DWORD process;
    const char* title;
    const char* cls;
    HWND found;
};

BOOL CALLBACK TestWindow(HWND window, LPARAM param)
{
    cWindowSearch& s = *reinterpret_cast<cWindowSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // TRUE goes on to the next window; FALSE, below, ends the search at the first match.
    if (process != s.process || !IsWindowVisible(window)) return TRUE;
    char text[256] = "";
    if (s.title) {
        GetWindowTextA(window, text, sizeof(text));
        if (strncmp(text, s.title, strlen(s.title)) != 0) return TRUE;
    }
    if (s.cls) {
        GetClassNameA(window, text, sizeof(text));
        if (strcmp(text, s.cls) != 0) return TRUE;
    }
    s.found = window;
    return FALSE;
}
}  // namespace

HWND cChildProcess::WaitWindow(const char* title, const char* cls, DWORD ms) const
{
    const DWORD start = GetTickCount();
    for (;;) {
        cWindowSearch search = {m_Info.dwProcessId, title, cls, nullptr};
        EnumWindows(TestWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        // Tested after the search, so even 0 ms gets one look. The unsigned difference survives
        // the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (GetTickCount() - start >= ms || WaitForSingleObject(m_Info.hProcess, 0) == WAIT_OBJECT_0) return nullptr;
        Sleep(50);
    }
}

std::string ThisProgram()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof(path));
    return path;
}
