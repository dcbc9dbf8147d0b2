// The advanced pages of the stage settings sheet.
#include "editors/stage/DlgStageAdvanced.h"

#include "data/EdStage.h"
#include "editors/stage/StageSettingNames.h"
#include "resources/StageSettingIds.h"
#include "ui/CtrlLookup.h"

// Two property sheet pages that bind their controls straight to fields of the global Stage. Each
// constructor fills binding descriptors from fixed tables, OnInitDialog attaches them to the
// window and loads the values, and Apply copies the controls back to Stage. In between, a command
// re-evaluates which controls are enabled and tells the sheet that something changed. m_bInit
// separates loading from user input: it is set at the end of OnInitDialog, and until then commands
// neither mark the sheet nor update the enabling. The two global pointers are set by the
// constructors and cleared by the destructors.
cDlgStageAdvanced* StageAdvancedPage = nullptr;
cDlgStageAdvanced2* StageAdvancedPage2 = nullptr;

namespace {
const int kVanishKinds = 5;
// Five kinds with four edges each give 20 rows, and a row is one check box with one distance edit.
const int kVanishRows = 4 * kVanishKinds;
const int kVanishMax = 99;

// The four edges of a vanish rule in the order of its check boxes and edits.
void AddVanishRows(cEdStageIntSet& set, int first, cVec<cgCheck<int>>& checks, cVec<cgEditVal<int>>& edits)
{
    // The two arrays must stay in the same edge order, because one index picks both the flag and
    // its distance, and also the offset added to the control ids.
    int32_t* flags[4] = {&set.m_bLeft, &set.m_bRight, &set.m_bTop, &set.m_bBottom};
    int32_t* distances[4] = {&set.m_nLeft, &set.m_nRight, &set.m_nTop, &set.m_nBottom};
    for (int edge = 0; edge < 4; edge++) {
        // For the third kind first is 8, so its right edge (edge 1) gets k = 9: the check box
        // IDC_SA_VANISH_CHECK + 9 and the edit IDC_SA_VANISH_EDIT + 9. The ids of the 20 rows
        // therefore have to be consecutive in the resource.
        const int k = first + edge;
        checks[(size_t)k].m_Desc = CheckDesc<int>(IDC_SA_VANISH_CHECK + k, flags[edge]);
        // Entry 0 of the edits belongs to the frame rate, so row k is stored at k + 1 while its
        // control id is still offset by k.
        edits[(size_t)k + 1].m_Desc =
            EditValDesc<int>(IDC_SA_VANISH_EDIT + k, distances[edge], 0, kVanishMax, IDC_SA_VANISH_SPIN + k, 1);
    }
}

// One hit range row of page 2: its label and hint, its edits and its position combo.
struct cRangeRow {
    int m_nLabel;
    int m_nWidth, m_nWidthSpin, m_nHeight, m_nHeightSpin;
    int m_nPos;  // 0: the row has no position
    // Pointers to members let the constant table name a field without naming an object; the
    // constructor of page 2 combines them with Stage.
    int32_t cEdStage::*m_pWidth;
    int32_t cEdStage::*m_pHeight;
    int32_t cEdStage::*m_pPos;
    // Upper limit of both the width and the height edit; their lower limit is 1.
    int m_nMax;
    // The defaults the hint names.
    int m_nDefWidth, m_nDefHeight, m_nDefPos;
};

// Expands to the label id and the four edit and spin ids, the first five members of cRangeRow in
// declaration order. Reordering those members silently binds the wrong controls.
#define RANGE(row) \
    IDC_SA2_LABEL_##row, IDC_SA2_##row##_W, IDC_SA2_##row##_W_SPIN, IDC_SA2_##row##_H, IDC_SA2_##row##_H_SPIN
// The index of a row fixes its slots: row i owns label i and edits 2i and 2i + 1. A row without a
// position needs 0 for the combo id, nullptr for the field and -1 for the default position
// together, since the constructor tests the id and the hint tests the default.
const cRangeRow kRangeRows[16] = {
    {RANGE(HERO_WALK_BLOCK), IDC_SA2_HERO_WALK_BLOCK_POS, &cEdStage::m_nBoxPlayerWalkVsBlockW,
     &cEdStage::m_nBoxPlayerWalkVsBlockH, &cEdStage::m_nBoxPlayerWalkVsBlockPos, 32, 16, 24, 1},
    {RANGE(HERO_FLY_BLOCK), IDC_SA2_HERO_FLY_BLOCK_POS, &cEdStage::m_nBoxPlayerFlyVsBlockW,
     &cEdStage::m_nBoxPlayerFlyVsBlockH, &cEdStage::m_nBoxPlayerFlyVsBlockPos, 32, 16, 16, 0},
    {RANGE(HERO_WALK_CHARA), IDC_SA2_HERO_WALK_CHARA_POS, &cEdStage::m_nBoxPlayerWalkVsCharaW,
     &cEdStage::m_nBoxPlayerWalkVsCharaH, &cEdStage::m_nBoxPlayerWalkVsCharaPos, 32, 16, 24, 1},
    {RANGE(HERO_FLY_CHARA), IDC_SA2_HERO_FLY_CHARA_POS, &cEdStage::m_nBoxPlayerFlyVsCharaW,
     &cEdStage::m_nBoxPlayerFlyVsCharaH, &cEdStage::m_nBoxPlayerFlyVsCharaPos, 32, 16, 16, 0},
    {RANGE(HERO_ITEM), 0, &cEdStage::m_nBoxPlayerVsItemW, &cEdStage::m_nBoxPlayerVsItemH, nullptr, 32, 16, 16, -1},
    {RANGE(HERO_SHOT), 0, &cEdStage::m_nBoxPlayerVsShotW, &cEdStage::m_nBoxPlayerVsShotH, nullptr, 32, 12, 8, -1},
    {RANGE(ENEMY_WALK_BLOCK), IDC_SA2_ENEMY_WALK_BLOCK_POS, &cEdStage::m_nBoxEnemyWalkVsBlockW,
     &cEdStage::m_nBoxEnemyWalkVsBlockH, &cEdStage::m_nBoxEnemyWalkVsBlockPos, 32, 16, 24, 1},
    {RANGE(ENEMY_FLY_BLOCK), IDC_SA2_ENEMY_FLY_BLOCK_POS, &cEdStage::m_nBoxEnemyFlyVsBlockW,
     &cEdStage::m_nBoxEnemyFlyVsBlockH, &cEdStage::m_nBoxEnemyFlyVsBlockPos, 32, 16, 16, 0},
    {RANGE(ENEMY_WALK_CHARA), IDC_SA2_ENEMY_WALK_CHARA_POS, &cEdStage::m_nBoxEnemyWalkVsCharaW,
     &cEdStage::m_nBoxEnemyWalkVsCharaH, &cEdStage::m_nBoxEnemyWalkVsCharaPos, 32, 12, 24, 1},
    {RANGE(ENEMY_FLY_CHARA), IDC_SA2_ENEMY_FLY_CHARA_POS, &cEdStage::m_nBoxEnemyFlyVsCharaW,
     &cEdStage::m_nBoxEnemyFlyVsCharaH, &cEdStage::m_nBoxEnemyFlyVsCharaPos, 32, 12, 16, 0},
    {RANGE(ENEMY_SHOT), 0, &cEdStage::m_nBoxEnemyVsShotW, &cEdStage::m_nBoxEnemyVsShotH, nullptr, 32, 30, 30, -1},
    {RANGE(ITEM_CHARA), 0, &cEdStage::m_nBoxItemVsCharaW, &cEdStage::m_nBoxItemVsCharaH, nullptr, 32, 28, 28, -1},
    {RANGE(HERO_SHOT_CHARA), 0, &cEdStage::m_nBoxPlayerShotVsCharaW, &cEdStage::m_nBoxPlayerShotVsCharaH, nullptr,
     16, 16, 16, -1},
    {RANGE(HERO_SHOT_SHOT), 0, &cEdStage::m_nBoxPlayerShotVsShotW, &cEdStage::m_nBoxPlayerShotVsShotH, nullptr, 16,
     16, 16, -1},
    {RANGE(ENEMY_SHOT_CHARA), 0, &cEdStage::m_nBoxEnemyShotVsCharaW, &cEdStage::m_nBoxEnemyShotVsCharaH, nullptr,
     16, 16, 16, -1},
    {RANGE(ENEMY_SHOT_SHOT), 0, &cEdStage::m_nBoxEnemyShotVsShotW, &cEdStage::m_nBoxEnemyShotVsShotH, nullptr, 16,
     16, 16, -1}};
#undef RANGE

// Display combo and colour combo of the hero's ranges.
struct cShowRow {
    int m_nShow, m_nColor;
    // Zero means the range is not displayed, which is what disables the colour combo of the same
    // row.
    int32_t cEdStage::*m_pShow;
    int32_t cEdStage::*m_pColor;
};
const cShowRow kShowRows[4] = {
    {IDC_SA2_SHOW_BLOCK, IDC_SA2_COLOR_BLOCK, &cEdStage::m_nBoxShowVsBlock, &cEdStage::m_nBoxColorVsBlock},
    {IDC_SA2_SHOW_CHARA, IDC_SA2_COLOR_CHARA, &cEdStage::m_nBoxShowVsChara, &cEdStage::m_nBoxColorVsChara},
    {IDC_SA2_SHOW_ITEM, IDC_SA2_COLOR_ITEM, &cEdStage::m_nBoxShowVsItem, &cEdStage::m_nBoxColorVsItem},
    {IDC_SA2_SHOW_SHOT, IDC_SA2_COLOR_SHOT, &cEdStage::m_nBoxShowVsShot, &cEdStage::m_nBoxColorVsShot}};
}  // namespace

