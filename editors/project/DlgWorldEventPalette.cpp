// The event palette: placement, the template list, its commands and the placing options.
#include "editors/project/DlgWorldEventPalette.h"

#include "data/EditConfig.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/project/WorldMapEditState.h"
#include "listctrl/EditorLists.h"
#include "resources/ListIds.h"
#include "resources/WorldMapIds.h"
#include "ui/CtrlLookup.h"

// Shows the event templates of the world map and hands the chosen one to the editor through the
// shared WorldMapEditState. After a command that OnListCommand has handled, OnCommand calls
// SyncSelection, which copies the template and sets the brush, and then TakeClipboard, which
// passes on a cut or copied event; SetClipboard goes the other way. The edits work directly on
// WorldMap.m_vEventPalette, and the check boxes on EditConfig. The placement is saved on
// WM_DESTROY and read when the next palette is constructed.
cDlgWorldEventPalette* WorldEventPalette = nullptr;

namespace {
const cEdWndPos& Placement()
{
    return EditConfig.m_WndPos[kWndPosWorldEvent];
}

// Without a stored position the palette opens right of the stage editor window, 10 pixels
// below its top.
POINT InitialPos(cDlg* editor)
{
    if (Placement().m_bValid) return POINT{Placement().m_nX, Placement().m_nY};
    // The stage editor is the parent of the map editor. Without its window the map editor's own is
    // used, and with neither the position is 0, 10.
    cWnd* stage = editor ? editor->m_lpParent : nullptr;
    RECT rc = {};
    if (stage && stage->m_hWnd)
        GetWindowRect(stage->m_hWnd, &rc);
    else if (editor && editor->m_hWnd)
        GetWindowRect(editor->m_hWnd, &rc);
    return POINT{rc.right, rc.top + 10};
}
}  // namespace

cDlgWorldEventPalette::cDlgWorldEventPalette(cDlgWorldMap* editor, cWndRegistry* registry)
    : cDlg(IDD_WORLD_EVENT_PALETTE, editor, WndDialog, registry, InitialPos(editor).x,
           InitialPos(editor).y),
      m_lpEditor(editor)
{
    // With no separate data vector and no edit target, the list has the map's own templates as its
    // lines, so there is no copy to confirm or discard.
    EventList.Set(m_cgEventList, nullptr, &WorldMap.m_vEventPalette, nullptr);
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_WEP_EDIT_PLACED, &EditConfig.m_bEventEditPlaced),
                           CheckDesc<int>(IDC_WEP_EDIT_BEFORE, &EditConfig.m_bEventEditOnPut),
                           CheckDesc<int>(IDC_WEP_AUTO_NUMBER, &EditConfig.m_bEventAutoWorldNo)});
    SetBindings(m_vButton, {IdDesc(IDC_WEP_INSERT), IdDesc(IDC_WEP_EDIT), IdDesc(IDC_WEP_DELETE),
                            IdDesc(IDC_WEP_COUNT)});
    WorldEventPalette = this;
}

cDlgWorldEventPalette::~cDlgWorldEventPalette()
{
    // Done while the object is still complete, since the WM_DESTROY branch of OnMessage belongs to
    // this class.
    Destroy();
    if (WorldEventPalette == this) WorldEventPalette = nullptr;
}

void cDlgWorldEventPalette::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    EventList.Start(*this, m_cgEventList);
    // The line the editor took its template from last time.
    m_cgEventList.m_Ctrl.SelectOnly(WorldMapEditState.m_nPaletteLine, 1);
    AddCtrls(m_vCheck);
    AddCtrls(m_vButton);
    cDlgWorldMap::AddKeysTo(*this);
    DataToCtrls();
    // Follows the selection of the stored line, because it overwrites m_nPaletteLine with the line
    // now selected.
    SyncSelection();
    m_bInit = 1;
}

void cDlgWorldEventPalette::SyncSelection()
{
    cWorldMapEditState& s = WorldMapEditState;
    const cCtrlList<cEdWorldEvent>& list = m_cgEventList.m_Ctrl;
    // The line and the index differ in use: the line is kept to restore the selection later, while
    // the index names a template and is -1 when the line has none.
    s.m_nPaletteLine = list.GetCurSel();
    const int index = list.GetCurIndex();
    if (index >= 0 && index < WorldMap.m_vEventPalette.Size()) {
        s.m_nSelIndex = index;
        // A copy, so an edited template reaches the editor when this runs again after the command.
        s.m_EventTemplate = WorldMap.m_vEventPalette[(size_t)index];
        s.m_nBrushW = s.m_nBrushH = 1;
    } else {
        // No template is chosen: a brush of 0 by 0 leaves nothing to place.
        s.m_nSelIndex = -1;
        s.m_nBrushW = s.m_nBrushH = 0;
    }
    WorldMapModified = 1;
}

