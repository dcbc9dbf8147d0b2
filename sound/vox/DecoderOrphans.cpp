// Finding and ending the decoder processes of editors that are gone.
#include "sound/vox/DecoderOrphans.h"

#include <windows.h>
#include <tlhelp32.h>

#include "sound/vox/DecoderProcess.h"

namespace {
const DWORD kProgramChars = 1024;

ULONGLONG CreationOf(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (ULONGLONG)created.dwHighDateTime << 32 | created.dwLowDateTime;
}

// Whether the program of the process is the one at path.
bool RunsProgram(HANDLE process, const wchar_t* path)
{
    wchar_t image[kProgramChars];
    DWORD size = kProgramChars;
    return QueryFullProcessImageNameW(process, 0, image, &size) &&
           CompareStringOrdinal(image, -1, path, -1, TRUE) == CSTR_EQUAL;
}

// Whether the process with id parent, which started a process at created, is gone: no process
// has the id, the one that has it has ended, or it was started after that process (a later
// process took the id). One that cannot be looked at is taken for alive.
bool ParentGone(DWORD parent, ULONGLONG created)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, parent);
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    bool gone = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    if (!gone) {
        const ULONGLONG started = CreationOf(process);
        gone = started && started >= created;
    }
    CloseHandle(process);
    return gone;
}
}  // namespace

int EndOrphanedDecoders()
{
    wchar_t program[kProgramChars];
    if (!DecoderProgram(program, kProgramChars)) return 0;
    const wchar_t* name = wcsrchr(program, L'\\') + 1;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    int ended = 0;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (CompareStringOrdinal(entry.szExeFile, -1, name, -1, TRUE) != CSTR_EQUAL) continue;
        HANDLE decoder =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID);
        if (!decoder) continue;
        const ULONGLONG created = CreationOf(decoder);
        if (created && WaitForSingleObject(decoder, 0) == WAIT_TIMEOUT && RunsProgram(decoder, program) &&
            ParentGone(entry.th32ParentProcessID, created) && TerminateProcess(decoder, 1))
            ended++;
        CloseHandle(decoder);
    }
    CloseHandle(snapshot);
    return ended;
}