// ---- cDlgStageAdvancedPage

cDlgStageAdvancedPage::cDlgStageAdvancedPage(int templateId, cWnd* owner, int kind,
                                             cWndRegistry* registry)
    : cDlg(templateId, owner, kind, registry)
{
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
}

void cDlgStageAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    // Loading the controls can raise change notifications too; before m_bInit they are ignored, as
    // the controls may not all hold their values yet.
    if (m_bInit && GetChangedCtrl(wParam)) UpdateControls();
    // PSM_CHANGED makes the sheet enable its Apply button. It is sent for whatever command
    // arrives, not just for those that changed a control.
    if (m_bInit && m_hSheet) SendMessageA(m_hSheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT cDlgStageAdvancedPage::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The normal handling comes first, so the activation below sees controls that are already up
    // to date.
    const LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (msg == WM_NOTIFY && lParam && ((const NMHDR*)lParam)->code == (UINT)PSN_SETACTIVE) {
        OnSetActive();
        // A dialog procedure hands its real answer to the sheet through DWLP_MSGRESULT; 0 accepts
        // the activation, and the returned 1 only says that the message was handled.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
        return 1;
    }
    return result ? 1 : 0;
}

// ---- cDlgStageAdvanced

cDlgStageAdvanced::cDlgStageAdvanced(int templateId, cWnd* owner, int kind, cWndRegistry* registry)
    : cDlgStageAdvancedPage(templateId, owner, kind, registry)
{
    StageAdvancedPage = this;
    // One frame rate edit and 20 vanish distances: 21 entries, all of which have to be filled
    // before AddCtrls runs on them.
    m_vEditInt.Reset(1 + kVanishRows);
    m_vEditInt[0].m_Desc =
        EditValDesc<int>(IDC_SA_FRAME_RATE, &Stage.m_nFrameRate, 30, 120, IDC_SA_FRAME_RATE_SPIN, 1);
    m_vCheck.Reset(kVanishRows + 2);
    // The order of the sets decides which block of four check boxes edits which object kind, so it
    // has to follow the order of the ids in the dialog template.
    cEdStageIntSet* sets[kVanishKinds] = {&Stage.m_EraseEnemy, &Stage.m_EraseEnemyBlock, &Stage.m_EraseItem,
                                          &Stage.m_ErasePlayerShot, &Stage.m_EraseEnemyShot};
    for (int kind = 0; kind < kVanishKinds; kind++) AddVanishRows(*sets[kind], 4 * kind, m_vCheck, m_vEditInt);
    // The two single switches sit behind the 20 vanish boxes, at entries 20 and 21.
    m_vCheck[kVanishRows].m_Desc = CheckDesc<int>(IDC_SA_USE_Z, &Stage.m_bUseZ);
    m_vCheck[kVanishRows + 1].m_Desc = CheckDesc<int>(IDC_SA_NO_OFFSCREEN_DAMAGE, &Stage.m_bNoOffscreenDamage);
    SetBindings(m_vCombo, {ComboTableDesc<int>(IDC_SA_HIT_LEVEL, &Stage.m_nHitLevel, HitLevelNames, 1),
                           ComboTableDesc<int>(IDC_SA_SHOT_PRECISION, &Stage.m_nHitPrecision, ShotPrecisionNames, 0)});
}

