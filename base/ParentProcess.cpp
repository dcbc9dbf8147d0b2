/*
 * Walks a snapshot of the running processes to the child's entry and returns the parent id
 * recorded there, which may belong to a process that has since ended.
 */
#include "base/ParentProcess.h"

#include <tlhelp32.h>

DWORD ParentProcessOf(DWORD child)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    DWORD parent = 0;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == child) {
            parent = entry.th32ParentProcessID;
            break;
        }
    CloseHandle(snapshot);
    return parent;
}
