// The event dialog: bindings of the event's name and of the current page, the enabling by
// event type, the mark preview, the stage file choice, the renaming of common variables and
// the OK that writes the event.
#include "editors/project/DlgWorldEvent.h"

#include "base/FileDialog.h"
#include "base/RecordFile.h"
#include "data/PathTable.h"
#include "data/ProjectLoad.h"
#include "data/SaveFailure.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/project/WorldMapDraw.h"
#include "editors/project/WorldMapEditState.h"
#include "listctrl/EditorLists.h"
#include "resources/CommonIds.h"
#include "resources/WorldMapIds.h"
#include "ui/CtrlLookup.h"
#include "ui/InputDlg.h"
#include "ui/NameList.h"

// Edits one world map event page by page. Typed values go from the controls to m_Page and the
// event's name, from m_Page to its line in m_vPages (StorePage), and on OK from the lines to
// m_Event and on to the target. In the other direction, a page list command changes m_Page, and
// OnCommand then refills the other controls from it. UpdateEnable and DrawPreview read the
// controls rather than the page, so they need filled controls. RenameVariable stands outside this
// path and changes the shared GValInfo directly.
const cStr WorldEventTypeNames[4] = {"ワールド", "道", "壁", ""};
const cStr WorldClearActionNames[4] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

namespace {
const int kMaxValue = 999999;
// The controls that edit the current page.
const int kPageCtrls[] = {IDC_WE_TYPE, IDC_WE_GRAPHIC, IDC_WE_WORLD_NO, IDC_WE_WORLD_NAME,
                          IDC_WE_STAGE, IDC_WE_STAGE_BROWSE, IDC_WE_NEED_WORLD, IDC_WE_COND_VAR,
                          IDC_WE_COND_VAR_NAME, IDC_WE_COND_VALUE, IDC_WE_COND_OP,
                          IDC_WE_NEED_SCORE, IDC_WE_PASSABLE, IDC_WE_REPLAYABLE,
                          IDC_WE_CLEAR_ACTION, IDC_WE_VARIATION, IDC_WE_SET_VAR,
                          IDC_WE_SET_VAR_NAME, IDC_WE_SET_VALUE};
// The controls that only a world page uses.
const int kWorldOnly[] = {IDC_WE_WORLD_NO, IDC_WE_WORLD_NAME, IDC_WE_STAGE, IDC_WE_VARIATION,
                          IDC_WE_PASSABLE, IDC_WE_REPLAYABLE, IDC_WE_CLEAR_ACTION};
// In use while the page is a world and its variation box is ticked.
const int kVariation[] = {IDC_WE_SET_VAR, IDC_WE_SET_VAR_NAME, IDC_WE_SET_VALUE};

// Enables the control of whichever binding vector holds the id.
void EnableId(cDlg* dialog, int id, int flag)
{
    if (HWND item = GetDlgItem(dialog->m_hWnd, id)) {
        for (cCtrl* ctrl : dialog->m_vCtrl)
            if (ctrl->m_nId == id) return ctrl->Enable(flag);
        // Reached for a control of the dialog that has no entry in m_vCtrl; a bound one is
        // switched through its own Enable above.
        EnableWindow(item, flag ? TRUE : FALSE);
    }
}
// Gives 0 for an id that is not bound as well. OnCommand uses it to keep button clicks from
// storing the page.
int IsButton(const cDlg* dialog, int id)
{
    for (const cCtrl* ctrl : dialog->m_vCtrl)
        if (ctrl->m_nId == id) return ctrl->m_nKind == CtrlButton;
    return 0;
}
}  // namespace

