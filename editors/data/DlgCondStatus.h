// Dialog 269 "ステータス条件" (cDlgCondStatus): a status of a chara or of the system, or a
// variable, compared with a constant, a random number, another status or a variable; the
// constant's range and the percent box follow the status chosen on the left.
#pragma once
#include "editors/data/DlgCondEdit.h"

class cDlgCondStatus : public cDlgCondEdit {
public:
    cDlgCondStatus(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                   cWndRegistry* registry, cCtrl* anchor, int center);

    void UpdateControls() override;
    // A change of the left (1401) or right (1176) status, and the initialisation.
    void OnParamChange(int id);
    void UpdateLeftVar();
    void UpdateRightVar();

    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cgCombo<short>> m_vVarCombo;
    cVec<cgEditVal<int>> m_vValue;
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgButton> m_vButton;
    cVec<cStr> m_vTargets;
    cVec<cStr> m_vCharaStatus;
    cVec<cStr> m_vSystemStatus;
    cVec<cStr> m_vCommonNames;
    cVec<cStr> m_vStageNames;

protected:
    void AddBindings() override;
    void AfterInit() override;
    int OnKindCommand(WPARAM wParam) override;

private:
    // The controls of one side and the side kinds that show a status or a variable.
    struct cSide {
        int kindId, targetId, paramId, scopeId, varId, renameId;
        int statusKind, varKind;
    };
    static const cSide LeftSide;
    static const cSide RightSide;

    void UpdateSideVar(const cSide& side);
    int ByteValue(int id);
    cCtrlCombo<char>& ByteCombo(int id);
    cCtrlCombo<short>& VarCombo(int id);
    cCtrlEditVal<int>& ValueEdit(int id);
    void EnableIds(std::initializer_list<int> ids, int flag);
    // The status names of a target: the chara's, or the system's for target 5.
    cVec<cStr>* StatusNames(int target);
    cVec<cStr>* ScopeNames(int scope);
    // The chara variables or a scope's variable names into a variable combo box.
    void ShowVarList(int id, int charaVar, int scope);
    void Rename(int buttonId);
};
