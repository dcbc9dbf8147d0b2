// Finding and ending the decoder processes of editors that are gone.
#include "sound/vox/DecoderOrphans.h"

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cwchar>

#include "sound/vox/DecoderProcess.h"

namespace {
const DWORD kProgramChars = 1024;
// Modules of a process looked at for this library: an editor has a few dozen.
const DWORD kMostModules = 1024;

ULONGLONG AsCount(const FILETIME& time)
{
    return (ULONGLONG)time.dwHighDateTime << 32 | time.dwLowDateTime;
}

ULONGLONG CreationOf(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return AsCount(created);
}

// Whether the program of the process is the one at path.
bool RunsProgram(HANDLE process, const wchar_t* path)
{
    wchar_t image[kProgramChars];
    DWORD size = kProgramChars;
    return QueryFullProcessImageNameW(process, 0, image, &size) &&
           CompareStringOrdinal(image, -1, path, -1, TRUE) == CSTR_EQUAL;
}

// The id of the process that started process, as the process itself says (the list of processes
// may name the parent of an earlier process of the same id); fallback where it does not say.
DWORD ParentOf(HANDLE process, DWORD fallback)
{
    PROCESS_BASIC_INFORMATION basic;
    ULONG size = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), &size) != 0 ||
        size < sizeof(basic))
        return fallback;
    return (DWORD)basic.InheritedFromUniqueProcessId;
}

// The volume and index of the file at path; false when it cannot be read.
bool FileIdentity(const wchar_t* path, BY_HANDLE_FILE_INFORMATION* identity)
{
    HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool read = GetFileInformationByHandle(file, identity) != FALSE;
    CloseHandle(file);
    return read;
}

// 1 when the module at name is the library at path, 0 when not, -1 when it cannot be told: a
// module of the library's file name under another path (a short name, say) is compared as a file.
int IsLibrary(const wchar_t* name, const wchar_t* path)
{
    if (CompareStringOrdinal(name, -1, path, -1, TRUE) == CSTR_EQUAL) return 1;
    const wchar_t* file = wcsrchr(name, L'\\');
    const wchar_t* library = wcsrchr(path, L'\\');
    if (!file || !library || CompareStringOrdinal(file, -1, library, -1, TRUE) != CSTR_EQUAL) return 0;
    BY_HANDLE_FILE_INFORMATION a, b;
    if (!FileIdentity(name, &a) || !FileIdentity(path, &b)) return -1;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                   a.nFileIndexLow == b.nFileIndexLow
               ? 1
               : 0;
}

// 1 when the process has the library at path loaded, 0 when not, -1 when its modules cannot be
// read (or one of them cannot be told from the library).
int HoldsLibrary(HANDLE process, const wchar_t* path)
{
    HMODULE modules[kMostModules];
    DWORD bytes = 0;
    if (!EnumProcessModulesEx(process, modules, sizeof(modules), &bytes, LIST_MODULES_ALL)) return -1;
    const DWORD count = bytes / sizeof(HMODULE) < kMostModules ? bytes / sizeof(HMODULE) : kMostModules;
    bool unread = bytes / sizeof(HMODULE) > kMostModules;
    for (DWORD i = 0; i < count; i++) {
        wchar_t name[kProgramChars];
        const int library = GetModuleFileNameExW(process, modules[i], name, kProgramChars) ? IsLibrary(name, path) : -1;
        if (library == 1) return 1;
        unread = unread || library < 0;
    }
    return unread ? -1 : 0;
}

// What the process of id parent is now. One that cannot be looked at is taken for alive.
cParentSeen LookAtParent(DWORD parent, const wchar_t* library)
{
    cParentSeen seen;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, parent);
    if (!process) process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, parent);
    if (!process) {
        seen.exists = GetLastError() != ERROR_INVALID_PARAMETER;
        return seen;
    }
    seen.ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    seen.created = CreationOf(process);
    if (!seen.ended) seen.holdsLibrary = HoldsLibrary(process, library);
    CloseHandle(process);
    return seen;
}

// The path of this library, in path (size characters); false when it does not fit.
bool ThisLibrary(wchar_t* path, DWORD size)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&ThisLibrary), &module))
        return false;
    const DWORD n = GetModuleFileNameW(module, path, size);
    return n > 0 && n < size;
}
}  // namespace

int EndOrphanedDecoders()
{
    wchar_t program[kProgramChars], library[kProgramChars];
    if (!DecoderProgram(program, kProgramChars) || !ThisLibrary(library, kProgramChars)) return 0;
    const wchar_t* name = wcsrchr(program, L'\\') + 1;
    // The list describes the processes that were there when it was taken: a decoder created
    // since is not the one its entry describes.
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG listed = AsCount(now);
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
        if (created && created < listed && WaitForSingleObject(decoder, 0) == WAIT_TIMEOUT &&
            RunsProgram(decoder, program) &&
            EditorGone(LookAtParent(ParentOf(decoder, entry.th32ParentProcessID), library), created) &&
            TerminateProcess(decoder, 1))
            ended++;
        CloseHandle(decoder);
    }
    CloseHandle(snapshot);
    return ended;
}
