// The facts of the system report: Windows version, processor, memory and free disk space.
#include <windows.h>
#include <cpuid.h>
#include <x86intrin.h>
#include <cstdio>
#include <cstring>

#include "base/Log.h"

namespace {
// Maps the version triple to a display name. A combination not listed gives an empty string, never
// null, so it can go straight to "%s": platform 2 with 6.2 or 10.0 has no name here.
const char* OsNameOf(DWORD platform, DWORD major, DWORD minor)
{
    if (platform == 0) return "Windows 3.1";
    if (platform == 1) {
        if (minor == 0) return "Windows 95";
        if (minor == 10) return "Windows 98";
        if (minor == 90) return "Windows Me";
        return "";
    }
    if (platform == 2) {
        if (major == 3) return "Windows NT 3.51";
        if (major == 4) return "Windows NT 4.0";
        if (major == 5 && minor == 0) return "Windows 2000";
        if (major == 5 && minor == 1) return "Windows XP";
        if (major == 5 && minor == 2) return "Windows XP Professional x64 Edition ?";
        if (major == 6 && minor == 0) return "Windows Vista";
        if (major == 6 && minor == 1) return "Windows 7";
    }
    return "";
}
}  // namespace

void GetOsName(char* buffer)
{
    OSVERSIONINFOA info;
    memset(&info, 0, sizeof(info));
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&info);
#pragma GCC diagnostic pop
    // The caller's buffer must hold 256 bytes; longer text is cut. PID here is the platform id,
    // not a process id.
    snprintf(buffer, 256, "%s %s PID %d Build %d",
             OsNameOf(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion),
             info.szCSDVersion, (int)info.dwPlatformId, (int)info.dwBuildNumber);
}

void GetCpuName(CpuInfo* info)
{
    GetCpuIds(info);
    // Must follow GetCpuIds, which sets clock to 0. The measurement keeps the calling thread busy
    // for about a second.
    info->clock = GetCpuClock();
}

void GetCpuIds(CpuInfo* info)
{
    memset(info->brand, 0, sizeof(info->brand));
    memset(info->vendor, 0, sizeof(info->vendor));
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Every x86-64 processor has CPUID; leaf 0 gives the vendor in EBX, EDX, ECX.
    if (__get_cpuid(0, &a, &b, &c, &d) && a != 0) {
        memcpy(info->vendor + 0, &b, 4);
        memcpy(info->vendor + 4, &d, 4);
        memcpy(info->vendor + 8, &c, 4);
    }
    // Leaf 0x80000000 returns the highest extended leaf. The brand text fills leaves 0x80000002 to
    // 0x80000004, 16 bytes each, so brand needs room for 48 bytes.
    if (__get_cpuid(0x80000000, &a, &b, &c, &d) && a >= 0x80000004) {
        for (unsigned leaf = 0; leaf < 3; leaf++) {
            unsigned r[4];
            __get_cpuid(0x80000002 + leaf, &r[0], &r[1], &r[2], &r[3]);
            memcpy(info->brand + 16 * leaf, r, 16);
        }
    }
    info->clock = 0.0;
}

double GetCpuClock()
{
    LARGE_INTEGER q0, q1, q2, freq;
    QueryPerformanceCounter(&q0);
    QueryPerformanceCounter(&q1);
    unsigned long long t0 = __rdtsc();
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps to 0 during the wait.
    while (GetTickCount() - start < 1000) {
    }
    QueryPerformanceCounter(&q2);
    unsigned long long t1 = __rdtsc();
    QueryPerformanceFrequency(&freq);
    // q1 - q0 is the cost of one counter call and is taken off the measured span. The result is
    // time stamp ticks per second: 3,000,000,000 ticks over 1.0 s give 3e9.
    double elapsed = (double)((q2.QuadPart - q1.QuadPart) - (q1.QuadPart - q0.QuadPart));
    double seconds = elapsed / (double)freq.QuadPart;
    return seconds > 0 ? (double)(t1 - t0) / seconds : 0.0;
}

void GetMemoryStatus(MEMORYSTATUS* status)
{
    status->dwLength = sizeof(MEMORYSTATUS);
    GlobalMemoryStatus(status);
}

SIZE_T GetFreeMemory()
{
    MEMORYSTATUS status;
    GetMemoryStatus(&status);
    return status.dwAvailPhys;
}

int GetFreeDiskSpace(const char* folder)
{
    typedef BOOL(WINAPI * FreeSpaceFn)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (!kernel) return 0;
    FreeSpaceFn query = (FreeSpaceFn)(void*)GetProcAddress(kernel, "GetDiskFreeSpaceExA");
    if (!query) return 0;
    ULARGE_INTEGER available, total, free;
    if (!query(folder, &available, &total, &free)) return 0;
    // The space is what the calling user may use, capped to fit an int: 5 GB free gives
    // 2147483647. A 0 means either a full disk or a failed query.
    return available.QuadPart > 0x7FFFFFFFULL ? 0x7FFFFFFF : (int)available.QuadPart;
}
