// The starter project's first stage, "data\stg4\Stage1.stg4_772": a strip of ground with a
// gap, two platforms, the player, three enemies and a few items, drawn from the starter
// sheets; the editor configuration names it so the editor opens on it.
#include <windows.h>

#include <memory>

#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/PathTable.h"
#include "starter/Starter.h"
#include "starter/StarterEntries.h"

const char* const kStarterStagePath = "data\\stg4\\Stage1.stg4_772";

namespace {
bool Exists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

int SaveStage(cStr* failed)
{
    if (Exists(kStarterStagePath)) return 1;
    std::unique_ptr<cEdStage> stage(new cEdStage());
    const cStarterStageLists lists(*stage);
    const int width = 60, height = 20, ground = 16;
    stage->SetSize(width, height, 0, 0);
    stage->m_strName = "Stage1";
    stage->m_nUndoCount = kStarterUndoSteps;
    FillStarterStagePalette(*stage);
    for (int x = 0; x < width; x++) {
        if (x >= 30 && x <= 32) continue;
        PlaceStarterBlock(*stage, x, ground, StarterGrass);
        for (int y = ground + 1; y < height; y++) PlaceStarterBlock(*stage, x, y, StarterDirt);
    }
    for (int x = 10; x <= 13; x++) {
        PlaceStarterBlock(*stage, x, 12, StarterBrick);
        PlaceStarterItem(*stage, x, 11, StarterGem);
    }
    for (int x = 18; x <= 19; x++) PlaceStarterBlock(*stage, x, 12, StarterQuestion);
    for (int x = 36; x <= 39; x++) PlaceStarterBlock(*stage, x, 11, StarterBrick);
    PlaceStarterItem(*stage, 37, 10, StarterStar);
    // The sheets face right; the enemies face the player.
    PlaceStarterChara(*stage, 3, ground - 1, StarterHero, 0);
    PlaceStarterChara(*stage, 15, ground - 1, StarterSlime, 1);
    PlaceStarterChara(*stage, 24, ground - 1, StarterMushroom, 1);
    PlaceStarterChara(*stage, 42, 9, StarterBird, 1);
    if (stage->SaveFile(kStarterStagePath)) return 1;
    if (failed) *failed = kStarterStagePath;
    return 0;
}

// A configuration the user already has keeps its own last stage. The path has the form the
// editor stores a stage it opened in: relative, from ".\".
int SaveEditConfig(cStr* failed)
{
    const char* path = PathTable.GetStr(kPathEditConfig);
    if (Exists(path)) return 1;
    std::unique_ptr<cEditConfig> config(new cEditConfig());
    config->m_strStagePath = (std::string(".\\") + kStarterStagePath).c_str();
    if (config->SaveFile(path)) return 1;
    if (failed) *failed = path;
    return 0;
}
}  // namespace

int WriteStarterStage(cStr* failed)
{
    if (!CreateDirectoryA("e_data", nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        if (failed) *failed = "e_data";
        return 0;
    }
    return SaveStage(failed) && SaveEditConfig(failed);
}