cDlgStageAdvanced::~cDlgStageAdvanced()
{
    // Cleared only while it still points here, so that destroying an older page does not
    // unregister a newer one.
    if (StageAdvancedPage == this) StageAdvancedPage = nullptr;
}

void cDlgStageAdvanced::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_SA_CANVAS), SW_HIDE);
    // The bindings must be attached before DataToCtrls can fill them. OnSetActive runs
    // UpdateControls on boxes that are not loaded yet, so the second call after DataToCtrls is the
    // one that gives the right enabling.
    AddCtrls(m_vEditInt);
    AddCtrls(m_vCheck);
    AddCtrls(m_vCombo);
    OnSetActive();
    DataToCtrls();
    UpdateControls();
    m_bInit = 1;
}

void cDlgStageAdvanced::UpdateControls()
{
    if (!m_hWnd) return;
    for (int k = 0; k < kVanishRows; k++) {
        // The state is read from the window and not from Stage, because Stage keeps its old flags
        // until the apply.
        const int on = IsDlgButtonChecked(m_hWnd, IDC_SA_VANISH_CHECK + k) == BST_CHECKED;
        if (cgEditVal<int>* edit = FindCtrl(m_vEditInt, IDC_SA_VANISH_EDIT + k)) edit->m_Ctrl.Enable(on);
    }
}