// Without a target the dialog edits a default event, and OK then has nothing to write it to.
cDlgWorldEvent::cDlgWorldEvent(cDlg* owner, cEdWorldEvent* target, cWndRegistry* registry,
                               cCtrl* anchor, int center)
    : cDlg(IDD_WORLD_EVENT, owner, WndDialog, registry, anchor, center),
      m_lpTarget(target),
      m_Event(target ? *target : cEdWorldEvent())
{
    // An event has at least one page.
    if (m_Event.m_vPage.empty()) m_Event.m_vPage.Reset(1);
    // Three levels of copies: m_Event.m_vPage gets the result on OK, m_vPages holds the lines of
    // the list while the dialog is open, and m_Page holds the one page being edited, at first page
    // 0.
    m_vPages = m_Event.m_vPage;
    m_Page = m_vPages[0];
    EventPageList.Set(m_cgPageList, &m_Event.m_vPage, &m_vPages, &m_Page);
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    const int graphics = WorldEventGraphicCount();
    m_vGraphicNames.Reset(graphics);
    // The shown numbers start at 1 while the stored graphic starts at 0: graphic 0 is listed as
    // "1".
    for (int i = 0; i < graphics; i++) m_vGraphicNames[(size_t)i].SetInt(i + 1);
    MakeVariableLists();
    // The page controls are bound to m_Page and not to an element of m_vPages. Another page
    // therefore needs no new bindings, and inserting or deleting pages, which can move the
    // vector's elements, leaves the bound addresses valid.
    cEdWorldEventPage& p = m_Page;
    SetBindings(m_vEditStr, {EditStrDesc(IDC_WE_NAME, &m_Event.m_strName, 20, 1),
                             EditStrDesc(IDC_WE_WORLD_NAME, &p.m_strWorldName, 20, 1),
                             EditStrDesc(IDC_WE_STAGE, &p.m_strStartStage, MAX_PATH, 1)});
    SetBindings(m_vEditVal,
                {EditValDesc<int>(IDC_WE_WORLD_NO, &p.m_nWorldNo, 0, 999, IDC_WE_WORLD_NO_SPIN, 1),
                 EditValDesc<int>(IDC_WE_NEED_WORLD, &p.m_nCondWorld, 0, 999, IDC_WE_NEED_WORLD_SPIN, 1),
                 EditValDesc<int>(IDC_WE_COND_VALUE, &p.m_nCondValue, -kMaxValue, kMaxValue,
                                  IDC_WE_COND_VALUE_SPIN, 1),
                 EditValDesc<int>(IDC_WE_NEED_SCORE, &p.m_nCondScore, -kMaxValue, kMaxValue,
                                  IDC_WE_NEED_SCORE_SPIN, 1),
                 EditValDesc<int>(IDC_WE_SET_VALUE, &p.m_nSetValue, -kMaxValue, kMaxValue,
                                  IDC_WE_SET_VALUE_SPIN, 1)});
    // The two variable lists count differently. The condition list has the "no condition" line for
    // value 0, while the list of the variable to set begins with variable 1, hence the 1 as its
    // last argument.
    SetBindings(m_vCombo, {ComboTableDesc<int>(IDC_WE_TYPE, &p.m_nType, WorldEventTypeNames, 0),
                           ComboListDesc<int>(IDC_WE_GRAPHIC, &p.m_nGraphic, &m_vGraphicNames, 0),
                           ComboListDesc<int>(IDC_WE_COND_VAR, &p.m_nCondVar, &m_vCondVarNames, 0),
                           ComboTableDesc<int>(IDC_WE_COND_OP, &p.m_nCondCompare, WorldCompareNames, 0),
                           ComboTableDesc<int>(IDC_WE_CLEAR_ACTION, &p.m_nGameClear, WorldClearActionNames, 0),
                           ComboListDesc<int>(IDC_WE_SET_VAR, &p.m_nSetVar, &m_vVarNames, 1)});
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_WE_PASSABLE, &p.m_bPassUncleared),
                           CheckDesc<int>(IDC_WE_REPLAYABLE, &p.m_bReplayable),
                           CheckDesc<int>(IDC_WE_VARIATION, &p.m_bVariation)});
    SetBindings(m_vButton, {IdDesc(IDC_WE_INSERT), IdDesc(IDC_WE_DELETE), IdDesc(IDC_WE_STAGE_BROWSE),
                            IdDesc(IDC_WE_COND_VAR_NAME), IdDesc(IDC_WE_SET_VAR_NAME), IdDesc(IDC_OK),
                            IdDesc(IDC_CANCEL)});
    m_cgPreview.m_Desc.Set(IDC_WE_PREVIEW, 32, 32);
}

// "変数条件なし" and then "001 name" to "999 name"; the variable list has the numbered lines only.
void cDlgWorldEvent::MakeVariableLists()
{
    MakeNameListEx(m_vCondVarNames, GValInfo, "変数条件なし", 0, 3, 0);
    MakeNameList(m_vVarNames, GValInfo);
}

void cDlgWorldEvent::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    EventPageList.Start(*this, m_cgPageList);
    AddCtrls(m_vEditStr);
    AddCtrls(m_vEditVal);
    AddCtrls(m_vCombo);
    AddCtrls(m_vCheck);
    AddCtrls(m_vButton);
    AttachCtrl(m_cgPreview);
    DataToCtrls();
    // After DataToCtrls, because it reads the type, the condition variable and the variation box
    // from the controls.
    UpdateEnable();
    // Set after the controls are filled, so that notifications sent by the filling do not store a
    // page, and before DrawPreview, which returns at once while it is 0.
    m_bInit = 1;
    DrawPreview();
}

