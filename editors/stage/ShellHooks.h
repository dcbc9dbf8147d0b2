// What the editors ask of the program's main window and message loop, which belong to the
// shell: the shell installs these when it makes its main window. With none installed the
// requests do nothing. The window's handle is MainWindowHandle (base/MainWindowHandle.h).
#pragma once

struct cMainWindowHooks {
    // Rebuilds the stage editor window once the command that replaced the stage has returned.
    void (*Rebuild)();
    // The editor in front: 0 the stage editor, 1 the world map editor.
    void (*SetEditMode)(int mode);
    // Stops the idle step until the next activation: a test play has started.
    void (*PauseIdle)();
};

// Installs hooks (null: none); returns the previous ones.
const cMainWindowHooks* SetMainWindowHooks(const cMainWindowHooks* hooks);

void PostStageRebuild();
void SetEditMode(int mode);
void PauseIdleStep();
