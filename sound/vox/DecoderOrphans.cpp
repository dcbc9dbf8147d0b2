// Finding and ending the decoder processes stuck in their start.
#include "sound/vox/DecoderOrphans.h"

#include <tlhelp32.h>

#include <cwchar>

#include "sound/vox/DecoderPatience.h"
#include "sound/vox/DecoderProcess.h"

namespace {
// Sweeps a process snapshot for decoders held in their start: the file name picks candidates, then
// thread count, age, liveness and full path must all agree before one is ended. A process that
// cannot be opened or read is left alone.
const DWORD kProgramChars = 1024;

// Whether the program of the process is the one at path.
bool RunsProgram(HANDLE process, const wchar_t* path)
{
    wchar_t image[kProgramChars];
    DWORD size = kProgramChars;
    return QueryFullProcessImageNameW(process, 0, image, &size) &&
           CompareStringOrdinal(image, -1, path, -1, TRUE) == CSTR_EQUAL;
}

// How long ago the process was made, in milliseconds; 0 when it cannot be read.
ULONGLONG AgeMs(HANDLE process)
{
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG from = (ULONGLONG)created.dwHighDateTime << 32 | created.dwLowDateTime;
    const ULONGLONG to = (ULONGLONG)now.dwHighDateTime << 32 | now.dwLowDateTime;
    // File times count 100 ns units, 10000 to a millisecond: a difference of 100010000 gives
    // 10001, just past kDecoderStartMs. A clock set back before the creation gives 0, not a huge
    // wrapped age.
    return to > from ? (to - from) / 10000 : 0;
}
}  // namespace

int EndStuckDecoders()
{
    wchar_t program[kProgramChars];
    if (!DecoderProgram(program, kProgramChars)) return 0;
    // DecoderProgram succeeds only with a backslash in the path, so the search cannot return null
    // here.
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
        const bool stuck = entry.cntThreads == 1 && AgeMs(decoder) > kDecoderStartMs;
        // A zero wait that times out means the process still runs; the path check spares a
        // namesake in another folder.
        if (stuck && WaitForSingleObject(decoder, 0) == WAIT_TIMEOUT && RunsProgram(decoder, program) &&
            TerminateProcess(decoder, 1))
            ended++;
        CloseHandle(decoder);
    }
    CloseHandle(snapshot);
    return ended;
}
