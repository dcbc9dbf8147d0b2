// A file's size and time of last writing, taken to tell later whether anything wrote it since.
#pragma once
#include <windows.h>

#include "base/Str.h"

struct cFileStamp {
    cStr path;
    ULONGLONG size = 0;
    FILETIME written = {};
};

// The stamp of the file at path; 0, and the stamp left as it was, when it names no file.
int StampOf(const char* path, cFileStamp& stamp);
// Whether the stamped file is still there with the size and time of writing stamped.
int StillAsStamped(const cFileStamp& stamp);
