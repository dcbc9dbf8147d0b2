// The chara flow page.
#include "editors/data/DlgCharaFlow.h"

#include <prsht.h>

#include <new>

#include "base/MessageBoxes.h"
#include "data/CommandOptionTables.h"
#include "data/CondTables.h"
#include "data/EntryRefs.h"
#include "draw/CellDraw.h"
#include "editors/data/DataEditState.h"
#include "editors/data/FlowLines.h"
#include "editors/flow/CmdListCommands.h"
#include "editors/flow/CondLine.h"
#include "editors/stage/StageEditState.h"
#include "listctrl/EditorLists.h"
#include "resources/CommonIds.h"
#include "resources/FlowEditIds.h"
#include "resources/ListIds.h"
#include "ui/WndRegistry.h"

cDlgCharaFlow* CharaFlowDlg = nullptr;

namespace {
const int kPreviewSize = 32;
// The memo's length in characters.
const int kMemoLength = 200;

// FlowTimingTable positions with rules of their own.
const int kTimingAlways = 0;
const int kTimingDeath = 3;
const int kTimingBeforeStart = 21;
// FlowChangeOpTable: the flows replace the flows of their IDs.
const int kFlowChangeReplace = 1;

// The controls the "継承" box governs.
const int kInheritGroupIds[] = {
    IDC_FLOW_INSERT,     IDC_FLOW_DELETE,      IDC_FLOW_LIST,        IDC_FLOW_MEMO,
    IDC_FLOW_TIMING,     IDC_FLOW_TARGET_BY_TIMING, IDC_FLOW_TIMING_TARGET, IDC_FLOW_GROUP,
    IDC_FLOW_ID,         IDC_FLOW_TEST_ONLY,   IDC_FLOW_COND_INSERT, IDC_FLOW_COND_EDIT,
    IDC_FLOW_COND_DELETE, IDC_FLOW_COND_LIST,  IDC_FLOW_COND_RULE,   IDC_FLOW_LATCH,
    IDC_FLOW_KEY_INSERT, IDC_FLOW_KEY_EDIT,    IDC_FLOW_KEY_DELETE,  IDC_FLOW_KEY_LIST,
    IDC_FLOW_KEY_EASE,   IDC_FLOW_REPEAT_HOLD, IDC_FLOW_CMD_INSERT,  IDC_FLOW_CMD_EDIT,
    IDC_FLOW_CMD_DELETE, IDC_FLOW_CMD_LIST};

char* Byte(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}

// Whether wParam is the list's paste command, from its accelerator or its popup menu.
int IsPasteCommand(const cCtrlListBase& list, int id)
{
    return id && (id == list.m_AccelId[ListPaste] || id == list.m_MenuId[ListPaste]);
}

// The timings whose chara may become a target: damage, impact, a chara, a shot, being
// ridden, and the attack timings.
int TimingHasChara(int timing)
{
    return timing == 1 || timing == 2 || timing == 4 || timing == 7 ||
           (timing >= 16 && timing <= 20);
}
}  // namespace

