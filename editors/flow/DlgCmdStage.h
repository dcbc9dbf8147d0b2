// The stage and game pages: "ステージクリア" (kind 17, template 245), "ゲームウエイト" (18,
// 244), "メッセージ" (19, 239), "ワープ" (20, 264) and "ターゲットの設定" (21, 265). The item
// set's kinds 2 to 6 use them too.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "data/EdMove.h"
#include "editors/flow/DlgCmd.h"

// Where play goes on after the stage, a chosen start position and a move on the world map.
class cDlgCmdStageClear : public cDlgCmd {
public:
    cDlgCmdStageClear(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                      cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    // "参照": a stage file below the current folder, as a relative path, into the path edit.
    void BrowseStage();

    cVec<cgCombo<int>> m_vCombo;
    cVec<cgEditVal<int>> m_vValue;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgEditStr> m_vPath;
    cVec<cgButton> m_vButton;
};

// The wait is parameter 0, in 1/10 s; the command's time is not shown.
class cDlgCmdGameWait : public cDlgCmd {
public:
    cDlgCmdGameWait(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                    cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;

private:
    cVec<cgEditVal<int>> m_vValue;
};

// The message text with its position, display time and ID, and the common and stage variable
// names for reference, which the page renames. OK makes a message that pauses the game
// serial and one that does not parallel.
class cDlgCmdMessage : public cDlgCmd {
public:
    cDlgCmdMessage(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                   cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;

protected:
    void AddBindings() override;
    void AfterOk() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    void UpdateShowTime();

    short m_sCommonVar = 1;  // shown only, never stored
    short m_sStageVar = 1;
    cVec<cStr> m_vCommonNames;
    cVec<cStr> m_vStageNames;
    cVec<cgEditStr> m_vText;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgEditVal<int>> m_vValue;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgCombo<short>> m_vVarCombo;  // common, then stage
    cVec<cgButton> m_vButton;          // their rename buttons
};

// A jump by direction and distance (from the chara or a target) or to a target position;
// the values live in the command's movement record.
class cDlgCmdWarp : public cDlgCmd {
public:
    cDlgCmdWarp(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;

protected:
    void AddBindings() override;

private:
    cVec<cgCombo<char>> m_vCombo;
    cVec<cgEditVal<short>> m_vValue;
    cVec<cgCheck<char>> m_vCheck;
};

// Which of the four targets becomes whom, with the filters of a search among the charas.
class cDlgCmdTarget : public cDlgCmd {
public:
    cDlgCmdTarget(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                  cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;

protected:
    void AddBindings() override;

private:
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgEditVal<int>> m_vValue;
    cVec<cgCheck<int>> m_vCheck;
};
