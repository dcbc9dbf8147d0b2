// cDlgNewStage (template 247, "ステージの新規作成"): makes a new stage from a template stage
// file, with its stage palette taken from the template, left empty, copied from the common
// palette or read from a stage palette file. The new stage has no file until it is saved.
#pragma once
#include "base/Vec.h"
#include "ui/Bindings.h"
#include "ui/DlgPlain.h"

class cDlgNewStage : public cDlgPlain {
public:
    cDlgNewStage(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgNewStage() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The palette file and its browse button only while the list shows the file choice.
    void UpdateControls();

    cVec<cgEditStr> m_vEdit;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgButton> m_vButton;
    // Set once the old stage's undo history was given up: a run that then fails leaves the
    // stage editor to allocate it again.
    int m_bUndoFreed = 0;

private:
    void Browse(int buttonId);
    // The steps of OK; the dialog's result.
    int Create();
};

// The new stage dialog while the object lives (the stage editor window keeps it after its
// run); null when there is none.
extern cDlgNewStage* NewStageDlg;

extern const char* const kDiscardStageQuestion;  // "現在のステージは破棄されます。..."
extern const char* const kNewStageCaption;       // "新規作成の確認"
