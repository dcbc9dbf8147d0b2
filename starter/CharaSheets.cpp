// The eight chara sheets: fifteen kinds of chara (a hero, a knight, a mage, slimes, bats,
// robots, ghosts, ...), one per row, in a colour scheme per sheet, all facing right. Each row
// holds twenty frames: four poses (standing, two walking steps, jumping) plain, invincible,
// blocking with a shield, then hurt and attacking, then flying.
#include <cmath>

#include "starter/ArtKit.h"
#include "starter/Sheets.h"

namespace {
// The order is shared with kBodies, which is indexed by these values, and with the sheet rows, so
// a new kind needs its drawer at the same place there. KindCount sizes that table.
enum eKind {
    KindHero, KindKnight, KindMage, KindSlime, KindBat, KindRobot, KindGhost, KindMushroom,
    KindBeast, KindFish, KindSkeleton, KindPlant, KindEye, KindTurtle, KindFrog, KindCount
};

const int kMainRamps[kCharaSheets] = {RampBlue, RampRed, RampGreen, RampPurple,
                                      RampOrange, RampTeal, RampPink, RampSlate};
const int kAccentRamps[kCharaSheets] = {RampYellow, RampSlate, RampBrown, RampYellow,
                                        RampBlue, RampOrange, RampPurple, RampRed};

// Both fields are ramp numbers, not palette indexes; they become colours once passed to Shade with
// a brightness.
struct cLook {
    int main;
    int accent;
};

uint8_t Skin(int s) { return Shade(RampBrown, s); }

// Two legs under a body; step: 0 together, 1 and 2 the walking steps, 3 tucked (jump).
void Legs(cPixelCanvas& c, int cx, int top, int bottom, int step, uint8_t colour, uint8_t shoe)
{
    // The legs shift in opposite directions. With cx 15 they start at x 11 and 16 when standing,
    // at 14 and 13 in step 1, where they cross, and at 8 and 19 in step 2, where they are wide
    // apart.
    int spread = step == 1 ? 3 : step == 2 ? -3 : 0;
    // Tucking shortens the legs from below: the tops stay joined to the body and the shoes end
    // three rows higher.
    int len = bottom - top - (step == 3 ? 3 : 0);
    c.FillRect(cx - 4 + spread, top, 3, len, colour);
    c.FillRect(cx + 1 - spread, top, 3, len, colour);
    // Shoes go over the leg ends and are one pixel wider on the right, so the toes point the way
    // the chara faces.
    c.FillRect(cx - 4 + spread, top + len - 2, 4, 2, shoe);
    c.FillRect(cx + 1 - spread, top + len - 2, 4, 2, shoe);
}

// The big form sets a 2 x 2 pupil against the right edge of a 3 x 4 white, which makes it look to
// the right; x, y is the pupil's top left corner, not the white's.
void Eye(cPixelCanvas& c, int x, int y, bool big = false)
{
    if (big) {
        c.FillRect(x - 1, y - 1, 3, 4, Shade(RampGrey, 15));
        c.FillRect(x, y, 2, 2, kInk);
    } else {
        c.FillRect(x, y, 1, 2, kInk);
    }
}

void DrawHero(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    // Walking lowers the body by one row while the feet stay at 31 - lift, which gives the bob.
    // Body parts hang from y, the ground line from lift. In flight, with lift 3, y is -1 and the
    // hat at y + 1 just fits on row 0.
    int y = 2 - lift + (pose == 1 || pose == 2 ? 1 : 0);
    Legs(c, 15, y + 21, 31 - lift, pose, Shade(l.accent, 6), Shade(RampBrown, 4));
    c.FillRect(10, y + 13, 11, 9, Shade(l.main, 9));
    c.FillRect(10, y + 13, 11, 2, Shade(l.main, 11));
    // The two arms swing against each other by half this value: step 1 puts the front arm one row
    // down and the back arm one row up, and the jump raises the front arm by two.
    int arm = pose == 1 ? 2 : pose == 2 ? -2 : pose == 3 ? -4 : 0;
    c.FillRect(20, y + 14 + arm / 2, 3, 6, Skin(12));
    c.FillRect(8, y + 14 - arm / 2, 3, 6, Shade(l.main, 7));
    c.FillEllipse(16, y + 8, 7, 6.5, Skin(12));
    c.FillRect(9, y + 1, 14, 4, Shade(l.main, 9));
    c.FillRect(17, y + 4, 9, 2, Shade(l.main, 7));
    c.FillRect(9, y + 5, 4, 4, Shade(RampBrown, 4));
    Eye(c, 19, y + 7);
    c.Set(21, y + 11, Skin(9));
}

void DrawKnight(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 2 - lift + (pose == 1 || pose == 2 ? 1 : 0);
    // The cape comes first so that the legs and body drawn next cover its front edge.
    c.FillPolygon({{7.0, y + 12.0}, {12.0, y + 12.0}, {10.0, y + 26.0}, {4.0, y + 26.0}}, Shade(l.main, 8));
    Legs(c, 15, y + 21, 31 - lift, pose, Shade(RampGrey, 8), Shade(RampGrey, 4));
    c.FillRect(10, y + 12, 12, 10, Shade(RampGrey, 10));
    c.FillRect(10, y + 17, 12, 2, Shade(l.accent, 10));
    c.FillEllipse(16, y + 7, 7, 7, Shade(RampGrey, 11));
    c.FillRect(17, y + 6, 7, 2, kInk);
    c.FillRect(9, y + 9, 14, 2, Shade(RampGrey, 8));
    c.FillPolygon({{12.0, y + 1.0}, {16.0, y - 1.0}, {14.0, y + 3.0}}, Shade(l.main, 10));
    c.FillRect(21, y + 13, 3, 7, Shade(RampGrey, 9));
}

void DrawMage(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 2 - lift + (pose == 1 || pose == 2 ? 1 : 0);
    // The hem is tied to the ground line and the shoulders to y, so the robe squashes a little
    // with each step instead of sinking below the feet.
    c.FillPolygon({{9.0, y + 14.0}, {22.0, y + 14.0}, {25.0, 31.0 - lift}, {6.0, 31.0 - lift}}, Shade(l.main, 8));
    int step = pose == 1 ? 2 : pose == 2 ? -2 : 0;
    c.FillRect(11 + step, 29 - lift, 4, 2, Shade(RampBrown, 4));
    c.FillRect(17 - step, 29 - lift, 4, 2, Shade(RampBrown, 4));
    c.FillEllipse(16, y + 11, 5.5, 5, Skin(12));
    c.FillPolygon({{16.0, y + 14.0}, {22.0, y + 13.0}, {18.0, y + 21.0}}, Shade(RampGrey, 14));
    Eye(c, 19, y + 10);
    c.FillPolygon({{8.0, y + 8.0}, {25.0, y + 8.0}, {14.0, y - 2.0}}, Shade(l.main, 10));
    c.FillRect(7, y + 7, 19, 2, Shade(l.accent, 10));
    // The height cancels y out: from y + 4 the staff runs 27 - y - lift rows and ends at 31 -
    // lift, so its foot stays on the ground while its top bobs.
    c.FillRect(25, y + 4, 2, 27 - y - lift, Shade(RampBrown, 7));
    c.FillEllipse(26, y + 3, 3, 3, Shade(l.accent, 12));
}

void DrawSlime(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    // Squash and stretch: half-width and half-height add up to 22 in every pose (12 + 10, 13 + 9,
    // 11 + 11, 9 + 13), so the slime seems to keep its bulk. Keep the sum when changing a pose.
    double w = pose == 1 ? 13 : pose == 2 ? 11 : pose == 3 ? 9 : 12;
    double h = pose == 1 ? 9 : pose == 2 ? 11 : pose == 3 ? 13 : 10;
    double bottom = 31 - lift - (pose == 3 ? 3 : 0);
    c.FillEllipse(16, bottom - h, w, h, Shade(l.main, 9));
    // Squares off the lower half of the ellipse, so the slime sits flat on the ground instead of
    // balancing on a curve.
    c.FillRect((int)(16 - w), (int)(bottom - h), (int)(2 * w), (int)h, Shade(l.main, 9));
    c.FillEllipse(16, bottom - 2, w + 1, 2, Shade(l.main, 7));
    c.FillEllipse(11, bottom - h * 1.4, 3, 2, Shade(l.main, 13));
    Eye(c, 19, (int)(bottom - h - 1), true);
    Eye(c, 24, (int)(bottom - h - 1), true);
}

void DrawBat(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 12 - lift - (pose == 3 ? 3 : 0);
    // Wings are up in poses 0 and 2 and down in 1 and 3, so consecutive poses always flap. The far
    // wing is drawn before the body and the near one last, in a lighter shade, which puts the body
    // between them.
    bool up = pose == 0 || pose == 2;
    std::vector<cPoint2> wing = up ? std::vector<cPoint2>{{14, y + 4.0}, {2, y - 8.0}, {5, y + 2.0}, {1, y + 4.0}}
                                   : std::vector<cPoint2>{{14, y + 4.0}, {2, y + 16.0}, {5, y + 8.0}, {1, y + 6.0}};
    c.FillPolygon(wing, Shade(l.main, 6));
    c.FillEllipse(17, y + 6, 7, 6, Shade(l.main, 8));
    c.FillEllipse(24, y + 3, 4.5, 4, Shade(l.main, 9));
    c.FillPolygon({{27.0, y + 3.0}, {31.0, y + 4.5}, {27.0, y + 6.0}}, Shade(l.accent, 12));
    c.FillPolygon({{21.0, y + 0.0}, {22.0, y - 4.0}, {24.0, y + 0.0}}, Shade(l.main, 8));
    Eye(c, 25, y + 2);
    c.FillRect(15, y + 12, 2, 3, Shade(l.accent, 8));
    c.FillRect(19, y + 12, 2, 3, Shade(l.accent, 8));
    std::vector<cPoint2> front = up ? std::vector<cPoint2>{{16, y + 4.0}, {10, y - 9.0}, {13, y + 1.0}}
                                    : std::vector<cPoint2>{{16, y + 6.0}, {10, y + 17.0}, {13, y + 9.0}};
    c.FillPolygon(front, Shade(l.main, 10));
}

void DrawRobot(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 3 - lift + (pose == 1 ? 1 : 0);
    c.FillRect(15, y, 2, 4, Shade(RampGrey, 8));
    c.FillEllipse(16, y, 2, 2, Shade(RampRed, 11));
    Bevel(c, 9, y + 4, 15, 10, l.main, 9, 3);
    c.FillRect(17, y + 7, 6, 3, Shade(RampTeal, 13));
    c.Set(21, y + 8, kInk);
    Bevel(c, 8, y + 14, 17, 10, RampGrey, 9, 3);
    c.FillRect(12, y + 17, 9, 3, Shade(l.accent, 10));
    int wheel = 31 - lift;
    c.FillEllipse(12, wheel - 3, 3.5, 3.5, Shade(RampGrey, 4));
    c.FillEllipse(21, wheel - 3, 3.5, 3.5, Shade(RampGrey, 4));
    // Odd poses move the glint on each wheel one pixel towards the other, from x 12 and 21 to 13
    // and 20, which reads as turning wheels.
    int spoke = pose % 2;
    c.Set(12 + spoke, wheel - 4, Shade(RampGrey, 10));
    c.Set(21 - spoke, wheel - 4, Shade(RampGrey, 10));
}

void DrawGhost(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 4 - lift + (pose == 1 ? 1 : pose == 2 ? -1 : pose == 3 ? -3 : 0);
    c.FillEllipse(16, y + 10, 10, 10, Shade(l.main, 14));
    c.FillRect(6, y + 10, 20, 12, Shade(l.main, 14));
    for (int i = 0; i < 4; i++) {
        // Neighbouring tatters differ in length by two rows, and the parity of i + pose swaps long
        // and short from one pose to the next. In pose 0 the first and third reach y + 26, in pose
        // 1 the second and fourth. The four, five pixels wide each, span the body from x 6 to 26.
        int dip = (i + pose) % 2 ? 2 : 0;
        c.FillPolygon({{6.0 + i * 5, y + 22.0}, {8.5 + i * 5, y + 26.0 - dip}, {11.0 + i * 5, y + 22.0}}, Shade(l.main, 14));
    }
    c.FillEllipse(19, y + 9, 2, 3, kInk);
    c.FillEllipse(24, y + 9, 1.6, 3, kInk);
    c.FillEllipse(22, y + 16, 2, 1.5, Shade(l.main, 6));
    c.FillRect(4, y + 12, 3, 3, Shade(l.main, 13));
}

void DrawMushroom(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 4 - lift + (pose == 1 || pose == 2 ? 1 : 0);
    Legs(c, 16, y + 22, 31 - lift, pose, Shade(RampBrown, 6), Shade(RampBrown, 4));
    c.FillRect(10, y + 12, 12, 11, Skin(13));
    Eye(c, 18, y + 15);
    Eye(c, 21, y + 15);
    c.FillEllipse(16, y + 9, 13, 9, Shade(l.main, 9));
    c.FillRect(3, y + 9, 26, 4, Shade(l.main, 9));
    c.FillEllipse(10, y + 6, 3, 2.5, Shade(RampGrey, 15));
    c.FillEllipse(20, y + 4, 3.5, 2.5, Shade(RampGrey, 15));
    c.FillEllipse(25, y + 10, 2, 2, Shade(RampGrey, 15));
}

void DrawBeast(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 12 - lift - (pose == 3 ? 3 : 0);
    // The near and far leg of each pair swing in opposite directions.
    int a = pose == 1 ? 2 : pose == 2 ? -2 : 0;
    uint8_t fur = Shade(l.main, 9), dark = Shade(l.main, 6);
    // Leg height is worked out from the ground up, so the feet stay at 31 - lift wherever the body
    // is. Standing, y is 12 and the legs cover 9 rows; in the jump y is 9 and they stretch to 12.
    c.FillRect(6 + a, y + 10, 3, 31 - lift - y - 10, dark);
    c.FillRect(19 - a, y + 10, 3, 31 - lift - y - 10, dark);
    c.FillRect(10 - a, y + 10, 3, 31 - lift - y - 10, fur);
    c.FillRect(22 + a, y + 10, 3, 31 - lift - y - 10, fur);
    c.FillEllipse(15, y + 7, 11, 6, fur);
    c.Line(4, y + 5, 1, y - 2, dark);
    c.Line(5, y + 5, 2, y - 2, dark);
    c.FillEllipse(25, y + 1, 6, 5.5, fur);
    c.FillPolygon({{21.0, y - 2.0}, {22.0, y - 8.0}, {25.0, y - 3.0}}, fur);
    c.FillPolygon({{26.0, y - 3.0}, {29.0, y - 8.0}, {30.0, y - 1.0}}, fur);
    c.FillEllipse(29, y + 3, 2.5, 2, Shade(l.accent, 12));
    c.Set(30, y + 2, kInk);
    Eye(c, 26, y);
    c.FillEllipse(14, y + 9, 6, 2.5, Shade(l.main, 12));
}

void DrawFish(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 16 - lift - (pose == 3 ? 4 : 0);
    // Odd poses pull both tail tips three rows towards the middle, from 7 rows off to 4, so the
    // fin narrows and spreads in turn.
    int flap = pose % 2 ? 3 : 0;
    c.FillPolygon({{9.0, y + 0.0}, {1.0, y - 7.0 + flap}, {3.0, y + 0.0}, {1.0, y + 7.0 - flap}}, Shade(l.accent, 10));
    c.FillEllipse(17, y, 11, 7, Shade(l.main, 9));
    c.FillEllipse(17, y + 3, 9, 3.5, Shade(l.main, 13));
    c.FillPolygon({{13.0, y - 6.0}, {17.0, y - 11.0}, {21.0, y - 6.0}}, Shade(l.accent, 9));
    c.FillRect(12, y - 2, 1, 5, Shade(l.main, 6));
    Eye(c, 23, y - 3, true);
    c.FillRect(26, y + 2, 3, 1, Shade(l.main, 5));
}

void DrawSkeleton(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 2 - lift + (pose == 1 || pose == 2 ? 1 : 0);
    uint8_t bone = Shade(RampYellow, 14), shade = Shade(RampYellow, 10);
    Legs(c, 15, y + 21, 31 - lift, pose, bone, shade);
    c.FillRect(15, y + 12, 2, 10, bone);
    for (int k = 0; k < 3; k++) c.FillRect(11, y + 13 + k * 3, 10, 1, bone);
    c.FillRect(10, y + 11, 12, 2, Shade(l.main, 9));
    c.FillRect(20, y + 13, 2, 7, bone);
    c.FillEllipse(16, y + 6, 7, 6, bone);
    c.FillRect(14, y + 10, 8, 3, bone);
    c.FillEllipse(19.5, y + 6, 2, 2, kInk);
    c.FillRect(16, y + 11, 6, 1, shade);
}

// The pot has fixed coordinates and lift is ignored, so the plant stays on the ground even in the
// flying frames. The parameter is still needed to match BodyDrawer.
void DrawPlant(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    (void)lift;
    c.FillPolygon({{9.0, 24.0}, {23.0, 24.0}, {21.0, 31.0}, {11.0, 31.0}}, Shade(RampOrange, 7));
    c.FillRect(8, 23, 16, 2, Shade(RampOrange, 9));
    int sway = pose == 1 ? 2 : pose == 2 ? -2 : 0;
    int y = pose == 3 ? -4 : 0;
    c.Line(16, 23, 16 + sway, 14 + y, Shade(RampGreen, 7));
    c.Line(17, 23, 17 + sway, 14 + y, Shade(RampGreen, 7));
    c.FillEllipse(11, 19, 4, 2, Shade(RampGreen, 9));
    c.FillEllipse(22, 20, 4, 2, Shade(RampGreen, 9));
    int hx = 17 + sway, hy = 9 + y;
    c.FillEllipse(hx, hy, 8, 7, Shade(l.main, 9));
    bool open = pose != 0;
    // Every pose but standing opens the mouth. The wedge is painted with index 0 rather than a
    // ramp shade, and must come after the head it cuts into.
    if (open) c.FillPolygon({{hx + 1.0, hy + 0.0}, {hx + 9.0, hy - 4.0}, {hx + 9.0, hy + 4.0}}, 0);
    else c.Line(hx + 1, hy, hx + 8, hy, kInk);
    for (int i = 0; i < 3; i++) c.Set(hx - 4 + i * 3, hy - 4, Shade(RampGrey, 15));
    Eye(c, hx - 1, hy - 3);
}

void DrawEye(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    // The sum in brackets is subtracted, so positive values raise the eyeball: one row up in pose
    // 1, one down in pose 2, three up in the jump.
    int y = 14 - lift - (pose == 1 ? 1 : pose == 2 ? -1 : pose == 3 ? 3 : 0);
    bool up = pose % 2 == 0;
    c.FillPolygon({{9.0, y + 0.0}, {1.0, y + (up ? -7.0 : 6.0)}, {7.0, y + 3.0}}, Shade(l.accent, 9));
    c.FillEllipse(16, y, 9, 9, Shade(RampGrey, 15));
    c.FillEllipse(19, y, 5, 5, Shade(l.main, 9));
    c.FillEllipse(20, y, 2.5, 2.5, kInk);
    c.Set(18, y - 3, Shade(RampGrey, 15));
    c.Line(9, y + 4, 12, y + 3, Shade(RampRed, 9));
}

void DrawTurtle(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 14 - lift - (pose == 3 ? 3 : 0);
    int a = pose == 1 ? 2 : pose == 2 ? -2 : 0;
    uint8_t skin = Shade(RampGreen, 11);
    c.FillRect(8 + a, y + 10, 4, 31 - lift - y - 10, skin);
    c.FillRect(19 - a, y + 10, 4, 31 - lift - y - 10, skin);
    c.FillEllipse(25, y + 5, 5, 4.5, skin);
    Eye(c, 27, y + 3);
    // The shell is drawn after the legs and head and hides where they join it.
    c.FillEllipse(15, y + 6, 11, 9, Shade(l.main, 8));
    c.FillRect(4, y + 6, 22, 6, Shade(l.main, 8));
    c.FillRect(4, y + 11, 22, 2, Shade(l.accent, 12));
    // The middle plate sits three rows lower than its neighbours: k % 2 is 1 for k = 1 alone.
    for (int k = 0; k < 3; k++) c.Frame(8 + k * 5, y + 1 + (k % 2) * 3, 5, 4, Shade(l.main, 5));
}

void DrawFrog(cPixelCanvas& c, const cLook& l, int pose, int lift)
{
    int y = 16 - lift - (pose == 3 ? 6 : 0);
    uint8_t body = Shade(l.main, 9);
    // In the jump the folded thigh gives way to two lines trailing down and back, the stretched
    // hind leg.
    if (pose == 3) {
        c.Line(9, y + 12, 4, y + 15, body);
        c.Line(10, y + 12, 5, y + 15, body);
    } else {
        c.FillEllipse(9, y + 11, 5, 4, Shade(l.main, 7));
    }
    c.FillEllipse(16, y + 6, 11, 8, body);
    c.FillEllipse(19, y + 9, 7, 3.5, Shade(l.accent, 13));
    c.FillEllipse(17, y - 2, 3.5, 3.5, body);
    c.FillEllipse(24, y - 1, 3.5, 3.5, body);
    Eye(c, 17, y - 3, true);
    Eye(c, 24, y - 2, true);
    c.FillRect(21, y + 6, 7, 1, kInk);
    int a = pose == 1 ? 2 : pose == 2 ? -2 : 0;
    c.FillRect(20 + a, y + 12, 5, 2, Shade(l.main, 7));
}

// Arguments are the look, the pose (0 to 3) and the lift in rows. A drawer paints the bare body;
// the outline and the group effects are added by DrawFrame.
typedef void (*BodyDrawer)(cPixelCanvas&, const cLook&, int, int);
// Must follow the order of eKind: DrawFrame indexes it with the kind and makes no range check.
const BodyDrawer kBodies[KindCount] = {DrawHero, DrawKnight, DrawMage, DrawSlime, DrawBat,
                                       DrawRobot, DrawGhost, DrawMushroom, DrawBeast, DrawFish,
                                       DrawSkeleton, DrawPlant, DrawEye, DrawTurtle, DrawFrog};

void Sparkle(cPixelCanvas& c, int x, int y)
{
    c.Set(x, y, kWhite);
    c.Set(x - 1, y, Shade(RampYellow, 14));
    c.Set(x + 1, y, Shade(RampYellow, 14));
    c.Set(x, y - 1, Shade(RampYellow, 14));
    c.Set(x, y + 1, Shade(RampYellow, 14));
}

// Every ramp colour moved through f(ramp, shade) -> palette index.
template <class F>
void RemapRamps(cPixelCanvas& c, F f)
{
    // Starts as the identity, so indexes outside the ramps keep their colour. The whole table is
    // filled before the canvas is touched, so each pixel moves once: a shade sent from 4 to 8 is
    // not sent on to 12.
    uint8_t map[256];
    for (int i = 0; i < 256; i++) map[i] = (uint8_t)i;
    for (int r = 0; r < RampCount; r++)
        for (int s = 0; s < 16; s++) map[Shade(r, s)] = f(r, s);
    c.Remap(0, 0, 32, 32, map);
}

// One frame column (0 to 19) of a chara into a 32 x 32 picture.
cPixelCanvas DrawFrame(int kind, const cLook& look, int column)
{
    cPixelCanvas cell(32, 32);
    // Column 6, for example, is group 1, pose 2.
    int group = column / 4, pose = column % 4;
    // Group 3 holds two actions of two frames, so its poses are chosen by hand: hurt uses 0 then
    // 3, attacking 0 then 1.
    if (group == 3) pose = column == 12 || column == 14 ? 0 : column == 13 ? 3 : 1;
    int lift = group == 4 ? 3 : 0;
    if (group == 4) {
        // Wings behind the body, flapping with the pose.
        bool up = pose % 2 == 0;
        std::vector<cPoint2> wing = up ? std::vector<cPoint2>{{12, 14}, {1, 3}, {4, 12}, {1, 15}}
                                       : std::vector<cPoint2>{{12, 14}, {1, 24}, {4, 16}, {1, 15}};
        cell.FillPolygon(wing, Shade(RampGrey, 15));
        cell.Line(12, 14, up ? 2 : 2, up ? 5 : 22, Shade(RampSky, 12));
    }
    kBodies[kind](cell, look, pose, lift);
    // Runs after the body but before the effects. Sparkles, blade and exclamation mark therefore
    // get no ink edge, and the shield has to outline itself.
    cell.Outline(0, 0, 32, 32, kInk);

    switch (group) {
    case 1:  // invincible: lit up and sparkling
        // Adding 4 takes shade 15 to 19, so this relies on Shade accepting values above 15.
        RemapRamps(cell, [](int r, int s) { return Shade(r, s + 4); });
        // Drawn after the remap so that their colours are not shifted. The pose moves them: the
        // first goes from x 4 to x 10 over the four frames.
        Sparkle(cell, 4 + pose * 2, 5);
        Sparkle(cell, 27, 8 + pose * 3);
        Sparkle(cell, 6, 24 - pose);
        break;
    case 2: {  // blocking: a shield held in front
        // The shield gets its own canvas so that Outline follows its edge even where it overlaps
        // the body. The copy back covers the full cell and counts on Blit leaving the chara
        // visible where the shield canvas is blank.
        cPixelCanvas shield(32, 32);
        shield.FillEllipse(25, 19, 5, 7, Shade(RampGrey, 11));
        shield.FillRect(20, 12, 10, 7, Shade(RampGrey, 11));
        shield.FillEllipse(25, 19, 3, 5, Shade(look.accent, 10));
        shield.FillRect(24, 14, 2, 10, Shade(RampYellow, 13));
        shield.Outline(0, 0, 32, 32, kInk);
        cell.Blit(shield, 0, 0, 32, 32, 0, 0);
        break;
    }
    case 3:
        if (column <= 13) {  // hurt: flushed red, knocked back
            // The ramp is ignored, so every ramp colour turns red while light and dark stay apart,
            // one shade brighter.
            RemapRamps(cell, [](int, int s) { return Shade(RampRed, s + 1); });
            // The shift goes through a second blank canvas, which leaves the two rightmost columns
            // empty. Left is backwards, as charas face right. The mark is written afterwards and
            // so is neither reddened nor moved.
            cPixelCanvas moved(32, 32);
            moved.Blit(cell, 0, 0, 32, 32, -2, 0);
            cell = moved;
            cell.Text(24, 1, "!", Shade(RampYellow, 14));
        } else {  // attacking: a blade swung forward
            cell.Line(20, 17, 31, 11, Shade(RampGrey, 14));
            cell.Line(20, 18, 31, 12, Shade(RampGrey, 11));
            // The hilt goes on last, over the inner end of the blade.
            cell.FillRect(19, 16, 2, 4, Shade(RampYellow, 9));
            // Just the second attack frame gets the swing's trail, three dots at (26, 4), (28, 7)
            // and (30, 10).
            if (column == 15)
                for (int k = 0; k < 3; k++) cell.Set(26 + k * 2, 4 + k * 3, Shade(RampSky, 14));
        }
        break;
    default:
        break;
    }
    return cell;
}
}  // namespace

cPixelCanvas DrawCharaSheet(int sheet)
{
    cPixelCanvas canvas(kCharaSheetWidth, kCharaSheetHeight);
    // An unknown sheet number gives a blank canvas of full size, and the check keeps the ramp
    // tables from being read out of bounds.
    if (sheet < 0 || sheet >= kCharaSheets) return canvas;
    cLook look = {kMainRamps[sheet], kAccentRamps[sheet]};
    for (int row = 0; row < 15; row++) {
        // Chara 0 is the empty cell: the first row of the first sheet stays blank, and that
        // sheet shows the kinds from its second row on.
        if (sheet == 0 && row == 0) continue;
        // The first sheet is shifted down by one: row 1 shows kind 0 and row 14 kind 13, so
        // KindFrog, kind 14, does not appear on it. On the other sheets the row is the kind.
        int kind = sheet == 0 ? row - 1 : row;
        for (int column = 0; column < kCharaFrames; column++)
            canvas.Blit(DrawFrame(kind, look, column), 0, 0, 32, 32, column * 32, row * 32);
    }
    return canvas;
}
