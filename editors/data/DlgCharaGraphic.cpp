// The chara graphic page.
#include "editors/data/DlgCharaGraphic.h"

#include <cstdint>

#include "data/CommandOptionTables.h"
#include "data/Database.h"
#include "data/EntryOptionTables.h"
#include "data/PathTable.h"
#include "draw/CellDraw.h"
#include "resources/DataEditIds.h"
#include "ui/NameList.h"

// Edits how a chara looks and reacts on the map, and previews it as the controls change. The
// constructor ties each control to a field of m_Data, wires the watchers and then loads the
// current target through SetData. Watchers fit or enable dependent controls and end in OnDraw,
// except OnView, which only switches the view controls. DrawPreview builds a separate chara,
// m_Drawn, from m_Data and the controls' present values, so unsaved choices show at once. The
// inheritance groups decide which controls are left alone while their box is ticked.
cDlgCharaGraphic* CharaGraphicPage = nullptr;

namespace {
// The page's inheritance groups: Graphic to View.
enum { kGroupGraphic = 0, kGroupMark = 6, kGroupBlock = 10, kGroupView = 13 };
// Each row joins an inheritance flag, its box and the controls that box governs. Row order
// matters: the kGroup constants are indexes into this table, so kGroupBlock = 10 must stay the
// block row and kGroupView = 13 the view row. The constructor passes the row count as a literal
// 14, which has to change along with the table.
const cInheritGroup CharaGraphicGroups[14] = {
    {kCharaInheritGraphic, IDC_CG_INHERIT_GRAPHIC,
     {IDC_DATA_GRAPHIC_KIND, IDC_DATA_GRAPHIC, IDC_DATA_GRAPHIC_LIST, IDC_DATA_PATTERN}},
    {kCharaInheritAnimeSet, IDC_CG_INHERIT_ANIME, {IDC_CHARA_ANIME_SET}},
    {kCharaInheritZ, IDC_CG_INHERIT_Z, {IDC_DATA_Z}},
    {kCharaInheritTransparent, IDC_CG_INHERIT_TRANSPARENT, {IDC_DATA_TRANSPARENT}},
    {kCharaInheritStartEffect, IDC_CG_INHERIT_START_EFFECT,
     {IDC_CHARA_START_EFFECT, IDC_CHARA_START_EFFECT_RUN, IDC_CHARA_START_EFFECT_LOOP}},
    {kCharaInheritDeathEffect, IDC_CG_INHERIT_DEATH_EFFECT, {IDC_CHARA_DEATH_EFFECT, IDC_CHARA_DEATH_EFFECT_RUN}},
    {kCharaInheritMark, IDC_CG_INHERIT_MARK, {IDC_DATA_MARK_MODE, IDC_DATA_MARK, IDC_DATA_MARK_LIST}},
    {kCharaInheritFixedDir, IDC_CG_INHERIT_FIXED_DIR, {IDC_CHARA_FIXED_DIR}},
    {kCharaInheritFlying, IDC_CG_INHERIT_FLYING, {IDC_CHARA_FLYING}},
    {kCharaInheritInvincible, IDC_CG_INHERIT_INVINCIBLE, {IDC_CHARA_INVINCIBLE, IDC_CHARA_INVINCIBLE_FX}},
    {kCharaInheritBlock, IDC_CG_INHERIT_BLOCK, {IDC_CHARA_BLOCK}},
    {kCharaInheritGiant, IDC_CG_INHERIT_GIANT, {IDC_CHARA_GIANT}},
    {kCharaInheritScrollSync, IDC_CG_INHERIT_SCROLL_SYNC, {IDC_CHARA_SCROLL_SYNC}},
    {kCharaInheritView, IDC_CG_INHERIT_VIEW, {IDC_CHARA_VIEW, IDC_CHARA_VIEW_RANGE}},
};

// These enums index the binding vectors, so their order must match the SetBindings lists in the
// constructor. For example, kComboView is 10 and the eleventh byte combo is IDC_CHARA_VIEW; an
// entry inserted in one place only would shift the ones after it.
enum { kEditGraphic, kEditOffset, kEditMark };
enum { kEditZ, kEditViewRange };
enum { kListAnime, kListStartEffect, kListDeathEffect };
enum {
    kComboGraphicKind,
    kComboTransparent,
    kComboStartRun,
    kComboDeathRun,
    kComboMarkMode,
    kComboFlying,
    kComboInvincible,
    kComboInvincibleFx,
    kComboBlock,
    kComboGiant,
    kComboView
};
enum { kButtonGraphicList, kButtonMarkList };

// C++ treats int8_t and char as distinct types, so the cast lets a char control work on the field
// in place. No copy is made: the pointer is good only as long as the chara that holds the field.
char* Byte(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}

// The fields bound this way have ranges of 0 to 7 and 0 to 40, below 128, so signed and unsigned
// readings give the same number.
unsigned char* UByte(int8_t& field)
{
    return reinterpret_cast<unsigned char*>(&field);
}
}  // namespace

