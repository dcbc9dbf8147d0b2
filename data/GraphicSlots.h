// The graphic sheets loaded at start-up (blocks, charas, items, shots, marks, the world map's
// sheets and backgrounds) and the five sheets of the graphic chip picker composed from them.
#pragma once
#include "base/Dib.h"

enum eGraphicSlot {
    kSlotBack = 0,          // the stage's background layer 0
    kSlotBlock = 1,
    kSlotChara = 2,         // chara sheet j (0-7) at 2 + 2j, its mirrored copy at 3 + 2j
    kSlotItem = 18,
    kSlotItemMini = 19,
    kSlotShot = 20,
    kSlotShotMirror = 21,
    kSlotMark = 22,
    kSlotWorldBack = 23,    // the world map's background image
    kSlotWorldChip = 24,
    kSlotWorldEvent = 25,
    kSlotSymbol = 26,
    kSlotAccessory = 27,
    kSlotPickerBlock = 28,  // the picker sheets: blocks, charas, items, shots, marks
    kSlotPickerChara = 29,
    kSlotPickerItem = 30,
    kSlotPickerShot = 31,
    kSlotPickerMark = 32,
    kGraphicSlotCount = 33
};
const int kCharaSheetCount = 8;
const int kPickerSheetCount = 5;
// The picker sheets: 8 x 15 cells of 32 x 32.
const int kPickerWidth = 256, kPickerHeight = 480;

// What each slot loads; slots 0 and 23 take their paths from the stage and the world map.
extern DibLoadInfo GraphicSlotTable[kGraphicSlotCount];
extern cDib GraphicSlots[kGraphicSlotCount];

// Loads slot from its table entry, its previous surface released first; a failure leaves the
// slot empty (the surface has shown why).
int LoadGraphicSlot(int slot);
// Writes path into the slot's table entry and loads the slot from it. A path that does not
// fit the entry is refused (0, nothing changed); an empty path releases the slot (1).
int SetGraphicSlotPath(int slot, const char* path);
// The picker sheets (slots 28-32) drawn from the loaded sheets.
void ComposePickerSheets();
