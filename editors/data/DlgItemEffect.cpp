// The item effect page.
#include "editors/data/DlgItemEffect.h"


#include "data/Database.h"
#include "data/EntryOptionTables.h"
#include "draw/CellDraw.h"
#include "editors/flow/CmdDescribe.h"
#include "editors/flow/CmdListCommands.h"
#include "editors/flow/ComboSound.h"
#include "listctrl/EditorLists.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "ui/NameList.h"

// Edits an item's effect commands and its size, get type, display and sound settings, all bound to
// m_Data. OnInitDialog adds and loads the controls and applies the inheritance state before it
// sets m_bInit, which OnDraw and the command list handling wait for. OnCommand offers a command to
// the list first and then to the page. The inheritance source and flags are shared with the basic
// page, so they are applied again on activation. The list's clipboard outlives the page in
// StageEditState.
cDlgItemEffect* ItemEffectPage = nullptr;

namespace {
// The property groups of this page, boxes 1024 to 1028.
const cInheritGroup EffectGroups[] = {
    {8, IDC_ITEM_INHERIT_GIANT, {IDC_ITEM_GIANT}},
    {9, IDC_ITEM_INHERIT_GET_TYPE, {IDC_ITEM_GET_TYPE}},
    {10, IDC_ITEM_INHERIT_SHOW_ABOVE, {IDC_ITEM_SHOW_ABOVE}},
    {11, IDC_ITEM_INHERIT_SOUND, {IDC_ITEM_SOUND}},
    {12, IDC_ITEM_INHERIT_EFFECT,
     {IDC_ITEM_EFFECT_INSERT, IDC_ITEM_EFFECT_EDIT, IDC_ITEM_EFFECT_DELETE, IDC_LIST_COMMAND}},
};
// Taken from the table, so a new row is counted by itself; flags 8 to 12 give 5.
const int kEffectGroups = (int)(sizeof(EffectGroups) / sizeof(EffectGroups[0]));

char* Byte(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}
}  // namespace

cDlgItemEffect::cDlgItemEffect(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDataPage<cEdItem>(templateId, parent, kind, registry, EffectGroups, kEffectGroups)
{
    cEdItem& item = m_Data;
    // The list gets the address of the item's own effect vector, and ItemCmdToText supplies the
    // text of its lines.
    ItemCmdList.Set(m_cgCmdList, nullptr, &item.m_vEffect, nullptr, ItemCmdToText);
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_ITEM_SHOW_ABOVE, Byte(item.m_bShowAbove))});
    SetBindings(m_vByteCombo,
                {ComboTableDesc<char>(IDC_ITEM_GIANT, Byte(item.m_cGiant), GiantNames, kGiantFirst),
                 ComboTableDesc<char>(IDC_ITEM_GET_TYPE, Byte(item.m_cGetType), GetTypeNames, 0)});
    // The names are a member because the combo box is given their address, which must stay valid
    // as long as the page.
    MakeNameListEx(m_vSoundNames, Database.m_vSound, "なし", 0, 2, 0);
    SetBindings(m_vSound, {ComboListDesc<short>(IDC_ITEM_SOUND, &item.m_sSound, &m_vSoundNames, 0)});
    cDescPicture preview;
    preview.Set(IDC_DATA_PREVIEW, 32, 32);
    SetBindings(m_vPicture, {preview});
    SetBindings(m_vButton, {IdDesc(IDC_ITEM_EFFECT_INSERT), IdDesc(IDC_ITEM_EFFECT_EDIT),
                            IdDesc(IDC_ITEM_EFFECT_DELETE)});
    AddWatch(Watch<cDlgItemEffect>(CtrlCombo, IDC_ITEM_SOUND, &cDlgItemEffect::OnSound));
    ItemEffectPage = this;
    SetData(cDataKind<cEdItem>::Target());
}

cDlgItemEffect::~cDlgItemEffect()
{
    if (ItemEffectPage == this) ItemEffectPage = nullptr;
}

void cDlgItemEffect::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    ItemCmdList.Start(*this, m_cgCmdList);
    AddCtrls(m_vCheck);
    AddCtrls(m_vByteCombo);
    AddCtrls(m_vSound);
    AddCtrls(m_vPicture);
    AddCtrls(m_vButton);
    InitPage();
    LoadCtrls();
    EnableInheritGroups();
    UpdateControls();
    EnableInheritBoxes();
    // Set only after loading, so that notifications raised while the controls are filled do not
    // reach the command list or play a sound. The first draw has to follow it.
    m_bInit = 1;
    OnDraw();
}

