// The project load of start-up.
#include "data/ProjectLoad.h"

#include <cstring>

#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "base/Palette.h"
#include "base/Path.h"
#include "base/RecordFile.h"
#include "base/StepMarks.h"
#include "data/CharaExcBitmaps.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EdSystem.h"
#include "data/GraphicSlots.h"
#include "data/LoadFailure.h"
#include "data/PathTable.h"
#include "data/PrjOption.h"
#include "data/StageRecovery.h"
#include "data/WorldMap.h"

const char* const kPalettePath = "bmp\\plt\\Palette.bmp";
const char* const kConvertPalettePath = "bmp\\plt\\Palette2.bmp";
const char* const kPaletteMissingFormat = "パレットの生成に失敗！\n%s が見つかりません！";
const char* const kSheetUnreadableFormat = "%s が読み込めません！";
const char* const kProjectLoadFailedText =
    "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！";

cVec<cEdVarName> GValInfo;
RGBQUAD ConvertPalette[256];

namespace {
const cStageEditHooks* Hooks = nullptr;

// The stage a failed initial load leaves: reset, 32 x 32.
const int kFreshStageSize = 32;

void SetOpenStage(int open, const char* path)
{
    if (Hooks && Hooks->SetOpenStage) Hooks->SetOpenStage(open, path);
}

int LoadRecord(cRecord& record, int pathIndex)
{
    const char* path = PathTable.GetStr(pathIndex);
    if (record.LoadFile(path)) return 1;
    ShowLoadFailure(path);
    return 0;
}

// The image a background slot takes: slot 0 the stage's background layer 0, slot 23 the
// world map's background image.
cStr BackgroundPath(int slot)
{
    if (slot == kSlotWorldBack) return WorldMap.m_strBackImage;
    return Stage.m_vBack.empty() ? cStr() : Stage.m_vBack[0].m_strImage;
}
}  // namespace

const cStageEditHooks* SetStageEditHooks(const cStageEditHooks* hooks)
{
    const cStageEditHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

int LoadVarNames()
{
    const char* path = PathTable.GetStr(kPathGValInfo);
    if (!LoadVectorFile(GValInfo, path)) {
        ShowLoadFailure(path);
        return 0;
    }
    // Names kept from the front; empty names added or the rest dropped.
    GValInfo.resize(kVarNameCount);
    return 1;
}

int LoadProjectFiles()
{
    return Database.LoadAll() && LoadRecord(SystemData, kPathSystem) &&
           LoadRecord(CommonPalette, kPathCommonPalette) && LoadRecord(PrjOption, kPathPrjOption) &&
           LoadRecord(WorldMap, kPathWorldMap);
}

void CopyDefaultStage()
{
    const char* ext = ExtTable.GetStr(kExtStage);
    char found[MAX_PATH];
    if (FindNumberedFile(found, PathTable.GetStr(kPathDefaultStage), ext)) return;
    if (!FindNumberedFile(found, PathTable.GetStr(kPathShippedDefaultStage), ext)) return;
    // Entry 11 with its extension set to "stg4", an underscore and the found number.
    char dest[MAX_PATH];
    if (!ChangeExt(dest, PathTable.GetStr(kPathDefaultStage), ext)) return;
    cStr target = FormatStr("%s_%s", dest, found + strlen(found) - 3);
    if (target.size() >= MAX_PATH) return;
    CopyFileA(found, target.GetStr(), TRUE);
}

// What another editor on this project may still be writing is not this start's to judge.
void SettleStageFiles(const char* first)
{
    if (OtherEditorRuns())
        Log("stage files: another editor runs on this project: the start leaves stage files and save "
            "temporaries as they are");
    else
        RecoverStageFolder(first);
}

int LoadPalettes()
{
    if (!LoadPalette(kPalettePath)) {
        ErrorBox(kPaletteMissingFormat, kPalettePath);
        return 0;
    }
    // Palette entries are laid out blue, green, red: the layout both functions take.
    SetTransIndex(reinterpret_cast<const uint8_t*>(&EditorPalette[0]));
    SetMaskIndex(reinterpret_cast<const uint8_t*>(&EditorPalette[15]));
    if (!ReadBmpPalette(ConvertPalette, kConvertPalettePath)) {
        ErrorBox(kPaletteMissingFormat, kConvertPalettePath);
        return 0;
    }
    const uint8_t trans[4] = {SystemData.m_byTransB, SystemData.m_byTransG, SystemData.m_byTransR, 0};
    SetTransColor(trans);
    return 1;
}

int LoadGraphicSlots()
{
    for (int slot = 0; slot < kGraphicSlotCount; slot++) {
        if (slot == kSlotBack || slot == kSlotWorldBack) {
            // A background that is not set, does not fit or is not there is no error.
            cStr path = BackgroundPath(slot);
            if (path.empty() || GetFileAttributesA(path.GetStr()) == INVALID_FILE_ATTRIBUTES ||
                !SetGraphicSlotPath(slot, path.GetStr())) {
                GraphicSlots[slot].Release();
            }
            continue;
        }
        if (!LoadGraphicSlot(slot)) {
            ErrorBox(kSheetUnreadableFormat, GraphicSlotTable[slot].path);
            return 0;
        }
    }
    ComposePickerSheets();
    return 1;
}

int LoadProject()
{
    if (!LoadVarNames() || !LoadProjectFiles()) return 0;
    MarkStep(kStepDataFiles);
    CopyDefaultStage();
    if (!LoadPalettes() || !LoadGraphicSlots()) return 0;
    if (!LoadBmpCharaExc(CharaExcBitmaps, Database.m_vBmpCharaExc)) return 0;
    MarkStep(kStepBitmaps);
    SetOpenStage(0, "");
    return 1;
}

int OpenInitialStage(const char* path)
{
    int opened = 0;
    SettleStageFiles(path);
    if (path && *path) {
        if (Stage.LoadFile(path)) {
            opened = 1;
        } else {
            Stage.Reset();
            Stage.SetSize(kFreshStageSize, kFreshStageSize, 0, 0);
        }
    }
    SetOpenStage(opened, opened ? path : "");
    if (Hooks && Hooks->AllocUndo) Hooks->AllocUndo(Stage.m_nUndoCount, Stage.m_nPitch, Stage.m_nHeight);
    return opened;
}
