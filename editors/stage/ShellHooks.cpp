// The main window's hooks.
#include "ui/MainWindowHooks.h"

static const cMainWindowHooks* Hooks = nullptr;

const cMainWindowHooks* SetMainWindowHooks(const cMainWindowHooks* hooks)
{
    const cMainWindowHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

void PostStageRebuild()
{
    if (Hooks && Hooks->Rebuild) Hooks->Rebuild();
}

void SetEditMode(int mode)
{
    if (Hooks && Hooks->SetEditMode) Hooks->SetEditMode(mode);
}

void PauseIdleStep()
{
    if (Hooks && Hooks->PauseIdle) Hooks->PauseIdle();
}
