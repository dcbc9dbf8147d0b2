// The pages of "背景の変更" (template 240), "効果音の再生" (228) and "BGMの再生" (229). A new
// command of each has time 0, parallel on and parameter 0 at 1 (background 1, sound effect 1,
// music 1). The sound page plays every sound chosen; the music page plays the chosen piece,
// looped, on "再生", and stops it whichever way it closes.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "editors/flow/DlgCmd.h"

// What the three pages share: the defaults of a new command.
class cDlgCmdMedia : public cDlgCmd {
public:
    cDlgCmdMedia(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                 cWndRegistry* registry, cCtrl* anchor, int center);
};

class cDlgCmdBack : public cDlgCmdMedia {
public:
    cDlgCmdBack(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;

private:
    cVec<cgEditVal<int>> m_vNumber;
    cVec<cgCombo<int>> m_vAction;
};

class cDlgCmdSound : public cDlgCmdMedia {
public:
    cDlgCmdSound(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                 cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    cVec<cStr> m_vNames;  // "001 name" for each sound effect from entry 1
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgCheck<char>> m_vCheck;
};

class cDlgCmdBgm : public cDlgCmdMedia {
public:
    cDlgCmdBgm(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
               cWndRegistry* registry, cCtrl* anchor, int center);
    // The preview stops on OK, Cancel, Escape and the close box alike.
    ~cDlgCmdBgm() override;

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    void Preview();

    cVec<cStr> m_vNames;  // "BGMの停止", then "001 name" for each piece from entry 1
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgCheck<int>> m_vLoop;
    cVec<cgButton> m_vButton;
};
