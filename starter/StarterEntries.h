// The blocks, charas and items of the starter project: one table from which the common
// palette, every stage palette and the entries placed on the stages are made, so that each
// thing on a stage can be picked from a palette by its name.
#pragma once
#include "data/CommonPalette.h"
#include "data/EdStage.h"

// Palette positions; entry 0 of every list is the blank entry.
enum eStarterBlock { StarterGrass = 1, StarterDirt, StarterBrick, StarterQuestion, StarterBlockEnd };
enum eStarterChara { StarterHero = 1, StarterSlime, StarterMushroom, StarterBird, StarterCharaEnd };
enum eStarterItem { StarterGem = 1, StarterStar, StarterItemEnd };

// The undo steps the starter's stages keep (the most the stage options allow).
const int kStarterUndoSteps = 9;

// The common palette: the blank entry, then every entry of the table.
void FillStarterCommonPalette(cEdCommonPalette& palette);
// The stage palette as the new stage dialog copies it from the common palette, with the
// project options' inheritance defaults of a new stage palette entry.
void FillStarterStagePalette(cEdStage& stage);
// A copy of stage palette entry `entry` into a cell, taking from that entry as a pick in the
// stage palette window does; charas go by the player rules of the stage.
void PlaceStarterBlock(cEdStage& stage, int x, int y, int entry);
void PlaceStarterChara(cEdStage& stage, int x, int y, int entry, int faceRight);
void PlaceStarterItem(cEdStage& stage, int x, int y, int entry);

// While it lives, the entries' references to the stage palette resolve against this stage's
// lists (the editor's own stage is not touched).
class cStarterStageLists {
public:
    explicit cStarterStageLists(const cEdStage& stage);
    ~cStarterStageLists();
    cStarterStageLists(const cStarterStageLists&) = delete;
    cStarterStageLists& operator=(const cStarterStageLists&) = delete;

private:
    cStagePaletteLists m_Previous;
};
