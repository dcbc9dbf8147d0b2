// Names of window messages for the per-message trace.
#pragma once
#include <windows.h>

// The name of msg; a number without a name comes back as its decimal text in a buffer
// that the next such call overwrites.
const char* WmName(UINT msg);
