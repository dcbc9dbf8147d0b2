// How the stage editor opens the system settings, the project options and the bitmap
// conversion tool, whose classes belong to the project editors: the executable installs
// these at start-up, as with the sound players. With none installed the commands 40122,
// 40062 and 40061 open nothing.
#pragma once

class cWndStageEdit;

struct cProjectWindowHooks {
    // Deletes the stage editor's previous sheet of the kind, makes a new one into its
    // pointer and opens it; the other windows are already hidden and disabled.
    void (*OpenSystemSettings)(cWndStageEdit* stageWindow);
    void (*OpenProjectOption)(cWndStageEdit* stageWindow);
    // Runs the tool modally with every other registered window disabled, then deletes it.
    void (*RunBmpConvert)(cWndStageEdit* stageWindow);
    // Deletes the sheets the stage editor still holds: its window is going.
    void (*CloseAll)(cWndStageEdit* stageWindow);
};

// Installs hooks (null: none); returns the previous ones.
const cProjectWindowHooks* SetProjectWindowHooks(const cProjectWindowHooks* hooks);

// The commands: the sheets first hide and disable every registered window. 0 when no hook
// is installed, and nothing was hidden.
int OpenSystemSettings(cWndStageEdit* stageWindow);
int OpenProjectOption(cWndStageEdit* stageWindow);
int RunBmpConvert(cWndStageEdit* stageWindow);
void CloseProjectWindows(cWndStageEdit* stageWindow);
// What the system settings and the project options call when they close: the stage editor
// window, when there is one, comes back.
void NotifySystemSettingsClosed();
void NotifyProjectOptionClosed();