cDlgCharaFlow::cDlgCharaFlow(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                             cVec<cEdFlow>* carriedFlows, int operation)
    : cDlg(templateId, parent, kind, registry), m_lpCarriedFlows(carriedFlows),
      m_nCarriedOperation(operation)
{
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_aWatch[0] = Watch<cDlgCharaFlow>(CtrlButton, IDC_FLOW_PREV, &cDlgCharaFlow::OnPrevEntry);
    m_aWatch[1] = Watch<cDlgCharaFlow>(CtrlButton, IDC_FLOW_NEXT, &cDlgCharaFlow::OnNextEntry);
    m_aWatch[2] = Watch<cDlgCharaFlow>(CtrlCombo, IDC_FLOW_TIMING, &cDlgCharaFlow::OnTimingChanged);
    m_aWatch[3] =
        Watch<cDlgCharaFlow>(CtrlCheck, IDC_FLOW_TARGET_BY_TIMING, &cDlgCharaFlow::OnTargetChanged);

    FlowList.Set(m_cgFlowList, &m_Data.m_vFlow, &m_vFlowWork, &m_Flow);
    BasicCondList.Set(m_cgCondList, nullptr, &m_Flow.m_vCond, nullptr, CondToText);
    KeyCondList.Set(m_cgKeyCondList, nullptr, &m_Flow.m_vKeyCond, nullptr, KeyCondToText);
    FlowCmdList.Set(m_cgCmdList, nullptr, &m_Flow.m_vCommand, nullptr, FlowCmdToText);
    SetBindings(m_vKeyEase, {EditValDesc<unsigned char>(IDC_FLOW_KEY_EASE,
                                                        reinterpret_cast<unsigned char*>(&m_Flow.m_cKeyEase),
                                                        0, 15, IDC_FLOW_KEY_EASE_SPIN, 1)});
    SetBindings(m_vMemo, {EditStrDesc(IDC_FLOW_MEMO, &m_Flow.m_strMemo, kMemoLength, 1)});
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_FLOW_TEST_ONLY, Byte(m_Flow.m_bTestOnly)),
                           CheckDesc<char>(IDC_FLOW_LATCH, Byte(m_Flow.m_bLatch)),
                           CheckDesc<char>(IDC_FLOW_TARGET_BY_TIMING, Byte(m_Flow.m_bTargetByTiming)),
                           CheckDesc<char>(IDC_FLOW_REPEAT_HOLD, Byte(m_Flow.m_bRepeatHold))});
    SetBindings(m_vCombo,
                {ComboTableDesc<char>(IDC_FLOW_ID, Byte(m_Flow.m_cId), FlowIdTable, 0),
                 ComboTableDesc<char>(IDC_FLOW_GROUP, Byte(m_Flow.m_cGroup), FlowGroupTable, 0),
                 ComboTableDesc<char>(IDC_FLOW_TIMING, Byte(m_Flow.m_cTiming), FlowTimingTable, 0),
                 ComboTableDesc<char>(IDC_FLOW_TIMING_TARGET, Byte(m_Flow.m_cTimingTarget),
                                      TargetNoTable, 0),
                 ComboTableDesc<char>(IDC_FLOW_COND_RULE, Byte(m_Flow.m_cCondRule), CondRuleTable, 0)});
    m_vInherit.Reset(1);
    m_vPicture.Reset(1);
    m_vPicture[0].m_Desc.Set(IDC_FLOW_PREVIEW, kPreviewSize, kPreviewSize);
    SetBindings(m_vButton, {IdDesc(IDC_FLOW_PREV), IdDesc(IDC_FLOW_NEXT), IdDesc(IDC_OK),
                            IdDesc(IDC_CANCEL)});
    SetBindings(m_vLabel, {IdDesc(IDC_FLOW_NOTE), IdDesc(IDC_FLOW_ENTRY_NO)});

    // The flows of the carried-flow edit, or a copy of the chara the data window edits.
    SetData(IsCarriedEdit() ? nullptr : StageEditState.m_lpEditChara);
    DataEditState.m_lpFlowPage = this;
    UpdateCondOwner();
    CharaFlowDlg = this;
}

cDlgCharaFlow::~cDlgCharaFlow()
{
    if (DataEditState.m_lpFlowPage == this) {
        DataEditState.m_lpFlowPage = nullptr;
        UpdateCondOwner();
    }
    if (CharaFlowDlg == this) CharaFlowDlg = nullptr;
}

void cDlgCharaFlow::SetData(const cEdChara* chara)
{
    if (chara) {
        m_Data = *chara;
    } else {
        m_Data.m_vFlow.clear();
        if (m_lpCarriedFlows) m_Data.m_vFlow = *m_lpCarriedFlows;
    }
    // The default flow goes into the copy, never into the chara itself: a cancelled window
    // leaves the chara as it was.
    if (m_Data.m_vFlow.empty()) m_Data.m_vFlow.push_back(cEdFlow());
    if (m_Data.m_bbInherit.Size() < cEdChara::kInheritGroups)
        m_Data.m_bbInherit.resize((size_t)cEdChara::kInheritGroups, 0);
    BindInherit();
}

void cDlgCharaFlow::BindInherit()
{
    // The flag lives in the copy's vector, which a new copy may replace: the binding that the
    // dialog's control list points to takes the new descriptor in place.
    cgCheck<unsigned char>& box = m_vInherit[0];
    box.m_Desc = CheckDesc<unsigned char>(IDC_FLOW_INHERIT, &m_Data.m_bbInherit[kCharaInheritFlows]);
    if (m_bInit) AttachCtrl(box);
}