void cDlgItemEffect::EnableInheritBoxes()
{
    // With m_cInheritKind 0 no source is chosen, so the inheritance boxes are disabled.
    const int source = m_Data.m_cInheritKind != 0;
    for (cgCheck<unsigned char>& box : m_vInheritBox) box.m_Ctrl.Enable(source);
}

void cDlgItemEffect::OnSetActive()
{
    // The basic page may have changed the source and the flags.
    cDataPage<cEdItem>::OnSetActive();
    EnableInheritGroups();
    EnableInheritBoxes();
}

void cDlgItemEffect::AfterStep()
{
    // The selection returns to the first line before the groups and controls are refreshed.
    m_cgCmdList.m_Ctrl.SelectOnly(0, 1);
    EnableInheritGroups();
    UpdateControls();
    EnableInheritBoxes();
}

// Returns 1 for the list and the three effect buttons, whatever the notification. Other ids, apart
// from the insert entry of the menu, go on to RunCmdListCommand.
int cDlgItemEffect::OnCmdListCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    cCtrlList<cEdCommand>& list = m_cgCmdList.m_Ctrl;
    switch (id) {
    case IDC_LIST_COMMAND:
        if (code == LBN_SELCHANGE) list.OnSelChange();
        if (code == LBN_DBLCLK) ItemCmdList.Edit(m_cgCmdList, &m_lpCmdChooser);
        return 1;
    case IDC_ITEM_EFFECT_EDIT:
        if (code == BN_CLICKED) ItemCmdList.Edit(m_cgCmdList, &m_lpCmdChooser);
        return 1;
    case IDC_ITEM_EFFECT_INSERT:
        // Only the button needs this test; the menu's insert command enters below it.
        if (code != BN_CLICKED) return 1;
        // fall through
    case IDM_POP1_INSERT:
        // Only before a selected line; the chooser's cancel takes the new command out again.
        ItemCmdList.InsertAndEdit(m_cgCmdList, &m_lpCmdChooser);
        return 1;
    case IDC_ITEM_EFFECT_DELETE:
        // Only with a current command, not from the end line.
        if (code == BN_CLICKED && list.GetCurIndex() != -1) list.Delete(-1, 0);
        return 1;
    }
    return RunCmdListCommand(list, wParam);
}

void cDlgItemEffect::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    // Worked out once, so the sound test at the end uses the same state as the list, even if the
    // handlers between them change m_nQuiet.
    const int active = m_bInit && !m_nQuiet;
    if (active) OnCmdListCommand(wParam);
    OnPageCommand(wParam);
    if (active && LOWORD(wParam) == IDC_ITEM_SOUND && HIWORD(wParam) == CBN_SELCHANGE)
        PlayComboSound(m_hWnd, m_vSound, IDC_ITEM_SOUND);
}

LRESULT cDlgItemEffect::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    cCtrlList<cEdCommand>& list = m_cgCmdList.m_Ctrl;
    int handled = 0;
    switch (msg) {
    case WM_INITDIALOG:
        // Together with WM_DESTROY this carries copied commands from one life of the page to the
        // next.
        list.m_vClip = StageEditState.m_vEffectClip;
        handled = 1;
        break;
    case WM_DESTROY:
        StageEditState.m_vEffectClip = list.m_vClip;
        // Returns at once, without drawing into a window that is going away.
        return 1;
    case WM_CONTEXTMENU:
        // wParam is the window that was right-clicked, so only the command list opens its menu
        // here.
        if ((HWND)wParam == list.m_hWnd) {
            list.OnContextMenu(wParam, lParam);
            handled = 1;
        }
        break;
    default:
        handled = OnPageMessage(msg, wParam, lParam);
        break;
    }
    // A message that neither the base nor this page handled gives 0 without a redraw; otherwise
    // the result becomes 1, whatever value the base returned.
    if (!result && !handled) return 0;
    OnDraw();
    return 1;
}

void cDlgItemEffect::OnDraw()
{
    // Guards the access to element 0 below.
    if (m_vPicture.empty()) return;
    cCtrlPicture& ctrl = m_vPicture[0].m_Ctrl;
    if (!m_bInit || !m_hWnd || !ctrl.m_Window.m_hDc || ctrl.m_Canvas.IsEmpty()) return;
    cDib& canvas = ctrl.m_Canvas;
    canvas.Fill(RGB(0, 0, 0));
    // Drawn from m_Data, as the graphic's controls are on the basic page.
    DrawItemGraphic(canvas, 0, 0, m_Data, 0);
    ctrl.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
}
