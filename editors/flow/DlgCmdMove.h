// The movement pages, one class per kind: "直線移動" (2, template 208), "地上折り返し移動"
// (3, 259), "円移動" (4, 260), "突撃移動" (5, 261), "誘導移動" (6, 214), "画面外回避移動"
// (7, 262) and "移動の無効化" (8, 273). Their values live in the command's movement record,
// which a new command gets with the record's defaults and which an existing command that
// lacks it (damaged or old data) gets before any control is bound to it.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "data/EdMove.h"
#include "editors/flow/DlgCmd.h"

// The target offset rows (1135, 1137, 1144, 1388, 1390, 1145) of the charge, homing, straight
// and warp pages, appended to a page's binding vectors.
void AddTargetOffsetRows(cEdMove& move, cVec<cgEditVal<short>>& values,
                         cVec<cgCheck<char>>& checks);

// What the movement pages share: the binding vectors, the groups of rows several of them
// carry, and the rules of those groups.
class cDlgCmdMove : public cDlgCmd {
public:
    cDlgCmdMove(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);
    // The rules of the speed and distance group, the inertia and the anime, which is all
    // that the ground turn, charge, homing and off-screen avoiding moves have.
    void UpdateControls() override;

    cEdMove& Move() { return *Cmd().m_pMove.Get(); }

protected:
    void AddBindings() override;
    // The distance check of the pages with the speed and distance group, in the mode given
    // by speed and distance.
    int CheckOk() override;

    // Groups of rows, bound in the page's constructor.
    void BindTiming();        // 1126, 1118, 1120, 1122, 11240, 1131 and the labels 1440, 1441
    void BindInertia();       // 1143, 1139, 1141
    void BindAnime();         // 1400 and the anime list 1263
    void BindTargetOffset();  // 1135, 1137, 1144, 1388, 1390, 1145
    void BindAngle();         // 1130, 1133, 1150
    // The rules of the groups, in the order the pages run them.
    void UpdateTiming();
    void UpdateInertia();
    void UpdateAnime();

    // The value typed into a 16-bit edit of the page; 0 when it has none with that id.
    short ShortValue(int id);

    cVec<cgEditVal<short>> m_vShort;
    cVec<cgEditVal<double>> m_vReal;
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<char>> m_vCombo;
    cVec<cgCombo<short>> m_vNameCombo;
    cVec<cgLabel> m_vLabel;
    cVec<cStr> m_vAnimeNames;  // "なし", then "01 name" for each anime of the database
    int m_bCheckRatio = 0;
};

class cDlgCmdMoveStraight : public cDlgCmdMove {
public:
    cDlgCmdMoveStraight(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                        cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;

private:
    void UpdateDirection();
};

class cDlgCmdMoveGroundTurn : public cDlgCmdMove {
public:
    cDlgCmdMoveGroundTurn(int templateId, cWnd* parent, int kind,
                          const cCmdEditContext& context, cWndRegistry* registry, cCtrl* anchor,
                          int center);
};

class cDlgCmdMoveCircle : public cDlgCmdMove {
public:
    cDlgCmdMoveCircle(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                      cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;
};

class cDlgCmdMoveCharge : public cDlgCmdMove {
public:
    cDlgCmdMoveCharge(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                      cWndRegistry* registry, cCtrl* anchor, int center);
};

class cDlgCmdMoveHoming : public cDlgCmdMove {
public:
    cDlgCmdMoveHoming(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                      cWndRegistry* registry, cCtrl* anchor, int center);
};

class cDlgCmdMoveAvoidOffscreen : public cDlgCmdMove {
public:
    cDlgCmdMoveAvoidOffscreen(int templateId, cWnd* parent, int kind,
                              const cCmdEditContext& context, cWndRegistry* registry,
                              cCtrl* anchor, int center);
};

// The time block alone; the movement record is still the command's.
class cDlgCmdMoveDisable : public cDlgCmdMove {
public:
    cDlgCmdMoveDisable(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                       cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override {}
};
