// The basic page of the stage settings sheet.
#include "editors/stage/DlgStageBasic.h"

#include <algorithm>

#include "base/MessageBoxes.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "editors/stage/DlgStageBack.h"
#include "editors/stage/SheetStageSetting.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageSettingNames.h"
#include "editors/stage/WndStageEdit.h"
#include "listctrl/EditorLists.h"
#include "resources/ListIds.h"
#include "resources/StageSettingIds.h"
#include "sound/BgmManager.h"
#include "ui/CtrlLookup.h"
#include "ui/MessageWnd.h"
#include "ui/NameList.h"
#include "ui/WndHelpers.h"

// The basic page edits general settings bound to Stage, the background layers as a working list,
// and the stage size as a separate pair of numbers. Typing refreshes the memory forecast and the
// hidden widths from the controls, without touching Stage. On the sheet's apply this page first
// asks about a resize that would lose something, and then has the sheet write its pages. ApplySize
// copies the controls to Stage and, when asked to, resizes it, giving up the undo history just
// before. The two directions here are bound to the expand combos and keep their values after the
// page is gone.
int32_t ExpandDirX = 0;
int32_t ExpandDirY = 0;
cDlgStageBasic* StageBasicPage = nullptr;

namespace {
// Smallest stage size. It limits the edits, is enforced again when the size is read or applied,
// and is the part that ShowHiddenWidths keeps free beside a lower scroll limit.
const int kMinWidth = 20;
const int kMinHeight = 15;

const char* const kResizeCaption = "確認";
// The three numbers are blocks, charas and items in this order; ConfirmResize passes its counts in
// the same order.
const char* const kResizeLossText = "ステージのサイズ変更により、ブロック %d 個、キャラ %d 個、アイテム %d 個が削除されます。\n";
const char* const kResizePlayerText = "範囲外の主人公は左上 (0,0) に移動します。\n";
const char* const kResizeQuestionText = "元に戻す履歴も消去されます。\nよろしいですか？";

// The four scroll limits in the order of their check boxes: check box, edit, hidden width.
struct cScrollLimit {
    int m_nCheck;
    int m_nEdit;
    int m_nHidden;
    int32_t cEdStage::*m_pValue;
};
// Left, right, top, bottom. ShowHiddenWidths and the saved limits in ApplySize use the same index,
// so a changed order here must be followed in both.
const cScrollLimit kScrollLimits[4] = {
    {IDC_SB_SCROLL_MIN_X_ON, IDC_SB_SCROLL_MIN_X, IDC_SB_HIDDEN_LEFT, &cEdStage::m_nScrollMinX},
    {IDC_SB_SCROLL_MAX_X_ON, IDC_SB_SCROLL_MAX_X, IDC_SB_HIDDEN_RIGHT, &cEdStage::m_nScrollMaxX},
    {IDC_SB_SCROLL_MIN_Y_ON, IDC_SB_SCROLL_MIN_Y, IDC_SB_HIDDEN_TOP, &cEdStage::m_nScrollMinY},
    {IDC_SB_SCROLL_MAX_Y_ON, IDC_SB_SCROLL_MAX_Y, IDC_SB_HIDDEN_BOTTOM, &cEdStage::m_nScrollMaxY}};
// Position i is the box of Stage.m_vRankItem[i]; the order is part of the stage's data and not
// just of the layout.
const int kRankChecks[cEdStage::kRankItems] = {IDC_SB_RANK_SCORE, IDC_SB_RANK_TIME_LEFT,
                                               IDC_SB_RANK_CLEAR_TIME, IDC_SB_RANK_HP, IDC_SB_RANK_SP};
}  // namespace

