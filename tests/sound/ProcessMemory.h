// The memory figures of the test's own process, for tests that bound what a decode takes.
#pragma once
#include <windows.h>

#include <psapi.h>

#include <cstring>

inline PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters;
    memset(&counters, 0, sizeof(counters));
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}
