// What the stage editor asks of the shell that owns its window, the program's main window and
// message loop: the shell installs these when it makes its main window. With none installed
// the requests do nothing. Which editor is in front the shell reads from the stage editor
// window itself (cWndStageEdit::m_nEditMode).
#pragma once

struct cShellHooks {
    // Makes the stage editor window anew once the command that replaced the stage has returned;
    // 0 when the request could not be queued.
    int (*Rebuild)();
    // A test play has started: the shell's idle step rests until the next activation.
    void (*TestPlayStarted)();
};

// Installs hooks (null: none); returns the previous ones.
const cShellHooks* SetShellHooks(const cShellHooks* hooks);

// 1 when a shell has taken the request.
int PostStageRebuild();
void NotifyTestPlayStarted();
