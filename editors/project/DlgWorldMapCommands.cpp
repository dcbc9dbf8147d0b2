// The world map editor's commands (menu, toolbar, accelerators, popup menu), its settings
// and event dialogs, and its message handler.
#include <algorithm>
#include <iterator>
#include <new>
#include <vector>

#include "base/MessageBoxes.h"
#include "data/EditConfig.h"
#include "data/PathTable.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldEvent.h"
#include "editors/project/DlgWorldEventPalette.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/project/DlgWorldMapSetting.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/StageEditState.h"
#include "resources/WorldMapIds.h"
#include "ui/CtrlLookup.h"

static int ConfirmClear(HWND owner, const char* text)
{
    return MsgBoxOwner(owner, text, "データクリアの確認", MB_YESNO) == IDYES;
}

// The commands of table 105 that the editor answers.
static const int kAnsweredKeys[] = {IDM_WM_ACC_SAVE, IDM_WM_ACC_UNDO, IDM_WM_ACC_REDO};

static bool IsAnsweredKey(int id)
{
    return std::find(std::begin(kAnsweredKeys), std::end(kAnsweredKeys), id) != std::end(kAnsweredKeys);
}

// Made once for the run from the editor's table, as the system keeps a loaded table.
static HACCEL PaletteKeys(HINSTANCE instance)
{
    static HACCEL keys = nullptr;
    if (keys) return keys;
    HACCEL whole = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_WORLD_MAP_ACCEL));
    const int count = whole ? CopyAcceleratorTableA(whole, nullptr, 0) : 0;
    if (count <= 0) return nullptr;
    std::vector<ACCEL> entries((size_t)count);
    CopyAcceleratorTableA(whole, entries.data(), count);
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const ACCEL& a) { return !IsAnsweredKey(a.cmd); }),
                  entries.end());
    if (!entries.empty()) keys = CreateAcceleratorTableA(entries.data(), (int)entries.size());
    return keys;
}

void cDlgWorldMap::AddKeysTo(cDlg& palette)
{
    if (HACCEL keys = PaletteKeys(palette.m_hInst)) palette.AddAccelTable(palette.m_hWnd, keys);
}

int cDlgWorldMap::PassOn(int id)
{
    if (!IsAnsweredKey(id)) return 0;
    if (m_hWnd) SendMessageA(m_hWnd, WM_COMMAND, (WPARAM)id, 0);
    return 1;
}

void cDlgWorldMap::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    cWorldMapEditState& s = WorldMapEditState;
    switch (LOWORD(wParam)) {
    case IDM_WM_ACC_SAVE:
    case IDM_WM_SAVE:
        // A map that could not be written keeps its changes marked.
        if (Save()) WorldMapModified = 0;
        break;
    case IDM_WM_ACC_UNDO:
    case IDM_WM_UNDO:
        CommandUndo(0);
        break;
    case IDM_WM_ACC_REDO:
    case IDM_WM_REDO:
        CommandUndo(1);
        break;
    case IDM_WM_TB_CHIP:
    case IDM_WM_LAYER_CHIP:
        s.SetLayer(0);
        SetFocus(m_hWnd);
        break;
    case IDM_WM_TB_EVENT:
    case IDM_WM_LAYER_EVENT:
        s.SetLayer(1);
        SetFocus(m_hWnd);
        break;
    case IDM_WM_EXIT:
        SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
        break;
    case IDM_WM_CLEAR_CHIPS:
        if (ConfirmClear(m_hWnd, "全てのマップチップをクリアしますか？")) ClearCells();
        break;
    case IDM_WM_CLEAR_EVENTS:
        if (ConfirmClear(m_hWnd, "全てのイベントをクリアしますか？")) ClearEvents();
        break;
    case IDM_WM_SETTINGS:
        OpenSettings();
        break;
    case IDM_WM_POP_NEW:
        NewEventAtCursor();
        break;
    case IDM_WM_POP_EDIT:
        if (cEdWorldEvent* event = EventAtCursor()) EditEvent(event);
        StageCursor.Pop();
        break;
    case IDM_WM_POP_CUT:
        CutOrCopy(1);
        break;
    case IDM_WM_POP_COPY:
        CutOrCopy(0);
        break;
    case IDM_WM_POP_PASTE:
        PasteAtCursor();
        break;
    case IDM_WM_POP_DELETE:
        DeleteAtCursor();
        break;
    }
}

void cDlgWorldMap::CommandUndo(int redo)
{
    cWorldMapEditState& s = WorldMapEditState;
    const int had = redo ? s.CanRedo() : s.CanUndo();
    const int restored = redo ? s.Redo(WorldMap.m_vCell, WorldMap.m_vEvent)
                              : s.Undo(WorldMap.m_vCell, WorldMap.m_vEvent);
    // A step that could not keep the present state restores nothing: the user hears so.
    if (had && !restored) MessageBeep(0);
    s.m_pEventAtCursor = nullptr;
    SyncUndoButtons();
    SyncUndoMenu();
    // Nothing to undo leaves the map as its file has it.
    if (restored) WorldMapModified = 1;
}

void cDlgWorldMap::ClearCells()
{
    PushUndo();
    std::fill(WorldMap.m_vCell.begin(), WorldMap.m_vCell.end(), 0);
    WorldMapModified = 1;
}

