// Small helpers shared by the benchmark programs.
#pragma once
#include <windows.h>

// Seconds on the performance counter.
inline double Now()
{
    LARGE_INTEGER counter, freq;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&freq);
    return (double)counter.QuadPart / (double)freq.QuadPart;
}

// Bytes of a file, 0 when it cannot be looked at.
inline long long FileSize(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return 0;
    return ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

inline double NowMs()
{
    return Now() * 1000.0;
}
