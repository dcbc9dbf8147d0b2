/*
 * Makes a newly created folder the process's current directory for an object's lifetime, beside
 * small whole-file helpers. Relative paths used by the tested code therefore land in that folder.
 * The destructor leaves the folder before deleting its tree, as Windows does not remove a
 * directory that is still a current one.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>
#include <cstdio>

namespace {
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileA refuses a read-only file, so the attributes are reset first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}
}  // namespace

cTempFolder::cTempFolder()
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    m_strPrevious = current;
    // CreateDirectoryA fails on an existing name, so n counts up until a name is free and two test
    // processes do not share a folder.
    for (unsigned n = GetTickCount() ^ GetCurrentProcessId();; n++) {
        char name[MAX_PATH];
        snprintf(name, sizeof(name), "%svelmora_test_%08x", base, n);
        if (CreateDirectoryA(name, nullptr)) {
            m_strPath = name;
            break;
        }
    }
    SetCurrentDirectoryA(m_strPath.c_str());
}

cTempFolder::~cTempFolder()
{
    SetCurrentDirectoryA(m_strPrevious.c_str());
    RemoveTree(m_strPath);
}

std::string cTempFolder::File(const std::string& name) const
{
    return m_strPath + "\\" + name;
}

std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    unsigned char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(file);
    return bytes;
}

bool WriteAll(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    // Empty bytes skip fwrite, and the file is still created with length zero.
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs whatever ok holds, and its result counts because buffered bytes may fail only
    // when they are flushed.
    return fclose(file) == 0 && ok;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
