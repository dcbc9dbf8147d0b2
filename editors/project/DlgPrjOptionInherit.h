// cDlgPrjOptionInherit: the project options page "継承のデフォルト" (template 146): the
// inheritance source and the inherited property groups that new stage palette entries and
// entries placed on a stage get, by kind.
#pragma once
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cDlgPrjOptionInherit : public cDlg {
public:
    // Binds the flag vectors of PrjOption as they are: the sheet has validated them first.
    cDlgPrjOptionInherit(int templateId, cWnd* parent, int kind, cWndRegistry* registry);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    cVec<cgCombo<int>> m_cgSources;
    cVec<cgCheck<unsigned char>> m_cgFlags;
    cVec<int> m_vStageValues;  // what the two entries of the ステージ→配置 lists stand for
};

// The check boxes in binding order, 183 ids closed by -1: per kind (block, chara, item) the
// column ステージ, then コモン→配置, then ステージ→配置, row by row.
extern const int InheritFlagIds[];
extern const char* const kInheritCountText;  // "継承データの数が一致しません！(...)"
