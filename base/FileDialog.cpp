// Open, save and folder dialogs.
#include "base/FileDialog.h"

#include <commdlg.h>
#include <shlobj.h>
#include <cstring>

#include "base/Path.h"
#include "base/Prompt.h"
#include "base/StepMarks.h"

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

const char* const kOpenNameNotFoundFormat = "%s\nファイルが見つかりません。\nファイル名を確かめてください。";

int IsNumberedExt(const char* defExt)
{
    if (!defExt) return 0;
    const size_t length = strlen(defExt);
    return length > 2 && strcmp(defExt + length - 2, "_*") == 0 && !strchr(defExt, '?') &&
           strchr(defExt, '*') == defExt + length - 1;
}

namespace {
bool IsFile(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The path ends with ending, in either case.
bool EndsWith(const cStr& path, const cStr& ending)
{
    return path.size() > ending.size() &&
           lstrcmpiA(path.GetStr() + path.size() - ending.size(), ending.GetStr()) == 0;
}
}  // namespace

int ResolveOpenedName(char* path, size_t size, const char* defExt)
{
    if (!path || !*path || size == 0) return 0;
    if (IsFile(path)) return 1;
    if (!IsNumberedExt(defExt)) return 0;
    const cStr stem(defExt, strlen(defExt) - 2);  // "stg4" of "stg4_*"
    cStr name = path;
    // A dialog may have appended the default extension as it stands.
    const cStr appended = FormatStr(".%s", defExt);
    if (EndsWith(name, appended)) name.resize(name.size() - appended.size());
    char ext[MAX_PATH] = "";
    if (!GetExt(ext, name.GetStr()) || lstrcmpiA(ext, stem.GetStr()) != 0) name += FormatStr(".%s", stem.GetStr());
    char found[MAX_PATH];
    if (!FindNumberedFile(found, name.GetStr(), stem.GetStr()) || !IsFile(found) || strlen(found) >= size) return 0;
    strcpy(path, found);
    return 1;
}

namespace {
// The open dialog of a numbered extension takes a typed name only when it stands for a file;
// otherwise the user is told and the dialog stays.
UINT_PTR CALLBACK NumberedNameHook(HWND child, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) MarkStep(kStepOpenDialogMade);
    if (message != WM_NOTIFY) return 0;
    const OFNOTIFYA* notify = (const OFNOTIFYA*)lParam;
    if (notify && notify->hdr.code == CDN_INITDONE) MarkStep(kStepOpenDialogReady);
    if (!notify || notify->hdr.code != CDN_FILEOK || !notify->lpOFN) return 0;
    const OPENFILENAMEA* ofn = notify->lpOFN;
    char name[MAX_PATH] = "";
    if (ofn->lpstrFile) lstrcpynA(name, ofn->lpstrFile, sizeof(name));
    if (ResolveOpenedName(name, sizeof(name), (const char*)ofn->lCustData)) return 0;
    HWND dialog = GetParent(child);
    Prompts().AskMessage(dialog, FormatStr(kOpenNameNotFoundFormat, name).GetStr(),
                         ofn->lpstrTitle ? ofn->lpstrTitle : "", MB_OK | MB_ICONWARNING);
    SetWindowLongPtrA(child, DWLP_MSGRESULT, 1);
    return 1;
}
}  // namespace

namespace {
// The open dialog's description: the caller's buffer of the given length (emptied) takes
// the choice. 1 when the dialog is of numbered files.
int DescribeOpenDialog(OPENFILENAMEA& ofn, HWND owner, char* file, int length, const char* folder,
                       const char* title, const char* filter, const char* defExt, int multiSelect)
{
    memset(file, 0, (size_t)length);
    const int numbered = !multiSelect && IsNumberedExt(defExt);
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
    ofn.lpstrDefExt = numbered ? nullptr : defExt;
    ofn.Flags = kOpenDialogFlags | (multiSelect ? OFN_ALLOWMULTISELECT : 0);
    if (numbered) {
        ofn.Flags = kNumberedOpenDialogFlags;
        ofn.lpfnHook = NumberedNameHook;
        ofn.lCustData = (LPARAM)defExt;
    }
    return numbered;
}
}  // namespace

// A numbered default extension ("stg4_*") cannot be appended by the dialog: it takes the name
// as typed, the hook checks that it stands for a file, and the name resolves here.
int OpenFileDialog(HWND owner, char* file, int length, const char* folder, const char* title,
                   const char* filter, const char* defExt, int multiSelect, cVec<cStr>* result)
{
    if (!file || length <= 0) return 0;
    OPENFILENAMEA ofn;
    const int numbered = DescribeOpenDialog(ofn, owner, file, length, folder, title, filter, defExt, multiSelect);
    MarkStep(kStepOpenDialog);
    if (!Prompts().AskOpenFile(&ofn)) return 0;
    file[length - 1] = '\0';
    // A name that stands for no file is given as it is: the caller's open says it failed.
    if (numbered) ResolveOpenedName(file, (size_t)length, defExt);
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
