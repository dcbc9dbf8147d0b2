// How the stage editor opens its database window, whose class belongs to the project
// editors: the executable installs these at start-up, as with the sound players. With none
// installed command 40063 opens nothing.
#pragma once

class cWndStageEdit;

struct cDatabaseWindowHooks {
    // Hides and disables every registered window and replaces the stage editor's database
    // window by a new one; 0 when none could be opened (the failure has been shown and the
    // windows are back).
    int (*Open)(cWndStageEdit* stageWindow);
    // Deletes the stage editor's database window without handing back to the stage editor,
    // which is going.
    void (*Close)(cWndStageEdit* stageWindow);
};

// Installs hooks (null: none); returns the previous ones.
const cDatabaseWindowHooks* SetDatabaseWindowHooks(const cDatabaseWindowHooks* hooks);

int OpenDatabaseWindow(cWndStageEdit* stageWindow);
void CloseDatabaseWindow(cWndStageEdit* stageWindow);
// What the database window calls when its pages have closed: the stage editor window it was
// opened over comes back (null: nothing).
void NotifyDatabaseClosed(cWndStageEdit* stageWindow);
