// Choice texts of the enumerated fields of blocks, charas and items. Each table lists its
// choices in order and ends with an empty string; a stored field is the choice's position
// plus the binding's first value, so the order is part of the data format.
#pragma once
#include "base/Str.h"
#include "data/ChoiceTable.h"

// Inheritance sources, by the role of the edited entry.
extern const cStr InheritSourceNames[4];        // placed entry: none, common, stage palette
extern const cStr InheritSourceNamesCommon[3];  // stage palette entry
extern const cStr InheritSourceNamesStage[3];   // bound with the conversion table 0, 2
extern const cStr InheritSourceNamesNone[2];    // common palette entry and default data
// The kinds the choices of InheritSourceNamesStage store.
extern const int InheritSourceStageValues[2];

// Roles of the entry a data page edits (DataEditMode).
enum eDataEditMode {
    kEditPlaced = 0,          // an entry placed in a stage cell
    kEditStagePalette = 1,    // a stage palette entry
    kEditCommonPalette = 2,   // a common palette entry
    kEditDefaultData = 3      // the project's default entry
};
// The inheritance sources an entry of the role may name: a palette entry cannot inherit from
// its own palette or one below it.
const cStr* InheritSourceNamesFor(int mode);
// The palettes an entry of the role may take its item from: only the common palette for the
// common palette and the default data, which have no stage palette to name.
const cStr* ItemSourceNamesFor(int mode);

// Blocks.
extern const cStr BlockGraphicKindNames[6];
extern const cStr OffOnNames[3];
extern const cStr MarkModeNames[4];
extern const cStr BlockTypeNames[4];
extern const cStr ImmuneForceNames[10];  // first value -1
const int kImmuneForceFirst = -1;
extern const cStr BlockActionNames[7];
extern const cStr ItemSourceNames[4];
extern const cStr ItemSourceNamesCommon[3];

// Charas.
extern const cStr GraphicKindNames[6];
extern const cStr OperationNames[3];
extern const cStr PlayerNoNames[2];
extern const cStr FlyingNames[5];
extern const cStr InvincibleNames[4];
extern const cStr CharaBlockNames[3];
extern const cStr GiantNames[11];  // first value 1
const int kGiantFirst = 1;
extern const cStr GiantScaleNames[10];  // first value 2
const int kGiantScaleFirst = 2;
extern const cStr ViewShapeNames[6];
extern const cStr BodyHitRangeNames[5];
extern const cStr ActRangeNames[5];
extern const cStr ActJudgeNames[4];

// Items.
extern const cStr GetTypeNames[4];

// "OFF", "ON" for the status-flag table's direction-fixed and auto-scroll rows.
extern const cStr OffOnNames2[3];
