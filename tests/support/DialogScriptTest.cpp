// The dialog script's failures: once a step is late or a dialog is left open after the last
// step, the script closes the thread's dialogs on every later tick, so that a modal dialog
// that comes late, or is made but never shown, still ends.
#include "tests/support/DialogScript.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {
const DWORD kLimitMs = 300;
// The late dialog starts this long after the step limit, well after the script's failure.
const DWORD kLateMs = 400;
// The watchdog ends a late dialog that the script left open.
const UINT kWatchdogMs = 4000;
const INT_PTR kClosed = 1;
const INT_PTR kWatchdog = 2;
const UINT_PTR kWatchdogTimer = 1;

// A dialog template in memory: a popup with a caption and no items, not visible.
struct alignas(4) cTemplate {
    DLGTEMPLATE head;
    WORD menu = 0, cls = 0, title = 0;
    cTemplate()
    {
        std::memset(&head, 0, sizeof(head));
        head.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        head.cx = 120;
        head.cy = 60;
    }
};

struct cLateDialog {
    bool keepHidden;       // never lets itself be shown
    bool wasShown = false;
};

// The late dialog: closed by WM_CLOSE, by the watchdog otherwise.
INT_PTR CALLBACK LateDialogProc(HWND hwnd, UINT msg, WPARAM, LPARAM lParam)
{
    cLateDialog* late = (cLateDialog*)GetWindowLongPtrA(hwnd, DWLP_USER);
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        SetTimer(hwnd, kWatchdogTimer, kWatchdogMs, nullptr);
        return TRUE;
    case WM_WINDOWPOSCHANGING:
        if (late && late->keepHidden) ((WINDOWPOS*)lParam)->flags &= ~(UINT)SWP_SHOWWINDOW;
        return FALSE;
    case WM_WINDOWPOSCHANGED:
        if (late && IsWindowVisible(hwnd)) late->wasShown = true;
        return FALSE;
    case WM_TIMER:
        EndDialog(hwnd, kWatchdog);
        return TRUE;
    case WM_CLOSE:
        EndDialog(hwnd, kClosed);
        return TRUE;
    }
    return FALSE;
}

// The owner stays open whatever it is sent, as the editor's windows that own the dialogs.
INT_PTR CALLBACK OwnerProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG || msg == WM_CLOSE || msg == WM_COMMAND;
}

// Runs the messages of the thread for ms.
void PumpFor(DWORD ms)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

TEST(DialogScriptTest, AfterAFailureEveryLaterDialogIsClosedAndTheFailureIsReportedOnce)
{
    struct cCase {
        const char* name;
        bool stepDone;    // the one step finds the owner; otherwise it finds nothing
        bool keepHidden;  // the late dialog is made but never shown
        const char* failure;
    };
    const cCase cases[] = {
        {"a late step, then a dialog shown", false, false, "step 0 found no window"},
        {"a late step, then a dialog never shown", false, true, "step 0 found no window"},
        {"a dialog left after the last step, then another shown", true, false, "still open"},
        {"a dialog left after the last step, then another never shown", true, true,
         "still open"},
    };
    static cTemplate dialogTemplate;
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        HWND owner = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &dialogTemplate.head,
                                                nullptr, OwnerProc, 0);
        ASSERT_NE(nullptr, owner);
        ShowWindow(owner, SW_SHOWNOACTIVATE);
        cLateDialog late = {test.keepHidden};
        INT_PTR result = 0;
        DWORD took = 0;
        testing::TestPartResultArray failures;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            cDialogScript script(kLimitMs);
            script.Add([&] { return test.stepDone ? owner : nullptr; }, [](HWND) {});
            // The script gives up (or finds the owner left open) while no modal loop runs;
            // the dialog comes after that.
            PumpFor(kLimitMs + kLateMs);
            const DWORD start = GetTickCount();
            result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &dialogTemplate.head,
                                             owner, LateDialogProc, (LPARAM)&late);
            took = GetTickCount() - start;
        }
        DestroyWindow(owner);
        EXPECT_EQ(kClosed, result) << "the dialog ran for " << took << " ms";
        EXPECT_EQ(!test.keepHidden, late.wasShown);
        EXPECT_EQ(1, failures.size());
        if (failures.size() > 0) {
            EXPECT_NE(nullptr, std::strstr(failures.GetTestPartResult(0).message(), test.failure))
                << failures.GetTestPartResult(0).message();
        }
    }
}
}  // namespace