void cDlgCharaFlow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    if (IsCarriedEdit()) SetWindowTextA(m_hWnd, "フローデータ");
    FlowList.Start(*this, m_cgFlowList);
    BasicCondList.Start(*this, m_cgCondList);
    KeyCondList.Start(*this, m_cgKeyCondList);
    FlowCmdList.Start(*this, m_cgCmdList);
    m_cgFlowList.m_Ctrl.m_vClip = DataEditState.m_vFlowClip;
    m_cgCondList.m_Ctrl.m_vClip = DataEditState.m_vFlowCondClip;
    m_cgKeyCondList.m_Ctrl.m_vClip = DataEditState.m_vKeyCondClip;
    m_cgCmdList.m_Ctrl.m_vClip = DataEditState.m_vCmdClip;
    AddCtrls(m_vInherit);
    AddCtrls(m_vKeyEase);
    AddCtrls(m_vMemo);
    AddCtrls(m_vCheck);
    AddCtrls(m_vCombo);
    AddCtrls(m_vPicture);
    AddCtrls(m_vButton);
    AddCtrls(m_vLabel);
    ShowWindow(GetDlgItem(m_hWnd, IDC_FLOW_TEST), SW_HIDE);
    if (IsCarriedEdit()) {
        for (int id : {IDC_FLOW_ENTRY_NO, IDC_FLOW_PREV, IDC_FLOW_NEXT, IDC_FLOW_PREVIEW,
                       IDC_FLOW_INHERIT})
            ShowWindow(GetDlgItem(m_hWnd, id), SW_HIDE);
    } else {
        ShowWindow(GetDlgItem(m_hWnd, IDC_OK), SW_HIDE);
        ShowWindow(GetDlgItem(m_hWnd, IDC_CANCEL), SW_HIDE);
        ShowEntryNumber();
    }
    // The flow list comes first among the controls: it loads the flow of its line 0 (made
    // current by Start) before the other controls show it.
    DataToCtrls();
    EnableInheritGroup(0);
    UpdateControls();
    RedrawList();
    m_bInit = 1;
}

LRESULT cDlgCharaFlow::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_INITDIALOG:
        OnDraw();
        return 1;
    case WM_DESTROY:
        DataEditState.m_vFlowClip = m_cgFlowList.m_Ctrl.m_vClip;
        DataEditState.m_vFlowCondClip = m_cgCondList.m_Ctrl.m_vClip;
        DataEditState.m_vKeyCondClip = m_cgKeyCondList.m_Ctrl.m_vClip;
        DataEditState.m_vCmdClip = m_cgCmdList.m_Ctrl.m_vClip;
        return result;
    case WM_CLOSE:
        // Inside the chara window the page closes with the window, by its Cancel, as the
        // other pages do.
        if (!IsCarriedEdit() && m_hSheet)
            PostMessageA(m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        else
            End(0);
        return 1;
    case WM_CONTEXTMENU:
        OnContextMenu(wParam, lParam);
        return 1;
    case WM_NOTIFY: {
        const NMHDR* header = (const NMHDR*)lParam;
        if (!header) break;
        if (header->code == PSN_KILLACTIVE) {
            CtrlsToData();
            if (m_lpHost) m_lpHost->SyncPages(m_Data, 3);
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, FALSE);
            return 1;
        }
        if (header->code == PSN_SETACTIVE) {
            OnSetActive();
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
            return 1;
        }
        break;
    }
    }
    if (result && m_bInit) OnDraw();
    return result;
}

void cDlgCharaFlow::OnSetActive()
{
    // Another page may have changed the flows (its inheritance): the list reloads them and
    // the flow of its current line. The edits' notifications of the reload are no changes.
    m_nReloading++;
    DataToCtrls();
    m_nReloading--;
    EnableInheritGroup(0);
    UpdateControls();
    ShowEntryNumber();
    RedrawList();
}

