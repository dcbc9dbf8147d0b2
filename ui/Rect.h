// cRect: a rectangle whose right and bottom edges belong to it, as the grid code counts cells.
#pragma once

struct cRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    void Clear() { left = top = right = bottom = 0; }
    // Both edges count: the rectangle of columns a..b is b - a + 1 wide.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};
