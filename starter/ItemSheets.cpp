// The item sheets: fifteen kinds of item (coins, gems, hearts, potions, keys, ...), one per
// row, in eight colours, one per column; beside each item its second frame, lifted and
// sparkling. The small sheet is the same at half size.
#include <cmath>

#include "starter/ArtKit.h"
#include "starter/Sheets.h"

namespace {
// Draws a sheet of 32 by 32 cells from shapes in code and derives the half-size sheet from the
// finished picture. DrawItemSheet walks the ramps, kinds and frames; ItemCell draws one item on a
// canvas of its own, outlines it and adds the sparkles, and the result is copied into place. The
// order of the ramps here is the order of the columns, and the order of the cases in DrawItem is
// that of the rows, so changing either moves items on both sheets.
const int kItemRamps[8] = {RampYellow, RampGrey, RampRed, RampBlue, RampGreen, RampPurple, RampOrange, RampTeal};

// Metal colours read better a little lighter than the ramp's middle.
int Base(int ramp) { return ramp == RampGrey ? 11 : ramp == RampYellow ? 10 : 9; }

// Draws one kind around the middle of its cell, later shapes covering earlier ones. A kind outside
// 0 to 13 becomes the bag.
void DrawItem(cPixelCanvas& c, int kind, int ramp, int lift)
{
    const int b = Base(ramp);
    // Base gives 9 to 11, so the three shades stay within steps 6 to 14; grey gets 11, 14 and 8.
    const uint8_t m = Shade(ramp, b), hi = Shade(ramp, b + 3), lo = Shade(ramp, b - 3);
    // A lift of 2 puts the centre at 14 instead of 16. The shapes are placed from y, so the whole
    // item rises.
    const double y = 16 - lift;
    switch (kind) {
    case 0:  // coin
        // In the middle rows the dark disc covers columns 6 to 25 and the lighter one 6 to 23,
        // which leaves a two-pixel rim on the right.
        c.FillEllipse(16, y, 10, 11, lo);
        c.FillEllipse(15, y, 9, 10, m);
        c.FillRect(14, (int)y - 6, 3, 12, hi);
        c.FillRect(16, (int)y - 6, 1, 12, lo);
        break;
    case 1:  // gem
        c.FillPolygon({{7, y - 3}, {12, y - 9}, {20, y - 9}, {25, y - 3}, {16, y + 10}}, m);
        c.FillPolygon({{7, y - 3}, {25, y - 3}, {16, y + 10}}, lo);
        c.FillPolygon({{12, y - 3}, {20, y - 3}, {16, y + 10}}, m);
        c.FillPolygon({{12, y - 9}, {16, y - 9}, {13, y - 3}}, hi);
        break;
    case 2:  // heart
        Heart(c, 16, y + 1, 10, m);
        c.FillEllipse(11, y - 3, 2.5, 2, hi);
        break;
    case 3:  // potion
        c.FillRect(13, (int)y - 11, 6, 3, Shade(RampBrown, 8));
        c.FillRect(14, (int)y - 8, 4, 4, Shade(RampSky, 14));
        c.FillEllipse(16, y + 3, 9, 8, Shade(RampSky, 14));
        c.FillEllipse(16, y + 5, 8, 6, m);
        c.FillEllipse(12, y, 2, 2.5, Shade(RampGrey, 15));
        break;
    case 4:  // key
        c.Ring(10, y, 6, 2.5, m);
        c.FillRect(15, (int)y - 1, 14, 3, m);
        c.FillRect(24, (int)y + 2, 2, 5, m);
        c.FillRect(28, (int)y + 2, 2, 4, m);
        c.FillRect(15, (int)y - 1, 14, 1, hi);
        break;
    case 5:  // star
        Star(c, 16, y + 1, 13, 5.5, m);
        Star(c, 15, y, 6, 2.5, hi);
        break;
    case 6:  // orb
        c.FillEllipse(16, y, 10, 10, m);
        c.FillEllipse(18, y + 2, 7, 7, lo);
        c.FillEllipse(16, y, 6, 6, m);
        c.FillEllipse(12, y - 4, 3, 2.5, Shade(RampGrey, 15));
        break;
    case 7:  // fruit
        c.FillEllipse(12, y + 2, 7, 8, m);
        c.FillEllipse(20, y + 2, 7, 8, m);
        c.FillRect(15, (int)y - 9, 2, 6, Shade(RampBrown, 6));
        c.FillEllipse(20, y - 7, 4, 2, Shade(RampGreen, 9));
        c.FillEllipse(10, y - 1, 2, 3, hi);
        break;
    case 8:  // sword
        c.FillPolygon({{6, y + 10}, {24, y - 8}, {27, y - 11}, {26, y - 5}, {8, y + 12}}, Shade(RampGrey, 13));
        c.Line(7, (int)y + 11, 25, (int)y - 7, Shade(RampGrey, 9));
        c.FillPolygon({{4, y + 5}, {6, y + 3}, {14, y + 11}, {12, y + 13}}, m);
        c.FillRect(3, (int)y + 12, 4, 4, lo);
        break;
    case 9:  // shield
        c.FillPolygon({{6, y - 11}, {26, y - 11}, {26, y}, {16, y + 12}, {6, y}}, m);
        c.FillPolygon({{9, y - 8}, {23, y - 8}, {23, y - 1}, {16, y + 8}, {9, y - 1}}, lo);
        c.FillRect(15, (int)y - 8, 2, 15, hi);
        c.FillRect(9, (int)y - 3, 14, 2, hi);
        break;
    case 10:  // ring
        c.Ring(16, y + 3, 9, 3, m);
        Diamond(c, 16, y - 7, 4, 4, Shade(RampSky, 13));
        c.Set(14, (int)y - 8, Shade(RampGrey, 15));
        break;
    case 11:  // crown
        c.FillPolygon({{5, y + 7}, {5, y - 7}, {11, y}, {16, y - 10}, {21, y}, {27, y - 7}, {27, y + 7}}, m);
        c.FillRect(5, (int)y + 4, 23, 4, lo);
        c.FillEllipse(16, y + 2, 2, 2, Shade(RampRed, 10));
        c.FillEllipse(10, y + 3, 1.5, 1.5, Shade(RampSky, 12));
        c.FillEllipse(22, y + 3, 1.5, 1.5, Shade(RampSky, 12));
        break;
    case 12:  // bomb
        // The bomb takes fixed steps 4 and 9 of the ramp, so Base has no effect on it.
        c.FillEllipse(15, y + 3, 10, 10, Shade(ramp, 4));
        c.FillEllipse(11, y - 1, 3, 2.5, Shade(ramp, 9));
        c.FillRect(19, (int)y - 9, 4, 4, Shade(RampGrey, 8));
        c.Line(22, (int)y - 9, 26, (int)y - 13, Shade(RampBrown, 9));
        Star(c, 27, y - 13, 3.5, 1.5, Shade(RampYellow, 14));
        break;
    case 13:  // book
        c.FillRect(7, (int)y - 11, 19, 22, m);
        c.FillRect(7, (int)y - 11, 3, 22, lo);
        c.FillRect(23, (int)y - 9, 3, 19, Shade(RampGrey, 15));
        c.Frame(13, (int)y - 6, 8, 6, hi);
        break;
    default:  // bag
        c.FillEllipse(16, y + 4, 11, 9, Shade(RampBrown, 9));
        c.FillPolygon({{11, y - 4}, {21, y - 4}, {19, y - 9}, {13, y - 9}}, Shade(RampBrown, 9));
        c.FillRect(11, (int)y - 5, 10, 2, m);
        c.FillEllipse(16, y + 5, 4, 4, m);
        break;
    }
}

cPixelCanvas ItemCell(int kind, int ramp, int frame)
{
    cPixelCanvas cell(32, 32);
    DrawItem(cell, kind, ramp, frame ? 2 : 0);
    // Outline counts a non-empty pixel other than ink as shape, so the sparkles come after it;
    // drawn before, they would get ink edges too.
    cell.Outline(0, 0, 32, 32, kInk);
    if (frame) {
        cell.Set(26, 5, kWhite);
        cell.Set(25, 5, Shade(RampYellow, 14));
        cell.Set(27, 5, Shade(RampYellow, 14));
        cell.Set(26, 4, Shade(RampYellow, 14));
        cell.Set(26, 6, Shade(RampYellow, 14));
        cell.Set(5, 24, kWhite);
    }
    return cell;
}
}  // namespace

cPixelCanvas DrawItemSheet()
{
    cPixelCanvas sheet(kItemSheetWidth, kItemSheetHeight);
    // A strip is 64 wide: one ramp with its two frames side by side. The second frame of the blue
    // key (strip 3, row 4) lands at 3 * 64 + 32 = 224 across and 4 * 32 = 128 down.
    for (int strip = 0; strip < 8; strip++)
        for (int row = 0; row < 15; row++) {
            // Skipping leaves the yellow coin out without moving the other cells.
            if (strip == 0 && row == 0) continue;  // item 0 is the empty cell
            for (int frame = 0; frame < 2; frame++)
                sheet.Blit(ItemCell(row, kItemRamps[strip], frame), 0, 0, 32, 32, strip * 64 + frame * 32, row * 32);
        }
    return sheet;
}

cPixelCanvas DrawItemMiniSheet(const cPixelCanvas& items)
{
    cPixelCanvas sheet(kItemMiniSheetWidth, kItemMiniSheetHeight);
    // Halving turns a 32-pixel cell into 16, so cell positions halve as well.
    sheet.Shrink(items, 0, 0, items.Width(), items.Height(), 0, 0);
    return sheet;
}
