// cDlgStageOption (template 195, "ステージオプション"): the stage's settings for the editor
// itself: how many undo steps are kept and which axis the mouse wheel scrolls.
#pragma once
#include "base/Vec.h"
#include "ui/Bindings.h"
#include "ui/DlgPlain.h"

class cDlgStageOption : public cDlgPlain {
public:
    cDlgStageOption(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgStageOption() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    cVec<cgEditVal<int>> m_vUndo;
    cVec<cgCombo<int>> m_vWheel;

private:
    void Apply();
};

// The stage options dialog that is running; null between runs.
extern cDlgStageOption* StageOptionDlg;

extern const char* const kUndoRaiseRefused;  // "メモリ不足により、「元に戻せる回数」が..."