cDlgCharaGraphic::cDlgCharaGraphic(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDataPage<cEdChara>(templateId, parent, kind, registry, CharaGraphicGroups, 14)
{
    cEdChara& c = m_Data;
    SetBindings(m_vShortEdit,
                {EditValDesc<short>(IDC_DATA_GRAPHIC, &c.m_sGraphic, 1, 999, IDC_DATA_GRAPHIC_SPIN, 1),
                 EditValDesc<short>(IDC_DATA_PATTERN, &c.m_sGraphicShift, -999, 999,
                                    IDC_DATA_PATTERN_SPIN, 1),
                 EditValDesc<short>(IDC_DATA_MARK, &c.m_sMark, 0, 119, IDC_DATA_MARK_SPIN, 1)});
    SetBindings(m_vByteEdit,
                {EditValDesc<unsigned char>(IDC_DATA_Z, UByte(c.m_cZ), 0, 7, IDC_DATA_Z_SPIN, 1),
                 EditValDesc<unsigned char>(IDC_CHARA_VIEW_RANGE, UByte(c.m_cViewRange), 0, 40,
                                            IDC_CHARA_VIEW_RANGE_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_CHARA_START_EFFECT_LOOP, Byte(c.m_bStartEffectLoop)),
                           CheckDesc<char>(IDC_CHARA_FIXED_DIR, Byte(c.m_bFixedDir)),
                           CheckDesc<char>(IDC_CHARA_SCROLL_SYNC, Byte(c.m_bScrollSync))});
    // The name lists are bound by address while still empty; SetData fills them at the end of the
    // constructor. Both effect combos share m_vEffectNames.
    SetBindings(m_vListCombo,
                {ComboListDesc<short>(IDC_CHARA_ANIME_SET, &c.m_sAnimeSet, &m_vAnimeNames, 0),
                 ComboListDesc<short>(IDC_CHARA_START_EFFECT, &c.m_sStartEffect, &m_vEffectNames, 0),
                 ComboListDesc<short>(IDC_CHARA_DEATH_EFFECT, &c.m_sDeathEffect, &m_vEffectNames, 0)});
    SetBindings(m_vByteCombo,
                {ComboTableDesc<char>(IDC_DATA_GRAPHIC_KIND, Byte(c.m_cGraphicKind), GraphicKindNames, 0),
                 ComboTableDesc<char>(IDC_DATA_TRANSPARENT, Byte(c.m_bTransparent), OffOnNames, 0),
                 ComboTableDesc<char>(IDC_CHARA_START_EFFECT_RUN, Byte(c.m_cStartEffectRun),
                                      PlayModeTable, 0),
                 ComboTableDesc<char>(IDC_CHARA_DEATH_EFFECT_RUN, Byte(c.m_cDeathEffectRun),
                                      PlayModeTable, 0),
                 ComboTableDesc<char>(IDC_DATA_MARK_MODE, Byte(c.m_cMarkMode), MarkModeNames, 0),
                 ComboTableDesc<char>(IDC_CHARA_FLYING, Byte(c.m_cFlying), FlyingNames, 0),
                 ComboTableDesc<char>(IDC_CHARA_INVINCIBLE, Byte(c.m_cInvincible), InvincibleNames, 0),
                 ComboTableDesc<char>(IDC_CHARA_INVINCIBLE_FX, Byte(c.m_cInvincibleFx),
                                      InvincibleColorNames, 0),
                 ComboTableDesc<char>(IDC_CHARA_BLOCK, Byte(c.m_bBlock), CharaBlockNames, 0),
                 ComboTableDesc<char>(IDC_CHARA_GIANT, Byte(c.m_cGiant), GiantNames, kGiantFirst),
                 ComboTableDesc<char>(IDC_CHARA_VIEW, Byte(c.m_cViewShape), ViewShapeNames, 0)});
    SetGraphicBindings(m_vPicture, m_vButton);
    // Holds addresses of elements inside the binding vectors, so it must come after the
    // SetBindings calls, and those vectors must not be resized afterwards.
    m_Graphic = {&m_vByteCombo[kComboGraphicKind].m_Ctrl, &m_vShortEdit[kEditGraphic].m_Ctrl,
                 &m_vShortEdit[kEditOffset].m_Ctrl, &m_vButton[kButtonGraphicList].m_Ctrl,
                 &m_vByteCombo[kComboMarkMode].m_Ctrl, &m_vShortEdit[kEditMark].m_Ctrl,
                 &m_vButton[kButtonMarkList].m_Ctrl};
    typedef cDlgCharaGraphic P;
    AddWatch(Watch<P>(CtrlCombo, IDC_DATA_GRAPHIC_KIND, &P::OnGraphicKind));
    AddWatch(Watch<P>(CtrlEditVal, IDC_DATA_GRAPHIC, &P::Redraw));
    AddWatch(Watch<P>(CtrlEditVal, IDC_DATA_PATTERN, &P::Redraw));
    AddWatch(Watch<P>(CtrlEditVal, IDC_DATA_MARK, &P::Redraw));
    AddWatch(Watch<P>(CtrlButton, IDC_DATA_GRAPHIC_LIST, &P::OnGraphicList));
    AddWatch(Watch<P>(CtrlCombo, IDC_DATA_MARK_MODE, &P::OnMarkMode));
    AddWatch(Watch<P>(CtrlButton, IDC_DATA_MARK_LIST, &P::OnMarkList));
    // The anime set and the states shift the frame the previews show.
    AddWatch(Watch<P>(CtrlCombo, IDC_CHARA_ANIME_SET, &P::Redraw));
    AddWatch(Watch<P>(CtrlCombo, IDC_CHARA_FLYING, &P::Redraw));
    AddWatch(Watch<P>(CtrlCombo, IDC_CHARA_INVINCIBLE, &P::Redraw));
    AddWatch(Watch<P>(CtrlCombo, IDC_CHARA_BLOCK, &P::Redraw));
    AddWatch(Watch<P>(CtrlCombo, IDC_CHARA_VIEW, &P::OnView));
    CharaGraphicPage = this;
    // Must come last: SetData uses the graphic's edit descriptor, which exists only once the
    // bindings are set.
    SetData(cDataKind<cEdChara>::Target());
}

cDlgCharaGraphic::~cDlgCharaGraphic()
{
    // If another page has registered itself since, the pointer belongs to that page and must stay.
    if (CharaGraphicPage == this) CharaGraphicPage = nullptr;
}

// The base call goes first because the lowest graphic number is worked out from the chara now in
// m_Data. The name lists are rebuilt on each call, so they follow the database; only the effects
// get a "なし" entry.
void cDlgCharaGraphic::SetData(const cEdChara* chara)
{
    cDataPage<cEdChara>::SetData(chara);
    MakeNameListEx(m_vAnimeNames, Database.m_vAnimeSet, nullptr, 0, 2, 1);
    MakeNameListEx(m_vEffectNames, Database.m_vCharaEffect, "なし", 0, 3, 0);
    m_nGraphicLowest = OfferGraphicFrom(m_Data.m_sGraphic, m_vShortEdit[kEditGraphic].m_Desc);
}

// Inheriting can replace the graphic number, so the lowest number offered is worked out again from
// the previous one and the new value.
void cDlgCharaGraphic::AfterInherit()
{
    m_nGraphicLowest =
        OfferInheritedGraphic(m_nGraphicLowest, m_Data.m_sGraphic, m_vShortEdit[kEditGraphic].m_Desc);
}

void cDlgCharaGraphic::ResetRanges()
{
    ResetEditRanges(m_vShortEdit);
    ResetEditRanges(m_vByteEdit);
}

void cDlgCharaGraphic::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vShortEdit);
    AddCtrls(m_vByteEdit);
    AddCtrls(m_vCheck);
    AddCtrls(m_vListCombo);
    AddCtrls(m_vByteCombo);
    AddCtrls(m_vPicture);
    AddCtrls(m_vButton);
    InitPage();
    FinishInit();
}


