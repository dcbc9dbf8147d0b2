// cDlgCmdSword: the page of "ソード" (template 224): a sword of one of the database's sword
// types, whose positions' display times make the command's time.
#pragma once
#include "editors/flow/ShotPageParts.h"

// The sword types a command can name: its byte holds 0 to 255, read unsigned.
const int kSwordTypeLimit = 256;

class cDlgCmdSword : public cDlgCmdShotParts {
public:
    // A new sword: power 10, Z 3, through blocks and charas, anime, sound and effect 1.
    cDlgCmdSword(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                 cWndRegistry* registry, cCtrl* anchor, int center);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    // The time edit takes the total display time of the sword type chosen.
    void UpdateTime();

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    cVec<cStr> m_vSwordNames;  // "00 name" for each sword type from entry 0
    cVec<cgCombo<unsigned char>> m_vSwordType;
};
