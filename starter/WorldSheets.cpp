// The world map's sheets: ten map chips (sea, mountain, forest, rock and lava cannot be
// passed; grass, sand, road, bridge and snow can) and eight event graphics, each in a
// numbered form (column 0) and a plain form (column 1).
#include <cmath>

#include "starter/ArtKit.h"
#include "starter/Sheets.h"

namespace {
// Paints two sheets of 32 x 32 cells. DrawWorldChipSheet lets Chip draw straight on the sheet, so
// Chip takes the cell's corner and adds it to its coordinates. DrawWorldEventSheet gives
// EventPicture a fresh small canvas for each picture, outlines it there and copies it over, so
// EventPicture works from corner 0, 0. A chip starts with a fill of its whole cell, and in both
// painters later shapes cover earlier ones, so the order of calls is part of the picture.
void Chip(cPixelCanvas& c, int n, int x, int y)
{
    switch (n) {
    case 0:  // sea
        c.FillRect(x, y, 32, 32, Shade(RampBlue, 8));
        for (int k = 0; k < 4; k++)
            for (int i = 0; i < 6; i++) c.Set(x + 3 + k * 7 + i, y + 5 + k * 7 + (i % 3 == 1 ? -1 : 0), Shade(RampSky, 13));
        break;
    case 1:  // mountain
        c.FillRect(x, y, 32, 32, Shade(RampGreen, 9));
        c.FillPolygon({{x + 1.0, y + 29.0}, {x + 16.0, y + 3.0}, {x + 31.0, y + 29.0}}, Shade(RampBrown, 7));
        // Shares the peak and the right foot with the triangle under it, so the right flank
        // darkens as if lit from the left.
        c.FillPolygon({{x + 16.0, y + 3.0}, {x + 31.0, y + 29.0}, {x + 20.0, y + 29.0}}, Shade(RampBrown, 5));
        // The last point, at row 10, lies above the two corners at row 12 and cuts a notch into
        // the snow's lower edge.
        c.FillPolygon({{x + 11.0, y + 12.0}, {x + 16.0, y + 3.0}, {x + 21.0, y + 12.0}, {x + 16.0, y + 10.0}}, Shade(RampGrey, 15));
        break;
    case 2:  // forest
        c.FillRect(x, y, 32, 32, Shade(RampGreen, 7));
        for (int k = 0; k < 4; k++) {
            // k % 2 picks the column and k / 2 the row of a two by two group: k = 3 puts the
            // treetop at column 24, row 19.
            int tx = x + 8 + (k % 2) * 16, ty = y + 4 + (k / 2) * 15;
            c.FillPolygon({{tx - 6.0, ty + 11.0}, {tx + 0.0, ty + 0.0}, {tx + 6.0, ty + 11.0}}, Shade(RampGreen, 4));
            c.FillRect(tx - 1, ty + 11, 2, 3, Shade(RampBrown, 5));
        }
        break;
    case 3:  // rock
        c.FillRect(x, y, 32, 32, Shade(RampGreen, 9));
        c.FillEllipse(x + 12, y + 18, 10, 9, Shade(RampGrey, 7));
        c.FillEllipse(x + 22, y + 21, 8, 7, Shade(RampGrey, 8));
        c.FillEllipse(x + 10, y + 14, 4, 3, Shade(RampGrey, 11));
        break;
    case 4:  // lava
        c.FillRect(x, y, 32, 32, Shade(RampRed, 6));
        for (int k = 0; k < 3; k++)
            for (int i = 0; i < 32; i++)
                c.Set(x + i, y + 6 + k * 10 + (int)std::lround(2 * std::sin((i + k * 7) * 0.35)), Shade(RampOrange, 11));
        c.FillEllipse(x + 9, y + 12, 3, 2, Shade(RampYellow, 13));
        c.FillEllipse(x + 23, y + 24, 3, 2, Shade(RampYellow, 13));
        break;
    case 5:  // grass
        c.FillRect(x, y, 32, 32, Shade(RampGreen, 9));
        Sprinkle(c, x, y, 32, 32, Shade(RampGreen, 11), 14, 105);
        break;
    case 6:  // sand
        c.FillRect(x, y, 32, 32, Shade(RampYellow, 12));
        Sprinkle(c, x, y, 32, 32, Shade(RampYellow, 9), 12, 106);
        break;
    case 7:  // road
        c.FillRect(x, y, 32, 32, Shade(RampGreen, 9));
        // The band reaches both sides of the cell, so road chips placed side by side join up.
        c.FillRect(x, y + 9, 32, 14, Shade(RampBrown, 10));
        Sprinkle(c, x, y + 9, 32, 14, Shade(RampBrown, 8), 10, 107);
        break;
    case 8:  // bridge
        c.FillRect(x, y, 32, 32, Shade(RampBlue, 8));
        c.FillRect(x, y + 8, 32, 16, Shade(RampBrown, 9));
        for (int i = 0; i < 32; i += 4) c.FillRect(x + i, y + 8, 1, 16, Shade(RampBrown, 6));
        c.FillRect(x, y + 7, 32, 1, Shade(RampBrown, 4));
        c.FillRect(x, y + 24, 32, 1, Shade(RampBrown, 4));
        break;
    default:  // snow
        c.FillRect(x, y, 32, 32, Shade(RampGrey, 15));
        Sprinkle(c, x, y, 32, 32, Shade(RampSky, 13), 12, 109);
        break;
    }
}

void EventPicture(cPixelCanvas& c, int kind, int ramp)
{
    // The shades come from the ramp passed in, so one picture serves both columns; parts with a
    // fixed ramp, such as the castle's red roofs, look the same in both.
    const uint8_t m = Shade(ramp, 9), hi = Shade(ramp, 12), lo = Shade(ramp, 6);
    switch (kind) {
    case 0:  // castle
        c.FillRect(6, 12, 20, 16, m);
        // The towers drawn next cover the first of these battlements and half of the last.
        for (int i = 6; i < 26; i += 4) c.FillRect(i, 9, 2, 3, m);
        c.FillRect(3, 6, 6, 22, hi);
        c.FillRect(23, 6, 6, 22, hi);
        c.FillPolygon({{2, 6}, {6, 0}, {10, 6}}, Shade(RampRed, 9));
        c.FillPolygon({{22, 6}, {26, 0}, {30, 6}}, Shade(RampRed, 9));
        c.FillRect(13, 19, 6, 9, lo);
        break;
    case 1:  // tower
        c.FillRect(11, 8, 10, 21, m);
        c.FillPolygon({{9, 9}, {16, 1}, {23, 9}}, Shade(RampBlue, 9));
        c.FillRect(14, 12, 4, 5, Shade(RampYellow, 13));
        c.FillRect(14, 22, 4, 7, lo);
        break;
    case 2:  // village
        c.FillRect(6, 15, 20, 13, Shade(RampBrown, 11));
        c.FillPolygon({{3, 16}, {16, 5}, {29, 16}}, m);
        c.FillRect(14, 20, 5, 8, Shade(RampBrown, 5));
        c.FillRect(8, 18, 4, 4, Shade(RampSky, 12));
        break;
    case 3:  // cave
        c.FillEllipse(16, 20, 14, 12, Shade(ramp, 8));
        c.FillRect(2, 20, 28, 10, Shade(ramp, 8));
        // The ellipse rounds the top of the cave mouth and the rectangle keeps it wide below, the
        // same way the hill is built.
        c.FillEllipse(16, 24, 7, 8, kInk);
        c.FillRect(9, 24, 14, 6, kInk);
        c.FillEllipse(9, 14, 3, 2, Shade(ramp, 11));
        break;
    case 4:  // gate
        c.FillRect(5, 6, 5, 23, m);
        c.FillRect(22, 6, 5, 23, m);
        c.FillRect(3, 4, 26, 5, hi);
        c.FillRect(5, 12, 22, 2, lo);
        break;
    case 5:  // shrine
        c.FillRect(8, 14, 16, 15, Shade(RampGrey, 13));
        c.FillPolygon({{4, 15}, {16, 5}, {28, 15}}, m);
        c.FillRect(14, 20, 4, 9, lo);
        Star(c, 16, 11, 3, 1.3, Shade(RampYellow, 14));
        break;
    case 6:  // flag
        c.FillRect(9, 3, 2, 26, Shade(RampGrey, 12));
        c.FillPolygon({{11, 4}, {26, 9}, {11, 14}}, m);
        c.FillRect(5, 27, 10, 2, Shade(RampBrown, 7));
        break;
    default:  // star
        Star(c, 16, 17, 13, 5.5, m);
        Star(c, 15, 16, 5, 2, hi);
        break;
    }
}
}  // namespace