cDlgStageBasic::cDlgStageBasic(int templateId, cWnd* owner, int kind, cWndRegistry* registry)
    : cDlg(templateId, owner, kind, registry)
{
    StageBasicPage = this;
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    // The size edits work on these two numbers instead of the Stage fields. Stage must keep its
    // old size until SetSize, or ApplySize could not see that a resize was asked for.
    m_nNewWidth = Stage.m_nWidth;
    m_nNewHeight = Stage.m_nHeight;
    // The ranking boxes are bound to the five items; a stage validates to five of them.
    if (Stage.m_vRankItem.Size() < cEdStage::kRankItems) Stage.m_vRankItem.resize(cEdStage::kRankItems, 0);
    // Fills the names that the BGM combo's descriptor below points to.
    FillBgmChoices();

    // The list edits m_vBackWork, not the layers in Stage, and gets its line texts from
    // BackLineText.
    BackList.Set(m_cgBackList, &Stage.m_vBack, &m_vBackWork, nullptr, BackLineText);
    SetBindings(m_vEditInt,
                {EditValDesc<int>(IDC_SB_WIDTH, &m_nNewWidth, kMinWidth, cEdStage::kMaxSize, IDC_SB_WIDTH_SPIN, 1),
                 EditValDesc<int>(IDC_SB_HEIGHT, &m_nNewHeight, kMinHeight, cEdStage::kMaxSize, IDC_SB_HEIGHT_SPIN, 1),
                 EditValDesc<int>(IDC_SB_SCROLL_MIN_X, &Stage.m_nScrollMinX, 0, 492, IDC_SB_SCROLL_MIN_X_SPIN, 1),
                 EditValDesc<int>(IDC_SB_SCROLL_MAX_X, &Stage.m_nScrollMaxX, 19, 511, IDC_SB_SCROLL_MAX_X_SPIN, 1),
                 EditValDesc<int>(IDC_SB_SCROLL_MIN_Y, &Stage.m_nScrollMinY, 0, 497, IDC_SB_SCROLL_MIN_Y_SPIN, 1),
                 EditValDesc<int>(IDC_SB_SCROLL_MAX_Y, &Stage.m_nScrollMaxY, 14, 511, IDC_SB_SCROLL_MAX_Y_SPIN, 1),
                 EditValDesc<int>(IDC_SB_AUTO_SCROLL_X, &Stage.m_nAutoScrollX, -480, 480, IDC_SB_AUTO_SCROLL_X_SPIN, 1),
                 EditValDesc<int>(IDC_SB_AUTO_SCROLL_Y, &Stage.m_nAutoScrollY, -480, 480, IDC_SB_AUTO_SCROLL_Y_SPIN, 1),
                 EditValDesc<int>(IDC_SB_TIME_LIMIT, &Stage.m_nTimeLimit, 1, 999, IDC_SB_TIME_LIMIT_SPIN, 1),
                 EditValDesc<int>(IDC_SB_WARN_TIME, &Stage.m_nWarningTime, 0, 999, IDC_SB_WARN_TIME_SPIN, 1),
                 EditValDesc<int>(IDC_SB_DAMAGE_HERO, &Stage.m_nPlayerImmune, 0, 9999, IDC_SB_DAMAGE_HERO_SPIN, 1),
                 EditValDesc<int>(IDC_SB_DAMAGE_HERO_SAME, &Stage.m_nPlayerSameImmune, 1, 9999,
                                  IDC_SB_DAMAGE_HERO_SAME_SPIN, 1),
                 EditValDesc<int>(IDC_SB_DAMAGE_ENEMY, &Stage.m_nEnemyImmune, 0, 9999, IDC_SB_DAMAGE_ENEMY_SPIN, 1),
                 EditValDesc<int>(IDC_SB_DAMAGE_ENEMY_SAME, &Stage.m_nEnemySameImmune, 1, 9999,
                                  IDC_SB_DAMAGE_ENEMY_SAME_SPIN, 1)});
    SetBindings(m_vEditReal, {EditValDesc<double>(IDC_SB_GRAVITY, &Stage.m_dGravity, 0.1, 1.0, IDC_SB_GRAVITY_SPIN, 0.1)});
    SetBindings(m_vEditStr, {EditStrDesc(IDC_SB_NAME, &Stage.m_strName, 30, 1)});
    SetBindings(m_vCombo, {ComboTableDesc<int>(IDC_SB_EXPAND_X, &ExpandDirX, ExpandDirXNames, 0),
                           ComboTableDesc<int>(IDC_SB_EXPAND_Y, &ExpandDirY, ExpandDirYNames, 0),
                           ComboTableDesc<int>(IDC_SB_SCROLL_MODE_X, &Stage.m_nScrollKindX, ScrollModeNames, 0),
                           ComboTableDesc<int>(IDC_SB_SCROLL_MODE_Y, &Stage.m_nScrollKindY, ScrollModeNames, 0),
                           ComboListDesc<int>(IDC_SB_BGM, &Stage.m_nBgm, &m_vBgmNames, 0)});
    // The five boxes are bound to addresses inside this vector. It is brought to five items above,
    // and it must not be resized while the page exists, or the bindings would point to freed
    // memory.
    int32_t* rank = &Stage.m_vRankItem[0];
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_SB_SCROLL_MIN_X_ON, &Stage.m_bScrollMinX),
                           CheckDesc<int>(IDC_SB_SCROLL_MAX_X_ON, &Stage.m_bScrollMaxX),
                           CheckDesc<int>(IDC_SB_SCROLL_MIN_Y_ON, &Stage.m_bScrollMinY),
                           CheckDesc<int>(IDC_SB_SCROLL_MAX_Y_ON, &Stage.m_bScrollMaxY),
                           CheckDesc<int>(IDC_SB_TIME_LIMIT_ON, &Stage.m_bTimeLimit),
                           CheckDesc<int>(IDC_SB_SHOW_STAGE_NO, &Stage.m_bShowStageNo),
                           CheckDesc<int>(IDC_SB_SHOW_READY, &Stage.m_bShowReady),
                           CheckDesc<int>(IDC_SB_SHOW_CLEAR, &Stage.m_bShowClear),
                           CheckDesc<int>(IDC_SB_SHOW_GAMEOVER, &Stage.m_bShowGameOver),
                           CheckDesc<int>(IDC_SB_STATUS_WINDOW, &Stage.m_bStatusWindow),
                           CheckDesc<int>(kRankChecks[0], &rank[0]),
                           CheckDesc<int>(kRankChecks[1], &rank[1]),
                           CheckDesc<int>(kRankChecks[2], &rank[2]),
                           CheckDesc<int>(kRankChecks[3], &rank[3]),
                           CheckDesc<int>(kRankChecks[4], &rank[4]),
                           CheckDesc<int>(IDC_SB_SKIP_CLEAR_KEY, &Stage.m_bSkipClearKey),
                           CheckDesc<int>(IDC_SB_STOCK_LOAD, &Stage.m_bStockLoad),
                           CheckDesc<int>(IDC_SB_STOCK_SAVE, &Stage.m_bStockSave),
                           CheckDesc<int>(IDC_SB_BGM_LOOP, &Stage.m_bBgmLoop),
                           CheckDesc<int>(IDC_SB_BGM_KEEP, &Stage.m_bBgmKeep)});
    SetBindings(m_vLabel, {IdDesc(IDC_SB_MEMORY), IdDesc(IDC_SB_UNDO_WARNING), IdDesc(IDC_SB_HIDDEN_LEFT),
                           IdDesc(IDC_SB_HIDDEN_RIGHT), IdDesc(IDC_SB_HIDDEN_TOP), IdDesc(IDC_SB_HIDDEN_BOTTOM)});
}