void cDlgCharaGraphic::ApplyRules()
{
    // A ticked box already governs the control, so this rule applies only while it is clear: just
    // computer charas can use the block setting.
    if (!IsTicked(kGroupBlock)) EnableItem(IDC_CHARA_BLOCK, IsComputer());
    // Without an inheritance source there is nothing to take over, so the boxes are disabled when
    // the kind is 0.
    EnableBoxes(m_Data.m_cInheritKind != 0);
}

void cDlgCharaGraphic::OnGraphicKind()
{
    if (IsTicked(kGroupGraphic)) return;
    // The allowed numbers depend on the kind, so the number is fitted before drawing; otherwise
    // the preview could use one outside the new kind's range.
    m_Graphic.FitGraphic(CharaGraphicRangeOf(m_Graphic.Kind(), m_nGraphicLowest));
    OnDraw();
}

void cDlgCharaGraphic::OnGraphicList()
{
    if (m_Graphic.PickGraphic(this)) OnDraw();
}

void cDlgCharaGraphic::OnMarkMode()
{
    if (IsTicked(kGroupMark)) return;
    m_Graphic.FitMark();
    OnDraw();
}

void cDlgCharaGraphic::OnMarkList()
{
    if (m_Graphic.PickMark(this)) OnDraw();
}

