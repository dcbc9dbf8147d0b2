// cDlgCmdShot: the page of "ショット" (template 209). Its parameter rows follow the chosen
// formation and movement type, and a small picture previews the chosen shot graphic, which
// "一覧" picks from the chip picker.
#pragma once
#include "editors/flow/ShotPageParts.h"

// The graphic numbers the page offers: those a shot may hold, 1 to 120. The sheet's cells end
// at kShotGraphicLast, so 120 draws no preview, but a stored 120 stays as it is.
const int kShotGraphicFirst = 1;
const int kShotGraphicMax = 120;

class cDlgCmdShot : public cDlgCmdShotParts {
public:
    // A new shot: graphic 1, time 1, speed 20, power 1, through blocks, Z 3, anime, sound and
    // effect 1.
    cDlgCmdShot(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;
    void UpdateControls() override;
    void UpdateFormation();
    void UpdateMoveType();
    // The 16 x 16 shot of the number in the graphic edit on black; nothing for a number
    // outside the sheet.
    void DrawGraphic();
    // Takes a cell of the chip picker into the graphic edit; a cell outside the numbers the
    // page offers is ignored. 1 when it was taken.
    int TakeChip(int cell);

    cVec<cgPicture> m_vPicture;

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    void UpdateAimTarget();

    cVec<cgButton> m_vButton;
    int m_nPrevMoveType = -1;
};