cDlgStageBasic::~cDlgStageBasic()
{
    // The page owns the layer dialog, so it goes first, while the working list it refers to still
    // exists.
    SafeDelete(m_lpDlgBack);
    if (StageBasicPage == this) StageBasicPage = nullptr;
}

void cDlgStageBasic::FillBgmChoices()
{
    MakeNameListEx(m_vBgmNames, Database.m_vBgm, "なし", 0, 3, 0);
    // The combo needs at least one entry even if no names came back; "なし" stands for no music.
    if (m_vBgmNames.empty()) m_vBgmNames.push_back(cStr("なし"));
}

void cDlgStageBasic::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_SB_CANVAS), SW_HIDE);
    // The list first: its line 0 is made current before the fields are shown.
    BackList.Start(*this, m_cgBackList);
    AddCtrls(m_vEditInt);
    AddCtrls(m_vEditReal);
    AddCtrls(m_vEditStr);
    AddCtrls(m_vCombo);
    AddCtrls(m_vCheck);
    AddCtrls(m_vLabel);
    OnSetActive();
    // ShowMemory and ShowHiddenWidths compute from the texts in the edits and therefore have to
    // follow this call. UpdateControls comes after them and decides which of the hidden width
    // labels are visible.
    DataToCtrls();
    ShowMemory();
    ShowHiddenWidths();
    UpdateControls();
    // Set last, so that notifications caused by loading do not light the sheet's Apply button.
    m_bInit = 1;
}

void cDlgStageBasic::OnSetActive()
{
    UpdateControls();
}

