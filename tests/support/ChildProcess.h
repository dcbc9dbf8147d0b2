// A program a test starts as a process of its own, with waits for its windows and its end.
#pragma once
#include <windows.h>

#include <string>

class cChildProcess {
public:
    cChildProcess() {}
    // A process still running is ended.
    ~cChildProcess();
    cChildProcess(const cChildProcess&) = delete;
    cChildProcess& operator=(const cChildProcess&) = delete;

    // Runs the command line in the folder; false when it cannot be started.
    bool Start(const std::string& command, const std::string& folder);
    // True, with the exit code, when the process has ended within ms.
    bool WaitEnd(DWORD ms, DWORD* code = nullptr);
    // A visible top-level window of the process whose title begins with title and whose
    // class is cls (either may be null: any), once one exists; null when none came within ms.
    HWND WaitWindow(const char* title, const char* cls, DWORD ms) const;
    DWORD Id() const { return m_Info.dwProcessId; }

private:
    PROCESS_INFORMATION m_Info = {};
};

// The path of the running test program.
std::string ThisProgram();
