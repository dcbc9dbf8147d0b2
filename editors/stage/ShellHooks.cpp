// The shell's hooks.
#include "editors/stage/ShellHooks.h"

static const cShellHooks* Hooks = nullptr;

const cShellHooks* SetShellHooks(const cShellHooks* hooks)
{
    const cShellHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

void PostStageRebuild()
{
    if (Hooks && Hooks->Rebuild) Hooks->Rebuild();
}

void NotifyTestPlayStarted()
{
    if (Hooks && Hooks->TestPlayStarted) Hooks->TestPlayStarted();
}