// ---- cDlgStageAdvanced2

cDlgStageAdvanced2::cDlgStageAdvanced2(int templateId, cWnd* owner, int kind, cWndRegistry* registry)
    : cDlgStageAdvancedPage(templateId, owner, kind, registry)
{
    StageAdvancedPage2 = this;
    // Width and height of the 16 rows; row 3, for example, uses entries 6 and 7.
    m_vEditInt.Reset(2 * 16);
    m_vLabel.Reset(16);
    m_vCombo.Reset(16);
    // Combos are packed without gaps: the eight rows with a position take entries 0 to 7 and the
    // four display and colour pairs 8 to 15. Another positioned row or another pair needs a larger
    // Reset above.
    size_t combo = 0;
    for (size_t i = 0; i < 16; i++) {
        const cRangeRow& row = kRangeRows[i];
        m_vEditInt[2 * i].m_Desc =
            EditValDesc<int>(row.m_nWidth, &(Stage.*row.m_pWidth), 1, row.m_nMax, row.m_nWidthSpin, 1);
        m_vEditInt[2 * i + 1].m_Desc =
            EditValDesc<int>(row.m_nHeight, &(Stage.*row.m_pHeight), 1, row.m_nMax, row.m_nHeightSpin, 1);
        m_vLabel[i].m_Desc = IdDesc(row.m_nLabel);
        if (row.m_nPos) m_vCombo[combo++].m_Desc = ComboTableDesc<int>(row.m_nPos, &(Stage.*row.m_pPos), HitPosNames, 0);
    }
    for (const cShowRow& row : kShowRows) {
        m_vCombo[combo++].m_Desc = ComboTableDesc<int>(row.m_nShow, &(Stage.*row.m_pShow), HitShowNames, 0);
        m_vCombo[combo++].m_Desc = ComboTableDesc<int>(row.m_nColor, &(Stage.*row.m_pColor), HitColorNames, 0);
    }
}

cDlgStageAdvanced2::~cDlgStageAdvanced2()
{
    if (StageAdvancedPage2 == this) StageAdvancedPage2 = nullptr;
}

void cDlgStageAdvanced2::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_SA2_CANVAS), SW_HIDE);
    AddCtrls(m_vEditInt);
    AddCtrls(m_vCombo);
    AddCtrls(m_vLabel);
    OnSetActive();
    // The values have to be in the display combos before UpdateControls reads them to decide on
    // the colour combos.
    DataToCtrls();
    UpdateControls();
    // Each label names the defaults of its row; the template's text is fresh each time the
    // page opens, so a label carries one hint.
    for (size_t i = 0; i < 16; i++) {
        const cRangeRow& row = kRangeRows[i];
        cCtrlLabel& label = m_vLabel[i].m_Ctrl;
        cStr text, hint;
        label.GetText(text);
        // The first row gets " (16,24,...)" ending in the hint name of position 1, while the item
        // row, whose default position is -1, gets just " (16,16)". The test also keeps -1 from
        // being used as an index into HitPosHintNames.
        if (row.m_nDefPos >= 0)
            hint.Format(" (%d,%d,%s)", row.m_nDefWidth, row.m_nDefHeight, HitPosHintNames[row.m_nDefPos].GetStr());
        else
            hint.Format(" (%d,%d)", row.m_nDefWidth, row.m_nDefHeight);
        text += hint;
        label.SetTextStr(text.GetStr());
    }
    m_bInit = 1;
}

void cDlgStageAdvanced2::UpdateControls()
{
    if (!m_hWnd) return;
    for (const cShowRow& row : kShowRows) {
        // The lookup result is used without a test: both ids come from kShowRows, and the
        // constructor binds a combo for each of them.
        const int shown = FindCtrl(m_vCombo, row.m_nShow)->m_Ctrl.GetCurData() != 0;
        FindCtrl(m_vCombo, row.m_nColor)->m_Ctrl.Enable(shown);
    }
}

