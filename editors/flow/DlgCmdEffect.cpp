// The effect, chara effect, screen effect, picture and screen colour pages.
#include "editors/flow/DlgCmdEffect.h"

#include <commctrl.h>

#include "data/CommandOptionTables.h"
#include "data/Database.h"
#include "editors/flow/CmdParamPage.h"
#include "resources/CmdEditIds.h"
#include "ui/NameList.h"

namespace {
// Binds the integer parameters of a flow command to the controls of five effect, picture and
// colour pages. Each constructor sizes the parameters with StartParamCommand, sets a new command's
// defaults and fills the binding vectors; AddBindings then hands those vectors to the page.
// UpdateControls switches rows on and off by what the controls show at that moment, not by the
// stored parameters. The effect and picture pages share cDlgCmdShow, whose AfterOk turns the pause
// parameter into the parallel flag. If StartParamCommand fails, a page stays without parameter
// bindings, so later steps check sizes before they index.
const int kEffectParams = 8;
// The picture command carries seven parameters more than the effect command, so the scale and
// pause indices differ between the two pages.
const int kPictureParams = 15;
const int kKindEffectParams = 3;
const int kScreenColorParams = 8;
// Put into the scale of a new effect or picture; the scale field accepts 1 to 1000.
const int kDefaultScale = 100;
// EffectPosTable: the positions from here on take the coordinates.
const int kPosByCoordinates = 3;
// PicShowUntilTable.
enum { kUntilKey = 0, kUntilStageEnd = 1, kUntilTime = 2 };
const int kPreviewSize = 32;

// The ids of the place rows, disabled together with the position for the erase entry.
const int kPlaceIds[] = {IDC_SHOW_POS, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_SHIFT_X,
                         IDC_SHOW_SHIFT_Y, IDC_SHOW_SCALE};
}  // namespace

cDlgCmdShow::cDlgCmdShow(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
}

// Serves both derived pages, since they put their own rows into these same vectors and need no
// override.
void cDlgCmdShow::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vEdit);
    AddCtrls(m_vCheck);
}

// The scale has no fixed index because the picture page keeps its front flag in parameter 6: the
// effect page passes 6, the picture page 7. The caller must have set m_nPauseParam before this
// call, as the pause box is bound through it here.
void cDlgCmdShow::BindPlace(int scaleParam)
{
    cEdCommand& cmd = Cmd();
    AddBindingRows(m_vCombo, {ComboTableDesc<int>(IDC_SHOW_POS, CmdParamAt(cmd, 1), EffectPosTable, 0)});
    // Coordinates run from 0 to 511, while the shifts may be negative, from -999 to 999.
    AddBindingRows(m_vEdit,
                   {EditValDesc<int>(IDC_SHOW_X, CmdParamAt(cmd, 2), 0, 511, IDC_SHOW_X_SPIN, 1),
                    EditValDesc<int>(IDC_SHOW_Y, CmdParamAt(cmd, 3), 0, 511, IDC_SHOW_Y_SPIN, 1),
                    EditValDesc<int>(IDC_SHOW_SHIFT_X, CmdParamAt(cmd, 4), -999, 999,
                                     IDC_SHOW_SHIFT_X_SPIN, 1),
                    EditValDesc<int>(IDC_SHOW_SHIFT_Y, CmdParamAt(cmd, 5), -999, 999,
                                     IDC_SHOW_SHIFT_Y_SPIN, 1),
                    EditValDesc<int>(IDC_SHOW_SCALE, CmdParamAt(cmd, scaleParam), 1, 1000,
                                     IDC_SHOW_SCALE_SPIN, 1)});
    AddBindingRows(m_vCheck, {CheckDesc<int>(IDC_SHOW_PAUSE, CmdParamAt(cmd, m_nPauseParam))});
}

// Works in two passes: the whole block follows the entry, then X and Y are narrowed by the
// position. With an entry chosen, position 2 leaves the shifts and scale on but X and Y off;
// position 3 leaves all six on.
void cDlgCmdShow::UpdatePlace(int entryId)
{
    const int shown = ItemChoice(entryId) > 0;
    for (int id : kPlaceIds) EnableItem(id, shown);
    // Without this return the lines below could switch X and Y on again for the erase entry.
    if (!shown) return;
    const int coordinates = ItemChoice(IDC_SHOW_POS) >= kPosByCoordinates;
    EnableItem(IDC_SHOW_X, coordinates);
    EnableItem(IDC_SHOW_Y, coordinates);
}

// Parallel is the inverse of the pause parameter: pause 1 gives parallel 0, pause 0 gives parallel
// 1.
void cDlgCmdShow::AfterOk()
{
    cEdCommand& cmd = Cmd();
    // The index is checked because a page whose parameters could not be set up sets it to the full
    // parameter count; a list no longer than that fails the test and m_bParallel keeps its value.
    if (m_nPauseParam < cmd.m_vParam.Size())
        cmd.m_bParallel = cmd.m_vParam[(size_t)m_nPauseParam] ? 0 : 1;
}

