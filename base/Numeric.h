// Small numeric helpers: a random number in a range and the stepping of a point along a line.
#pragma once

// An int between a and b inclusive, in either order, from the C runtime's (unseeded) rand().
int RandomRange(int a, int b);
// Moves (x, y) towards the cell (targetX, targetY) by at most 10 sub-steps of 0.1 x speed
// along a Bresenham line; true as soon as the truncated point is the target.
bool StepToward(double& x, double& y, int targetX, int targetY, double speed);
