// The anime sample of the database pages.
#include "editors/project/AnimeSample.h"

#include "data/AnimePreview.h"
#include "data/Database.h"
#include "data/EntryOptionTables.h"
#include "draw/CellDraw.h"
#include "editors/data/DlgGraphic.h"
#include "resources/DatabaseIds.h"
#include "ui/CtrlLookup.h"

namespace {
const short kSheetGraphics = 119;  // picture numbers on the block, chara, item and shot sheets
// These are the highest frame numbers, counted from 0, so 19 allows 20 different frames.
const short kCharaCells = 19;
const short kCharaExcCells = 239;
}  // namespace

// Fixes the state the sample is shown in; kind, graphic and frame shift are filled in by Draw.
cEdChara SampleChara()
{
    cEdChara chara;
    chara.m_bFaceRight = 0;
    chara.m_cMarkMode = 0;
    chara.m_cFlying = 0;
    chara.m_cInvincible = 0;
    chara.m_bBlock = 0;
    return chara;
}

// The controls are bound to the caller's three fields, which must outlive them. The ranges given
// here are those of the ordinary sheets until SetRanges adapts them to the kind.
void cAnimeSample::Bind(char* source, int16_t* graphic, int16_t* frame)
{
    SetBindings(m_cgCombo, {ComboTableDesc(IDC_SAMPLE_KIND, source, GraphicKindNames, 0)});
    SetBindings(m_cgEditVal,
                {EditValDesc<short>(IDC_SAMPLE_GRAPHIC, graphic, 1, kSheetGraphics,
                                    IDC_SAMPLE_GRAPHIC_SPIN, 1),
                 EditValDesc<short>(IDC_SAMPLE_FRAME, frame, 0, kCharaCells,
                                    IDC_SAMPLE_FRAME_SPIN, 1)});
    m_cgPicture.Reset(1);
    // The size matches the 32 by 32 area that Draw copies to the window.
    m_cgPicture[0].m_Desc.Set(IDC_SAMPLE, 32, 32);
    m_Chara = SampleChara();
}

// Must follow Bind: before it the vectors are empty and the page would get no controls.
void cAnimeSample::Attach(cDlg& page)
{
    page.AddCtrls(m_cgCombo);
    page.AddCtrls(m_cgEditVal);
    page.AddCtrls(m_cgPicture);
}

int cAnimeSample::Source() const
{
    return m_cgCombo.empty() ? 0 : m_cgCombo[0].m_Ctrl.GetCurData();
}

int cAnimeSample::ChooseChip(cDlg& page, cCtrl* anchor)
{
    cgEditVal<short>* graphic = FindCtrl(m_cgEditVal, IDC_SAMPLE_GRAPHIC);
    if (!graphic) return 0;
    int value = graphic->m_Ctrl.GetValue();
    // The chooser works on an int copy, so a cancelled choice leaves the edit as it was.
    if (!SelectGraphicChipBySource(&value, Source(), &page, anchor)) return 0;
    graphic->m_Ctrl.SetValue((short)value);
    return 1;
}

void cAnimeSample::SetRanges(int source, cCtrl* chips)
{
    cgEditVal<short>* graphic = FindCtrl(m_cgEditVal, IDC_SAMPLE_GRAPHIC);
    cgEditVal<short>* frame = FindCtrl(m_cgEditVal, IDC_SAMPLE_FRAME);
    if (!graphic || !frame) return;
    if (source == GraphicCharaExc) {
        // Entry 0 is not offered: 5 entries give the range 1 to 4. With one entry or none the
        // maximum would fall below 1, so it is held at 1.
        const short bitmaps = (short)(Database.m_vBmpCharaExc.Size() - 1);
        graphic->m_Ctrl.SetRange(1, bitmaps < 1 ? 1 : bitmaps);
        frame->m_Ctrl.SetRange(0, kCharaExcCells);
        frame->m_Ctrl.Enable(1);
    } else {
        graphic->m_Ctrl.SetRange(1, kSheetGraphics);
        frame->m_Ctrl.SetRange(0, kCharaCells);
        frame->m_Ctrl.Enable(source == GraphicChara);
    }
    if (chips) chips->Enable(source != GraphicCharaExc);
}

void cAnimeSample::UpdateRanges(cCtrl* chips)
{
    // The new limits must be in place before OnChange makes the edits react to them.
    SetRanges(Source(), chips);
    for (cgEditVal<short>& edit : m_cgEditVal) edit.m_Ctrl.OnChange();
}

int cAnimeSample::Differs(int16_t graphic, int16_t frame)
{
    cgEditVal<short>* g = FindCtrl(m_cgEditVal, IDC_SAMPLE_GRAPHIC);
    cgEditVal<short>* f = FindCtrl(m_cgEditVal, IDC_SAMPLE_FRAME);
    if (!g || !f) return 0;
    return g->m_Ctrl.GetValue() != graphic || f->m_Ctrl.GetValue() != frame;
}

void cAnimeSample::Restore(int16_t graphic, int16_t frame)
{
    // With a frame range of 0 to 19, a stored 12 replaces a shown 5, but a stored 25 is skipped.
    // The ranges must therefore already suit the kind.
    const int16_t stored[2] = {graphic, frame};
    const int ids[2] = {IDC_SAMPLE_GRAPHIC, IDC_SAMPLE_FRAME};
    for (int i = 0; i < 2; i++) {
        cgEditVal<short>* edit = FindCtrl(m_cgEditVal, ids[i]);
        if (!edit) continue;
        cCtrlEditVal<short>& ctrl = edit->m_Ctrl;
        // A stored value outside its range stays shown clamped: writing it back would change
        // an entry the user has not edited.
        if (ctrl.GetValue() != stored[i] && stored[i] >= ctrl.m_Min && stored[i] <= ctrl.m_Max)
            ctrl.SetValue(stored[i]);
    }
}

void cAnimeSample::Draw(int extraCell, int tick)
{
    if (m_cgPicture.empty()) return;
    cCtrlPicture& picture = m_cgPicture[0].m_Ctrl;
    cDib& canvas = picture.m_Canvas;
    cgEditVal<short>* graphic = FindCtrl(m_cgEditVal, IDC_SAMPLE_GRAPHIC);
    cgEditVal<short>* frame = FindCtrl(m_cgEditVal, IDC_SAMPLE_FRAME);
    if (canvas.IsEmpty() || !graphic || !frame) return;
    // The canvas is kept between calls, so the previous picture has to be cleared first.
    canvas.Fill((COLORREF)0);
    int cell = frame->m_Ctrl.GetValue() + extraCell;
    // A nonzero tick takes the cell from Tick, zero from GetCell; an empty sequence adds nothing.
    // Frame 3 with extraCell 2 and animation cell 4 gives 9.
    if (AnimePreview.GetSeqCount() > 0) cell += tick ? AnimePreview.Tick() : AnimePreview.GetCell();
    m_Chara.m_cGraphicKind = (int8_t)Source();
    m_Chara.m_sGraphic = graphic->m_Ctrl.GetValue();
    m_Chara.m_sGraphicShift = (int16_t)cell;
    DrawCharaGraphic(canvas, 0, 0, m_Chara, 0);
    if (picture.m_Window.m_hDc) picture.m_Window.Blt(0, 0, 32, 32, canvas, 0, 0, 1);
}
