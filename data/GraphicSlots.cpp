// Graphic slots and the picker sheets.
#include "data/GraphicSlots.h"

#include <cstring>

// path, bits, mask, mirror width, mirror height, width, height
DibLoadInfo GraphicSlotTable[kGraphicSlotCount] = {
    {"bmp\\Back.bmp", 8, 0, 0, 0, 0, 0},
    {"bmp\\Block.bmp", 8, 0, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 8, 1, 32, 0, 0, 0},
    {"bmp\\Character2.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Character2.bmp", 8, 1, 32, 0, 0, 0},
    {"bmp\\Character3.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Character3.bmp", 8, 1, 32, 0, 0, 0},
    {"bmp\\Character4.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Character4.bmp", 8, 1, 32, 0, 0, 0},
    {"bmp\\Character5.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Character5.bmp", 8, 1, 32, 0, 0, 0},
    {"bmp\\Character6.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Character6.bmp", 8, 1, 32, 0, 0, 0},
    {"bmp\\Character7.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Character7.bmp", 8, 1, 32, 0, 0, 0},
    {"bmp\\Character8.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Character8.bmp", 8, 1, 32, 0, 0, 0},
    {"bmp\\Item.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Item_Mini.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 8, 1, 16, 0, 0, 0},
    {"bmp\\Mark.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\WorldBack.bmp", 8, 0, 0, 0, 0, 0},
    {"bmp\\WorldMapChip.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\WorldEvent.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Symbol.bmp", 8, 1, 0, 0, 0, 0},
    {"bmp\\Accessory.bmp", 8, 1, 0, 0, 0, 0},
    {"E", 8, 1, 0, 0, kPickerWidth, kPickerHeight},
    {"E", 8, 1, 0, 0, kPickerWidth, kPickerHeight},
    {"E", 8, 1, 0, 0, kPickerWidth, kPickerHeight},
    {"E", 8, 1, 0, 0, kPickerWidth, kPickerHeight},
    {"E", 8, 1, 0, 0, kPickerWidth, kPickerHeight},
};

// Runs parallel to GraphicSlotTable: surface i is loaded from entry i, and both follow the order
// of eGraphicSlot.
cDib GraphicSlots[kGraphicSlotCount];

int LoadGraphicSlot(int slot)
{
    if (slot < 0 || slot >= kGraphicSlotCount) return 0;
    GraphicSlots[slot].Release();
    return GraphicSlots[slot].LoadBmp(GraphicSlotTable[slot]);
}

int SetGraphicSlotPath(int slot, const char* path)
{
    if (slot < 0 || slot >= kGraphicSlotCount || !path) return 0;
    // Uses >= because the terminating zero needs a byte too. The test comes before the copy, so a
    // refused path leaves the old entry and surface untouched.
    if (strlen(path) >= sizeof(GraphicSlotTable[slot].path)) return 0;
    strcpy(GraphicSlotTable[slot].path, path);
    if (!*path) {
        GraphicSlots[slot].Release();
        return 1;
    }
    // The new path is not rolled back here when the load fails: the call returns 0 with the path
    // already written to the table.
    return LoadGraphicSlot(slot);
}

// Works on surfaces that are already loaded, both the pickers and their sources, and has to run
// again after a source sheet changes because the pickers hold copies.
void ComposePickerSheets()
{
    cDib* slots = GraphicSlots;
    // A sheet that failed to load (or a blank picker) is skipped rather than drawn from.
    auto ready = [&](int slot) { return !slots[slot].IsEmpty(); };

    if (ready(kSlotPickerBlock) && ready(kSlotBlock))
        slots[kSlotPickerBlock].Blt(0, 0, slots[kSlotBlock].m_nWidth, slots[kSlotBlock].m_nHeight,
                                    slots[kSlotBlock], 0, 0);
    if (ready(kSlotPickerChara)) {
        slots[kSlotPickerChara].Fill((COLORREF)0);
        for (int j = 0; j < kCharaSheetCount; j++) {
            // The step of 2 passes over the mirrored copies: j = 3 reads slot 8, not its mirror in
            // slot 9.
            const cDib& sheet = slots[kSlotChara + 2 * j];
            // Takes the leftmost 32 pixels of each sheet as one picker column, so eight sheets
            // fill the width of 256. An empty sheet leaves its column at 0 and the others in
            // place.
            if (!sheet.IsEmpty()) slots[kSlotPickerChara].Blt(32 * j, 0, 32, sheet.m_nHeight, sheet, 0, 0);
        }
    }
    if (ready(kSlotPickerItem)) {
        slots[kSlotPickerItem].Fill((COLORREF)0);
        // Source columns lie 64 pixels apart and only the left 32 of each are taken: j = 3 copies
        // from x = 192 to x = 96.
        if (ready(kSlotItem))
            for (int j = 0; j < 8; j++)
                slots[kSlotPickerItem].Blt(32 * j, 0, 32, slots[kSlotItem].m_nHeight, slots[kSlotItem], 64 * j, 0);
    }
    if (ready(kSlotPickerShot)) {
        slots[kSlotPickerShot].Fill((COLORREF)0);
        // Folds each source column of 30 shots into two picker columns of 15, and the offset of 8
        // centres a 16 x 16 shot in its 32 x 32 cell. For j = 1, k = 17 the shot at (32, 272) goes
        // to (104, 72).
        if (ready(kSlotShot))
            for (int j = 0; j < 4; j++)
                for (int k = 0; k < 30; k++)
                    slots[kSlotPickerShot].Blt(64 * j + 32 * (k / 15) + 8, 32 * (k % 15) + 8, 16, 16,
                                               slots[kSlotShot], 32 * j, 16 * k);
    }
    if (ready(kSlotPickerMark)) {
        // Clearing first keeps cells that the mark sheet does not cover at 0.
        slots[kSlotPickerMark].Fill((COLORREF)0);
        if (ready(kSlotMark))
            slots[kSlotPickerMark].Blt(0, 0, slots[kSlotMark].m_nWidth, slots[kSlotMark].m_nHeight,
                                       slots[kSlotMark], 0, 0);
    }
}
