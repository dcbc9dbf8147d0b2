// cDlgCharaAbility: the chara ability page (template 143, tab "3") of the chara data window.
// It edits HP, SP, the body attack, defence, impact resistance, inertia, the action
// condition, the group, the score and whether the chara carries the item at its position.
// It hands its copy to the other pages when it is left and never writes back itself.
#pragma once
#include "data/EdChara.h"
#include "editors/data/DataPage.h"

class cDlgCharaAbility : public cDataPage<cEdChara> {
public:
    cDlgCharaAbility(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgCharaAbility() override;

    void SetData(const cEdChara* chara) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;

    // The group number is edited while the chara has a group.
    void OnGroup();

    cVec<cgEditVal<int>> m_vIntEdit;             // HP, SP, power, defence, score
    cVec<cgEditVal<short>> m_vShortEdit;         // stop ease, group number
    cVec<cgEditVal<char>> m_vImpact;             // signed
    cVec<cgEditVal<unsigned char>> m_vResist;
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cgCombo<short>> m_vEffect;
    cVec<cgPicture> m_vPicture;
    cVec<cStr> m_vEffectNames;
    cEdChara m_Drawn;  // what the preview draws

protected:
    void ResetRanges() override;
    // The computer-only rule (the player has no action condition, group, score or item) and
    // the boxes, usable while the chara has a source.
    void ApplyRules() override;
};

// The chara ability page that exists; null while none does.
extern cDlgCharaAbility* CharaAbilityPage;
