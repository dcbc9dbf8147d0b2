// The mark sheet: small signs drawn over a block, chara or item in the editor so the user
// can tell entries apart. Columns: digits and signs, letters A-O, letters P-Z and symbols,
// arrows and role letters, coloured frames, coloured corners, coloured dots, numbers 10-24.
#include <cstdio>

#include "starter/ArtKit.h"
#include "starter/Sheets.h"

namespace {
// Paints 120 marks of 32 by 32 pixels, fifteen to a column. DrawMarkSheet turns the running number
// into a place, and DrawMark splits the same number into column and row to choose the sign. Text
// marks go through Badge, which sizes its plate to the text, and round symbols through
// SymbolBadge. Both work straight on the shared sheet, so a mark has to stay inside its own cell.
void Badge(cPixelCanvas& c, int x, int y, const char* text, int ramp)
{
    int w = cPixelCanvas::TextWidth(text) + 4;
    c.FillRect(x + 1, y + 1, w, 11, Shade(ramp, 8));
    c.FillRect(x + 1, y + 1, w, 1, Shade(ramp, 11));
    c.Frame(x, y, w + 2, 13, kInk);
    // Index 0 is the empty colour: clearing the corners after Frame has inked them rounds the
    // badge.
    c.Set(x, y, 0);
    c.Set(x + w + 1, y, 0);
    c.Set(x, y + 12, 0);
    c.Set(x + w + 1, y + 12, 0);
    c.Text(x + 3, y + 3, text, kWhite);
}

void SymbolBadge(cPixelCanvas& c, int x, int y, int symbol)
{
    c.FillEllipse(x + 7, y + 7, 7, 7, kInk);
    c.FillEllipse(x + 7, y + 7, 6, 6, Shade(RampGrey, 14));
    switch (symbol) {
    case 0: Heart(c, x + 7, y + 7.5, 4.5, Shade(RampRed, 9)); break;
    case 1: Star(c, x + 7, y + 7.5, 5.5, 2.3, Shade(RampYellow, 10)); break;
    case 2:
        c.Ring(x + 5, y + 7, 2.5, 1.2, Shade(RampYellow, 8));
        c.FillRect(x + 7, y + 6, 5, 2, Shade(RampYellow, 8));
        break;
    default:
        c.FillEllipse(x + 7, y + 6, 4, 3.5, Shade(RampGrey, 6));
        c.FillRect(x + 5, y + 9, 5, 2, Shade(RampGrey, 6));
        c.Set(x + 5, y + 6, kWhite);
        c.Set(x + 8, y + 6, kWhite);
        break;
    }
}

void DrawMark(cPixelCanvas& c, int n, int x, int y)
{
    char text[8];
    int column = n / 15, row = n % 15;
    switch (column) {
    case 0: {
        const char* signs[] = {"!", "?", "+", "-", "*"};
        if (row < 10) snprintf(text, sizeof(text), "%d", row);
        else snprintf(text, sizeof(text), "%s", signs[row - 10]);
        Badge(c, x + 1, y + 1, text, row < 10 ? RampBlue : RampRed);
        break;
    }
    case 1:
        snprintf(text, sizeof(text), "%c", 'A' + row);
        Badge(c, x + 1, y + 1, text, RampGreen);
        break;
    case 2:
        // 'P' + 10 is 'Z', so rows 11 to 14 are left for symbols 0 to 3.
        if (row < 11) {
            snprintf(text, sizeof(text), "%c", 'P' + row);
            Badge(c, x + 1, y + 1, text, RampGreen);
        } else {
            SymbolBadge(c, x + 1, y + 1, row - 11);
        }
        break;
    case 3:
        // Rows 0 to 7 are the four directions twice, orange then sky; rows 8 to 14 index the seven
        // roles.
        if (row < 8) {
            c.FillEllipse(x + 8, y + 8, 7.5, 7.5, kInk);
            c.FillEllipse(x + 8, y + 8, 6.5, 6.5, Shade(row < 4 ? RampOrange : RampSky, 9));
            Arrow(c, x + 1, y + 1, 14, row % 4, kWhite);
        } else {
            const char* roles[] = {"P", "E", "B", "S", "G", "W", "C"};
            Badge(c, x + 1, y + 1, roles[row - 8], RampPurple);
        }
        break;
    case 4:  // frames
        // Frames, corners and dots share palette entries 208 to 222, so one row has one colour in
        // all three columns.
        c.Frame(x, y, 32, 32, (uint8_t)(208 + row));
        c.Frame(x + 1, y + 1, 30, 30, (uint8_t)(208 + row));
        break;
    case 5:  // corners
        c.FillPolygon({{x + 0.0, y + 0.0}, {x + 11.0, y + 0.0}, {x + 0.0, y + 11.0}}, (uint8_t)(208 + row));
        c.Line(x, y + 11, x + 11, y, kInk);
        break;
    case 6:  // dots
        c.FillEllipse(x + 26, y + 26, 5, 5, kInk);
        c.FillEllipse(x + 26, y + 26, 4, 4, (uint8_t)(208 + row));
        c.Set(x + 25, y + 24, kWhite);
        break;
    default:
        snprintf(text, sizeof(text), "%d", 10 + row);
        Badge(c, x + 1, y + 1, text, RampRed);
        break;
    }
}
}  // namespace

cPixelCanvas DrawMarkSheet()
{
    cPixelCanvas sheet(kMarkSheetWidth, kMarkSheetHeight);
    // Dividing before multiplying gives the cell's edge: mark 47 goes to 47 / 15 * 32 = 96 across
    // and 47 % 15 * 32 = 64 down.
    for (int n = 0; n < 120; n++) DrawMark(sheet, n, n / 15 * 32, n % 15 * 32);
    return sheet;
}
