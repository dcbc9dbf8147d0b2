// The graphic change, anime set change and anime pages.
#include "editors/flow/DlgCmdGraphic.h"

#include "data/Database.h"
#include "data/EdChara.h"
#include "data/EntryOptionTables.h"
#include "draw/CellDraw.h"
#include "editors/flow/CmdParamPage.h"
#include "editors/flow/DataPageHooks.h"
#include "editors/flow/GraphicRange.h"
#include "resources/CmdEditIds.h"
#include "ui/NameList.h"


namespace {
// Runs three pages that choose a graphic, an anime set and an anime. The graphic page is the
// involved one: the sheet decides, through GraphicRangeOf, which fields apply and how far they
// reach, and UpdateControls then redraws the preview from the shown values. PickCell offers
// another way to fill the cell field. The two anime pages each bind one combo to parameter 0.
enum { kGraphicParams = 3, kEditCell = 0, kEditOffset = 1 };
const int kPreviewSize = 32;
// The offsets a chara sheet and a dedicated bitmap allow; the binding's own range is wider.
const int kCharaOffset = 19;
const int kBitmapOffset = 239;
// Wide enough for either limit above, so binding a stored offset does not depend on the sheet,
// which UpdateControls takes into account later.
const int kBindingOffset = 999;
}  // namespace

cDlgCmdGraphic::cDlgCmdGraphic(int templateId, cWnd* parent, int kind,
                               const cCmdEditContext& context, cWndRegistry* registry,
                               cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    // Comes before the early return because AddBindings attaches the preview in any case.
    m_cgPreview.m_Desc.Set(IDC_GRAPHIC_PREVIEW, kPreviewSize, kPreviewSize);
    if (!StartParamCommand(*this, kGraphicParams)) return;
    cEdCommand& cmd = Cmd();
    if (IsNew()) {
        cmd.m_vParam[0] = GraphicChara;
        cmd.m_vParam[1] = 1;
        cmd.m_vParam[2] = 0;
    }
    SetBindings(m_vSheet, {ComboTableDesc<int>(IDC_GRAPHIC_SHEET, CmdParamAt(cmd, 0),
                                               GraphicKindNames, 0)});
    // The order must match kEditCell and kEditOffset, which index this vector. The cell range of 1
    // to 119 is only the starting one.
    SetBindings(m_vEdit, {EditValDesc<int>(IDC_GRAPHIC_CELL, CmdParamAt(cmd, 1), 1, 119,
                                           IDC_GRAPHIC_CELL_SPIN, 1),
                          EditValDesc<int>(IDC_GRAPHIC_OFFSET, CmdParamAt(cmd, 2),
                                           -kBindingOffset, kBindingOffset,
                                           IDC_GRAPHIC_OFFSET_SPIN, 1)});
    SetBindings(m_vButton, {IdDesc(IDC_GRAPHIC_LIST)});
}

void cDlgCmdGraphic::AddBindings()
{
    AddCtrls(m_vSheet);
    AddCtrls(m_vEdit);
    AddCtrls(m_vButton);
    AttachCtrl(m_cgPreview);
}

void cDlgCmdGraphic::UpdateControls()
{
    // Without bound parameters there are no edit rows to index.
    if (m_vEdit.Size() < 2) return;
    const int sheet = ItemChoice(IDC_GRAPHIC_SHEET);
    const cGraphicRange range = GraphicRangeOf(sheet, 1);
    // Each range change puts the shown value into the new range.
    cCtrlEditVal<int>& cell = m_vEdit[kEditCell].m_Ctrl;
    // A sheet without cell numbers disables the field but leaves its range and value untouched.
    cell.Enable(range.m_bNumber);
    if (range.m_bNumber) {
        cell.SetRange(range.m_nNumberMin, range.m_nNumberMax);
        cell.OnChange();
    }
    cCtrlEditVal<int>& offset = m_vEdit[kEditOffset].m_Ctrl;
    offset.Enable(range.m_bPattern);
    if (range.m_bPattern) {
        // An offset of 200 is allowed on a dedicated bitmap; switching to a chara sheet sets the
        // range to -19 to 19, which 200 no longer fits.
        const int limit = sheet == GraphicCharaExc ? kBitmapOffset : kCharaOffset;
        offset.SetRange(-limit, limit);
        offset.OnChange();
    }
    EnableItem(IDC_GRAPHIC_LIST, range.m_bList);
    // Drawn last, since the range changes above may have altered the cell and offset it shows.
    DrawPreview();
}

