// Path helpers.
#include "base/Path.h"

#include <windows.h>
#include <shlwapi.h>
#include <cstring>

namespace {
// Index of the '.' that starts the extension of the last component, -1 when none.
int FindExtDot(const char* path)
{
    // Starting after the last separator keeps a dot in a folder name from counting: "a.b\c" has no
    // extension.
    int start = FindLastSeparator(path) + 1;
    for (int i = (int)strlen(path) - 1; i >= start; i--) {
        if (path[i] != '.') continue;
        // A '.' cannot be the trail byte of a double-byte character (trail bytes are >= 0x40).
        return i;
    }
    return -1;
}

bool FitsPath(const char* text)
{
    // Strictly less than MAX_PATH, which leaves room for the terminating NUL in the fixed buffers.
    return text && strlen(text) < MAX_PATH;
}
}  // namespace

bool IsPathSeparator(const char* path, int i)
{
    if (path[i] != '\\') return false;
    if (i == 0) return true;
    // Walk the characters from the start: only then is a lead byte known to be one.
    int k = 0;
    while (k < i) k += IsSjisLeadByte((unsigned char)path[k]) && path[k + 1] ? 2 : 1;
    // The walk lands on i only when a character starts there. For the bytes 0x83 0x5C and i = 1, k
    // jumps from 0 to 2, so that '\' is a trail byte and no separator.
    return k == i;
}

int FindLastSeparator(const char* path)
{
    int last = -1;
    for (int k = 0; path[k];) {
        // A lead byte right before the NUL counts as one byte; skipping two would carry k past the
        // end of the text.
        if (IsSjisLeadByte((unsigned char)path[k]) && path[k + 1]) {
            k += 2;
            continue;
        }
        if (path[k] == '\\') last = k;
        k++;
    }
    return last;
}

int MakeRelativePath(char* path)
{
    if (!FitsPath(path)) return 0;
    if (PathIsRelativeA(path)) return 1;
    char current[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, current);
    // When the buffer is too small the call returns the size it needs, so a result of MAX_PATH or
    // more means that current was not filled.
    if (n == 0 || n >= MAX_PATH) return 0;
    char relative[MAX_PATH];
    if (!PathRelativePathToA(relative, current, FILE_ATTRIBUTE_DIRECTORY, path,
                             FILE_ATTRIBUTE_ARCHIVE))
        return 0;
    strcpy(path, relative);
    return 1;
}

int MakeRelativePath(cStr& path)
{
    if (path.size() >= MAX_PATH) return 0;
    char buffer[MAX_PATH];
    strcpy(buffer, path.GetStr());
    int ok = MakeRelativePath(buffer);
    // Written back in both cases; after a failure buffer still holds the original text.
    path = buffer;
    return ok;
}

int MakeFullPath(char* path)
{
    if (!FitsPath(path)) return 0;
    if (!PathIsRelativeA(path)) return 1;
    // The result goes to a separate buffer so that path keeps its text when the call fails or the
    // full form is too long.
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) return 0;
    strcpy(path, full);
    return 1;
}

namespace {
cStr AbsoluteForm(const char* path)
{
    char full[MAX_PATH];
    lstrcpynA(full, path ? path : "", sizeof(full));
    return MakeFullPath(full) ? cStr(full) : cStr(path);
}
}  // namespace

int SamePath(const char* a, const char* b)
{
    // Only the text is compared: a short 8.3 name and the long name of the same file count as
    // different.
    return lstrcmpiA(AbsoluteForm(a).GetStr(), AbsoluteForm(b).GetStr()) == 0;
}

void CutFolder(char* path)
{
    int sep = FindLastSeparator(path);
    if (sep < 0) return;
    // The ranges overlap, hence memmove; the extra byte carries the NUL along.
    memmove(path, path + sep + 1, strlen(path + sep + 1) + 1);
}

void CutFolder(cStr& path)
{
    int sep = FindLastSeparator(path.GetStr());
    if (sep >= 0) path.erase(0, (size_t)sep + 1);
}

void CutFileName(char* path)
{
    int sep = FindLastSeparator(path);
    // Without a separator sep is -1, so the whole text is cleared.
    path[sep + 1] = '\0';
}

