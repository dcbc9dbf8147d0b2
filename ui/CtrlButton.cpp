// Stepping for previous/next buttons and the brush cells of the drawing tools.
#include "ui/CtrlButton.h"

int StepWrap(int* value, int delta, int min, int max)
{
    *value += delta;
    if (*value < min)
        *value = max;
    else if (*value > max)
        *value = min;
    return *value;
}
