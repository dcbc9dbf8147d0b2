// What the command pages ask of the data editors, whose classes they do not know: the chara
// flow page over the flows a flow-change command carries, and the graphic chip picker. The
// data editors install these at start-up (InstallDataEditorHooks); with none installed
// "フローの設定" and "一覧" open nothing.
#pragma once
#include "base/Vec.h"
#include "data/EdFlow.h"

class cCtrl;
class cWnd;
class cWndRegistry;

struct cDataPageHooks {
    // Runs the chara flow page modally over flows, which OK writes back and Cancel leaves;
    // operation is the flow-change command's (1 "変更" keeps the flows' IDs). 1 after OK; 0
    // after Cancel or when the page could not be made (the failure has been shown).
    int (*EditCarriedFlows)(cWnd* owner, cWndRegistry* registry, cVec<cEdFlow>& flows, int operation);
    // The chip picker over a graphic source (0 blocks, 1 charas, 2 items, 3 shots, 4 the
    // dedicated chara bitmaps, which have none): 1 with the picked cell in *result, 0 when
    // nothing was picked.
    int (*PickGraphicChip)(int* result, int source, cWnd* owner, cCtrl* anchor);
};

// Installs hooks (null: none); returns the previous ones.
const cDataPageHooks* SetDataPageHooks(const cDataPageHooks* hooks);

// The hooks' calls; without a hook they open nothing and answer 0.
int EditCarriedFlows(cWnd* owner, cWndRegistry* registry, cVec<cEdFlow>& flows, int operation);
int PickGraphicChip(int* result, int source, cWnd* owner, cCtrl* anchor);
// 1 when a chip picker is installed: without one "一覧" does nothing.
int HasGraphicChipPicker();