void cDlgWorldEventPalette::RefreshList()
{
    m_cgEventList.m_Ctrl.Refresh();
    m_cgEventList.m_Ctrl.Redraw();
}

void cDlgWorldEventPalette::SetClipboard(const cEdWorldEvent& event)
{
    // Replaces the previous contents, so the list's clipboard then holds this one event.
    m_cgEventList.m_Ctrl.m_vClip.Reset(1);
    m_cgEventList.m_Ctrl.m_vClip[0] = event;
}

int cDlgWorldEventPalette::OnListCommand(WPARAM wParam)
{
    cCtrlList<cEdWorldEvent>& list = m_cgEventList.m_Ctrl;
    // Inserting and editing share the editor's pointer for the event dialog; without an editor
    // there is no slot.
    cDlg** slot = m_lpEditor ? &m_lpEditor->m_lpDlgWorldEvent : nullptr;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // The popup's insert is caught here, ahead of OnMenuCommand at the end, so that it opens the
    // event dialog like the button does.
    if ((id == IDC_WEP_INSERT && code == BN_CLICKED) || id == IDM_POP1_INSERT) {
        // A cancelled edit takes the new template out again.
        EventList.InsertAndEdit(m_cgEventList, slot);
        return 1;
    }
    if ((id == IDC_WEP_EDIT && code == BN_CLICKED) || (id == IDC_WEP_LIST && code == LBN_DBLCLK)) {
        // A double click where there is no template counts as handled but opens nothing.
        if (list.GetCurIndex() != -1) EventList.Edit(m_cgEventList, slot);
        return 1;
    }
    if (id == IDC_WEP_LIST && code == LBN_SELCHANGE) return list.OnSelChange(), 1;
    // Gives 1 even if nothing was deleted; the selection is then just synchronised once more.
    if (id == IDC_WEP_DELETE && code == BN_CLICKED) return list.Delete(-1, 0), 1;
    if (id == IDC_WEP_COUNT && code == BN_CLICKED) {
        cgButton* button = FindCtrl(m_vButton, IDC_WEP_COUNT);
        list.CountCommand(button ? &button->m_Ctrl : nullptr, 0);
        return 1;
    }
    return list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam);
}

void cDlgWorldEventPalette::TakeClipboard(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    if (id != IDM_LIST1_CUT && id != IDM_LIST1_COPY && id != IDM_POP1_CUT && id != IDM_POP1_COPY) return;
    const cCtrlList<cEdWorldEvent>& list = m_cgEventList.m_Ctrl;
    // Called after the list has carried out the command, so m_vClip already holds the cut or
    // copied events; the first of them goes to the editor.
    if (list.GetCurIndex() == -1 || list.m_vClip.empty()) return;
    WorldMapEditState.m_bEventClip = 1;
    WorldMapEditState.m_EventClip = list.m_vClip[0];
}

void cDlgWorldEventPalette::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    // The editor has the first choice of a command; what it takes does not reach the list.
    if (m_lpEditor && m_lpEditor->PassOn(id)) return;
    // While OnInitDialog is still running, a notification from the list must not overwrite the
    // stored line.
    if (m_bInit && OnListCommand(wParam)) {
        SyncSelection();
        TakeClipboard(wParam);
    }
    // Written to EditConfig at the click, so the option counts from the next use on and not just
    // after the palette closes.
    if (id == IDC_WEP_EDIT_PLACED || id == IDC_WEP_EDIT_BEFORE || id == IDC_WEP_AUTO_NUMBER)
        if (cgCheck<int>* box = FindCtrl(m_vCheck, id)) box->m_Ctrl.CtrlToData();
    RedrawList();
}

LRESULT cDlgWorldEventPalette::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        EditConfig.m_WndPos[kWndPosWorldEvent].Set(m_nPosX, m_nPosY, m_nViewW, m_nViewH);
        SaveEditConfig();
        return 1;
    case WM_CLOSE:
        // The palette goes with the editor or with a change of layer.
        return 1;
    case WM_CONTEXTMENU:
        m_cgEventList.m_Ctrl.OnContextMenu(wParam, lParam);
        break;
    default:
        // A message that neither WndProc nor a case here handled returns 0 without redrawing the
        // list.
        if (!r) return 0;
    }
    RedrawList();
    return 1;
}
