// The message loop of the GUI thread and its idle step.
#pragma once

// Nonzero while the idle step may run: set by an activation or a move of the main window,
// cleared by a deactivation, a test-play start and a 640 x 480 desktop.
extern int AppActive;
// Set when the editor is restored: the loop gives the focus back to the editor in front
// before it takes the next message (GiveFocusBack), as the idle step does.
extern int RestoreFocusRequest;
void GiveFocusBack();

// Runs until WM_QUIT; then shuts down and returns the quit code.
int RunMessageLoop();
// One idle pass; 1 keeps the loop running.
int AppIdle();