void cDlgWorldMap::ClearEvents()
{
    PushUndo();
    WorldMap.m_vEvent.Release();
    WorldMapEditState.m_pEventAtCursor = nullptr;
    WorldMapModified = 1;
}

// The pushed cursor record stays: "新規作成" acts on the cell the menu was opened on.
void cDlgWorldMap::NewEventAtCursor()
{
    if (!CursorOnMap()) return;
    const cCursorCell cur = *StageCursor.m_lpCur;
    m_NewEvent = cEdWorldEvent();
    m_NewEvent.m_nX = cur.m_nX;
    m_NewEvent.m_nY = cur.m_nY;
    if (EditConfig.m_bEventAutoWorldNo) WorldMap.NumberPages(m_NewEvent, WorldMap.FindEvent(cur.m_nX, cur.m_nY));
    if (EditEvent(&m_NewEvent)) WorldMap.PutEvent(m_NewEvent, cur.m_nX, cur.m_nY);
    WorldMapModified = 1;
}

void cDlgWorldMap::CutOrCopy(int cut)
{
    cWorldMapEditState& s = WorldMapEditState;
    s.m_bEventClip = 1;
    if (cEdWorldEvent* event = EventAtCursor()) {
        if (cut) PushUndo();
        s.m_EventClip = *event;
        if (m_lpDlgWorldEventPalette) m_lpDlgWorldEventPalette->SetClipboard(s.m_EventClip);
        if (cut) {
            WorldMap.RemoveEvent(event);
            s.m_pEventAtCursor = nullptr;
            WorldMapModified = 1;
        }
    }
    StageCursor.Pop();
}

// Nothing is placed off the map, where the next fix-up would drop it.
void cDlgWorldMap::PasteAtCursor()
{
    cWorldMapEditState& s = WorldMapEditState;
    if (s.m_bEventClip && CursorOnMap()) {
        const cCursorCell cur = *StageCursor.m_lpCur;
        PushUndo();
        cEdWorldEvent copy(s.m_EventClip);
        if (EditConfig.m_bEventAutoWorldNo) WorldMap.NumberPages(copy, WorldMap.FindEvent(cur.m_nX, cur.m_nY));
        WorldMap.PutEvent(copy, cur.m_nX, cur.m_nY);
        s.m_pEventAtCursor = nullptr;
        WorldMapModified = 1;
    }
    StageCursor.Pop();
}

void cDlgWorldMap::DeleteAtCursor()
{
    if (EventAtCursor()) {
        const cCursorCell cur = *StageCursor.m_lpCur;
        PushUndo();
        WorldMap.RemoveEventsAt(cur.m_nX, cur.m_nY);
        WorldMapEditState.m_pEventAtCursor = nullptr;
        WorldMapModified = 1;
    }
    StageCursor.Pop();
}

int cDlgWorldMap::EditEvent(cEdWorldEvent* event)
{
    SafeDelete(m_lpDlgWorldEvent);
    cDlgWorldEvent* dialog = new (std::nothrow) cDlgWorldEvent(this, event, m_lpRegistry);
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    m_lpDlgWorldEvent = dialog;
    const int result = (int)dialog->DoModal(RunDisableOthers);
    SafeDelete(m_lpDlgWorldEvent);
    return result;
}

void cDlgWorldMap::OpenSettings()
{
    HideAll();
    EnableAll(0);
    SafeDelete(m_lpDlgWorldMapSetting);
    m_lpDlgWorldMapSetting = new (std::nothrow) cDlgWorldMapSetting(this, m_lpRegistry);
    if (!m_lpDlgWorldMapSetting) {
        OutOfMemory();
    } else if (m_lpDlgWorldMapSetting->DoModal(0)) {
        WorldMap.FixUp();
        // The scroll ranges of the new size.
        OnSize();
        RefreshPalette();
        // The snapshots no longer fit the grid.
        DropHistory();
        WorldMapModified = 1;
    }
    SafeDelete(m_lpDlgWorldMapSetting);
    ShowAll();
    EnableAll(1);
}

LRESULT cDlgWorldMap::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_SIZE:
        OnSize();
        break;
    case WM_HSCROLL:
        if (m_cgHScroll.m_Ctrl.m_hWnd) m_nScrollX = m_cgHScroll.m_Ctrl.GetPos();
        break;
    case WM_VSCROLL:
        if (m_cgVScroll.m_Ctrl.m_hWnd) m_nScrollY = m_cgVScroll.m_Ctrl.GetPos();
        break;
    case WM_KEYDOWN:
        // Table 105 turns the typed Space into a command that does nothing here; the keyboard
        // hook's copy of the key lands here, once per press.
        if (wParam == VK_SPACE) {
            WorldMapEditState.NextLayer();
            SetFocus(m_hWnd);
        }
        break;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are the system's own. The editor does not
        // minimise.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) return 1;
        return 0;
    case WM_CLOSE:
        if (ConfirmSave()) End(0);
        return 1;
    case WM_DESTROY:
        OnDestroyWindow();
        return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        const POINT pt = {(short)LOWORD(lParam) - m_nViewX, (short)HIWORD(lParam) - m_nViewY};
        OnMouse(msg, wParam, pt);
        break;
    }
    default:
        if (!r) return 0;
    }
    if (hwnd == m_hWnd) OnDraw();
    return 1;
}
