// The guard replaces the module's import table entries of SetCurrentDirectoryW.
#include "base/FolderGuard.h"

namespace {
// Rewrites a module's import entries in memory so that its folder changes land in
// GuardedSetFolder. That function reports success without acting for the thread in GuardedThread,
// and forwards other threads' calls to RealSetFolder. GuardCurrentFolder does the patching, while
// SetFolderGuardedThread can switch the effect on or off at any time without touching the entries
// again.
typedef BOOL(WINAPI* SetFolderFn)(LPCWSTR);
SetFolderFn RealSetFolder = nullptr;
volatile DWORD GuardedThread = 0;

BOOL WINAPI GuardedSetFolder(LPCWSTR path)
{
    if (GuardedThread != 0 && GetCurrentThreadId() == GuardedThread) return TRUE;
    return RealSetFolder ? RealSetFolder(path) : FALSE;
}

// The addresses the module's imports of SetCurrentDirectoryW may hold.
int SetFolderAddresses(FARPROC out[2])
{
    int n = 0;
    const char* const modules[] = {"kernel32.dll", "kernelbase.dll"};
    for (const char* name : modules) {
        HMODULE module = GetModuleHandleA(name);
        FARPROC proc = module ? GetProcAddress(module, "SetCurrentDirectoryW") : nullptr;
        // Both modules may give the same address, which is then kept once.
        if (proc && (n == 0 || out[0] != proc)) out[n++] = proc;
    }
    return n;
}

// Within the image, or null.
template <class T>
T* At(BYTE* base, DWORD size, DWORD offset)
{
    // The offset is checked before the subtraction, so that cannot wrap. With size 0x1000 and
    // offset 0xFF0, 16 bytes remain and a 20-byte descriptor gives null.
    if (offset == 0 || offset > size || size - offset < sizeof(T)) return nullptr;
    return (T*)(base + offset);
}
}  // namespace

int GuardCurrentFolder(HMODULE module)
{
    if (!module) return 0;
    FARPROC targets[2];
    const int targetCount = SetFolderAddresses(targets);
    if (targetCount == 0) return 0;
    // Set before any entry is replaced: a call forwarded while this is null would fail.
    if (!RealSetFolder) RealSetFolder = (SetFolderFn)(void*)targets[0];
    BYTE* base = (BYTE*)module;
    const IMAGE_DOS_HEADER* dos = (const IMAGE_DOS_HEADER*)base;
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return 0;
    const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return 0;
    const DWORD size = nt->OptionalHeader.SizeOfImage;
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int guarded = 0;
    for (IMAGE_IMPORT_DESCRIPTOR* desc = At<IMAGE_IMPORT_DESCRIPTOR>(base, size, dir.VirtualAddress);
         desc && desc->Name; desc = At<IMAGE_IMPORT_DESCRIPTOR>(base, size, (DWORD)((BYTE*)(desc + 1) - base))) {
        for (IMAGE_THUNK_DATA* thunk = At<IMAGE_THUNK_DATA>(base, size, desc->FirstThunk);
             thunk && thunk->u1.Function; thunk = At<IMAGE_THUNK_DATA>(base, size, (DWORD)((BYTE*)(thunk + 1) - base))) {
            FARPROC current = (FARPROC)thunk->u1.Function;
            // An entry replaced by an earlier call counts as guarded, so repeating the call still
            // returns 1.
            if ((void*)current == (void*)GuardedSetFolder) {
                guarded = 1;
                continue;
            }
            bool match = false;
            for (int i = 0; i < targetCount; i++) match = match || current == targets[i];
            if (!match) continue;
            DWORD old = 0;
            if (!VirtualProtect(&thunk->u1.Function, sizeof(thunk->u1.Function), PAGE_READWRITE, &old)) continue;
            // The pointer is swapped in one step, so a thread calling through it meanwhile gets
            // either the old or the new function.
            InterlockedExchangePointer((void**)&thunk->u1.Function, (void*)GuardedSetFolder);
            VirtualProtect(&thunk->u1.Function, sizeof(thunk->u1.Function), old, &old);
            guarded = 1;
        }
    }
    return guarded;
}

void SetFolderGuardedThread(DWORD thread)
{
    GuardedThread = thread;
}
