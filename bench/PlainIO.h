// The floors of the file benchmarks: the bytes of a file written and read as plainly as the
// system allows, and the file steps of a safe save around the plain write. Large files move in
// blocks of 1 MB: under Wine one call for a whole file of tens of megabytes takes many times
// as long as the same bytes in blocks.
#pragma once
#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench/BenchClock.h"

const size_t kPlainBlockBytes = 1 << 20;

// Writes bytes to path in blocks; false when any step fails.
inline bool PlainWriteFile(const std::vector<char>& bytes, const char* path)
{
    FILE* out = fopen(path, "wb");
    if (!out) return false;
    bool ok = true;
    for (size_t at = 0; ok && at < bytes.size(); at += kPlainBlockBytes) {
        const size_t n = bytes.size() - at < kPlainBlockBytes ? bytes.size() - at : kPlainBlockBytes;
        ok = fwrite(bytes.data() + at, 1, n, out) == n;
    }
    return fclose(out) == 0 && ok;
}

// Seconds to write bytes to path, which does not exist; -1 on failure.
inline double PlainWrite(const std::vector<char>& bytes, const char* path)
{
    DeleteFileA(path);
    const double t = Now();
    if (!PlainWriteFile(bytes, path)) return -1;
    return Now() - t;
}

// Seconds to read path whole into into, whose memory is touched beforehand; -1 on failure.
inline double PlainRead(const char* path, std::vector<char>& into)
{
    const double t = Now();
    FILE* in = fopen(path, "rb");
    if (!in) return -1;
    size_t got = 0, n = 0;
    while (got < into.size() &&
           (n = fread(into.data() + got, 1, into.size() - got < kPlainBlockBytes ? into.size() - got : kPlainBlockBytes,
                      in)) > 0)
        got += n;
    fclose(in);
    return got == into.size() ? Now() - t : -1;
}

// Seconds of a safe save's file steps around the plain write: the bytes written to temp, which
// then moves over target in one step (target there or not). -1 on failure.
inline double PlainSafeWrite(const std::vector<char>& bytes, const char* target, const char* temp)
{
    DeleteFileA(temp);
    const double t = Now();
    if (!PlainWriteFile(bytes, temp)) return -1;
    if (!MoveFileExA(temp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return -1;
    return Now() - t;
}

// The best of a figure over the rounds of a run: the least disturbed by the machine's other work.
struct cBest {
    double seconds = -1;
    void Add(double s)
    {
        if (s >= 0 && (seconds < 0 || s < seconds)) seconds = s;
    }
};

// A figure beside its floor: the time, the floor, their ratio and what the floor is.
inline void ReportBeside(const char* what, double seconds, double floor, const char* floorIs)
{
    printf("%-34s %8.4f s  floor %8.4f s  %5.2fx  (%s)\n", what, seconds, floor, floor > 0 ? seconds / floor : 0.0,
           floorIs);
    fflush(stdout);
}
