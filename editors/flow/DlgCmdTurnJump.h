// The pages of "向き変更" (template 263) and "ジャンプ" (243). Their values are the command's
// int parameters; both show an anime and a sound effect, and a sound chosen is heard at once.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "editors/flow/DlgCmd.h"

// What the two pages share: the anime and sound lists and the sound preview.
class cDlgCmdTurnJump : public cDlgCmd {
public:
    cDlgCmdTurnJump(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                    cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;
    // Plays the sound chosen; the change then reaches UpdateControls like any other.
    int OnPageCommand(WPARAM wParam) override;

    // The command's int parameter index; null when the kind has fewer.
    int32_t* Param(int index);

    cVec<cgEditVal<int>> m_vInt;
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgCombo<short>> m_vNameCombo;
    cVec<cStr> m_vAnimeNames;  // "なし", then "01 name"
    cVec<cStr> m_vSoundNames;
};

class cDlgCmdTurn : public cDlgCmdTurnJump {
public:
    // A new turn: time 1, towards the opposite of the block last hit.
    cDlgCmdTurn(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);
};

class cDlgCmdJump : public cDlgCmdTurnJump {
public:
    // A new jump: time 1, parallel, heights 7 and 4 at speeds 100 and 0.
    cDlgCmdJump(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);
    // The speeds and the minimum height count only when the height follows the inertia.
    void UpdateControls() override;
};
