// cPoint: an integer point with the hit test of the map editors.
#pragma once
#include <cstdint>

struct cPoint {
    int32_t x;
    int32_t y;
    // 1 when left <= x < right and top <= y < bottom.
    int IsInside(int left, int right, int top, int bottom) const
    {
        return left <= x && x < right && top <= y && y < bottom;
    }
};