// Reads the choice shown in the control, which may be newer than m_Page. An id without a combo
// gives 0.
int cDlgWorldEvent::ComboValue(int id)
{
    cgCombo<int>* combo = FindCtrl(m_vCombo, id);
    return combo ? combo->m_Ctrl.GetCurData() : 0;
}

void cDlgWorldEvent::StorePage()
{
    // The order matters: StoreTarget copies m_Page into the list line, so m_Page must first have
    // the values of the controls.
    CtrlsToData();
    m_cgPageList.m_Ctrl.StoreTarget();
}

// The page list's buttons, selection, keys and popup commands; 1 when one changed the list or
// its current page, so that the other controls show the current page again.
int cDlgWorldEvent::OnPageListCommand(WPARAM wParam)
{
    cCtrlList<cEdWorldEventPage>& list = m_cgPageList.m_Ctrl;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_WE_INSERT && code == BN_CLICKED) return list.Insert();
    if (id == IDC_WE_DELETE && code == BN_CLICKED) return list.Delete(-1, 0);
    // A new selection counts as a change without asking the list, since the controls must then
    // show another page.
    if (id == IDC_WE_PAGES && code == LBN_SELCHANGE) return list.OnSelChange(), 1;
    return list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam);
}

void cDlgWorldEvent::UpdateEnable()
{
    // Without a current page (the end line) nothing would keep what is typed.
    if (!m_cgPageList.m_Ctrl.HasTargetLine()) {
        for (int id : kPageCtrls) EnableId(this, id, 0);
        return;
    }
    EnableId(this, IDC_WE_TYPE, 1);
    EnableId(this, IDC_WE_GRAPHIC, 1);
    EnableId(this, IDC_WE_STAGE_BROWSE, 1);
    EnableId(this, IDC_WE_NEED_WORLD, 1);
    EnableId(this, IDC_WE_COND_VAR, 1);
    EnableId(this, IDC_WE_COND_VAR_NAME, 1);
    EnableId(this, IDC_WE_NEED_SCORE, 1);
    // Value 0 is the "no condition" line, which leaves nothing to compare.
    const int variable = ComboValue(IDC_WE_COND_VAR) != 0;
    EnableId(this, IDC_WE_COND_VALUE, variable);
    EnableId(this, IDC_WE_COND_OP, variable);
    const int world = ComboValue(IDC_WE_TYPE) == kWorldEventWorld;
    for (int id : kWorldOnly) EnableId(this, id, world);
    cgCheck<int>* variation = FindCtrl(m_vCheck, IDC_WE_VARIATION);
    // Both conditions are needed, because the box can still be ticked on a page that is no longer
    // a world. A road with the box ticked gives 0, and the three variable controls are disabled.
    const int varied = world && variation && variation->m_Ctrl.GetCheck();
    for (int id : kVariation) EnableId(this, id, varied);
    if (world) return;
    // Roads and walls have no number.
    cgEditVal<int>* number = FindCtrl(m_vEditVal, IDC_WE_WORLD_NO);
    // OnCommand stores the page before it calls this, so the old number is already in the line and
    // has to be cleared in three places: the control, m_Page and the line. When world 12 becomes a
    // road, all three get 0, and changing the type back to world does not bring the 12 back.
    if (number && number->m_Ctrl.GetValue() != 0) {
        number->m_Ctrl.SetValue(0);
        m_Page.m_nWorldNo = 0;
        m_cgPageList.m_Ctrl.StoreTarget();
    }
}

void cDlgWorldEvent::DrawPreview()
{
    cCtrlPicture& picture = m_cgPreview.m_Ctrl;
    // The number comes from the edit and not from m_Page, since OnCommand draws the preview before
    // it stores the page.
    cgEditVal<int>* number = FindCtrl(m_vEditVal, IDC_WE_WORLD_NO);
    if (!m_bInit || !number || !picture.m_Window.m_hDc || picture.m_Canvas.IsEmpty()) return;
    picture.m_Canvas.Fill(RGB(0, 0, 0));
    DrawWorldEventMark(picture.m_Canvas, 0, 0, ComboValue(IDC_WE_GRAPHIC), number->m_Ctrl.GetValue(), 32);
    picture.m_Window.Blt(0, 0, 32, 32, picture.m_Canvas, 0, 0, 1);
}

