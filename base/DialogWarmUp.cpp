// The dialogs' warm-up worker: the shell's libraries, its folder enumeration and its icon list.
#include "base/DialogWarmUp.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

namespace {
HANDLE Worker = nullptr;
char WarmFolder[MAX_PATH] = "";

// The folder's items as the dialog lists them, each with its icon.
void ReadFolder()
{
    WCHAR wide[MAX_PATH];
    char full[MAX_PATH];
    if (!GetFullPathNameA(WarmFolder, MAX_PATH, full, nullptr)) return;
    if (!MultiByteToWideChar(CP_ACP, 0, full, -1, wide, MAX_PATH)) return;
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)) || !desktop) return;
    LPITEMIDLIST folderId = nullptr;
    IShellFolder* folder = nullptr;
    if (SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, wide, nullptr, &folderId, nullptr)) && folderId &&
        SUCCEEDED(desktop->BindToObject(folderId, nullptr, IID_IShellFolder, (void**)&folder)) && folder) {
        IEnumIDList* items = nullptr;
        if (folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items) == S_OK && items) {
            LPITEMIDLIST item;
            ULONG count;
            while (items->Next(1, &item, &count) == S_OK) {
                LPITEMIDLIST whole = ILCombine(folderId, item);
                SHFILEINFOA info;
                if (whole) SHGetFileInfoA((LPCSTR)whole, 0, &info, sizeof(info), SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
                ILFree(whole);
                CoTaskMemFree(item);
            }
            items->Release();
        }
        folder->Release();
    }
    if (folderId) CoTaskMemFree(folderId);
    desktop->Release();
}

DWORD WINAPI WarmUp(void*)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    LoadLibraryA("comdlg32.dll");
    // The icon list of every file the dialog shows, built once for the process.
    SHFILEINFOA info;
    SHGetFileInfoA("x.stg4", FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                   SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    ReadFolder();
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}
}  // namespace

void StartDialogWarmUp(const char* folder)
{
    if (Worker || !folder || strlen(folder) >= sizeof(WarmFolder)) return;
    strcpy(WarmFolder, folder);
    Worker = CreateThread(nullptr, 0, WarmUp, nullptr, CREATE_SUSPENDED, nullptr);
    if (!Worker) return;
    // Below the GUI thread: the user's work goes first.
    SetThreadPriority(Worker, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(Worker);
}

int WaitDialogWarmUp(unsigned milliseconds)
{
    return !Worker || WaitForSingleObject(Worker, milliseconds) == WAIT_OBJECT_0;
}
