// Default data: the "default" tree copied to "data" when a project has no data yet.
#include "data/DefaultData.h"

#include <shlwapi.h>
#include <cstring>

#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "base/Str.h"
#include "base/Vec.h"
#include "data/PathTable.h"

const char* const kDefaultDataQuestion =
    "データが存在しません！デフォルトデータを作成しますか？\n";
const char* const kDefaultDataCaption = "デフォルトデータ作成の確認";

namespace {
// What the copy made, in creation order, so a failure can take back exactly that.
struct cCreated {
    cStr strPath;
    bool bFolder;
};

bool Fits(const cStr& path)
{
    return path.size() < MAX_PATH;
}

int CopyInto(const cStr& source, const cStr& dest, cVec<cCreated>& created)
{
    if (!Fits(source) || !Fits(dest)) return 0;
    if (!CreateDirectoryA(dest.GetStr(), nullptr)) return 0;
    created.push_back(cCreated{dest, true});

    cStr pattern = source + "\\*";
    if (!Fits(pattern)) return 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.GetStr(), &found);
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    int ok = 1;
    do {
        const char* name = found.cFileName;
        if (!strcmp(name, ".") || !strcmp(name, "..")) continue;
        cStr from = FormatStr("%s\\%s", source.GetStr(), name);
        cStr to = FormatStr("%s\\%s", dest.GetStr(), name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ok = CopyInto(from, to, created);
        } else if (!Fits(from) || !Fits(to) ||
                   !CopyFileA(from.GetStr(), to.GetStr(), TRUE)) {
            ok = 0;
        } else {
            created.push_back(cCreated{to, false});
            // A shipped read-only file must not make the project's copy read-only.
            DWORD attributes = GetFileAttributesA(to.GetStr());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
                SetFileAttributesA(to.GetStr(), attributes & ~FILE_ATTRIBUTE_READONLY);
        }
    } while (ok && FindNextFileA(search, &found));
    if (ok && GetLastError() != ERROR_NO_MORE_FILES) ok = 0;
    FindClose(search);
    return ok;
}

void TakeBack(const cVec<cCreated>& created)
{
    for (int i = created.Size() - 1; i >= 0; i--) {
        const cCreated& item = created[(size_t)i];
        if (item.bFolder) {
            RemoveDirectoryA(item.strPath.GetStr());
        } else {
            SetFileAttributesA(item.strPath.GetStr(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(item.strPath.GetStr());
        }
    }
}

// A folder path of the table without its trailing backslash.
cStr FolderOf(int pathIndex)
{
    cStr path = PathTable[pathIndex];
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}
}  // namespace

int CopyFolderTree(const char* source, const char* dest)
{
    if (!source || !dest || !*source || !*dest) return 0;
    cVec<cCreated> created;
    if (CopyInto(source, dest, created)) return 1;
    TakeBack(created);
    return 0;
}

int CreateDefaultData(HWND owner)
{
    if (PathIsDirectoryA(PathTable.GetStr(kPathData))) return 1;
    if (!PathIsDirectoryA(PathTable.GetStr(kPathDefault))) return 0;
    if (MsgBoxOwner(owner, kDefaultDataQuestion, kDefaultDataCaption, MB_YESNO) != IDYES)
        return 0;
    // Absolute paths, so the copy does not depend on the current folder changing under it.
    char source[MAX_PATH];
    char dest[MAX_PATH];
    cStr from = FolderOf(kPathDefault);
    cStr to = FolderOf(kPathData);
    if (!Fits(from) || !Fits(to)) return 0;
    strcpy(source, from.GetStr());
    strcpy(dest, to.GetStr());
    if (!MakeFullPath(source) || !MakeFullPath(dest)) return 0;
    return CopyFolderTree(source, dest);
}
