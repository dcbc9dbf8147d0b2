// The pages of "グラフィックの変更" (template 232), "基本アニメセットの変更" (230) and
// "アニメの実行" (227). A new command of each has time 0 and parallel on; the graphic change
// starts on cell 1 of the chara sheet with offset 0, the anime set change on set 0 and the
// anime on anime 1.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "editors/flow/DlgCmd.h"
#include "editors/flow/GraphicRange.h"


class cDlgCmdGraphic : public cDlgCmd {
public:
    cDlgCmdGraphic(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                   cWndRegistry* registry, cCtrl* anchor, int center);
    // The cell and offset ranges of the sheet shown, "一覧", then the preview.
    void UpdateControls() override;
    void OnDraw() override;
    // The shown sheet, cell and offset as a chara's graphic in the 32 x 32 preview; empty
    // while the cell edit has nothing to offer.
    void DrawPreview();

    cgPicture m_cgPreview;

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    void PickCell();

    cVec<cgEditVal<int>> m_vEdit;  // cell, offset
    cVec<cgCombo<int>> m_vSheet;
    cVec<cgButton> m_vButton;
};

class cDlgCmdAnimeSet : public cDlgCmd {
public:
    cDlgCmdAnimeSet(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                    cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;

private:
    cVec<cStr> m_vNames;  // "001 name" for set 0, "002 name" for set 1 ...
    cVec<cgCombo<int>> m_vCombo;
};

class cDlgCmdAnime : public cDlgCmd {
public:
    cDlgCmdAnime(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                 cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;

private:
    cVec<cStr> m_vNames;  // "001 name" for anime 1 on
    cVec<cgCombo<int>> m_vCombo;
};
