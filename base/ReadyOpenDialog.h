// An open dialog made ahead. The system's open dialog takes Wine over 100 ms to make and
// fill; a worker makes it while the user works and holds it hidden. When the program asks for
// the same dialog, it shows at once over its owner, and the asking thread waits for the
// answer as it would in the system's own modal loop: the owner disabled, the thread's other
// messages handled; the answer comes as the dialog hides, and the worker ends the dialog after
// that. A change in the dialog's folder while it is held makes it anew, so that it never
// lists old files. One dialog is held at a time.
#pragma once
#include <windows.h>
#include <commdlg.h>

// Makes the dialog ofn describes ahead on a worker (its owner and file buffer aside; its
// strings are copied), ending one held for another dialog; nothing when that dialog is held
// or being made already. A dialog without a hook gets one, with the sizing frame a dialog
// without a hook has.
void PrepareOpenDialog(const OPENFILENAMEA* ofn);
// Shows the held dialog when it is the one ofn describes, with no file name proposed, and
// answers as GetOpenFileNameA would, into ofn: 1 with *answer set when it ran, 0 when none
// was ready for it (the caller shows its own).
int RunReadyOpenDialog(OPENFILENAMEA* ofn, BOOL* answer);
// 1 while the window is the held dialog, not shown: its hook's messages are its making's.
int IsHeldOpenDialog(HWND dialog);
// 1 when the dialog last prepared is not held or being made, as after it was used: the
// loop's idle work makes it again (PrepareWantedOpenDialog), on the same worker when it waits.
int OpenDialogWanted();
void PrepareWantedOpenDialog();
// Ends the held dialog and its worker, and wants no other; 1 when the worker ended within
// the time (or none ran).
int DropReadyOpenDialog(unsigned milliseconds);

// For tests: the held dialog, null while none is held; the worker's thread id, 0 when none.
HWND HeldOpenDialog();
DWORD ReadyOpenDialogThread();
