// The toolbar bitmaps of the stage editor, the palette windows and the world map editor:
// 16 x 15 images side by side on the button face colour.
#include <vector>

#include "starter/ArtKit.h"
#include "starter/Sheets.h"

namespace {
// Draws a toolbar as one strip of 16-pixel cells. DrawToolBar takes the bar's row of drawers from
// kBars, makes a canvas wide enough for them and hands each drawer the left edge of its cell; the
// drawers add x to their columns and use fixed rows from 0 to 14. A drawer works on the whole
// strip, so its shapes must keep within 16 columns. Later shapes cover earlier ones, so the order
// of calls inside a drawer matters.
typedef void (*IconDrawer)(cPixelCanvas&, int);

void BlockIcon(cPixelCanvas& c, int x)
{
    c.FillRect(x + 2, 2, 12, 11, Shade(RampRed, 8));
    c.FillRect(x + 2, 7, 12, 1, Shade(RampRed, 4));
    // The joints sit at column 7 above the middle line and column 10 below it, so the bricks look
    // staggered.
    c.FillRect(x + 7, 2, 1, 5, Shade(RampRed, 4));
    c.FillRect(x + 10, 8, 1, 5, Shade(RampRed, 4));
    c.Frame(x + 1, 1, 14, 13, kInk);
}
void CharaIcon(cPixelCanvas& c, int x)
{
    c.FillEllipse(x + 8, 4.5, 3, 3, Shade(RampBrown, 12));
    c.FillRect(x + 5, 8, 6, 4, Shade(RampBlue, 9));
    c.FillRect(x + 5, 12, 2, 3, Shade(RampBlue, 5));
    c.FillRect(x + 9, 12, 2, 3, Shade(RampBlue, 5));
    c.Set(x + 9, 4, kInk);
}
void ItemIcon(cPixelCanvas& c, int x)
{
    // Radius 6 in ink under radius 5 in yellow leaves a dark rim about one pixel wide.
    c.FillEllipse(x + 8, 7.5, 6, 6, kInk);
    c.FillEllipse(x + 8, 7.5, 5, 5, Shade(RampYellow, 11));
    c.FillRect(x + 7, 4, 2, 7, Shade(RampYellow, 14));
}
void PlayIcon(cPixelCanvas& c, int x)
{
    // Adding 4.0 turns x into a double: the braces reject a plain int variable where a double is
    // wanted, but accept the constant 2.
    c.FillPolygon({{x + 4.0, 2}, {x + 13.0, 7.5}, {x + 4.0, 13}}, Shade(RampGreen, 7));
}
void PlayAllIcon(cPixelCanvas& c, int x)
{
    c.FillPolygon({{x + 1.0, 2}, {x + 8.0, 7.5}, {x + 1.0, 13}}, Shade(RampBlue, 8));
    c.FillPolygon({{x + 8.0, 2}, {x + 15.0, 7.5}, {x + 8.0, 13}}, Shade(RampBlue, 8));
}
void PenIcon(cPixelCanvas& c, int x)
{
    // Nine 2 x 2 squares climb from column 4, row 11 to column 12, row 3; the ink tip and the pink
    // end then go on at the two ends.
    for (int i = 0; i < 9; i++) c.FillRect(x + 4 + i, 11 - i, 2, 2, Shade(RampYellow, 10));
    c.Set(x + 3, 13, kInk);
    c.Set(x + 4, 12, kInk);
    c.FillRect(x + 12, 2, 2, 2, Shade(RampPink, 10));
}
void LineIcon(cPixelCanvas& c, int x) { c.Line(x + 2, 12, x + 13, 2, kInk); c.Line(x + 3, 12, x + 14, 2, kInk); }
void RectIcon(cPixelCanvas& c, int x) { c.Frame(x + 2, 3, 12, 9, kInk); c.Frame(x + 3, 4, 10, 7, kInk); }
void FillIcon(cPixelCanvas& c, int x)
{
    c.FillPolygon({{x + 2.0, 7}, {x + 7.0, 2}, {x + 12.0, 7}, {x + 7.0, 12}}, Shade(RampGrey, 11));
    c.Line(x + 2, 7, x + 7, 2, kInk);
    c.Line(x + 7, 12, x + 12, 7, kInk);
    c.FillRect(x + 12, 8, 2, 5, Shade(RampBlue, 8));
}
void EditIcon(cPixelCanvas& c, int x)
{
    c.FillRect(x + 3, 1, 10, 13, kWhite);
    c.Frame(x + 3, 1, 10, 13, kInk);
    for (int i = 0; i < 4; i++) c.FillRect(x + 5, 4 + i * 2, 6, 1, Shade(RampBlue, 7));
}
// The body shared by both right-click icons. It leaves columns 11 to 14 free for the mark each of
// them adds, and the red patch right of the middle line shows which button is meant.
void Mouse(cPixelCanvas& c, int x)
{
    c.FillEllipse(x + 6, 8, 4.5, 6, kWhite);
    c.Ring(x + 6, 8, 4.8, 1, kInk);
    c.FillRect(x + 6, 3, 4, 5, Shade(RampRed, 9));
    c.FillRect(x + 6, 2, 1, 7, kInk);
}
void RClickEditIcon(cPixelCanvas& c, int x)
{
    Mouse(c, x);
    for (int i = 0; i < 4; i++) c.Set(x + 11 + i, 13 - i, Shade(RampYellow, 8));
}
void RClickMenuIcon(cPixelCanvas& c, int x)
{
    Mouse(c, x);
    c.FillRect(x + 11, 6, 4, 8, kWhite);
    c.Frame(x + 11, 6, 4, 8, kInk);
    c.FillRect(x + 12, 8, 2, 1, kInk);
    c.FillRect(x + 12, 10, 2, 1, kInk);
}
void ChipIcon(cPixelCanvas& c, int x)
{
    c.FillRect(x + 2, 2, 6, 6, Shade(RampGreen, 9));
    c.FillRect(x + 8, 2, 6, 6, Shade(RampBlue, 8));
    c.FillRect(x + 2, 8, 6, 6, Shade(RampYellow, 12));
    c.FillRect(x + 8, 8, 6, 6, Shade(RampBrown, 8));
    c.Frame(x + 1, 1, 14, 14, kInk);
}
void EventIcon(cPixelCanvas& c, int x)
{
    c.FillRect(x + 4, 1, 1, 13, kInk);
    c.FillPolygon({{x + 5.0, 2}, {x + 14.0, 5}, {x + 5.0, 8}}, Shade(RampRed, 9));
}

// The images of each bar, in the order of eToolBar; a bar is as wide as its images.
const std::vector<IconDrawer> kBars[] = {
    {BlockIcon, CharaIcon, ItemIcon},
    {PlayIcon, PlayAllIcon},
    {PenIcon, LineIcon, RectIcon, FillIcon, EditIcon},
    {RClickEditIcon, RClickMenuIcon},
    {ChipIcon, EventIcon},
};
}  // namespace

cPixelCanvas DrawToolBar(eToolBar bar)
{
    const std::vector<IconDrawer>& icons = kBars[bar];
    // Five icons make a strip 80 pixels wide, and the one at index 3 starts at column 48.
    cPixelCanvas c(16 * (int)icons.size(), 15, kButtonFace);
    for (size_t i = 0; i < icons.size(); i++) icons[i](c, (int)i * 16);
    return c;
}
