// What the game program reads of the project in its current folder: the data files and
// graphic sheets its pictures come from, a stage file, and the stages the world map starts.
// The game only reads: the project's files belong to the editor.
#pragma once
#include <cstdint>

#include "base/Str.h"
#include "base/Vec.h"

class cEdStage;
class cEdWorldMap;

extern const char* const kGameStageMissingFormat;  // "ステージファイル %s が見つかりません！"

// The database, system data, common palette, project options and world map, the editor
// palette and the graphic sheets. Every step is tried; 1 when all of them loaded. What
// failed has been reported through the prompt seam.
int LoadGameProject();

// Loads path into Stage: the file as named or, when there is none, the highest-numbered
// "path.stg4_NNN". 1 on success; otherwise Stage is reset to no cells and the reason has
// been reported through the prompt seam.
int OpenGameStage(const char* path);

// "name (width x height)  ブロック n  キャラ n  アイテム n": the cells in use per layer.
cStr DescribeStage(const cEdStage& stage);

// A stage the world map starts: a world page of an event with a start stage.
struct cWorldStage {
    int32_t nX;
    int32_t nY;
    cStr strName;  // the page's world name, else the event's name
    cStr strPath;
};
void ListWorldStages(const cEdWorldMap& map, cVec<cWorldStage>& stages);
// "(x,y)  name  path"
cStr DescribeWorldStage(const cWorldStage& stage);
