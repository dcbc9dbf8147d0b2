// The status pages: "ステータスの操作" (kind 22, template 215), "ステータスの操作2" (23, 266),
// "消滅" (24, 281) and "アイテムの取得" (25, 268). The item set's kinds 7 to 10 use them too.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "editors/flow/DlgCmd.h"

// A status of a chara or of the system, or a variable, computed from a constant, a random
// number, another status or a variable. The operand edits take the range of the status on
// the left; a chara's "キャラ変数" shows the chara's eight variables.
class cDlgCmdStatus : public cDlgCmd {
public:
    cDlgCmdStatus(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                  cWndRegistry* registry, cCtrl* anchor, int center);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    // A change of the left (1401) or the right (1176) status.
    void OnStatusChoice(int id);
    void UpdateLeftVariable();
    void UpdateRightVariable();

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    // The controls of one side and the side kinds that show a status or a variable.
    struct cSide {
        int kindId, ownerId, statusId, scopeId, varId, renameId;
        int statusKind, varKind;
    };
    static const cSide LeftSide;
    static const cSide RightSide;

    void UpdateSideVariable(const cSide& side);
    void Rename(const cSide& side);
    int Value(int id);
    cVec<cStr>* StatusNames(int owner);
    cVec<cStr>* ScopeNames(int scope);
    // The status names of the owner now chosen into a status combo box.
    void ShowStatusNames(int statusId, int ownerId);

    cVec<cStr> m_vCharaStatus;
    cVec<cStr> m_vSystemStatus;
    cVec<cStr> m_vCommonNames;
    cVec<cStr> m_vStageNames;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgEditVal<int>> m_vValue;  // the constant, the random minimum and maximum
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgButton> m_vButton;
    int m_nShownStatus = -1;  // the left status whose range the operand edits have
};

// Switches a state of a chara (transparent, flying, ...) or a scroll mode of the game.
class cDlgCmdStatus2 : public cDlgCmd {
public:
    cDlgCmdStatus2(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                   cWndRegistry* registry, cCtrl* anchor, int center);
    // The state names by owner, then the value list.
    void UpdateControls() override;
    // The choices of the chosen state into the value combo box, from the state's first value.
    void UpdateValueList();

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    cVec<cStr> m_vCharaStates;
    cVec<cStr> m_vSystemStates;
    cVec<cStr> m_vChoices;  // of the chosen state
    cVec<cgCombo<int>> m_vCombo;
};

// Removes charas or shots, of a range and a group.
class cDlgCmdVanish : public cDlgCmd {
public:
    cDlgCmdVanish(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                  cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;

protected:
    void AddBindings() override;

private:
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgEditVal<int>> m_vValue;
};

// Gives the chara an item of the common or the stage palette.
class cDlgCmdGetItem : public cDlgCmd {
public:
    cDlgCmdGetItem(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                   cWndRegistry* registry, cCtrl* anchor, int center);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;

protected:
    void AddBindings() override;

private:
    // The items of the palette (0 common, 1 stage) into out; 0 for any other palette.
    static int MakeItemList(cVec<cStr>& out, int palette);

    cVec<cStr> m_vItems;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgLabel> m_vLabel;
};
