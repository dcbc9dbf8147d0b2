// The game program's reading of the project.
#include "game/GameProject.h"

#include <windows.h>

#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "base/Record.h"
#include "data/CharaExcBitmaps.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/PathTable.h"
#include "data/ProjectLoad.h"
#include "data/StageFile.h"
#include "data/StatusTables.h"
#include "data/WorldMap.h"

// Loads the project's data for the game, opens a stage into the global Stage, and turns stages and
// world map pages into lines of text. OpenGameStage replaces Stage, and DescribeStage sums up its
// cells by layer. ListWorldStages flattens events and their pages into cWorldStage entries, which
// DescribeWorldStage formats one at a time.
const char* const kGameStageMissingFormat = "ステージファイル %s が見つかりません！";

int LoadGameProject()
{
    SetFileVersion(kCurrentDataVersion, 0);
    BuildCmdParamTables();
    // A later step can still work when an earlier one failed: the stage shows with what
    // pictures there are, and every failure is on the report.
    int ok = LoadProjectFiles();
    if (!LoadPalettes()) return 0;  // no sheet can be read without the editor palette
    // The call stands left of && so that it runs even when ok is already 0; the other way round it
    // would be skipped.
    ok = LoadGraphicSlots() && ok;
    ok = LoadBmpCharaExc(CharaExcBitmaps, Database.m_vBmpCharaExc) && ok;
    return ok;
}

int OpenGameStage(const char* path)
{
    // Reset before the checks, so a refused or missing path does not leave the previous stage in
    // place.
    Stage.Reset();
    if (!path || !*path || strlen(path) >= MAX_PATH) {
        ErrorBox(kGameStageMissingFormat, path ? path : "");
        return 0;
    }
    cStr file(path);
    // The numbered files are searched only when the named file does not exist; file then holds the
    // name to load.
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES &&
        !FindNumberedFile(file, cStr(path), ExtTable.GetStr(kExtStage))) {
        ErrorBox(kGameStageMissingFormat, path);
        return 0;
    }
    if (Stage.LoadFile(file.GetStr())) return 1;
    // Half a stage is no stage.
    Stage.Reset();
    ErrorBox(kStageLoadFailedFormat, file.GetStr());
    return 0;
}

namespace {
template <class T>
int CountUsed(const cEdStage& stage, const cStageLayer<T>& layer)
{
    int count = 0;
    for (int y = 0; y < stage.m_nHeight; y++)
        for (int x = 0; x < stage.m_nWidth; x++) {
            const size_t i = (size_t)stage.CellIndex(x, y);
            // The size test keeps a layer with fewer cells than width x height from being read
            // past its end; graphic 0 counts as an empty cell.
            if (i < layer.size() && layer[i].m_sGraphic) count++;
        }
    return count;
}
}  // namespace

cStr DescribeStage(const cEdStage& stage)
{
    return FormatStr("%s (%d x %d)  ブロック %d  キャラ %d  アイテム %d", stage.m_strName.GetStr(),
                     (int)stage.m_nWidth, (int)stage.m_nHeight,
                     CountUsed(stage, stage.m_vBlockLayer), CountUsed(stage, stage.m_vCharaLayer),
                     CountUsed(stage, stage.m_vItemLayer));
}

void ListWorldStages(const cEdWorldMap& map, cVec<cWorldStage>& stages)
{
    stages.Release();
    for (size_t i = 0; i < map.m_vEvent.size(); i++) {
        const cEdWorldEvent& event = map.m_vEvent[i];
        for (size_t j = 0; j < event.m_vPage.size(); j++) {
            const cEdWorldEventPage& page = event.m_vPage[j];
            // One event can give several entries, one for each world page with a start stage.
            if (page.m_nType != kWorldEventWorld || page.m_strStartStage.empty()) continue;
            cWorldStage stage;
            stage.nX = event.m_nX;
            stage.nY = event.m_nY;
            stage.strName = page.m_strWorldName.empty() ? event.m_strName : page.m_strWorldName;
            stage.strPath = page.m_strStartStage;
            stages.push_back(stage);
        }
    }
}

cStr DescribeWorldStage(const cWorldStage& stage)
{
    return FormatStr("(%d,%d)  %s  %s", (int)stage.nX, (int)stage.nY, stage.strName.GetStr(),
                     stage.strPath.GetStr());
}
