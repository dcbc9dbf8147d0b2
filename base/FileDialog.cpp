// Open, save and folder dialogs.
#include "base/FileDialog.h"

#include <commdlg.h>
#include <shlobj.h>
#include <cstring>

#include "base/Path.h"
#include "base/Prompt.h"

void SplitDialogResult(const char* buffer, int length, cVec<cStr>& result)
{
    cVec<cStr> parts;
    int pos = 0;
    while (pos < length && buffer[pos]) {
        int end = pos;
        while (end < length && buffer[end]) end++;
        parts.push_back(cStr(buffer + pos, (size_t)(end - pos)));
        pos = end + 1;
    }
    if (parts.empty()) return;
    if (parts.size() == 1) {
        result.push_back(parts[0]);
        return;
    }
    for (size_t i = 1; i < parts.size(); i++)
        result.push_back(FormatStr("%s\\%s", parts[0].GetStr(), parts[i].GetStr()));
}

int OpenFileDialog(HWND owner, char* file, int length, const char* folder, const char* title,
                   const char* filter, const char* defExt, int multiSelect, cVec<cStr>* result)
{
    if (!file || length <= 0) return 0;
    memset(file, 0, (size_t)length);
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = owner;
    ofn.hInstance = owner ? (HINSTANCE)GetWindowLongPtrA(owner, GWLP_HINSTANCE) : nullptr;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = (DWORD)length;
    ofn.nMaxFileTitle = MAX_PATH;
    ofn.lpstrInitialDir = folder;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defExt;
    ofn.Flags = kOpenDialogFlags | (multiSelect ? OFN_ALLOWMULTISELECT : 0);
    if (!Prompts().AskOpenFile(&ofn)) return 0;
    file[length - 1] = '\0';
    if (result) SplitDialogResult(file, length, *result);
    return 1;
}

int OpenRelativeFileDialog(HWND owner, char* path, const char* folder, const char* title,
                           const char* filter, const char* defExt)
{
    if (!OpenFileDialog(owner, path, MAX_PATH, folder, title, filter, defExt, 0, nullptr)) return 0;
    return MakeRelativePath(path);
}

int SaveFileDialog(HWND owner, char* file, const char* folder, const char* title,
                   const char* filter, const char* defExt, int keepName)
{
    if (!file) return 0;
    if (!keepName) memset(file, 0, MAX_PATH);
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.nMaxFileTitle = MAX_PATH;
    ofn.lpstrInitialDir = folder;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defExt;
    ofn.Flags = kSaveDialogFlags;
    if (!Prompts().AskSaveFile(&ofn)) return 0;
    file[MAX_PATH - 1] = '\0';
    return 1;
}

namespace {
int CALLBACK BrowseFolderProc(HWND window, UINT message, LPARAM, LPARAM data)
{
    if (message == BFFM_INITIALIZED) SendMessageA(window, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}
}  // namespace

int BrowseFolder(HWND owner, char* result, const char* start, const char* title)
{
    if (!result) return 0;
    memset(result, 0, MAX_PATH);
    char folder[MAX_PATH] = "";
    if (start && strlen(start) < MAX_PATH) strcpy(folder, start);
    MakeFullPath(folder);
    BROWSEINFOA info;
    memset(&info, 0, sizeof(info));
    info.hwndOwner = owner;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseFolderProc;
    info.lParam = (LPARAM)folder;
    return Prompts().AskFolder(&info, result);
}