cEdStageBack* cDlgStageBasic::CurrentBack()
{
    // The index is checked on both sides, as the list may have no current line. The returned
    // pointer goes into m_vBackWork and is good only until layers are inserted or deleted.
    const int index = m_cgBackList.m_Ctrl.GetCurIndex();
    if (index < 0 || index >= m_vBackWork.Size()) return nullptr;
    return &m_vBackWork[(size_t)index];
}

// Appends to the text that is already in out. A layer shown at the start with colour 20 adds "○
// 色番号20"; a bitmap layer adds its file name after the mark instead.
void cDlgStageBasic::BackLineText(cStr* out, int, const cEdStageBack* layer)
{
    cStr part;
    *out += layer->m_bShowAtStart ? "○" : "‐";
    if (layer->m_bUseColor)
        part.Format(" 色番号%d", layer->m_nColor);
    else
        part.Format(" %s", layer->m_strImage.GetStr());
    *out += part;
}

// Gives the number now in the edit, which may differ from the bound field until the apply. An id
// without a binding gives 0.
int cDlgStageBasic::EditValue(int id)
{
    cgEditVal<int>* edit = FindCtrl(m_vEditInt, id);
    return edit ? edit->m_Ctrl.GetValue() : 0;
}

int cDlgStageBasic::IsChecked(int id) const
{
    return IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
}

void cDlgStageBasic::UpdateControls()
{
    if (!m_hWnd) return;
    // A limit that is switched off has its edit disabled and its hidden width label removed, as
    // the number would describe a limit that does not apply.
    for (const cScrollLimit& limit : kScrollLimits) {
        const int on = IsChecked(limit.m_nCheck);
        if (cgEditVal<int>* edit = FindCtrl(m_vEditInt, limit.m_nEdit)) edit->m_Ctrl.Enable(on);
        ShowWindow(GetDlgItem(m_hWnd, limit.m_nHidden), on ? SW_SHOW : SW_HIDE);
    }
    const int timed = IsChecked(IDC_SB_TIME_LIMIT_ON);
    // The warning time depends on the time limit, so one box switches both edits.
    FindCtrl(m_vEditInt, IDC_SB_TIME_LIMIT)->m_Ctrl.Enable(timed);
    FindCtrl(m_vEditInt, IDC_SB_WARN_TIME)->m_Ctrl.Enable(timed);
    // Skipping the wait after a clear leaves no ranking: its items keep their values.
    const int ranked = !IsChecked(IDC_SB_SKIP_CLEAR_KEY);
    for (int id : kRankChecks) FindCtrl(m_vCheck, id)->m_Ctrl.Enable(ranked);
}

// Shows how many blocks each scroll limit cuts off at its edge, computed from the size and limits
// as typed. With a width of 100, a lower limit of 10 and an upper limit of 89, the left side hides
// 10 and the right side 100 - 89 - 1 = 10.
void cDlgStageBasic::ShowHiddenWidths()
{
    const int w = EditValue(IDC_SB_WIDTH), h = EditValue(IDC_SB_HEIGHT);
    // Limits beyond the entered size are pulled in for the display alone. At a width of 100 a
    // lower limit of 300 counts as 80, which leaves 20 blocks, and an upper limit of 511 counts as
    // 99, which hides nothing.
    const int a = std::min(EditValue(IDC_SB_SCROLL_MIN_X), w - kMinWidth);
    const int b = std::min(EditValue(IDC_SB_SCROLL_MAX_X), w - 1);
    const int c = std::min(EditValue(IDC_SB_SCROLL_MIN_Y), h - kMinHeight);
    const int d = std::min(EditValue(IDC_SB_SCROLL_MAX_Y), h - 1);
    // The same order as kScrollLimits, whose label ids the loop uses.
    const int hidden[4] = {a, w - b - 1, c, h - d - 1};
    for (int i = 0; i < 4; i++)
        SetCtrlTextF(&FindCtrl(m_vLabel, kScrollLimits[i].m_nHidden)->m_Ctrl, "隠れる幅 %d(bl)", hidden[i]);
}

