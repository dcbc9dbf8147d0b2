// Pictures of the world map's chip and event sheets.
#include "editors/project/WorldMapDraw.h"

#include "base/Palette.h"
#include "data/GraphicSlots.h"
#include "data/WorldMap.h"

// Paints palette colours, map chips and event marks onto a caller's canvas, checking each index
// against the loaded data before using it.
void FillPaletteColour(cDib& canvas, int index)
{
    if (index < 0 || index > 255) {
        canvas.Fill(RGB(0, 0, 0));
        return;
    }
    // An RGBQUAD begins with its blue byte, so Fill reads blue, green, red from here.
    canvas.Fill(&EditorPalette[index].rgbBlue);
}

void DrawWorldChip(cDib& canvas, int x, int y, int chip)
{
    if (chip < 0 || chip >= WorldMap.m_vChip.Size()) return;
    const cDib& sheet = GraphicSlots[kSlotWorldChip];
    const int graphic = WorldMap.m_vChip[(size_t)chip].m_nGraphic;
    if (sheet.IsEmpty() || graphic < 0) return;
    // Five chips to a row: graphic 7 is column 2, row 1, so sx is 64 and sy is 32.
    const int sx = graphic % 5 * 32, sy = graphic / 5 * 32;
    if (sx + 32 > sheet.m_nWidth || sy + 32 > sheet.m_nHeight) return;
    canvas.Blt(x, y, 32, 32, sheet, sx, sy);
}

int WorldEventGraphicCount()
{
    const cDib& sheet = GraphicSlots[kSlotWorldEvent];
    // A partial last row is not counted: a height of 100 gives 3.
    return sheet.IsEmpty() ? 0 : sheet.m_nHeight / 32;
}

void DrawWorldEventMark(cDib& canvas, int x, int y, int graphic, int worldNo, int size)
{
    const cDib& sheet = GraphicSlots[kSlotWorldEvent];
    if (graphic < 0 || graphic >= WorldEventGraphicCount() || sheet.m_nWidth < 64) return;
    canvas.StretchBlt(x, y, size, size, sheet, worldNo ? 0 : 32, graphic * 32, 32, 32);
}