cPixelCanvas DrawWorldChipSheet()
{
    cPixelCanvas sheet(kWorldChipSheetWidth, kWorldChipSheetHeight);
    // Five chips to a row: n = 7 lands at 64, 32. The two rows together take 160 x 64 pixels.
    for (int n = 0; n < 10; n++) Chip(sheet, n, n % 5 * 32, n / 5 * 32);
    return sheet;
}

cPixelCanvas DrawWorldEventSheet()
{
    cPixelCanvas sheet(kWorldEventSheetWidth, kWorldEventSheetHeight);
    // One ramp for each row, so a taller sheet needs more entries here; the row number is also the
    // kind passed to EventPicture.
    const int ramps[8] = {RampGrey, RampSlate, RampRed, RampGrey, RampBrown, RampRed, RampRed, RampYellow};
    for (int row = 0; row < kWorldEventSheetHeight / 32; row++)
        for (int column = 0; column < 2; column++) {
            cPixelCanvas cell(32, 32);
            // A world without a number counts as cleared from the start: shown in green.
            EventPicture(cell, row, column == 0 ? ramps[row] : RampGreen);
            cell.Outline(0, 0, 32, 32, kInk);
            sheet.Blit(cell, 0, 0, 32, 32, column * 32, row * 32);
        }
    return sheet;
}
