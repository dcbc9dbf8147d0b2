// The ratio of a move's distance to its speed, which a move given by speed and distance must
// keep away from 0: the movement pages check it on OK and show it while it is edited.
#pragma once
#include <cstdint>

class cCtrl;

// The distance in dots (the distance itself for unit 1 "(dot)", 16 dots per half block for
// every other unit) divided by the speed; 0.0 for speed 0.
double CalcMoveRatio(int16_t distance, int16_t speed, int unit);
// 1 when the ratio is at most -0.1 or at least 0.1.
int IsMoveRatioValid(int16_t distance, int16_t speed, int unit);
// "距離(dot)÷速度　＝　%0.2lf (※分身は無視)" into the label.
void ShowMoveRatio(cCtrl& label, int16_t distance, int16_t speed, int unit);

extern const char* const kMoveRatioMessage;  // the refusal on OK
