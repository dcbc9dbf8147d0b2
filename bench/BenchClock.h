// Small helpers shared by the benchmark programs.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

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

// The plain cost of moving that many bytes: the best of five memcpy runs.
inline double MemcpyMs(int64_t bytes)
{
    if (bytes <= 0) return 0;
    std::vector<char> from((size_t)bytes, 1), to((size_t)bytes, 0);
    double best = 1e9;
    for (int i = 0; i < 5; i++) {
        const double t = NowMs();
        memcpy(to.data(), from.data(), (size_t)bytes);
        const double d = NowMs() - t;
        if (d < best) best = d;
    }
    return best;
}

// The plain cost of memory the process has not used before: that many bytes mapped in and
// written once a page, which is what building records in new memory pays before any work.
inline double FirstTouchMs(int64_t bytes)
{
    if (bytes <= 0) return 0;
    const double t = NowMs();
    char* p = static_cast<char*>(VirtualAlloc(nullptr, (size_t)bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!p) return 0;
    for (int64_t i = 0; i < bytes; i += 4096) p[i] = 1;
    const double ms = NowMs() - t;
    VirtualFree(p, 0, MEM_RELEASE);
    return ms;
}
