// What a condition list hands to the condition kind picker and the picker on to the dialog
// of the chosen kind, and whose conditions the open data window shows: a chara's (its own
// and those of its flows, also the chara flows an item's flow-change command carries) or a
// block's or an item's. That owner decides the first target name and whether the distance
// condition is offered.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "data/EdCond.h"

struct cCondEditContext {
    cEdCond* m_lpCond;     // the condition, an element of the list's vector; edited in place
    int m_bNew;            // the list has just inserted it (and takes it out again unless OK)
    // The conditions belong to a chara: the distance condition is offered and target 0 is
    // "自分"; otherwise it is "主人公" and the distance condition is refused.
    int m_bAllowDistance;
};

enum eCondOwner {
    CondOwnerNone = 0,   // no data window is open
    CondOwnerHero = 1,   // a block or an item: target 0 is the player, "主人公"
    CondOwnerChara = 2   // a chara: target 0 is the chara itself, "自分"
};

// The owner of the conditions of the open data window (eCondOwner): the chara window; the
// item window while a chara flow page runs over it (the flows of a flow-change command);
// otherwise the block or item window. The data editors set it as their windows and the flow
// page come and go.
int CurCondOwner();
void SetCondOwner(int owner);
// The context of an edit in the open data window.
cCondEditContext MakeCondEditContext(cEdCond* cond, int isNew);

// The target names: "主人公" (block and item) or "自分" (chara), "ターゲット1" to
// "ターゲット4", then "システム" when system is set.
void MakeTargetNames(cVec<cStr>& list, int chara, int system);
// The target names of the open data window's owner; empty while no data window is open.
void MakeTargetNameList(cVec<cStr>& list, int system);