void cDlgCmdGraphic::OnDraw()
{
    if (m_hWnd) DrawPreview();
}

// Draws from the controls through a temporary chara, so neither the command nor any stored chara
// is touched. A sheet without cell numbers leaves the canvas black.
void cDlgCmdGraphic::DrawPreview()
{
    cCtrlPicture& picture = m_cgPreview.m_Ctrl;
    if (!m_hWnd || !picture.m_Window.m_hDc || picture.m_Canvas.IsEmpty()) return;
    cDib& canvas = picture.m_Canvas;
    canvas.Fill(RGB(0, 0, 0));
    const int sheet = ItemChoice(IDC_GRAPHIC_SHEET);
    if (m_vEdit.Size() >= 2 && GraphicRangeOf(sheet, 1).m_bNumber) {
        cEdChara chara;
        chara.m_cGraphicKind = (int8_t)sheet;
        chara.m_sGraphic = (int16_t)m_vEdit[kEditCell].m_Ctrl.GetValue();
        chara.m_sGraphicShift = (int16_t)m_vEdit[kEditOffset].m_Ctrl.GetValue();
        // These fields get fixed values so that the picture varies only with sheet, cell and
        // offset.
        chara.m_bFaceRight = 0;
        chara.m_cMarkMode = 0;
        chara.m_sAnimeSet = 0;
        chara.m_cFlying = 0;
        chara.m_cInvincible = 0;
        chara.m_bBlock = 0;
        DrawCharaGraphic(canvas, 0, 0, chara, 0);
    }
    picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
}

int cDlgCmdGraphic::OnPageCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_GRAPHIC_LIST) return 0;
    if (HIWORD(wParam) == BN_CLICKED) PickCell();
    return 1;
}

// Lets the user pick a cell from the current sheet. It does nothing when no picker is installed or
// no fields are bound, and a picker that returns 0 leaves the cell as it was.
void cDlgCmdGraphic::PickCell()
{
    if (!HasGraphicChipPicker() || m_vEdit.Size() < 2) return;
    int cell = 0;
    cCtrl* button = Item(IDC_GRAPHIC_LIST);
    if (!PickGraphicChip(&cell, ItemChoice(IDC_GRAPHIC_SHEET), this, button)) return;
    m_vEdit[kEditCell].m_Ctrl.SetValue(cell);
    DrawPreview();
}

cDlgCmdAnimeSet::cDlgCmdAnimeSet(int templateId, cWnd* parent, int kind,
                                 const cCmdEditContext& context, cWndRegistry* registry,
                                 cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    // Set 0 is a real set here: the list starts with it and numbers it 001.
    MakeNameListEx(m_vNames, Database.m_vAnimeSet, nullptr, 0, 3, 1);
    if (!StartParamCommand(*this, 1)) return;
    cEdCommand& cmd = Cmd();
    // 0 is the first set, shown as 001, and not a "none" entry.
    if (IsNew()) cmd.m_vParam[0] = 0;
    SetBindings(m_vCombo, {ComboListDesc<int>(IDC_ANIME_SET_ENTRY, CmdParamAt(cmd, 0), &m_vNames, 0)});
}

void cDlgCmdAnimeSet::AddBindings()
{
    AddCtrls(m_vCombo);
}

cDlgCmdAnime::cDlgCmdAnime(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                           cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    // Filled before the combo is described, which takes the address of this member.
    MakeNameList(m_vNames, Database.m_vAnime);
    if (!StartParamCommand(*this, 1)) return;
    cEdCommand& cmd = Cmd();
    if (IsNew()) cmd.m_vParam[0] = 1;
    // The closing 1, against 0 on the anime set page, goes with animes being counted from 1, as
    // the default above shows.
    SetBindings(m_vCombo, {ComboListDesc<int>(IDC_ANIME_ENTRY, CmdParamAt(cmd, 0), &m_vNames, 1)});
}

void cDlgCmdAnime::AddBindings()
{
    AddCtrls(m_vCombo);
}
