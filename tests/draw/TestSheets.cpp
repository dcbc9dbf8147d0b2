// The test sheets.
#include "tests/draw/TestSheets.h"

#include "data/GraphicSlots.h"

// Fills graphic slots with one-colour sheets, so a drawn pixel's colour tells which sheet it came
// from. The header's extern declarations must come first, or these constants would be private to
// this file.
const COLORREF kBlockColour = RGB(0, 0, 200);
const COLORREF kCharaColour = RGB(200, 0, 0);
const COLORREF kCharaMirrorColour = RGB(0, 200, 200);
const COLORREF kItemColour = RGB(200, 200, 0);
const COLORREF kItemMiniColour = RGB(0, 160, 0);
const COLORREF kShotColour = RGB(160, 0, 160);
const COLORREF kMarkColour = RGB(90, 90, 90);

static void MakeSheet(int slot, int width, int height, COLORREF colour)
{
    GraphicSlots[slot].Release();
    GraphicSlots[slot].Create(width, height, 32, 0);
    GraphicSlots[slot].Fill(colour);
}

void MakeTestSheets()
{
    MakeSheet(kSlotBlock, 64, 480, kBlockColour);
    MakeSheet(kSlotChara, 640, 480, kCharaColour);
    // The mirror takes the slot right after the chara sheet.
    MakeSheet(kSlotChara + 1, 640, 480, kCharaMirrorColour);
    MakeSheet(kSlotItem, 128, 480, kItemColour);
    MakeSheet(kSlotItemMini, 64, 240, kItemMiniColour);
    MakeSheet(kSlotShot, 64, 480, kShotColour);
    MakeSheet(kSlotMark, 64, 480, kMarkColour);
}

void ReleaseTestSheets()
{
    // Goes over every slot, so sheets a test made itself are released too.
    for (cDib& sheet : GraphicSlots) sheet.Release();
}