void cDlgCharaFlow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    int id = LOWORD(wParam);
    if (IsCarriedEdit()) {
        if (id == IDC_OK) {
            CtrlsToData();
            if (m_lpCarriedFlows) *m_lpCarriedFlows = m_Data.m_vFlow;
            End(1);
            return;
        }
        if (id == IDC_CANCEL || id == IDCANCEL) {
            End(0);
            return;
        }
    }
    int changed = 0;
    if (m_bInit && !m_nReloading) {
        if (OnListCommand(wParam)) {
            changed = 1;
        } else {
            if (id == IDC_FLOW_INHERIT && HIWORD(wParam) == BN_CLICKED) {
                if (IsDlgButtonChecked(m_hWnd, IDC_FLOW_INHERIT) == BST_CHECKED) ApplyInheritNow();
                EnableInheritGroup(0);
                UpdateControls();
                changed = 1;
            }
            if (RunChangedWatches(this, m_aWatch, 4, wParam)) changed = 1;
            int ctrl = GetChangedCtrl(wParam);
            if (ctrl && ctrl != IDC_FLOW_LIST && ctrl != IDC_FLOW_COND_LIST &&
                ctrl != IDC_FLOW_KEY_LIST && ctrl != IDC_FLOW_CMD_LIST) {
                StoreFlowControls();
                changed = 1;
            }
        }
    }
    RedrawList();
    if (changed) Changed();
}

void cDlgCharaFlow::OnContextMenu(WPARAM wParam, LPARAM lParam)
{
    // The popup of the list that was right-clicked or had the keyboard, while it takes input.
    const HWND sender = (HWND)wParam;
    if (!sender || !IsWindowEnabled(sender)) return;
    cCtrlListBase* const lists[] = {&m_cgFlowList.m_Ctrl, &m_cgCondList.m_Ctrl,
                                    &m_cgKeyCondList.m_Ctrl, &m_cgCmdList.m_Ctrl};
    // A line that the click makes current comes back as LBN_SELCHANGE, which loads its flow.
    for (cCtrlListBase* list : lists) {
        if (list->m_hWnd != sender) continue;
        list->OnContextMenu(wParam, lParam);
        return;
    }
}

int cDlgCharaFlow::OnListCommand(WPARAM wParam)
{
    return OnFlowListCommand(wParam) || OnSubListCommand(wParam);
}

int cDlgCharaFlow::OnFlowListCommand(WPARAM wParam)
{
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    cCtrlList<cEdFlow>& flows = m_cgFlowList.m_Ctrl;
    int done = 0;
    if (id == IDC_FLOW_LIST) {
        if (code != LBN_SELCHANGE) return 0;
        flows.OnSelChange();
        done = 1;
    } else if (id == IDC_FLOW_INSERT && code == BN_CLICKED) {
        done = flows.Insert();
    } else if (id == IDC_FLOW_DELETE && code == BN_CLICKED) {
        done = flows.Delete(-1, 0);
    } else {
        int paste = IsPasteCommand(flows, id);
        int at = flows.GetCurSel();
        int count = flows.m_vClip.Size();
        if (!flows.OnAccelCommand(wParam) && !flows.OnMenuCommand(wParam)) return 0;
        done = 1;
        if (paste && at >= 0) {
            // Flows copied in another chara window: every pasted flow is checked against the
            // palettes and the database of this project, not only the current one.
            const cPaletteSizes sizes = CurrentPaletteSizes();
            for (int i = at; i < at + count && i < m_vFlowWork.Size(); i++) {
                m_vFlowWork[(size_t)i].Validate();
                m_vFlowWork[(size_t)i].ValidatePaletteRefs(sizes);
            }
            flows.LoadTarget();
        }
    }
    if (done) ReloadFlow();
    return done;
}

