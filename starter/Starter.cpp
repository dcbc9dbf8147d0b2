// Making the starter project in a folder.
#include "starter/Starter.h"

#include <windows.h>

#include "base/Path.h"
#include "data/PathTable.h"

namespace {
// Creates folder and the folders above it.
int MakeFolders(const char* folder)
{
    char path[MAX_PATH];
    if (!folder || strlen(folder) >= MAX_PATH) return 0;
    strcpy(path, folder);
    if (!MakeFullPath(path)) return 0;
    // Starting at 3 steps over a root such as "C:\". For "C:\a\b" the path is cut at index 4 to
    // create "C:\a", then restored. Results are ignored here, since a parent that exists also
    // makes the call fail; a real failure shows in the last call.
    for (int i = 3; path[i]; i++)
        if (IsPathSeparator(path, i)) {
            path[i] = '\0';
            CreateDirectoryA(path, nullptr);
            path[i] = '\\';
        }
    return CreateDirectoryA(path, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
}  // namespace

int WriteStarterFolders(cStr* failed)
{
    CreateFolderTree();
    // Success is judged by looking for the folders themselves. Both tables end with a null
    // pointer.
    for (const char* const* table : {EditorFolders, ProjectFolders})
        for (int i = 0; table[i]; i++)
            if (GetFileAttributesA(table[i]) == INVALID_FILE_ATTRIBUTES) {
                if (failed) *failed = table[i];
                return 0;
            }
    return 1;
}

int MakeStarterProject(const char* folder, cStr* failed, const char* gameProgram)
{
    if (failed) failed->clear();
    // The game's path is taken before the folder changes.
    char game[MAX_PATH] = "";
    if (gameProgram && *gameProgram) {
        if (strlen(gameProgram) >= MAX_PATH) {
            if (failed) *failed = gameProgram;
            return 0;
        }
        strcpy(game, gameProgram);
        MakeFullPath(game);
    }
    if (!MakeFolders(folder)) {
        if (failed) *failed = folder ? folder : "";
        return 0;
    }
    char previous[MAX_PATH];
    // The parts write relative paths, so the project folder becomes the current one, for the whole
    // process.
    if (!GetCurrentDirectoryA(MAX_PATH, previous) || !SetCurrentDirectoryA(folder)) {
        if (failed) *failed = folder;
        return 0;
    }
    // "data" is copied before the folder tree makes an empty one.
    int ok = WriteStarterDefaultData(failed) && WriteStarterData(failed) &&
             WriteStarterStage(failed) && WriteStarterFolders(failed) &&
             WriteStarterBitmaps(failed) && WriteStarterSounds(failed) &&
             WriteStarterGame(game, failed);
    // Reached after success and failure alike; the returns above happen before the folder has
    // changed. The && chain stops at the first failing part, so failed keeps that part's path.
    SetCurrentDirectoryA(previous);
    return ok;
}
