// The walk of the line tool and its preview: the cells from a start cell to an end cell,
// each once (a start equal to the end twice), the end cell last, with the brush columns in
// turn. It reaches the end cell however long the line.
#pragma once
#include <algorithm>
#include <cstdlib>

#include "base/Numeric.h"

template <class Visit>
void WalkLine(int sx, int sy, int ex, int ey, int brushW, Visit visit)
{
    double px = sx + 0.5, py = sy + 0.5;
    // Each step moves one cell along the longer axis: the end comes within this many.
    const int limit = 2 * std::max(std::abs(ex - sx), std::abs(ey - sy)) + 4;
    bool finished = false;
    int c = 0;
    for (int n = 0; n < limit; n++) {
        visit((int)px, (int)py, c);
        if (finished) break;
        if (StepToward(px, py, ex, ey, 1.0)) finished = true;
        c = (c + 1 >= brushW) ? 0 : c + 1;
    }
}
