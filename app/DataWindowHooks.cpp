// The data windows' opener.
#include "app/DataWindowHooks.h"

#include "app/StageEditState.h"
#include "ui/CtrlLookup.h"
#include "ui/Sheet.h"
#include "ui/WndRegistry.h"

static const cDataWindowHooks* Hooks = nullptr;

const cDataWindowHooks* SetDataWindowHooks(const cDataWindowHooks* hooks)
{
    const cDataWindowHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

// One data window at a time: the others are out of reach until it closes.
static void Open(int kind, cWnd* parent, cSheet** slot)
{
    WndRegistry.EnableAll(0);
    if (slot) SafeDelete(*slot);
    Hooks->Open(kind, parent, slot);
}

int OpenDataWindow(cEdBlock* target, int mode, cWnd* parent, cSheet** slot)
{
    if (!Hooks || !Hooks->Open) return 0;
    StageEditState.DataEditMode = mode;
    StageEditState.m_lpEditBlock = target;
    Open(DataWindowBlock, parent, slot);
    return 1;
}

int OpenDataWindow(cEdChara* target, int mode, cWnd* parent, cSheet** slot)
{
    if (!Hooks || !Hooks->Open) return 0;
    StageEditState.DataEditMode = mode;
    StageEditState.m_lpEditChara = target;
    Open(DataWindowChara, parent, slot);
    return 1;
}

int OpenDataWindow(cEdItem* target, int mode, cWnd* parent, cSheet** slot)
{
    if (!Hooks || !Hooks->Open) return 0;
    StageEditState.DataEditMode = mode;
    StageEditState.m_lpEditItem = target;
    Open(DataWindowItem, parent, slot);
    return 1;
}
