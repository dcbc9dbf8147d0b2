// The bitmap files of the starter project and where each comes from.
#include <windows.h>

#include "starter/BmpWriter.h"
#include "starter/Sheets.h"
#include "starter/Starter.h"
#include "starter/StarterPalette.h"

namespace {
// Pairs each bitmap path with a function that draws it, and writes the bitmaps missing from the
// current folder. The table stores plain function pointers without arguments, so small wrappers
// and templates fix the sheet number, background or toolbar for each row. Drawing yields palette
// indexes only; WriteStarterBitmaps adds the colour table when it saves. The same table serves the
// functions that count and name the files.
struct cStarterBitmap {
    const char* path;
    cPixelCanvas (*draw)();
};

cPixelCanvas Chara(int n) { return DrawCharaSheet(n); }
// Each N makes a separate function whose address fits the table. N counts from 0 while the file
// names count from 1.
template <int N>
cPixelCanvas CharaN() { return Chara(N); }
// The item sheet is drawn anew here instead of being read from its file, so the table rows do not
// depend on each other or on their order.
cPixelCanvas ItemMini() { return DrawItemMiniSheet(DrawItemSheet()); }
cPixelCanvas Symbols() { return DrawSymbolSheet(ItemMini()); }
template <eBackground B>
cPixelCanvas Background() { return DrawBackground(B); }
template <eToolBar T>
cPixelCanvas ToolBar() { return DrawToolBar(T); }
// The palette files carry their colours in the table; the pixels show the palette itself.
cPixelCanvas PaletteChart()
{
    cPixelCanvas chart(128, 128);
    // One 8 x 8 square per index, 16 to a row: index 37 is at column 5, row 2, so at (40, 16).
    for (int i = 0; i < 256; i++) chart.FillRect(i % 16 * 8, i / 16 * 8, 8, 8, (uint8_t)i);
    return chart;
}

const cStarterBitmap kBitmaps[] = {
    {"bmp\\plt\\Palette.bmp", PaletteChart},
    {"bmp\\plt\\Palette2.bmp", PaletteChart},
    {"bmp\\Block.bmp", DrawBlockSheet},
    {"bmp\\Character1.bmp", CharaN<0>},
    {"bmp\\Character2.bmp", CharaN<1>},
    {"bmp\\Character3.bmp", CharaN<2>},
    {"bmp\\Character4.bmp", CharaN<3>},
    {"bmp\\Character5.bmp", CharaN<4>},
    {"bmp\\Character6.bmp", CharaN<5>},
    {"bmp\\Character7.bmp", CharaN<6>},
    {"bmp\\Character8.bmp", CharaN<7>},
    {"bmp\\Item.bmp", DrawItemSheet},
    {"bmp\\Item_Mini.bmp", ItemMini},
    {"bmp\\Shot.bmp", DrawShotSheet},
    {"bmp\\Mark.bmp", DrawMarkSheet},
    {"bmp\\WorldMapChip.bmp", DrawWorldChipSheet},
    {"bmp\\WorldEvent.bmp", DrawWorldEventSheet},
    {"bmp\\Symbol.bmp", Symbols},
    {"bmp\\Accessory.bmp", DrawAccessorySheet},
    {"bmp\\Back.bmp", Background<BackSky>},
    {"bmp\\back\\Sky.bmp", Background<BackSky>},
    {"bmp\\back\\Cave.bmp", Background<BackCave>},
    {"bmp\\back\\Night.bmp", Background<BackNight>},
    {"bmp\\WorldBack.bmp", Background<BackWorld>},
    {"bmp\\GameMode.bmp", Background<BackTitle>},
    {"e_bmp\\ToolBar_Palette.bmp", ToolBar<ToolBarPalette>},
    {"e_bmp\\ToolBar_TestPlay.bmp", ToolBar<ToolBarTestPlay>},
    {"e_bmp\\ToolBar_Pen.bmp", ToolBar<ToolBarPen>},
    {"e_bmp\\ToolBar_PltEdit.bmp", ToolBar<ToolBarPltEdit>},
    {"e_bmp\\ToolBar_WorldPalette.bmp", ToolBar<ToolBarWorldPalette>},
};
const int kBitmapCount = sizeof(kBitmaps) / sizeof(kBitmaps[0]);
}  // namespace

int StarterBitmapCount() { return kBitmapCount; }

const char* StarterBitmapPath(int index)
{
    // An index out of range gives an empty string, not null.
    return index >= 0 && index < kBitmapCount ? kBitmaps[index].path : "";
}

int WriteStarterBitmaps(cStr* failed)
{
    RGBQUAD editor[256], convert[256];
    BuildEditorPalette(editor);
    BuildConvertPalette(convert);
    for (const cStarterBitmap& b : kBitmaps) {
        // Tested before drawing, so a present file costs no drawing and keeps its content.
        if (GetFileAttributesA(b.path) != INVALID_FILE_ATTRIBUTES) continue;
        // The two palette files have the same pixels and differ only in this table. The choice
        // goes by path, so renaming that row in kBitmaps means changing the string here too.
        const RGBQUAD* table = strcmp(b.path, "bmp\\plt\\Palette2.bmp") == 0 ? convert : editor;
        if (!WriteBmp8(b.path, b.draw(), table)) {
            // Bitmaps written before the failure stay, and a later call skips them and goes on
            // with the rest.
            if (failed) *failed = b.path;
            return 0;
        }
    }
    return 1;
}
