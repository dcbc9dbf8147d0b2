// The message loop of the GUI thread and its idle step.
#pragma once
#include <windows.h>

// Nonzero while the idle step may run: set by an activation or a move of the main window,
// cleared by a deactivation, a test-play start and a 640 x 480 desktop.
extern int AppActive;
// Set when the editor is restored or its main window activated, cleared by a deactivation: the
// loop gives the focus back to the editor in front before it takes the next message
// (GiveFocusBack), as the idle step does, once the application is active.
extern int RestoreFocusRequest;
void GiveFocusBack();
// The editor in front, shown: the stage editor window in mode 0, the world map editor in mode
// 1; null when there is none (a sheet stands in front of the stage editor).
HWND EditorInFront();
// 1 while a window of the editor is the foreground window (called on the GUI thread).
int ApplicationActive();

// Runs until WM_QUIT; then shuts down and returns the quit code.
int RunMessageLoop();
// One idle pass; 1 keeps the loop running.
int AppIdle();
