// The world map editor's hooks.
#include "editors/stage/WorldMapHooks.h"

#include "editors/stage/WndStageEdit.h"

// Passes world map calls through one replaceable table, checking both the table and the entry
// before calling, and hands the closing notice back to the stage editor.
static const cWorldMapHooks* Hooks = nullptr;

const cWorldMapHooks* SetWorldMapHooks(const cWorldMapHooks* hooks)
{
    const cWorldMapHooks* previous = Hooks;
    // Only the pointer is kept, so the table must outlive its use.
    Hooks = hooks;
    return previous;
}

int OpenWorldMapEditor(cWndStageEdit* stageWindow)
{
    return Hooks && Hooks->Open ? Hooks->Open(stageWindow) : 0;
}

void CloseWorldMapEditor(cWndStageEdit* stageWindow)
{
    if (Hooks && Hooks->Close) Hooks->Close(stageWindow);
}

int ConfirmWorldMapClose(cWndStageEdit* stageWindow)
{
    // With no hook the answer is 1, so closing goes ahead.
    return Hooks && Hooks->ConfirmClose ? Hooks->ConfirmClose(stageWindow) : 1;
}

void NotifyWorldMapClosed(const cWnd* owner)
{
    if (StageWindow && StageWindow == owner) StageWindow->OnWorldMapClosed();
}