// A path that cannot be made relative to the project folder is not taken.
void cDlgWorldEvent::BrowseStage()
{
    char path[MAX_PATH];
    if (!OpenRelativeFileDialog(m_hWnd, path, "data\\stg4", "ステージファイルの選択",
                                "StageFile ( *.stg4_* )\0*.stg4_*\0\0", "stg4_*"))
        return;
    if (cgEditStr* stage = FindCtrl(m_vEditStr, IDC_WE_STAGE)) stage->m_Ctrl.SetString(cStr(path));
}

// The new name is saved at once, whether the dialog is then confirmed or not.
void cDlgWorldEvent::RenameVariable(int comboId, int buttonId)
{
    const int variable = ComboValue(comboId);
    // 0 is "no condition" and names no variable; an index beyond GValInfo is refused in the same
    // way, with a beep.
    if (variable <= 0 || variable >= GValInfo.Size()) {
        MessageBeep(0);
        return;
    }
    cgButton* button = FindCtrl(m_vButton, buttonId);
    if (!RunStringInputDlg(this, m_lpRegistry, &GValInfo[(size_t)variable].m_strName, 12, 1,
                           "変数名の入力", button ? &button->m_Ctrl : nullptr, 0))
        return;
    // Both combos show the same variables, so both lists are made anew whichever of the two
    // buttons was pressed.
    MakeVariableLists();
    if (cgCombo<int>* combo = FindCtrl(m_vCombo, IDC_WE_COND_VAR)) combo->m_Ctrl.SetList(&m_vCondVarNames);
    if (cgCombo<int>* combo = FindCtrl(m_vCombo, IDC_WE_SET_VAR)) combo->m_Ctrl.SetList(&m_vVarNames);
    const char* path = PathTable.GetStr(kPathGValInfo);
    // A failed save is reported, but the new name stays in memory and in the lists.
    if (!SaveVectorFile(GValInfo, path)) TellSaveFailure(path, GetLastError(), m_hWnd);
}

void cDlgWorldEvent::OnOk()
{
    // What is still in the controls goes into its line first; CtrlToData then brings the lines
    // into m_Event.m_vPage, from which the target is written below.
    StorePage();
    m_cgPageList.m_Ctrl.CtrlToData();
    // Before the target is written, so that the undo step can hold the event as it was.
    if (WorldMapWindow) WorldMapWindow->PushUndo();
    if (m_lpTarget) {
        // Just the name and the pages are copied; whatever else the target holds keeps its value.
        m_lpTarget->m_strName = m_Event.m_strName;
        m_lpTarget->m_vPage = m_Event.m_vPage;
    }
    WorldMapModified = 1;
    End(1);
}

void cDlgWorldEvent::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_OK:
        OnOk();
        return;
    case IDC_CANCEL:
    case IDCANCEL:  // Escape: as the close box
        End(0);
        return;
    case IDC_WE_STAGE_BROWSE:
        if (code == BN_CLICKED) BrowseStage();
        break;
    case IDC_WE_COND_VAR_NAME:
        if (code == BN_CLICKED) RenameVariable(IDC_WE_COND_VAR, id);
        break;
    case IDC_WE_SET_VAR_NAME:
        if (code == BN_CLICKED) RenameVariable(IDC_WE_SET_VAR, id);
        break;
    }
    // OK and Cancel work before this point; the rest waits until OnInitDialog has filled the
    // controls.
    if (!m_bInit) return;
    // The list has just changed m_Page, so the other controls are refilled before the code below
    // can store them; otherwise the values of the old page would go into the new one. The list
    // itself is left out, as it made the change.
    if (OnPageListCommand(wParam)) DataToCtrlsExcept(&m_cgPageList.m_Ctrl);
    if (id == IDC_WE_WORLD_NO || id == IDC_WE_GRAPHIC || id == IDC_WE_PAGES) DrawPreview();
    const int changed = GetChangedCtrl(wParam);
    // Buttons hold no value of the page, and changes of the page list were dealt with above.
    if (changed && changed != IDC_WE_PAGES && !IsButton(this, changed)) StorePage();
    // UpdateEnable can itself set the number to 0, so a change of the number edit does not call it
    // again.
    if (id != IDC_WE_WORLD_NO) UpdateEnable();
    RedrawList();
}

LRESULT cDlgWorldEvent::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CLOSE:
        End(0);
        return 1;
    case WM_PAINT:
        // Drawn after WndProc has handled the message, so that the mark lies on top of what was
        // painted there.
        DrawPreview();
        return 1;
    case WM_CONTEXTMENU:
        if (m_cgPageList.m_Ctrl.OnContextMenu(wParam, lParam)) return 1;
        break;
    }
    return r;
}
