// The process that started another.
#pragma once
#include <windows.h>

// The id of the process that started process `child`; 0 when `child` is gone.
DWORD ParentProcessOf(DWORD child);
