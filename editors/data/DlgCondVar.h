// The variable condition dialogs: a common variable (196) or a stage variable (197) against
// a value, with the rename of the variable, and a chara variable (218) against a value.
#pragma once
#include "editors/data/DlgCondEdit.h"

class cDlgCondScopeVar : public cDlgCondEdit {
public:
    cDlgCondScopeVar(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                     cWndRegistry* registry, cCtrl* anchor, int center, int scope, int comboId);

    // The rename button: a new name for the selected variable, the list rebuilt.
    void Rename();

    int m_nScope;
    int m_nComboId;
    cVec<cStr> m_vNames;
    cVec<cgCombo<short>> m_vVarCombo;
    cVec<cgEditVal<int>> m_vValue;
    cVec<cgCombo<char>> m_vCompare;
    cVec<cgButton> m_vButton;

protected:
    void AddBindings() override;
    void AfterInit() override;
    int OnKindCommand(WPARAM wParam) override;
    int UpdatesOnChange() const override { return 0; }
};

// Dialog 196 "コモン変数条件"; a rename writes the common names' file at once.
class cDlgCondCommonVar : public cDlgCondScopeVar {
public:
    cDlgCondCommonVar(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                      cWndRegistry* registry, cCtrl* anchor, int center);
};

// Dialog 197 "ステージ変数条件"; a rename marks the stage modified.
class cDlgCondStageVar : public cDlgCondScopeVar {
public:
    cDlgCondStageVar(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                     cWndRegistry* registry, cCtrl* anchor, int center);
};

// Dialog 218 "キャラ変数条件".
class cDlgCondCharaVar : public cDlgCondEdit {
public:
    cDlgCondCharaVar(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                     cWndRegistry* registry, cCtrl* anchor, int center);

    cVec<cgCombo<short>> m_vVarCombo;
    cVec<cgEditVal<int>> m_vValue;
    cVec<cgCombo<char>> m_vCompare;

protected:
    void AddBindings() override;
    void AfterInit() override;
    int UpdatesOnChange() const override { return 0; }
};

// The compared value of the variable conditions.
const int kCondValueLimit = 999999;