int cDlgCharaFlow::OnSubListCommand(WPARAM wParam)
{
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    int done = 0;
    cCtrlList<cEdCond>& conds = m_cgCondList.m_Ctrl;
    cCtrlList<cEdKeyCond>& keys = m_cgKeyCondList.m_Ctrl;
    cCtrlList<cEdCommand>& cmds = m_cgCmdList.m_Ctrl;
    switch (id) {
    case IDC_FLOW_COND_LIST:
        if (code == LBN_SELCHANGE) conds.OnSelChange();
        if (code == LBN_DBLCLK) done = BasicCondList.Edit(m_cgCondList, &m_lpDlgCond);
        break;
    case IDC_FLOW_COND_EDIT:
        done = BasicCondList.Edit(m_cgCondList, &m_lpDlgCond);
        break;
    case IDC_FLOW_COND_INSERT:
    case IDM_POP2_INSERT:
        done = BasicCondList.InsertAndEdit(m_cgCondList, &m_lpDlgCond);
        break;
    case IDC_FLOW_COND_DELETE:
        done = conds.Delete(-1, 0);
        break;
    case IDC_FLOW_KEY_LIST:
        if (code == LBN_SELCHANGE) keys.OnSelChange();
        if (code == LBN_DBLCLK) done = KeyCondList.Edit(m_cgKeyCondList, &m_lpDlgKeyCond);
        break;
    case IDC_FLOW_KEY_EDIT:
        done = KeyCondList.Edit(m_cgKeyCondList, &m_lpDlgKeyCond);
        break;
    case IDC_FLOW_KEY_INSERT:
    case IDM_POP3_INSERT:
        done = KeyCondList.InsertAndEdit(m_cgKeyCondList, &m_lpDlgKeyCond);
        break;
    case IDC_FLOW_KEY_DELETE:
        done = keys.Delete(-1, 0);
        break;
    case IDC_FLOW_CMD_LIST:
        if (code == LBN_SELCHANGE) cmds.OnSelChange();
        if (code == LBN_DBLCLK) done = FlowCmdList.Edit(m_cgCmdList, &m_lpDlgCmd);
        break;
    case IDC_FLOW_CMD_EDIT:
        done = FlowCmdList.Edit(m_cgCmdList, &m_lpDlgCmd);
        break;
    case IDC_FLOW_CMD_INSERT:
    case IDM_POP4_INSERT:
        done = FlowCmdList.InsertAndEdit(m_cgCmdList, &m_lpDlgCmd);
        break;
    case IDC_FLOW_CMD_DELETE:
        // Only with a current command, not from the end line.
        if (cmds.GetCurIndex() != -1) done = cmds.Delete(-1, 0);
        break;
    default: {
        if (conds.OnAccelCommand(wParam) || conds.OnMenuCommand(wParam) ||
            keys.OnAccelCommand(wParam) || keys.OnMenuCommand(wParam)) {
            done = 1;
            break;
        }
        // Every pasted command, however many, is checked as the flows are.
        done = RunCmdListCommand(cmds, wParam);
        break;
    }
    }
    // The flow list holds the flow with its sub-lists: its line and copy follow.
    if (done) m_cgFlowList.m_Ctrl.StoreTarget();
    return done;
}

void cDlgCharaFlow::ReloadFlow()
{
    // The edits' notifications of the reload are no changes of the flow.
    m_nReloading++;
    DataToCtrlsExcept(&m_cgFlowList.m_Ctrl);
    m_nReloading--;
    EnableInheritGroup(0);
    UpdateControls();
}

int cDlgCharaFlow::HasFlow() const
{
    return m_cgFlowList.m_Ctrl.HasTargetLine();
}

void cDlgCharaFlow::StoreFlowControls()
{
    for (cCtrl* ctrl : m_vCtrl)
        if (ctrl->m_nKind != CtrlList) ctrl->CtrlToData();
    m_cgFlowList.m_Ctrl.StoreTarget();
}

void cDlgCharaFlow::UpdateControls()
{
    if (!IsCarriedEdit()) EnableId(IDC_FLOW_INHERIT, m_Data.m_cInheritKind != 0);
    OnTimingChanged();
    OnTargetChanged();
    // Flows that replace the flows of their IDs keep their IDs.
    if (IsCarriedEdit() && m_nCarriedOperation == kFlowChangeReplace)
        EnableId(IDC_FLOW_ID, 0);
}

void cDlgCharaFlow::EnableInheritGroup(int)
{
    const int inherited = IsInherited();
    // While the end line is current no flow is edited: only the flow list and its buttons
    // take input, so that nothing typed is dropped.
    const int hasFlow = HasFlow();
    for (int id : kInheritGroupIds) {
        const int flowList = id == IDC_FLOW_LIST || id == IDC_FLOW_INSERT || id == IDC_FLOW_DELETE;
        EnableId(id, !inherited && (hasFlow || flowList));
    }
}

int cDlgCharaFlow::IsInherited() const
{
    return !IsCarriedEdit() && IsDlgButtonChecked(m_hWnd, IDC_FLOW_INHERIT) == BST_CHECKED;
}

void cDlgCharaFlow::ApplyInheritNow()
{
    CtrlsToData();
    m_Data.ApplyInherit();
    DataToCtrls();
}

