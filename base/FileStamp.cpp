// File stamps.
#include "base/FileStamp.h"

// Takes a file's size and last write time from its attributes, without opening it, and later takes
// a fresh stamp to see whether either differs.
int StampOf(const char* path, cFileStamp& stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!path || !*path || !GetFileAttributesExA(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    stamp.path = path;
    stamp.size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    stamp.written = data.ftLastWriteTime;
    return 1;
}

int StillAsStamped(const cFileStamp& stamp)
{
    cFileStamp now;
    // A stamp with an empty path counts as changed.
    return !stamp.path.empty() && StampOf(stamp.path.GetStr(), now) && now.size == stamp.size &&
           CompareFileTime(&now.written, &stamp.written) == 0;
}
