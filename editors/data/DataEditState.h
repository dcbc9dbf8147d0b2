// What the data editors share across their windows: the data window made last, the chara flow
// page that exists, and the clipboards of the pages' lists, which go from one window to the
// next.
#pragma once
#include "base/Vec.h"
#include "data/EdCommand.h"
#include "data/EdCond.h"
#include "data/EdFlow.h"
#include "data/EdKeyCond.h"

class cSheetBlock;
class cSheetChara;
class cSheetItem;
class cDlgCharaFlow;

struct cDataEditState {
    // The data window made last: a window's constructor sets its own pointer and clears the
    // other two, its destructor clears its own; at most one is set.
    cSheetBlock* m_lpCurSheetBlock = nullptr;
    cSheetChara* m_lpCurSheetChara = nullptr;
    cSheetItem* m_lpCurSheetItem = nullptr;
    // The chara flow page that exists, set by its constructor.
    cDlgCharaFlow* m_lpFlowPage = nullptr;
    // The condition list of the block, chara and item basic pages.
    cVec<cEdCond> m_vCondClip;
    // The flow page's four lists: flows, conditions, key conditions, commands.
    cVec<cEdFlow> m_vFlowClip;
    cVec<cEdCond> m_vFlowCondClip;
    cVec<cEdKeyCond> m_vKeyCondClip;
    cVec<cEdCommand> m_vCmdClip;
    // The item effect page's command list.
    cVec<cEdCommand> m_vEffectClip;
};

extern cDataEditState DataEditState;

// Tells the command pages whose conditions the open data window shows (SetCondOwner), from
// the pointers above: the chara window; the item window while a chara flow page runs over it
// (the flows of a flow-change command); otherwise the block or item window. Called whenever
// those pointers change.
void UpdateCondOwner();
