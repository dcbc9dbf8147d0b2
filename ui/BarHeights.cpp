// The layout heights every window reads.
#include "ui/BarHeights.h"

int ToolBarRowHeight = 28;
int StatusBarHeight = 20;
