// The starter project's first stage, "data\stg4\Stage1.stg4_772": a strip of ground with a
// gap, two platforms, the player, three enemies and a few items, drawn from the starter
// sheets; the editor configuration names it so the editor opens on it.
#include <windows.h>

#include <memory>

#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/PathTable.h"
#include "starter/Starter.h"

const char* const kStarterStagePath = "data\\stg4\\Stage1.stg4_772";

namespace {
bool Exists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Sheet cells are numbered down each column of 15 rows; row 0 of the first column is empty.
enum {
    kGrassBlock = 1,
    kDirtBlock = 2,
    kBrickBlock = 15,
    kQuestionBlock = 60,
    kHeroChara = 1,
    kSlimeChara = 4,
    kBirdChara = 5,
    kMushroomChara = 8,
    kGemItem = 1,
    kStarItem = 5
};

void PutBlock(cEdStage& stage, int x, int y, int graphic)
{
    cEdBlock& block = stage.m_vBlockLayer[(size_t)stage.CellIndex(x, y)];
    block.m_cGraphicKind = 0;
    block.m_sGraphic = (int16_t)graphic;
}

void PutChara(cEdStage& stage, int x, int y, int graphic, int computer)
{
    cEdChara& chara = stage.m_vCharaLayer[(size_t)stage.CellIndex(x, y)];
    chara.m_cGraphicKind = 1;
    chara.m_sGraphic = (int16_t)graphic;
    chara.m_cOperation = (int8_t)computer;
    // The sheets face right; enemies face the player.
    chara.m_bFaceRight = (int8_t)computer;
}

void PutItem(cEdStage& stage, int x, int y, int graphic)
{
    cEdItem& item = stage.m_vItemLayer[(size_t)stage.CellIndex(x, y)];
    item.m_cGraphicKind = 2;
    item.m_sGraphic = (int16_t)graphic;
}

int SaveStage(cStr* failed)
{
    if (Exists(kStarterStagePath)) return 1;
    std::unique_ptr<cEdStage> stage(new cEdStage());
    const int width = 60, height = 20, ground = 16;
    stage->SetSize(width, height, 0, 0);
    stage->m_strName = "Stage1";
    for (int x = 0; x < width; x++) {
        if (x >= 30 && x <= 32) continue;
        PutBlock(*stage, x, ground, kGrassBlock);
        for (int y = ground + 1; y < height; y++) PutBlock(*stage, x, y, kDirtBlock);
    }
    for (int x = 10; x <= 13; x++) {
        PutBlock(*stage, x, 12, kBrickBlock);
        PutItem(*stage, x, 11, kGemItem);
    }
    for (int x = 18; x <= 19; x++) PutBlock(*stage, x, 12, kQuestionBlock);
    for (int x = 36; x <= 39; x++) PutBlock(*stage, x, 11, kBrickBlock);
    PutItem(*stage, 37, 10, kStarItem);
    PutChara(*stage, 3, ground - 1, kHeroChara, 0);
    PutChara(*stage, 15, ground - 1, kSlimeChara, 1);
    PutChara(*stage, 24, ground - 1, kMushroomChara, 1);
    PutChara(*stage, 42, 9, kBirdChara, 1);
    if (stage->SaveFile(kStarterStagePath)) return 1;
    if (failed) *failed = kStarterStagePath;
    return 0;
}

// A configuration the user already has keeps its own last stage.
int SaveEditConfig(cStr* failed)
{
    const char* path = PathTable.GetStr(kPathEditConfig);
    if (Exists(path)) return 1;
    std::unique_ptr<cEditConfig> config(new cEditConfig());
    config->m_strStagePath = kStarterStagePath;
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
