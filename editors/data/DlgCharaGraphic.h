// cDlgCharaGraphic: the chara graphic page (template 200, tab "2") of the chara data window.
// It edits how a chara looks (graphic chip, anime set, Z order, transparency, the chara
// effects at the start and at death, the mark) and its states (fixed facing, flying,
// invincibility, block, giant size, auto-scroll synchronisation, view), with two previews
// drawn from what the controls show. It hands its copy to the other pages when it is left
// and never writes back itself.
#pragma once
#include "data/EdChara.h"
#include "editors/data/DataPage.h"
#include "editors/data/GraphicCtrls.h"

class cDlgCharaGraphic : public cDataPage<cEdChara> {
public:
    cDlgCharaGraphic(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgCharaGraphic() override;

    void SetData(const cEdChara* chara) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;

    // The reactions of the watched controls.
    void OnGraphicKind();
    void OnGraphicList();
    void OnMarkMode();
    void OnMarkList();
    void OnView();
    void Redraw() { OnDraw(); }

    // The chara as the controls show it, drawn into a preview picture.
    void DrawPreview(cgPicture& picture);

    cVec<cgEditVal<short>> m_vShortEdit;           // graphic, offset, mark
    cVec<cgEditVal<unsigned char>> m_vByteEdit;    // Z order, view range
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<short>> m_vListCombo;             // anime set, start and death effects
    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cgPicture> m_vPicture;
    cVec<cgButton> m_vButton;
    cVec<cStr> m_vAnimeNames;
    cVec<cStr> m_vEffectNames;
    cGraphicCtrls m_Graphic;
    cEdChara m_Drawn;  // what the previews draw
    // The smallest graphic number offered: 0 for a chara stored without graphic.
    int m_nGraphicLowest = 1;

protected:
    void ResetRanges() override;
    void AfterInherit() override;
    // The block rule (only a computer chara acts as a block) and the boxes, usable while the
    // chara has a source.
    void ApplyRules() override;

private:
    int IsComputer() const { return m_Data.m_cOperation != 0; }
};

// The chara graphic page that exists; null while none does.
extern cDlgCharaGraphic* CharaGraphicPage;
