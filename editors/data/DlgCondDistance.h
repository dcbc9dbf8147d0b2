// Dialog 219 "距離条件" (cDlgCondDistance): the distance to the player or a target, within or
// outside a range, and how the game shows the range in test play.
#pragma once
#include "editors/data/DlgCondEdit.h"

class cDlgCondDistance : public cDlgCondEdit {
public:
    cDlgCondDistance(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                     cWndRegistry* registry, cCtrl* anchor, int center);

    // The colour and the two display boxes only while the range is shown.
    void UpdateControls() override;

    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cgEditVal<int>> m_vBlocks;
    cVec<cgEditVal<short>> m_vDots;
    cVec<cgCheck<char>> m_vCheck;

protected:
    void AddBindings() override;
};

const int kDistanceMaxBlocks = 40;
const int kDistanceDotLimit = 15;