// A resize needs the new layers and then one snapshot's worth free for the history. The
// history's own steps count as available: a resize lets them go. 64-bit throughout, so
// neither a short figure nor one above 4 GB wraps.
cUndoForecast cDlgStageBasic::CalcUndoMemory(int width, int height, uint64_t freeBytes, int64_t heldBytes,
                                             int undoSteps)
{
    int32_t pitch = 0, shift = 0;
    // Only the pitch is used further down, for the step count; the shift is a second output the
    // call requires.
    cEdStage::CalcPitch(pitch, shift, width);
    // A negative byte count is raised to 0 before the cast, since it would otherwise turn into a
    // huge unsigned number.
    const uint64_t snapshot = (uint64_t)std::max<int64_t>(cStageEditState::SnapshotBytes(width, height), 0);
    cUndoForecast forecast;
    // With a snapshot of 10 MB, 50 MB free and 20 MB held by the history, the need is 20 MB, the
    // limit 70 MB, and 60 MB remain for undo steps after the resize.
    forecast.m_nNeed = 2 * snapshot;
    const uint64_t held = (uint64_t)std::max<int64_t>(heldBytes, 0);
    // The comparison is written as a subtraction so that the sum is not formed when it would
    // overflow; the limit then stays at the largest value.
    forecast.m_nLimit = freeBytes > UINT64_MAX - held ? UINT64_MAX : freeBytes + held;
    // Gives 0 when not even the new layers fit, where a plain unsigned subtraction would wrap.
    const uint64_t afterResize = forecast.m_nLimit > snapshot ? forecast.m_nLimit - snapshot : 0;
    forecast.m_nCount = cStageEditState::AvailableSteps(undoSteps, afterResize, pitch, height);
    return forecast;
}

// Recomputes the forecast for the size in the edits, so the user sees the cost before applying.
// The first line is the need and the second the memory available, both in KB.
void cDlgStageBasic::ShowMemory()
{
    const cUndoForecast forecast = CalcUndoMemory(EditValue(IDC_SB_WIDTH), EditValue(IDC_SB_HEIGHT), ProbeFreeMemory(),
                                                  StageEditState.HeldBytes(), Stage.m_nUndoCount);
    SetCtrlTextF(&FindCtrl(m_vLabel, IDC_SB_MEMORY)->m_Ctrl, "%9llu KB\r\n%9llu KB\r\n",
                 (unsigned long long)(forecast.m_nNeed / 1024), (unsigned long long)(forecast.m_nLimit / 1024));
    cCtrlLabel& warning = FindCtrl(m_vLabel, IDC_SB_UNDO_WARNING)->m_Ctrl;
    // The warning appears only if fewer steps fit than the stage asks for, for example 50 → 12;
    // otherwise the label is emptied, which also removes an earlier warning.
    if (forecast.m_nCount < Stage.m_nUndoCount)
        SetCtrlTextF(&warning, "※元に戻せる回数 %d → %d", Stage.m_nUndoCount, forecast.m_nCount);
    else
        warning.SetText("");
}

void cDlgStageBasic::PlayBgm()
{
    // Takes the choice from the combo, so a track can be heard before it is applied.
    const int bgm = FindCtrl(m_vCombo, IDC_SB_BGM)->m_Ctrl.GetCurData();
    // Entry 0 is the "なし" choice, and the upper bound guards against a number that the database no
    // longer has.
    if (bgm <= 0 || bgm >= Database.m_vBgm.Size()) return;
    BgmManager.SetFile(0, Database.m_vBgm[(size_t)bgm].m_strPath.GetStr());
    if (!BgmManager.Play(0, 0, 1, 0, 1)) ErrorBox("読み込み失敗！");
}

int cDlgStageBasic::EditBack(int insert)
{
    // Both list calls receive the address of m_lpDlgBack, the pointer that the destructor deletes.
    cDlg** slot = reinterpret_cast<cDlg**>(&m_lpDlgBack);
    return insert ? BackList.InsertAndEdit(m_cgBackList, slot) : BackList.Edit(m_cgBackList, slot);
}

