// The "default" twin of every data file, written from the records' defaults by the data
// code itself (the palettes and the new-stage template from the starter's entries), and the
// project's "data" folder copied from it.
#include <windows.h>

#include <cstring>
#include <memory>

#include "base/RecordFile.h"
#include "data/Database.h"
#include "base/Path.h"
#include "data/CommonPalette.h"
#include "data/DefaultData.h"
#include "data/EdStage.h"
#include "data/EdSystem.h"
#include "data/EdVarName.h"
#include "data/PathTable.h"
#include "data/PrjOption.h"
#include "data/WorldMap.h"
#include "starter/Starter.h"
#include "starter/StarterEntries.h"

namespace {
bool Exists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// The "default" twin of a "data" entry of the path table is the entry after it.
const char* DefaultPath(int dataIndex)
{
    return PathTable.GetStr(dataIndex + 1);
}

// Writes the "default" twin of a "data" entry through save, unless it exists already.
template <class Save>
int SaveDefaultFile(int dataIndex, cStr* failed, Save save)
{
    const char* path = DefaultPath(dataIndex);
    if (Exists(path)) return 1;
    if (save(path)) return 1;
    if (failed) *failed = path;
    return 0;
}

template <class T>
int SaveDefaultList(cVec<T>& list, int dataIndex, cStr* failed)
{
    return SaveDefaultFile(dataIndex, failed, [&](const char* path) { return SaveVectorFile(list, path); });
}

// A record as its constructor leaves it: the defaults.
template <class T>
int SaveDefaultRecord(int dataIndex, cStr* failed)
{
    return SaveDefaultFile(dataIndex, failed, [](const char* path) {
        std::unique_ptr<T> record(new T());
        return record->SaveFile(path);
    });
}

int SaveDefaultVarNames(cStr* failed)
{
    cVec<cEdVarName> names((size_t)kVarNameCount);
    return SaveDefaultList(names, kPathGValInfo, failed);
}

// "default\stg4\Default.stg4_772": the template of a new stage, empty, with the project's
// palette and undo steps.
int SaveDefaultStage(cStr* failed)
{
    char base[MAX_PATH];
    if (!ChangeExt(base, PathTable.GetStr(kPathShippedDefaultStage), ExtTable.GetStr(kExtStage))) {
        if (failed) *failed = PathTable.GetStr(kPathShippedDefaultStage);
        return 0;
    }
    cStr path = FormatStr("%s_%03d", base, kCurrentDataVersion);
    if (Exists(path.GetStr())) return 1;
    std::unique_ptr<cEdStage> stage(new cEdStage());
    const cStarterStageLists lists(*stage);
    stage->m_nUndoCount = kStarterUndoSteps;
    FillStarterStagePalette(*stage);
    if (stage->SaveFile(path.GetStr())) return 1;
    if (failed) *failed = path;
    return 0;
}

// The common palette: every block, chara and item the starter's stages use.
int SaveCommonPalette(cStr* failed)
{
    const char* path = DefaultPath(kPathCommonPalette);
    if (Exists(path)) return 1;
    std::unique_ptr<cEdCommonPalette> palette(new cEdCommonPalette());
    FillStarterCommonPalette(*palette);
    if (palette->SaveFile(path)) return 1;
    if (failed) *failed = path;
    return 0;
}

int SaveDefaultDatabase(cStr* failed)
{
    cEdDatabase db;
    db.SetDefaults();
    db.Validate();
    for (int i = 0; i < DatabaseListCount; i++) {
        const cDatabaseList& line = DatabaseListTable[i];
        if (!SaveDefaultFile(line.m_nPath, failed, [&](const char* path) { return line.m_lpfnSave(db, path); }))
            return 0;
    }
    return 1;
}

int FillMissing(const cStr& source, const cStr& dest, cStr* failed)
{
    if (!CreateDirectoryA(dest.GetStr(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        if (failed) *failed = dest;
        return 0;
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((source + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 1;
    int ok = 1;
    do {
        if (!strcmp(found.cFileName, ".") || !strcmp(found.cFileName, "..")) continue;
        cStr from = FormatStr("%s\\%s", source.GetStr(), found.cFileName);
        cStr to = FormatStr("%s\\%s", dest.GetStr(), found.cFileName);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ok = FillMissing(from, to, failed);
        } else if (!Exists(to.GetStr()) && !CopyFileA(from.GetStr(), to.GetStr(), TRUE)) {
            if (failed) *failed = to;
            ok = 0;
        }
    } while (ok && FindNextFileA(search, &found));
    FindClose(search);
    return ok;
}

int MakeFolder(const char* path, cStr* failed)
{
    if (CreateDirectoryA(path, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return 1;
    if (failed) *failed = path;
    return 0;
}
}  // namespace

int WriteStarterDefaultData(cStr* failed)
{
    if (!MakeFolder("default", failed) || !MakeFolder("default\\database", failed) ||
        !MakeFolder("default\\stg4", failed))
        return 0;
    return SaveDefaultVarNames(failed) && SaveDefaultDatabase(failed) &&
           SaveDefaultRecord<cEdSystem>(kPathSystem, failed) &&
           SaveCommonPalette(failed) &&
           SaveDefaultRecord<cEdPrjOption>(kPathPrjOption, failed) &&
           SaveDefaultRecord<cEdWorldMap>(kPathWorldMap, failed) && SaveDefaultStage(failed);
}

int WriteStarterData(cStr* failed)
{
    if (!Exists("data")) {
        if (CopyFolderTree("default", "data")) return 1;
        if (failed) *failed = "data";
        return 0;
    }
    // A "data" folder that lacks a file gets the shipped twin, as the editor's load failure
    // message tells the user to do by hand; its own files stay as they are.
    return FillMissing("default", "data", failed);
}
