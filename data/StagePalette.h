// Stage palette files ("*.plt4" in "data\plt4\"), read and written by cEdStage::LoadPalette
// and cEdStage::SavePalette, and the choices of where a new stage's palette comes from.
#pragma once
#include "base/Str.h"

// The new-stage dialog's palette choices, by value; an empty string ends the table.
enum eNewStagePalette {
    kNewPaletteKeep = 0,     // the palette of the stage the dialog started from
    kNewPaletteNone = 1,     // one blank entry per list
    kNewPaletteCommon = 2,   // a copy of the common palette
    kNewPaletteFile = 3      // a stage palette file
};
extern const cStr NewStagePaletteNames[5];
