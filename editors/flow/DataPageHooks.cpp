// The data editors' hooks of the command pages.
#include "editors/flow/DataPageHooks.h"

// Forwards the pages' requests through one installed table of function pointers, which is kept by
// address and so must stay alive while installed.
static const cDataPageHooks* Hooks = nullptr;

const cDataPageHooks* SetDataPageHooks(const cDataPageHooks* hooks)
{
    const cDataPageHooks* previous = Hooks;
    Hooks = hooks;
    // Lets the caller put the earlier table back.
    return previous;
}

int EditCarriedFlows(cWnd* owner, cWndRegistry* registry, cVec<cEdFlow>& flows, int operation)
{
    return Hooks && Hooks->EditCarriedFlows ? Hooks->EditCarriedFlows(owner, registry, flows, operation) : 0;
}

int PickGraphicChip(int* result, int source, cWnd* owner, cCtrl* anchor)
{
    // HasGraphicChipPicker has already checked both pointers.
    return HasGraphicChipPicker() ? Hooks->PickGraphicChip(result, source, owner, anchor) : 0;
}

int HasGraphicChipPicker()
{
    return Hooks && Hooks->PickGraphicChip;
}