cDlgCmdEffect::cDlgCmdEffect(int templateId, cWnd* parent, int kind,
                             const cCmdEditContext& context, cWndRegistry* registry,
                             cCtrl* anchor, int center)
    : cDlgCmdShow(templateId, parent, kind, context, registry, anchor, center)
{
    // Has to precede BindPlace, which binds the pause box to this parameter.
    m_nPauseParam = 7;
    MakeNameListEx(m_vNames, Database.m_vEffect, "エフェクトの消去", 0, 3, 0);
    if (!StartParamCommand(*this, kEffectParams)) {
        // Index 8 is one past the last effect parameter, 7, which makes AfterOk skip its
        // assignment.
        m_nPauseParam = kEffectParams;  // nothing bound: OK derives nothing
        return;
    }
    cEdCommand& cmd = Cmd();
    if (IsNew()) {
        // A new command starts on entry 1 rather than on the erase line.
        cmd.m_vParam[0] = 1;
        cmd.m_vParam[6] = kDefaultScale;
    }
    AddBindingRows(m_vCombo, {ComboListDesc<int>(IDC_EFFECT_ENTRY, CmdParamAt(cmd, 0), &m_vNames, 0)});
    // Parameter 6 is the scale here, the one given the default of 100 above.
    BindPlace(6);
}

// The pause box is not among kPlaceIds, so it needs its own line here; the picture page rules the
// same box by the show time instead.
void cDlgCmdEffect::UpdateControls()
{
    UpdatePlace(IDC_EFFECT_ENTRY);
    EnableItem(IDC_SHOW_PAUSE, ItemChoice(IDC_EFFECT_ENTRY) > 0);
}

cDlgCmdPicture::cDlgCmdPicture(int templateId, cWnd* parent, int kind,
                               const cCmdEditContext& context, cWndRegistry* registry,
                               cCtrl* anchor, int center)
    : cDlgCmdShow(templateId, parent, kind, context, registry, anchor, center)
{
    // Must be set before BindPlace reads it; parameter 7, the pause of the effect page, is the
    // scale here.
    m_nPauseParam = 10;
    MakeNameListEx(m_vNames, Database.m_vPicture, "ピクチャーの消去(ID非設定なら全消去)", 0, 3, 0);
    if (!StartParamCommand(*this, kPictureParams)) {
        // 15 is one past the last picture parameter, so AfterOk leaves the parallel flag alone.
        m_nPauseParam = kPictureParams;
        return;
    }
    cEdCommand& cmd = Cmd();
    if (IsNew()) {
        cmd.m_vParam[0] = 1;
        // Parameter 6 is the front box, on for a new picture, followed by the scale in 7 and a
        // show time of 10 in 9.
        cmd.m_vParam[6] = 1;
        cmd.m_vParam[7] = kDefaultScale;
        cmd.m_vParam[9] = 10;
        // Clears follow, has-ID, the ID and instant, which are parameters 11 to 14, the last four
        // of the 15.
        for (int i = 11; i <= 14; i++) cmd.m_vParam[(size_t)i] = 0;
    }
    AddBindingRows(m_vCombo,
                   {ComboListDesc<int>(IDC_PICTURE_ENTRY, CmdParamAt(cmd, 0), &m_vNames, 0),
                    ComboTableDesc<int>(IDC_PICTURE_UNTIL, CmdParamAt(cmd, 8), PicShowUntilTable, 0)});
    // These rows share m_vEdit with the place rows that BindPlace adds, so UpdateShowTime finds
    // the time field by its control ID and not by an index.
    AddBindingRows(m_vEdit, {EditValDesc<int>(IDC_PICTURE_ID, CmdParamAt(cmd, 13), 0, 999,
                                              IDC_PICTURE_ID_SPIN, 1),
                             EditValDesc<int>(IDC_PICTURE_TIME, CmdParamAt(cmd, 9), 1, 9999,
                                              IDC_PICTURE_TIME_SPIN, 1)});
    AddBindingRows(m_vCheck, {CheckDesc<int>(IDC_PICTURE_HAS_ID, CmdParamAt(cmd, 12)),
                              CheckDesc<int>(IDC_PICTURE_FOLLOW, CmdParamAt(cmd, 11)),
                              CheckDesc<int>(IDC_PICTURE_FRONT, CmdParamAt(cmd, 6)),
                              CheckDesc<int>(IDC_PICTURE_INSTANT, CmdParamAt(cmd, 14))});
    BindPlace(7);
}

