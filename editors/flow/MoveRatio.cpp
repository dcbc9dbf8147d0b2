// The distance to speed ratio of the movement pages.
#include "editors/flow/MoveRatio.h"

#include "base/Str.h"
#include "ui/Ctrl.h"

// Turns a move's distance and speed into one ratio, which the check judges and the label shows
// rounded to two decimals.
const char* const kMoveRatioMessage = "「距離÷速度」を0.10以上、または-0.10以下にして下さい！";

// DistanceUnitTable: 0 half blocks, 1 dots.
static const int kUnitDots = 1;
static const double kDotsPerHalfBlock = 16.0;

double CalcMoveRatio(int16_t distance, int16_t speed, int unit)
{
    if (speed == 0) return 0.0;
    // Doubles avoid an integer division: 3 half blocks at speed 480 give 48 / 480 = 0.1, which is
    // just valid.
    double dots = unit == kUnitDots ? (double)distance : distance * kDotsPerHalfBlock;
    return dots / speed;
}

int IsMoveRatioValid(int16_t distance, int16_t speed, int unit)
{
    // Speed 0 and distance 0 both give 0.0 and are refused.
    double ratio = CalcMoveRatio(distance, speed, unit);
    return ratio <= -0.1 || ratio >= 0.1;
}

void ShowMoveRatio(cCtrl& label, int16_t distance, int16_t speed, int unit)
{
    cStr text;
    text.Format("距離(dot)÷速度　＝　%0.2lf (※分身は無視)", CalcMoveRatio(distance, speed, unit));
    label.SetText(text.GetStr());
}
