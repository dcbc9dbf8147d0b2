// Small helpers shared by the benchmark programs.
#pragma once
#include <windows.h>

#include <algorithm>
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
// On threads > 1 each thread writes its own share of the pages, side by side.
inline double FirstTouchMs(int64_t bytes, int threads = 1)
{
    if (bytes <= 0 || threads < 1 || threads > 16) return 0;
    struct cShare {
        char* from;
        int64_t bytes;
        static DWORD WINAPI Touch(void* argument)
        {
            const cShare* share = static_cast<const cShare*>(argument);
            for (int64_t i = 0; i < share->bytes; i += 4096) share->from[i] = 1;
            return 0;
        }
    };
    const double t = NowMs();
    char* p = static_cast<char*>(VirtualAlloc(nullptr, (size_t)bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!p) return 0;
    const int64_t pages = (bytes + 4095) / 4096;
    cShare shares[16];
    HANDLE handles[16];
    int started = 0;
    for (int k = 0; k < threads; k++) {
        const int64_t first = pages * k / threads, end = pages * (k + 1) / threads;
        shares[k] = {p + first * 4096, std::min(bytes, end * 4096) - first * 4096};
        if (k == 0) continue;
        handles[started] = CreateThread(nullptr, 0, cShare::Touch, &shares[k], 0, nullptr);
        if (handles[started])
            started++;
        else
            cShare::Touch(&shares[k]);
    }
    cShare::Touch(&shares[0]);
    if (started) WaitForMultipleObjects((DWORD)started, handles, TRUE, INFINITE);
    const double ms = NowMs() - t;
    for (int k = 0; k < started; k++) CloseHandle(handles[k]);
    VirtualFree(p, 0, MEM_RELEASE);
    return ms;
}
