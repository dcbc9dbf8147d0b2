// The watchdog of the sample dialogs: a run that no script ends ends by itself, and a close
// box ends it with 0.
#pragma once
#include <windows.h>

class cDlg;

void StartWatchdog(HWND dialog);
void StopWatchdog(HWND dialog);
// Ends the dialog on WM_CLOSE (with 0) and when the watchdog fires (with -99); 1 for
// WM_CLOSE and every WM_TIMER, which the sample dialogs take as handled.
int EndOnCloseOrWatchdog(cDlg& dlg, UINT msg, WPARAM wParam);
