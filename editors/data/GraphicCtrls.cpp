// The graphic and mark controls of the data pages.
#include "editors/data/GraphicCtrls.h"

#include "data/EdChara.h"
#include "editors/data/DlgGraphic.h"
#include "resources/DataEditIds.h"

// Everything else in drawn keeps its earlier value. If the drawing comes to depend on another
// chara field, that field has to be added here, or the preview goes on showing the old state.
void TakeCharaLook(cEdChara& drawn, const cEdChara& chara)
{
    drawn.m_cGraphicKind = chara.m_cGraphicKind;
    drawn.m_sGraphic = chara.m_sGraphic;
    drawn.m_sGraphicShift = chara.m_sGraphicShift;
    drawn.m_bFaceRight = chara.m_bFaceRight;
    drawn.m_sAnimeSet = chara.m_sAnimeSet;
    drawn.m_cFlying = chara.m_cFlying;
    drawn.m_cInvincible = chara.m_cInvincible;
    drawn.m_bBlock = chara.m_bBlock;
    drawn.m_cMarkMode = chara.m_cMarkMode;
    drawn.m_sMark = chara.m_sMark;
}

void SetGraphicBindings(cVec<cgPicture>& pictures, cVec<cgButton>& buttons)
{
    cDescPicture preview, graphic;
    preview.Set(IDC_DATA_PREVIEW, 32, 32);
    graphic.Set(IDC_DATA_GRAPHIC_PREVIEW, 32, 32);
    // The order sets the indices: picture 0 is the preview and 1 the graphic; button 0 opens the
    // graphic list and 1 the mark list.
    SetBindings(pictures, {preview, graphic});
    SetBindings(buttons, {IdDesc(IDC_DATA_GRAPHIC_LIST), IdDesc(IDC_DATA_MARK_LIST)});
}

int OfferGraphicFrom(int stored, cDescEditVal<short>& number)
{
    // A stored 0 gives a minimum of 0, a stored 57 a minimum of 1. The value is also returned so
    // that the caller can pass it on as lowest to OfferInheritedGraphic.
    const int lowest = stored == 0 ? 0 : 1;
    number.m_Min = (short)lowest;
    return lowest;
}

int OfferInheritedGraphic(int lowest, int graphic, cDescEditVal<short>& number)
{
    // Only an inherited 0 touches the binding; with lowest 1 and graphic 12 the minimum stays as
    // it was and 1 comes back.
    return graphic == 0 ? OfferGraphicFrom(0, number) : lowest;
}

void cGraphicCtrls::FitGraphic(const cGraphicRange& range)
{
    m_lpPattern->Enable(range.m_bPattern);
    // A kind without a pattern only disables the edit; its range and number stay as they are. The
    // same holds for the graphic number below.
    if (range.m_bPattern) {
        // The range goes in before OnChange, which would otherwise check against the limits of the
        // previous kind.
        m_lpPattern->SetRange((short)range.m_nPatternMin, (short)range.m_nPatternMax);
        m_lpPattern->OnChange();
    }
    m_lpNumber->Enable(range.m_bNumber);
    if (range.m_bNumber) {
        m_lpNumber->SetRange((short)range.m_nNumberMin, (short)range.m_nNumberMax);
        m_lpNumber->OnChange();
    }
    m_lpList->Enable(range.m_bList);
}

void cGraphicCtrls::FitMark()
{
    const int shown = MarkMode() != 0;
    m_lpMark->Enable(shown);
    m_lpMarkList->Enable(shown);
}

int cGraphicCtrls::PickGraphic(cWnd* owner)
{
    int cell = 0;
    // When nothing is picked the number edit keeps its value and the caller gets 0.
    if (!SelectGraphicChipBySource(&cell, Kind(), owner, m_lpList)) return 0;
    m_lpNumber->SetValue((short)cell);
    return 1;
}

int cGraphicCtrls::PickMark(cWnd* owner)
{
    int cell = 0;
    if (!SelectGraphicChip(&cell, ChipSheetMark, owner, m_lpMarkList)) return 0;
    m_lpMark->SetValue((short)cell);
    return 1;
}
