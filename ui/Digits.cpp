// Number texts shared by the value edits, the name lists and the numbered lines of lists.
#include "ui/Digits.h"

// Counts the digits of integers and the decimals of real steps, and builds right-aligned number
// texts. CountDigits gives FormatDigits its least width and CountDecimals the length of the
// integer part.
int CountDigits(int value)
{
    int count = 0;
    for (int i = 0; i < 10; i++) {
        value /= 10;
        // 0 leaves here at once and so counts as one digit.
        if (value == 0) break;
        count++;
    }
    return count + 1;
}

int CountDigits(short value)
{
    return CountDigits((int)value);
}

void FormatDigits(cStr& out, int value, int width, int zeroPad, int plusSign)
{
    int digits = CountDigits(value);
    if (width < digits) width = digits;
    out.clear();
    // Wide enough for the magnitude of INT_MIN.
    long long magnitude = value < 0 ? -(long long)value : value;
    for (int i = 0; i < width; i++) {
        out.insert(out.begin(), (char)('0' + magnitude % 10));
        magnitude /= 10;
    }
    if (!zeroPad) {
        // The last place is left alone, so 0 in width 3 still shows its digit after two blanks.
        for (size_t i = 0; i + 1 < out.size() && out[i] == '0'; i++) out[i] = ' ';
    }
    // The sign comes on top of the width: -7 in width 3 with zeroPad gives -007.
    if (value < 0)
        out.insert(out.begin(), '-');
    else if (plusSign)
        out.insert(out.begin(), '+');
}

void FormatDigits(cStr& out, short value, int width, int zeroPad, int plusSign)
{
    FormatDigits(out, (int)value, width, zeroPad, plusSign);
}

int CountDecimals(double step)
{
    int integerDigits = CountDigits((int)step);
    char text[64];
    int length = snprintf(text, sizeof(text), "%.10lf", step);
    if (length < 0 || length >= (int)sizeof(text)) return 0;
    int zeros = 0;
    for (int i = length - 1; i >= 0 && i >= length - 10 && text[i] == '0'; i--) zeros++;
    // 0.25 prints as 0.2500000000: 12 characters less 8 zeros less 2 for "0." leaves 2.
    int decimals = length - zeros - (integerDigits + 1);
    return decimals < 0 ? 0 : decimals;
}
