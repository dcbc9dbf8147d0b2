// The graphic and mark controls the block, chara and item pages share: the graphic kind
// (combo box 1254), the graphic number (1036), the pattern or offset (1038), the chip list
// (1446), the mark display (1260), the mark number (11040) and the mark list (1445), with
// the preview pictures drawn from what they show.
#pragma once
#include "editors/data/DataPage.h"
#include "editors/flow/GraphicRange.h"
#include "ui/Bindings.h"

class cEdChara;
class cWnd;

struct cGraphicCtrls {
    cCtrlCombo<char>* m_lpKind = nullptr;
    cCtrlEditVal<short>* m_lpNumber = nullptr;
    cCtrlEditVal<short>* m_lpPattern = nullptr;
    cCtrlButton* m_lpList = nullptr;
    cCtrlCombo<char>* m_lpMarkMode = nullptr;
    cCtrlEditVal<short>* m_lpMark = nullptr;
    cCtrlButton* m_lpMarkList = nullptr;

    // The graphic kind and the mark display shown, or stored while none of their choices is.
    int Kind() const { return ShownOrStored(*m_lpKind); }
    int MarkMode() const { return ShownOrStored(*m_lpMarkMode); }
    // The number, the pattern and the list fitted to the range of a graphic kind; each edit
    // then re-checks what it shows.
    void FitGraphic(const cGraphicRange& range);
    // The mark number and its list enabled while the mark is shown.
    void FitMark();
    // The chip picker of the kind shown (none for the dedicated bitmaps), placed by the list
    // button; the cell picked goes into the number edit. 1 when a cell was picked.
    int PickGraphic(cWnd* owner);
    // The same over the mark sheet, into the mark number edit.
    int PickMark(cWnd* owner);
};

// The two preview pictures (1060, 1070, 32 x 32) and the two list buttons (1446, 1445) of a
// page with graphic controls.
void SetGraphicBindings(cVec<cgPicture>& pictures, cVec<cgButton>& buttons);
// The smallest graphic number a page offers for an entry's stored number, given to the
// number edit's binding: 0 for an entry stored without graphic, which keeps its 0 unless the
// user changes it, else 1.
int OfferGraphicFrom(int stored, cDescEditVal<short>& number);
// The same after the graphic was taken from an inheritance source: a source without graphic
// makes 0 offered too; otherwise the smallest number offered stays lowest.
int OfferInheritedGraphic(int lowest, int graphic, cDescEditVal<short>& number);

// The fields a chara's picture is drawn from (graphic, offset, facing, anime set and the
// states that shift its frame, mark), copied into a chara kept for drawing: cheaper than a
// whole chara with its flows on every redraw.
void TakeCharaLook(cEdChara& drawn, const cEdChara& chara);

// A preview picture cleared to colour 0, drawn by draw(canvas) and copied onto the item;
// nothing while the picture has no surface.
template <class F>
void DrawPreviewPicture(cCtrlPicture& ctrl, F draw)
{
    if (!ctrl.m_Window.m_hDc || ctrl.m_Canvas.IsEmpty()) return;
    cDib& canvas = ctrl.m_Canvas;
    canvas.Fill(RGB(0, 0, 0));
    draw(canvas);
    ctrl.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
}