// The entry decides first: without one, the time controls are switched off directly and
// UpdateShowTime is not called, as it could switch them on again.
void cDlgCmdPicture::UpdateControls()
{
    UpdatePlace(IDC_PICTURE_ENTRY);
    const int shown = ItemChoice(IDC_PICTURE_ENTRY) > 0;
    EnableItem(IDC_PICTURE_FRONT, shown);
    EnableItem(IDC_PICTURE_UNTIL, shown);
    if (shown) {
        UpdateShowTime();
    } else {
        for (int id : {IDC_PICTURE_FOLLOW, IDC_PICTURE_TIME, IDC_PICTURE_INSTANT, IDC_SHOW_PAUSE})
            EnableItem(id, 0);
    }
    // Kept outside the entry test on purpose of the erase line, which clears one picture by ID, or
    // all of them when no ID is set; the ID must therefore stay reachable while erasing.
    EnableItem(IDC_PICTURE_ID, IsItemChecked(IDC_PICTURE_HAS_ID));
}

// Applies the rules of the until choice. Key and stage end fix the pause box and disable the time;
// only the timed choice leaves pause, instant and follow to the user. Call it only while an entry
// is chosen.
void cDlgCmdPicture::UpdateShowTime()
{
    const int until = ItemChoice(IDC_PICTURE_UNTIL);
    if (until != kUntilTime) {
        // Shown until the key press pauses the flow; shown until the stage ends does not.
        EnableItem(IDC_PICTURE_FOLLOW, until == kUntilStageEnd);
        // Follow is left out of this list because it stays available until the stage ends.
        for (int id : {IDC_PICTURE_TIME, IDC_PICTURE_INSTANT, IDC_SHOW_PAUSE}) EnableItem(id, 0);
        // The box is disabled yet still set, since its parameter is what AfterOk reads: a checked
        // box means parallel 0, an unchecked one parallel 1.
        SetItemCheck(IDC_SHOW_PAUSE, until == kUntilKey ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    // The time field is missing here because it also depends on the instant box, settled on the
    // last line.
    for (int id : {IDC_PICTURE_FOLLOW, IDC_PICTURE_INSTANT, IDC_SHOW_PAUSE}) EnableItem(id, 1);
    const int instant = IsItemChecked(IDC_PICTURE_INSTANT);
    // An instant picture shows for one frame: its time is 1. The value is only set when it
    // differs, as setting it notifies the page again.
    if (instant)
        for (cgEditVal<int>& edit : m_vEdit)
            if (edit.m_Ctrl.m_nId == IDC_PICTURE_TIME && edit.m_Ctrl.GetValue() != 1)
                edit.m_Ctrl.SetValue(1);
    // Clearing the instant box enables the field again with 1 still in it; nothing here brings
    // back an earlier time such as 10.
    EnableItem(IDC_PICTURE_TIME, !instant);
}

// Binds only what the two effect pages have in common, play mode and loop. The effect combo has
// another control ID and another list on each page, so the derived constructors add it through
// BindEffects.
cDlgCmdKindEffect::cDlgCmdKindEffect(int templateId, cWnd* parent, int kind,
                                     const cCmdEditContext& context, cWndRegistry* registry,
                                     cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    if (!StartParamCommand(*this, kKindEffectParams)) return;
    cEdCommand& cmd = Cmd();
    // Entry 0 is the "なし" line, so a new command starts with the first real effect.
    if (IsNew()) cmd.m_vParam[0] = 1;
    AddBindingRows(m_vCombo, {ComboTableDesc<int>(IDC_EFFECT_PLAY_MODE, CmdParamAt(cmd, 1),
                                                  PlayModeTable, 0)});
    SetBindings(m_vLoop, {CheckDesc<int>(IDC_EFFECT_LOOP, CmdParamAt(cmd, 2))});
}

// Works for either list type, and both uses are in the constructors below, which is why the
// template body can stay in this source file. The name list is a member because the combo
// description takes its address.
template <class T>
void cDlgCmdKindEffect::BindEffects(int comboId, const cVec<T>& effects)
{
    MakeNameListEx(m_vNames, effects, "なし", 0, 3, 0);
    // The base constructor may have returned early and a constructor reports no result, so the
    // parameter count is tested again before parameter 0 is bound.
    if (Cmd().m_vParam.Size() < kKindEffectParams) return;
    AddBindingRows(m_vCombo, {ComboListDesc<int>(comboId, CmdParamAt(Cmd(), 0), &m_vNames, 0)});
}

void cDlgCmdKindEffect::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vLoop);
}

// The base constructor has already set up the parameters when BindEffects runs, so only the list
// and the combo ID are left to supply.
cDlgCmdCharaEffect::cDlgCmdCharaEffect(int templateId, cWnd* parent, int kind,
                                       const cCmdEditContext& context, cWndRegistry* registry,
                                       cCtrl* anchor, int center)
    : cDlgCmdKindEffect(templateId, parent, kind, context, registry, anchor, center)
{
    BindEffects(IDC_CHARA_EFFECT_ENTRY, Database.m_vCharaEffect);
}

