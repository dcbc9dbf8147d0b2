// The database window's hooks.
#include "editors/stage/DatabaseHooks.h"

#include "editors/stage/WndStageEdit.h"

// Passes the opening and closing of the database window to the installed hooks and its closing
// notice back to the stage editor window; without hooks, opening returns 0 and closing does
// nothing.
static const cDatabaseWindowHooks* Hooks = nullptr;

const cDatabaseWindowHooks* SetDatabaseWindowHooks(const cDatabaseWindowHooks* hooks)
{
    const cDatabaseWindowHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

int OpenDatabaseWindow(cWndStageEdit* stageWindow)
{
    return Hooks && Hooks->Open ? Hooks->Open(stageWindow) : 0;
}

void CloseDatabaseWindow(cWndStageEdit* stageWindow)
{
    if (Hooks && Hooks->Close) Hooks->Close(stageWindow);
}

void NotifyDatabaseClosed(cWndStageEdit* stageWindow)
{
    if (stageWindow) stageWindow->OnDatabaseClosed();
}
