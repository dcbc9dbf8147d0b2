// The sample dialogs' watchdog.
#include "Watchdog.h"

#include "ui/Dlg.h"

static const UINT_PTR kWatchdog = 77;
static const UINT kWatchdogMs = 10000;

void StartWatchdog(HWND dialog)
{
    // Without a callback the timer arrives as WM_TIMER in the dialog's procedure, where
    // EndOnCloseOrWatchdog knows it by its id.
    SetTimer(dialog, kWatchdog, kWatchdogMs, nullptr);
}

void StopWatchdog(HWND dialog)
{
    KillTimer(dialog, kWatchdog);
}

int EndOnCloseOrWatchdog(cDlg& dlg, UINT msg, WPARAM wParam)
{
    switch (msg) {
    case WM_CLOSE:
        dlg.End(0);
        return 1;
    case WM_TIMER:  // the samples' timers are all their own
        if (wParam == kWatchdog) {
            // The timer repeats, so it is stopped before the dialog ends.
            StopWatchdog(dlg.m_hWnd);
            dlg.End(-99);
        }
        return 1;
    }
    return 0;
}