void cDlgCharaFlow::OnTimingChanged()
{
    int timing = Choice(IDC_FLOW_TIMING);
    const char* note = " ";
    if (timing == kTimingDeath) note = "※実行時間0の並列実行コマンド（P-0）のみ実行可";
    if (timing == kTimingBeforeStart) note = "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可";
    SetDlgItemTextA(m_hWnd, IDC_FLOW_NOTE, note);
    if (IsInherited() || !HasFlow()) return;
    // Groups are for flows that run all the time.
    if (timing != kTimingAlways) SendDlgItemMessageA(m_hWnd, IDC_FLOW_GROUP, CB_SETCURSEL, 0, 0);
    EnableId(IDC_FLOW_GROUP, timing == kTimingAlways);
    int target = TimingHasChara(timing);
    if (!target) CheckDlgButton(m_hWnd, IDC_FLOW_TARGET_BY_TIMING, BST_UNCHECKED);
    EnableId(IDC_FLOW_TARGET_BY_TIMING, target);
}

void cDlgCharaFlow::OnTargetChanged()
{
    // The "継承" box, or no current flow, keeps every control of the flows disabled.
    if (IsInherited() || !HasFlow()) return;
    EnableId(IDC_FLOW_TIMING_TARGET,
             IsDlgButtonChecked(m_hWnd, IDC_FLOW_TARGET_BY_TIMING) == BST_CHECKED);
}

void cDlgCharaFlow::OnPrevEntry()
{
    StepEntry(-1);
}

void cDlgCharaFlow::OnNextEntry()
{
    StepEntry(1);
}

void cDlgCharaFlow::StepEntry(int step)
{
    if (!m_lpHost) return;
    CtrlsToData();
    cEdChara* entry = m_lpHost->StepEntry(m_Data, step);
    if (!entry) return;
    SetData(entry);
    DataToCtrls();
    m_cgFlowList.m_Ctrl.SelectOnly(0, 1);
    DataToCtrlsExcept(&m_cgFlowList.m_Ctrl);
    m_cgCondList.m_Ctrl.SelectOnly(0, 0);
    m_cgKeyCondList.m_Ctrl.SelectOnly(0, 0);
    m_cgCmdList.m_Ctrl.SelectOnly(0, 0);
    EnableInheritGroup(0);
    UpdateControls();
    ShowEntryNumber();
    OnDraw();
}

void cDlgCharaFlow::ShowEntryNumber()
{
    int number = m_lpHost ? m_lpHost->EntryNumber() : -1;
    for (int id : {IDC_FLOW_ENTRY_NO, IDC_FLOW_PREV, IDC_FLOW_NEXT})
        ShowWindow(GetDlgItem(m_hWnd, id), number >= 0 ? SW_SHOW : SW_HIDE);
    if (number < 0) return;
    char text[32];
    wsprintfA(text, "No.%d", number);
    SetDlgItemTextA(m_hWnd, IDC_FLOW_ENTRY_NO, text);
}

void cDlgCharaFlow::OnDraw()
{
    if (!m_bInit || IsCarriedEdit() || m_vPicture.empty()) return;
    cCtrlPicture& picture = m_vPicture[0].m_Ctrl;
    cDib& canvas = picture.m_Canvas;
    if (!picture.m_Window.m_hDc || canvas.IsEmpty()) return;
    canvas.Fill(RGB(0, 0, 0));
    DrawCharaGraphic(canvas, 0, 0, m_Data, 0);
    picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
}

void cDlgCharaFlow::EnableId(int id, int flag)
{
    // Bound controls enable their companions too (a value edit its up-down control).
    for (cCtrl* ctrl : m_vCtrl) {
        if (ctrl->m_nId != (uint16_t)id) continue;
        ctrl->Enable(flag);
        return;
    }
    EnableWindow(GetDlgItem(m_hWnd, id), flag);
}

int cDlgCharaFlow::Choice(int id) const
{
    return (int)SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0);
}

void cDlgCharaFlow::Changed()
{
    if (!IsCarriedEdit() && m_hWnd) SendMessageA(GetParent(m_hWnd), PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

int RunCarriedFlowEdit(cWnd* owner, cWndRegistry* registry, cVec<cEdFlow>& flows, int operation)
{
    cDlgCharaFlow* page =
        new (std::nothrow) cDlgCharaFlow(IDD_CHARA_FLOW, owner, WndDialog, registry, &flows, operation);
    if (!page) {
        OutOfMemory();
        return 0;
    }
    INT_PTR result = page->DoModal(0);
    SafeDelete(page);
    return result == 1 ? 1 : 0;
}
