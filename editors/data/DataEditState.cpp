// The data editors' shared state.
#include "editors/data/DataEditState.h"

#include "editors/flow/CondEditContext.h"

// Holds the one shared state and works out the condition owner afresh from its window pointers;
// with all three null, the owner is CondOwnerNone.
cDataEditState DataEditState;

void UpdateCondOwner()
{
    const cDataEditState& state = DataEditState;
    int owner = CondOwnerNone;
    if (state.m_lpCurSheetChara)
        owner = CondOwnerChara;
    else if (state.m_lpCurSheetItem)
        owner = state.m_lpFlowPage ? CondOwnerChara : CondOwnerHero;
    else if (state.m_lpCurSheetBlock)
        owner = CondOwnerHero;
    SetCondOwner(owner);
}
