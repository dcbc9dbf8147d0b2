// The crash watch (CrashWatch.cpp) fails a test program whose window procedure faulted where the
// system caught the fault, and passes one with no fault. The program runs itself again with the
// case in its environment: a fault in this process would fail this test's own program.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "tests/support/ChildProcess.h"

namespace {
const char* const kCaseVariable = "VELMORA_CRASH_WATCH_CASE";

LRESULT CALLBACK FaultingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        *static_cast<volatile int*>(nullptr) = 0;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeFaultingWindow(int visible)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FaultingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CrashWatchTestWindow";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, 50, 50, nullptr,
                           nullptr, wc.hInstance, nullptr);
}

// The case of the program run again. A paint the system asks for runs under its handler, which
// catches the fault (a fault in a dispatched message ends the program as any crash does).
void RunCase(const char* which)
{
    if (strcmp(which, "painted") == 0) {
        HWND window = MakeFaultingWindow(1);
        UpdateWindow(window);
        DestroyWindow(window);
    }
}

struct cCase {
    const char* which;
    DWORD exitCode;  // gtest's: 1 when a test or the program's end failed
};

void PrintTo(const cCase& c, std::ostream* out)
{
    *out << c.which;
}

class CrashWatchTest : public ::testing::TestWithParam<cCase> {};
}  // namespace

TEST_P(CrashWatchTest, FailsTheProgramOnlyWhenItsCodeFaulted)
{
    char which[32] = "";
    if (GetEnvironmentVariableA(kCaseVariable, which, sizeof(which))) {
        RunCase(which);
        return;
    }
    const cCase& c = GetParam();
    SetEnvironmentVariableA(kCaseVariable, c.which);
    const std::string filter = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                               std::string(".") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    cChildProcess child;
    const bool started = child.Start("\"" + ThisProgram() + "\" --gtest_filter=" + filter, ".");
    SetEnvironmentVariableA(kCaseVariable, nullptr);
    ASSERT_TRUE(started);
    DWORD code = 0;
    ASSERT_TRUE(child.WaitEnd(120000, &code));
    EXPECT_EQ(c.exitCode, code) << c.which;
}

INSTANTIATE_TEST_SUITE_P(Cases, CrashWatchTest,
                         ::testing::Values(cCase{"none", 0}, cCase{"painted", 1}),
                         [](const ::testing::TestParamInfo<cCase>& info) { return std::string(info.param.which); });
