// The shell's hooks.
#include "editors/stage/ShellHooks.h"

// Forwards two requests to the table the shell installs, which is kept by pointer and so must
// outlive its installation.
static const cShellHooks* Hooks = nullptr;

const cShellHooks* SetShellHooks(const cShellHooks* hooks)
{
    const cShellHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

int PostStageRebuild()
{
    return Hooks && Hooks->Rebuild ? Hooks->Rebuild() : 0;
}

void NotifyTestPlayStarted()
{
    if (Hooks && Hooks->TestPlayStarted) Hooks->TestPlayStarted();
}
