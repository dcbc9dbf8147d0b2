// The game program in the starter project: the editor's test play starts the "*.exe" of the
// project folder whose string resource 1 reads "GAME".
#include <windows.h>

#include "starter/Starter.h"

const char* const kStarterGameName = "Game.exe";

namespace {
// 1 when path exists, with its last write time in time.
int LastWrite(const char* path, FILETIME& time)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return 0;
    time = data.ftLastWriteTime;
    return 1;
}
}  // namespace

int WriteStarterGame(const char* source, cStr* failed)
{
    FILETIME built, present;
    if (!source || !*source || !LastWrite(source, built)) return 1;
    if (LastWrite(kStarterGameName, present) && CompareFileTime(&present, &built) >= 0) return 1;
    // A copy keeps the source's write time, so an unchanged game is not copied again.
    SetFileAttributesA(kStarterGameName, FILE_ATTRIBUTE_NORMAL);
    if (CopyFileA(source, kStarterGameName, FALSE)) return 1;
    if (failed) *failed = kStarterGameName;
    return 0;
}