void cDlgCharaGraphic::OnView()
{
    if (IsTicked(kGroupView)) return;
    // Only the player's view is limited.
    const int player = !IsComputer();
    EnableItem(IDC_CHARA_VIEW, player);
    // The range counts only with a shape chosen: a player with shape 0 has it disabled, with shape
    // 2 enabled, and a computer chara has both controls disabled.
    EnableItem(IDC_CHARA_VIEW_RANGE,
               player && ShownOrStored(m_vByteCombo[kComboView].m_Ctrl) != 0);
}

void cDlgCharaGraphic::OnDraw()
{
    for (cgPicture& picture : m_vPicture) DrawPreview(picture);
}

void cDlgCharaGraphic::DrawPreview(cgPicture& picture)
{
    // Drawing can be asked for before the window and its controls are ready; such calls do
    // nothing.
    if (!m_bInit || !m_hWnd) return;
    cEdChara& shown = m_Drawn;
    // The stored look is the base and the controls' values go over it. Reversing the order would
    // lose the unsaved choices; m_Data itself is not written here.
    TakeCharaLook(shown, m_Data);
    shown.m_cGraphicKind = (int8_t)m_Graphic.Kind();
    shown.m_sGraphic = m_Graphic.m_lpNumber->GetValue();
    shown.m_sGraphicShift = m_Graphic.m_lpPattern->GetValue();
    shown.m_sAnimeSet = (int16_t)ShownOrStored(m_vListCombo[kListAnime].m_Ctrl);
    shown.m_cFlying = (int8_t)ShownOrStored(m_vByteCombo[kComboFlying].m_Ctrl);
    shown.m_cInvincible = (int8_t)ShownOrStored(m_vByteCombo[kComboInvincible].m_Ctrl);
    shown.m_bBlock = (int8_t)ShownOrStored(m_vByteCombo[kComboBlock].m_Ctrl);
    shown.m_cMarkMode = (int8_t)m_Graphic.MarkMode();
    shown.m_sMark = m_Graphic.m_lpMark->GetValue();
    DrawPreviewPicture(picture.m_Ctrl,
                       [&shown](cDib& canvas) { DrawCharaGraphic(canvas, 0, 0, shown, 0); });
}
