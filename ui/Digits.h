// Decimal texts of numbers: digit counts, fixed-width numbers for numbered lists, and the
// number of decimals a real step asks for.
#pragma once
#include <cstdio>
#include <cstring>

#include "base/Str.h"

// Decimal digits of a value's magnitude, 1 to 10.
int CountDigits(int value);
int CountDigits(short value);

// The value right-aligned in width places (at least its own digits): leading zeros, or
// blanks when zeroPad is 0; '-' in front of a negative value, '+' of another when plusSign.
void FormatDigits(cStr& out, int value, int width, int zeroPad, int plusSign);
void FormatDigits(cStr& out, short value, int width, int zeroPad, int plusSign);

// The decimals a step shows: 0.25 gives 2, 0.5 gives 1, 1 gives 0.
int CountDecimals(double step);

template <class T>
int GetDecimals(T step)
{
    return CountDecimals((double)step);
}
