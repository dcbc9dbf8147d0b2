// The chara group window's hooks.
#include "editors/stage/CharaGroupHooks.h"

// Forwards the stage editor's calls on its chara group window to an installed table of functions;
// without the table, the function or the window, a call does nothing or gives null or 0.
static const cCharaGroupHooks* Hooks = nullptr;

const cCharaGroupHooks* SetCharaGroupHooks(const cCharaGroupHooks* hooks)
{
    const cCharaGroupHooks* previous = Hooks;
    // Just the pointer is kept, so the table must outlive its installation.
    Hooks = hooks;
    return previous;
}

cDlgCharaGroup* OpenCharaGroup(cWnd* stageWindow, int show)
{
    return Hooks && Hooks->Open ? Hooks->Open(stageWindow, show) : nullptr;
}

void RefreshCharaGroup(cDlgCharaGroup* window)
{
    if (window && Hooks && Hooks->Refresh) Hooks->Refresh(window);
}

HWND CharaGroupWindow(const cDlgCharaGroup* window)
{
    return window && Hooks && Hooks->Window ? Hooks->Window(window) : nullptr;
}

int LeaveCharaGroup(cDlgCharaGroup* window, HWND owner)
{
    return window && Hooks && Hooks->Leave ? Hooks->Leave(window, owner) : 0;
}

void CloseCharaGroup(cDlgCharaGroup*& window)
{
    cDlgCharaGroup* closing = window;
    window = nullptr;
    if (closing && Hooks && Hooks->Close) Hooks->Close(closing);
}
