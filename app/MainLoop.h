// The message loop of the GUI thread and its idle step.
#pragma once

// Nonzero while the idle step may run: set by an activation or a move of the main window,
// cleared by a deactivation, a test-play start and a 640 x 480 desktop.
extern int AppActive;
// Set when the editor is restored: the next idle pass gives the focus back to the editor.
extern int RestoreFocusRequest;

// How the idle step reaches the database window of the stage editor: the window registers
// these when it exists, so the loop paces its animated previews without depending on it.
struct cDatabasePreviewHooks {
    // Whether the database window's current page has an animated sample, which runs at 60
    // frames a second (1), or not (0); -1 when the stage editor holds no database window.
    int (*CurPageAnimates)();
    // Advances the animated sample by one tick and redraws the current page.
    void (*RedrawPreview)(int tick);
};
// Installs hooks (null: none); returns the previous ones.
const cDatabasePreviewHooks* SetDatabasePreviewHooks(const cDatabasePreviewHooks* hooks);

// Runs until WM_QUIT; then shuts down and returns the quit code.
int RunMessageLoop();
// One idle pass; 1 keeps the loop running.
int AppIdle();