void cDlgStageBasic::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base handles the command first, so the cases below read controls that have already
    // processed it.
    cDlg::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    cCtrlList<cEdStageBack>& list = m_cgBackList.m_Ctrl;
    switch (id) {
    case IDC_SB_BGM_PLAY:
        if (code == BN_CLICKED) PlayBgm();
        break;
    case IDC_SB_BACK_INSERT:
        if (code == BN_CLICKED) EditBack(1);
        break;
    case IDC_SB_BACK_EDIT:
        if (code == BN_CLICKED) EditBack(0);
        break;
    case IDC_SB_BACK_DELETE:
        if (code == BN_CLICKED) list.Delete(-1, 0);
        break;
    case IDC_LIST_BACK:
        if (code == LBN_SELCHANGE) list.OnSelChange();
        if (code == LBN_DBLCLK) EditBack(0);
        break;
    case IDC_SB_WIDTH:
    case IDC_SB_HEIGHT:
        // While the page loads, the edits get their texts one after another; a forecast from a
        // half filled page would mean nothing, and OnInitDialog computes it at the end anyway.
        if (m_bInit) {
            ShowMemory();
            ShowHiddenWidths();
        }
        break;
    case IDC_SB_SCROLL_MIN_X:
    case IDC_SB_SCROLL_MAX_X:
    case IDC_SB_SCROLL_MIN_Y:
    case IDC_SB_SCROLL_MAX_Y:
    case IDC_SB_SCROLL_MIN_X_ON:
    case IDC_SB_SCROLL_MAX_X_ON:
    case IDC_SB_SCROLL_MIN_Y_ON:
    case IDC_SB_SCROLL_MAX_Y_ON:
        // The size does not depend on these controls, so the memory forecast is left alone.
        if (m_bInit) ShowHiddenWidths();
        break;
    }
    if (m_bInit && GetChangedCtrl(wParam)) UpdateControls();
    // Accelerators are tried first, and the menu handler runs only if the command was not one of
    // them. The list is redrawn afterwards in both cases, as a command may have changed a layer.
    if (!list.OnAccelCommand(wParam)) list.OnMenuCommand(wParam);
    RedrawList();
    // Any command may have changed a setting: the sheet's Apply button comes on.
    if (m_bInit && m_hSheet) SendMessageA(m_hSheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT cDlgStageBasic::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CONTEXTMENU:
        m_cgBackList.m_Ctrl.OnContextMenu(wParam, lParam);
        return 1;
    case WM_DESTROY:
        // A track started with the play button ends with the page, and the stage window is told
        // that the settings are closed.
        BgmManager.Stop();
        if (StageWindow) StageWindow->OnStageSettingsClosed();
        return result;
    case WM_CLOSE:
        End(0);
        return 1;
    case WM_NOTIFY: {
        const NMHDR* header = (const NMHDR*)lParam;
        if (!header) break;
        // This page answers the apply for the whole sheet. The question comes before anything is
        // written, so a No leaves Stage and the other pages' controls untouched.
        if (header->code == (UINT)PSN_APPLY) {
            // No: the sheet stays open on this page and nothing is written.
            if (!ConfirmResize()) {
                // PSNRET_INVALID, passed through DWLP_MSGRESULT, is what makes the sheet cancel
                // the apply; the return value 1 alone would not stop it.
                SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_INVALID);
                return 1;
            }
            // The pages are written by the sheet and not here, so they are all applied together
            // after the single question.
            if (cSheetStageSetting* sheet = dynamic_cast<cSheetStageSetting*>(m_lpSheet)) sheet->ApplyPages();
            StageEditState.m_bStageModified = 1;
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_NOERROR);
            return 1;
        }
        if (header->code == (UINT)PSN_SETACTIVE) {
            OnSetActive();
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
            return 1;
        }
        break;
    }
    }
    return result ? 1 : 0;
}

// Undoes a side effect of CtrlsToData on limits that are switched off. If the stored upper X limit
// is 5, the edit with its range of 19 to 511 shows 19, and writing the controls back would store
// 19; this puts the 5 back. before holds the four values from ahead of that call, in the order of
// kScrollLimits.
void cDlgStageBasic::KeepHiddenLimits(const int32_t (&before)[4])
{
    for (int i = 0; i < 4; i++) {
        const cScrollLimit& limit = kScrollLimits[i];
        const cgEditVal<int>* edit = FindCtrl(m_vEditInt, limit.m_nEdit);
        // With the box on, the number in the edit is the one the user saw and accepted, so it
        // stands.
        if (!edit || IsChecked(limit.m_nCheck)) continue;
        const int shown = before[i] < edit->m_Desc.m_Min ? edit->m_Desc.m_Min
                          : before[i] > edit->m_Desc.m_Max ? edit->m_Desc.m_Max : before[i];
        // The edit showed the stored value clamped and could not be changed while off.
        if (shown != before[i] && Stage.*limit.m_pValue == shown) Stage.*limit.m_pValue = before[i];
    }
}