// Same order as the chara effect page, with the screen effect list behind parameter 0.
cDlgCmdScrEffect::cDlgCmdScrEffect(int templateId, cWnd* parent, int kind,
                                   const cCmdEditContext& context, cWndRegistry* registry,
                                   cCtrl* anchor, int center)
    : cDlgCmdKindEffect(templateId, parent, kind, context, registry, anchor, center)
{
    BindEffects(IDC_SCR_EFFECT_ENTRY, Database.m_vScrEffect);
}

cDlgCmdScreenColor::cDlgCmdScreenColor(int templateId, cWnd* parent, int kind,
                                       const cCmdEditContext& context, cWndRegistry* registry,
                                       cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    // Set before the early return because AddBindings attaches the preview even when no parameter
    // is bound.
    m_cgPreview.m_Desc.Set(IDC_COLOR_PREVIEW, kPreviewSize, kPreviewSize);
    if (!StartParamCommand(*this, kScreenColorParams)) return;
    cEdCommand& cmd = Cmd();
    // The order is a rule: DrawPreview reads rows 0, 1 and 2 as red, green and blue. Strength
    // comes last, runs to 100 instead of 255, and has no part in the preview.
    SetBindings(m_vSlider,
                {SliderDesc(IDC_COLOR_RED, CmdParamAt(cmd, 0), 0, 255, 30, 1, IDC_COLOR_RED_VALUE),
                 SliderDesc(IDC_COLOR_GREEN, CmdParamAt(cmd, 1), 0, 255, 30, 1,
                            IDC_COLOR_GREEN_VALUE),
                 SliderDesc(IDC_COLOR_BLUE, CmdParamAt(cmd, 2), 0, 255, 30, 1,
                            IDC_COLOR_BLUE_VALUE),
                 SliderDesc(IDC_COLOR_STRENGTH, CmdParamAt(cmd, 3), 0, 100, 10, 1,
                            IDC_COLOR_STRENGTH_VALUE)});
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_COLOR_RESTORE, CmdParamAt(cmd, 4)),
                           CheckDesc<int>(IDC_COLOR_FLASH, CmdParamAt(cmd, 6))});
    SetBindings(m_vEdit, {EditValDesc<int>(IDC_COLOR_TIME, CmdParamAt(cmd, 5), 0, 999,
                                           IDC_COLOR_TIME_SPIN, 1),
                          EditValDesc<int>(IDC_COLOR_FLASH_COUNT, CmdParamAt(cmd, 7), 1, 99,
                                           IDC_COLOR_FLASH_COUNT_SPIN, 1)});
}

void cDlgCmdScreenColor::AddBindings()
{
    AddCtrls(m_vSlider);
    AddCtrls(m_vCheck);
    AddCtrls(m_vEdit);
    AttachCtrl(m_cgPreview);
}

// Restoring the colour makes the colour and the flash meaningless, so the restore box switches off
// all four sliders and clears the flash box. The time field stays available in both cases.
void cDlgCmdScreenColor::UpdateControls()
{
    const int restore = IsItemChecked(IDC_COLOR_RESTORE);
    for (cgSlider& slider : m_vSlider) slider.m_Ctrl.Enable(!restore);
    EnableItem(IDC_COLOR_FLASH, !restore);
    if (restore) SetItemCheck(IDC_COLOR_FLASH, BST_UNCHECKED);
    // The count needs a ticked flash box as well as an unticked restore box.
    EnableItem(IDC_COLOR_FLASH_COUNT, !restore && IsItemChecked(IDC_COLOR_FLASH));
}

void cDlgCmdScreenColor::OnDraw()
{
    if (m_hWnd) DrawPreview();
}

// Paints the canvas in one solid colour from the live slider positions, so the preview can run
// ahead of the stored parameters.
void cDlgCmdScreenColor::DrawPreview()
{
    cCtrlPicture& picture = m_cgPreview.m_Ctrl;
    // The size test covers a page without bound parameters, where m_vSlider is empty and the three
    // indexed reads below would run past its end.
    if (!m_hWnd || !picture.m_Window.m_hDc || picture.m_Canvas.IsEmpty() || m_vSlider.Size() < 3)
        return;
    const int red = m_vSlider[0].m_Ctrl.GetPos();
    const int green = m_vSlider[1].m_Ctrl.GetPos();
    const int blue = m_vSlider[2].m_Ctrl.GetPos();
    cDib& canvas = picture.m_Canvas;
    // A COLORREF holds red in the low byte, then green, then blue. Red 255, green 128 and blue 0
    // give 255 + 128 * 256 = 33023.
    canvas.Fill((COLORREF)(red + green * 256 + blue * 65536));
    picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
}
