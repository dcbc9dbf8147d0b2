// Numeric helpers.
#include "base/Numeric.h"

#include <cstdint>
#include <cstdlib>

int RandomRange(int a, int b)
{
    // The bounds are sorted first, so the order of the arguments does not matter: for 5 and 2, low
    // is 2, span is 4, and a remainder of 0 to 3 gives 2 to 5.
    int low = a < b ? a : b;
    int high = a < b ? b : a;
    // In 64 bits: the span of the widest range does not fit an int.
    int64_t span = (int64_t)high - low + 1;
    return (int)(low + rand() % span);
}

bool StepToward(double& x, double& y, int targetX, int targetY, double speed)
{
    const int kSubSteps = 10;
    int dx = targetX - (int)x;
    int dy = targetY - (int)y;
    double stepX = 0.1 * speed;
    double stepY = 0.1 * speed;
    if (dx < 0) {
        stepX = -stepX;
        dx = -dx;
    }
    if (dy < 0) {
        stepY = -stepY;
        dy = -dy;
    }
    if (dx > dy) {
        // The error starts at half the longer distance so that the shorter axis steps evenly: with
        // dx 4 and dy 1 it runs 2, 3, 4, and y moves on the second sub-step, then on every fourth.
        int error = dx >> 1;
        for (int i = 0; i < kSubSteps; i++) {
            error += dy;
            if (error >= dx) {
                y += stepY;
                error -= dx;
            }
            x += stepX;
            if ((int)x == targetX && (int)y == targetY) return true;
        }
    } else {
        int error = dy >> 1;
        for (int i = 0; i < kSubSteps; i++) {
            error += dx;
            if (error >= dy) {
                x += stepX;
                error -= dy;
            }
            y += stepY;
            if ((int)x == targetX && (int)y == targetY) return true;
        }
    }
    return false;
}
