// Dialog 274 "ステータス条件2" (cDlgCondStatus2): a state of a chara or a scroll setting of the
// system against one of its values; dialog 275 "ステータス条件3" (cDlgCondStatus3): a flag
// of a chara, true or not.
#pragma once
#include "editors/data/DlgCondEdit.h"

class cDlgCondStatus2 : public cDlgCondEdit {
public:
    cDlgCondStatus2(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                    cWndRegistry* registry, cCtrl* anchor, int center);

    // The states of the target: rows 1 to 6 of the chara's from value 1, or the system's
    // scroll settings from 0; then the values of the chosen state.
    void UpdateControls() override;
    // The values of the chosen state, from the state's first value.
    void OnStateChange();

    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cgCombo<short>> m_vValueCombo;
    cVec<cStr> m_vTargets;
    cVec<cStr> m_vStates;
    cVec<cStr> m_vScrolls;
    cVec<cStr> m_vValues;

protected:
    void AddBindings() override;
    void AfterInit() override { OnStateChange(); }
    int OnKindCommand(WPARAM wParam) override;

private:
    int ByteValue(int id);
};

class cDlgCondStatus3 : public cDlgCondEdit {
public:
    cDlgCondStatus3(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                    cWndRegistry* registry, cCtrl* anchor, int center);

    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cStr> m_vTargets;

protected:
    void AddBindings() override { AddCtrls(m_vByteCombo); }
};
