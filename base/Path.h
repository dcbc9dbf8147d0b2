// Path helpers on Shift-JIS text in 260-byte buffers (MAX_PATH). A '\' that is the second
// byte of a double-byte character is not a separator. Extensions belong to the last path
// component only.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"

// Shift-JIS lead byte (0x81-0x9F, 0xE0-0xFC).
inline bool IsSjisLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
// True when path[i] is a '\' that separates folders.
bool IsPathSeparator(const char* path, int i);
// Index of the last separator, -1 when there is none.
int FindLastSeparator(const char* path);

// Relative to the current folder (".\x" inside it, "..\x" above); 1 when relative (or made
// so), 0 when no relative form exists (another drive) and the path is left as it was.
int MakeRelativePath(char* path);
int MakeRelativePath(cStr& path);
// Absolute against the current folder; 0 when it cannot be made or does not fit.
int MakeFullPath(char* path);
// Whether two paths name one file: their absolute forms (where they can be made) are equal, in
// any case of letters.
int SamePath(const char* a, const char* b);
// Keeps only the text after the last separator.
void CutFolder(char* path);
void CutFolder(cStr& path);
// Removes the text after the last separator, keeping the separator.
void CutFileName(char* path);
// Copies source into dest (they may be the same buffer) and replaces the extension of the
// last component with ext (given without '.'), or removes it when ext is null; 1. A last
// component without '.' has no extension to change: 0, and dest holds the unchanged copy,
// as it does when the result would not fit in MAX_PATH bytes.
int ChangeExt(char* dest, const char* source, const char* ext);
// Removes the extension of the last component; 0 when it has none.
int RemoveExt(char* path);
int RemoveExt(cStr& path);
// The extension of the last component (without '.') into dest (MAX_PATH bytes); 0 when there
// is none or it would not fit (dest untouched).
int GetExt(char* dest, const char* path);
// 1 when the extension equals ext exactly (case-sensitive).
int HasExt(const char* path, const char* ext);
// Appends "folder\name" (the name alone for an empty folder: the current one) for each file
// directly in folder whose own extension is ext, in any case; 0 when none was appended. The
// system's search also matches "*.ext" against short 8.3 names ("a.bmpx" is "A~1.BMP") and
// finds folders: both are passed over.
int ListFiles(cVec<cStr>& result, const char* folder, const char* ext);
// Of the files named like path with the extension ext followed by "_" and three digits, the
// one with the highest number into dest (a folder so named is none of them); 0 when there is
// none (dest untouched). A path without an extension is numbered as it stands.
int FindNumberedFile(char* dest, const char* path, const char* ext);
int FindNumberedFile(cStr& dest, const cStr& path, const char* ext);