// Reads size and directions from the controls, because the bound variables are not written until
// CtrlsToData. An entered width of 10 is returned as 20, the same minimum ApplySize applies, so
// the question and the resize agree.
void cDlgStageBasic::EnteredSize(int& width, int& height, int& dirX, int& dirY)
{
    width = std::max(EditValue(IDC_SB_WIDTH), kMinWidth);
    height = std::max(EditValue(IDC_SB_HEIGHT), kMinHeight);
    dirX = FindCtrl(m_vCombo, IDC_SB_EXPAND_X)->m_Ctrl.GetCurData();
    dirY = FindCtrl(m_vCombo, IDC_SB_EXPAND_Y)->m_Ctrl.GetCurData();
}

// A resize that drops placed cells, or moves the player, is asked about first; what goes is
// counted from the size and anchors entered, as the apply will use them.
int cDlgStageBasic::ConfirmResize()
{
    // A page whose window was never created has no entered size, so there is nothing to ask.
    if (!m_hWnd) return 1;
    int width = 0, height = 0, dirX = 0, dirY = 0;
    EnteredSize(width, height, dirX, dirY);
    // An unchanged size moves nothing, whatever the direction combos say.
    if (width == Stage.m_nWidth && height == Stage.m_nHeight) return 1;
    const cEdStage::cResizeLoss loss = Stage.ResizeLoss(width, height, dirX, dirY);
    if (!loss.Any()) return 1;
    cStr text;
    text.Format(kResizeLossText, loss.m_nBlocks, loss.m_nCharas, loss.m_nItems);
    if (loss.m_bPlayerMoved) text += kResizePlayerText;
    text += kResizeQuestionText;
    // No is the default button, so a stray Enter does not discard anything. The sheet is the owner
    // if there is one, which blocks all of its pages while the question is open.
    return MsgBoxOwner(m_hSheet ? m_hSheet : m_hWnd, text.GetStr(), kResizeCaption, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

// Writes this page's controls to Stage and, with resize set, changes the stage size too. By this
// point the other settings are stored, so a failure further down concerns the size alone.
void cDlgStageBasic::ApplySize(int resize)
{
    if (!m_hWnd) return;
    if (resize) SaveEditConfig();
    int32_t limits[4];
    // Has to happen before CtrlsToData, which overwrites these fields with what the edits show.
    for (int i = 0; i < 4; i++) limits[i] = Stage.*kScrollLimits[i].m_pValue;
    CtrlsToData();
    KeepHiddenLimits(limits);
    if (m_nNewWidth < kMinWidth) m_nNewWidth = kMinWidth;
    if (m_nNewHeight < kMinHeight) m_nNewHeight = kMinHeight;
    // Without a real change of size it ends here, and the undo history is kept.
    if (!resize || (m_nNewWidth == Stage.m_nWidth && m_nNewHeight == Stage.m_nHeight)) return;

    // The history's steps count as free memory for a resize: they are let go only when the
    // resize goes ahead.
    const cUndoForecast forecast =
        CalcUndoMemory(m_nNewWidth, m_nNewHeight, ProbeFreeMemory(), StageEditState.HeldBytes(), 0);
    // Growth in one direction is enough to need the memory check; a stage that only shrinks skips
    // it. With a limit of 15 MB and a need of 20 MB the resize is refused here, while the history
    // still exists.
    const int grows = m_nNewWidth > Stage.m_nWidth || m_nNewHeight > Stage.m_nHeight;
    if (grows && forecast.m_nLimit < forecast.m_nNeed) {
        ErrorBox("メモリ不足により、サイズの変更に失敗しました！");
        return;
    }
    // Must come before SetSize: the forecast counted the history's memory as free, so the new
    // layers may not fit until it is released. From here on the old steps cannot be undone.
    StageEditState.FreeUndo();
    OpenMessageWnd(this, m_lpRegistry, "サイズを変更しています...", "ステージサイズの変更", this, 1, 1);
    // The directions are the globals that CtrlsToData has just filled from the combos. The message
    // window is closed before the result is looked at, so it does not stay open behind an error
    // box.
    const int done = Stage.SetSize(m_nNewWidth, m_nNewHeight, ExpandDirX, ExpandDirY);
    CloseMessageWnd();
    // A failed resize leaves the stage as it was: the user is told and goes on editing.
    if (!done) ErrorBox("サイズの変更に失敗しました！");
}