int ChangeExt(char* dest, const char* source, const char* ext)
{
    if (!FitsPath(source)) {
        dest[0] = '\0';
        return 0;
    }
    // source is copied aside first because strcpy between overlapping buffers is undefined, and
    // dest may be source.
    char copy[MAX_PATH];
    strcpy(copy, source);
    strcpy(dest, copy);
    int dot = FindExtDot(copy);
    if (dot < 0) return 0;
    if (!ext) {
        dest[dot] = '\0';
        return 1;
    }
    // The dot, the new extension and the NUL must fit: with the dot at index 255, "bmp" makes 259
    // and passes, while a four-letter extension makes 260 and is refused.
    if ((size_t)dot + 1 + strlen(ext) >= MAX_PATH) return 0;
    strcpy(dest + dot + 1, ext);
    return 1;
}

int RemoveExt(char* path)
{
    int dot = FindExtDot(path);
    if (dot < 0) return 0;
    path[dot] = '\0';
    return 1;
}

int RemoveExt(cStr& path)
{
    int dot = FindExtDot(path.GetStr());
    if (dot < 0) return 0;
    path.resize((size_t)dot);
    return 1;
}

int GetExt(char* dest, const char* path)
{
    int dot = FindExtDot(path);
    // dest is a path buffer: an extension that would not fit it is refused.
    if (dot < 0 || strlen(path + dot + 1) >= MAX_PATH) return 0;
    // A name that ends in '.' yields an empty extension and still returns 1.
    strcpy(dest, path + dot + 1);
    return 1;
}

int HasExt(const char* path, const char* ext)
{
    int dot = FindExtDot(path);
    if (dot < 0) return 0;
    return lstrcmpA(path + dot + 1, ext) == 0;
}

int ListFiles(cVec<cStr>& result, const char* folder, const char* ext)
{
    const cStr pattern = *folder ? FormatStr("%s\\*.%s", folder, ext) : FormatStr("*.%s", ext);
    if (pattern.size() >= MAX_PATH) return 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.GetStr(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int listed = 0;
    do {
        const int dot = FindExtDot(found.cFileName);
        // In a do-while, continue goes on to the condition, so the search still advances past a
        // skipped entry.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (dot < 0 || lstrcmpiA(found.cFileName + dot + 1, ext) != 0) continue;
        result.push_back(*folder ? FormatStr("%s\\%s", folder, found.cFileName) : cStr(found.cFileName));
        listed = 1;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return listed;
}

int FindNumberedFile(char* dest, const char* path, const char* ext)
{
    if (!FitsPath(path)) return 0;
    // The path with its extension replaced; a name without one is searched as it stands.
    char base[MAX_PATH];
    // "map.dat" with ext "bmp" gives the base "map.bmp", so the files looked for are named like
    // "map.bmp_007". If the new extension does not fit, the path is used unchanged.
    if (FindExtDot(path) < 0 || !ChangeExt(base, path, ext)) strcpy(base, path);
    // Four more characters, "_" and three digits, must fit along with the NUL.
    if (strlen(base) + 4 >= MAX_PATH) return 0;
    // One listing of "base_*" in place of a thousand look-ups; the highest _ddd wins.
    cStr pattern = FormatStr("%s_*", base);
    char name[MAX_PATH];
    strcpy(name, base);
    // The search returns names without their folder, so they are compared with the base's last
    // component alone.
    CutFolder(name);
    size_t nameLength = strlen(name);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.GetStr(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    // Below any real number, so that a lone "_000" still counts as found.
    int best = -1;
    do {
        // A folder named like a numbered file is no version of it.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const char* f = found.cFileName;
        // The exact length is checked first: it ensures that the "_" and the three digits read
        // below lie within the name.
        if (strlen(f) != nameLength + 4 || f[nameLength] != '_') continue;
        if (CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, f, (int)nameLength, name,
                           (int)nameLength) != CSTR_EQUAL)
            continue;
        const char* d = f + nameLength + 1;
        if (d[0] < '0' || d[0] > '9' || d[1] < '0' || d[1] > '9' || d[2] < '0' || d[2] > '9')
            continue;
        int number = (d[0] - '0') * 100 + (d[1] - '0') * 10 + (d[2] - '0');
        if (number > best) best = number;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    if (best < 0) return 0;
    // The number is split back into three digits to keep its leading zeros: 42 becomes "_042".
    snprintf(dest, MAX_PATH, "%s_%d%d%d", base, best / 100, best / 10 % 10, best % 10);
    return 1;
}

int FindNumberedFile(cStr& dest, const cStr& path, const char* ext)
{
    char buffer[MAX_PATH];
    // The local buffer leaves dest untouched when nothing is found.
    if (!FindNumberedFile(buffer, path.GetStr(), ext)) return 0;
    dest = buffer;
    return 1;
}
