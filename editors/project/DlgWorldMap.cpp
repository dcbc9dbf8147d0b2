// The world map editor's life: construction, initialisation (status bar, menu, toolbar, view,
// first palette), layout, the palettes, the undo entry point, the menu and toolbar states,
// saving and the close question.
#include "editors/project/DlgWorldMap.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "data/EditConfig.h"
#include "data/LoadFailure.h"
#include "data/PathTable.h"
#include "data/SaveFailure.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldChipPalette.h"
#include "editors/project/DlgWorldEvent.h"
#include "editors/project/DlgWorldEventPalette.h"
#include "editors/project/DlgWorldMapSetting.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "resources/WorldMapIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WindowShow.h"
#include "ui/WndRegistry.h"

cDlgWorldMap* WorldMapWindow = nullptr;

namespace {
const int kMaxViewW = 640, kMaxViewH = 480;
const int kMinViewW = 192, kMinViewH = 160;

const cEdWndPos& Placement()
{
    return EditConfig.m_WndPos[kWndPosWorldMap];
}

// Without a stored placement the editor opens where the stage editor stands.
POINT InitialPos(cWnd* parent)
{
    if (Placement().m_bValid) return POINT{Placement().m_nX, Placement().m_nY};
    RECT rc = {};
    if (parent && parent->m_hWnd && GetWindowRect(parent->m_hWnd, &rc)) return POINT{rc.left, rc.top};
    return POINT{parent ? parent->m_nPosX : 0, parent ? parent->m_nPosY : 0};
}
}  // namespace

cDlgWorldMap::cDlgWorldMap(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlg(templateId, parent, kind, registry, InitialPos(parent).x, InitialPos(parent).y)
{
    m_aToolProc[0] = &cDlgWorldMap::PenTool;
    int width = kMaxViewW, height = kMaxViewH;
    if (Placement().m_bValid) {
        // A size read from the configuration file is kept within what the layout allows.
        width = std::clamp((int)Placement().m_nWidth, kMinViewW, kMaxViewW);
        height = std::clamp((int)Placement().m_nHeight, kMinViewH, kMaxViewH);
    }
    SetLayout(width, height, kMinViewW, kMinViewH, kMaxViewW, kMaxViewH, 0, 1, 1, 1, 0, 3);
    m_cgCanvas.m_Desc.Set(IDC_WM_VIEW, kMaxViewW, kMaxViewH);
    WorldMapWindow = this;
    WorldMapModified = 0;
}

cDlgWorldMap::~cDlgWorldMap()
{
    SafeDelete(m_lpDlgWorldChipPalette);
    SafeDelete(m_lpDlgWorldEventPalette);
    SafeDelete(m_lpDlgWorldMapSetting);
    SafeDelete(m_lpDlgWorldEvent);
    Destroy();
    if (m_hPopupMenu) DestroyMenu(m_hPopupMenu);
    if (WorldMapWindow == this) WorldMapWindow = nullptr;
}

void cDlgWorldMap::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The menu bar first, so that the base sizes the client area under it: the size this
    // window stores when it goes is the one it opens with next.
    m_hMenu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_WORLD_MAP_MENU));
    if (m_hMenu) SetMenu(m_hWnd, m_hMenu);
    cDlg::OnInitDialog(wParam, lParam);
    m_hStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, "",
                                    m_hWnd, IDC_WM_STATUS);
    if (m_hStatus) SendMessageA(m_hStatus, SB_SIMPLE, TRUE, 0);
    AddToolBar();
    SyncLayerButtons();
    SyncLayerMenu();
    SyncUndoButtons();
    SyncUndoMenu();
    AddCtrl(m_cgCanvas);
    OnSize();
    if (WorldMapEditState.m_nLayer == 0)
        CreateChipPalette();
    else
        CreateEventPalette();
    AddAccel(m_hWnd, IDR_WORLD_MAP_ACCEL);
    m_hPopupMenu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_WORLD_MAP_POPUP));
    m_hPopup = m_hPopupMenu ? GetSubMenu(m_hPopupMenu, 0) : nullptr;
    DataToCtrls();
    m_bInit = 1;
}

void cDlgWorldMap::AddToolBar()
{
    m_hToolBar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_WM_TOOLBAR, 0, nullptr, 0,
                                 nullptr, 0, 16, 15, 16, 15, sizeof(TBBUTTON));
    if (!m_hToolBar) return;
    cToolButton file[5], layers[2];
    file[0].Set(STD_FILESAVE, IDM_WM_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, "上書き保存");
    file[1].Set(0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, "");
    file[2].Set(STD_UNDO, IDM_WM_UNDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, "元に戻す");
    file[3].Set(STD_REDOW, IDM_WM_REDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, "やり直し");
    file[4].Set(0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, "");
    layers[0].Set(0, IDM_WM_TB_CHIP, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "マップチップパレット");
    layers[1].Set(1, IDM_WM_TB_EVENT, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "イベントパレット");
    AddToolButtons(file, 5);
    AddToolButtonsFromFile(layers, 2, "e_bmp\\ToolBar_WorldPalette.bmp");
}

// Scroll ranges in whole cells: the first visible column or row is a cell of the map.
void cDlgWorldMap::OnSize()
{
    FitCellView(WorldMap.m_nWidth, WorldMap.m_nHeight, &m_nScrollX, &m_nScrollY);
}

void cDlgWorldMap::OnDestroyWindow()
{
    EditConfig.m_WndPos[kWndPosWorldMap].Set(m_nPosX, m_nPosY, m_nViewW, m_nViewH);
    SaveEditConfig();
    WorldMapEditState.ClearHistory();
    WorldMapEditState.m_pEventAtCursor = nullptr;
    // The stage editor takes over again, unless it is the window that is going.
    NotifyProjectWindowClosed(ProjectWindowWorldMap);
}

// ---- the palettes and the windows together

void cDlgWorldMap::CreateChipPalette()
{
    SafeDelete(m_lpDlgWorldEventPalette);
    if (m_lpDlgWorldChipPalette) return;
    m_lpDlgWorldChipPalette = new (std::nothrow) cDlgWorldChipPalette(this, m_lpRegistry);
    if (!m_lpDlgWorldChipPalette) {
        OutOfMemory();
        return;
    }
    m_lpDlgWorldChipPalette->Create(0, 0);
    ShowWindowDrawn(m_lpDlgWorldChipPalette->m_hWnd, 0);
}

void cDlgWorldMap::CreateEventPalette()
{
    SafeDelete(m_lpDlgWorldChipPalette);
    if (m_lpDlgWorldEventPalette) return;
    m_lpDlgWorldEventPalette = new (std::nothrow) cDlgWorldEventPalette(this, m_lpRegistry);
    if (!m_lpDlgWorldEventPalette) {
        OutOfMemory();
        return;
    }
    m_lpDlgWorldEventPalette->Create(0, 0);
    ShowWindowDrawn(m_lpDlgWorldEventPalette->m_hWnd, 0);
}

void cDlgWorldMap::ShowAll()
{
    if (m_hWnd) Show(1);
    if (m_lpDlgWorldChipPalette && m_lpDlgWorldChipPalette->m_hWnd) m_lpDlgWorldChipPalette->Show(1);
    if (m_lpDlgWorldEventPalette && m_lpDlgWorldEventPalette->m_hWnd) m_lpDlgWorldEventPalette->Show(1);
}

void cDlgWorldMap::HideAll()
{
    if (m_hWnd) Show(0);
    if (m_lpDlgWorldChipPalette && m_lpDlgWorldChipPalette->m_hWnd) m_lpDlgWorldChipPalette->Show(0);
    if (m_lpDlgWorldEventPalette && m_lpDlgWorldEventPalette->m_hWnd) m_lpDlgWorldEventPalette->Show(0);
}

void cDlgWorldMap::EnableAll(int flag)
{
    if (m_hWnd) Enable(flag);
    if (m_lpDlgWorldChipPalette && m_lpDlgWorldChipPalette->m_hWnd) m_lpDlgWorldChipPalette->Enable(flag);
    if (m_lpDlgWorldEventPalette && m_lpDlgWorldEventPalette->m_hWnd) m_lpDlgWorldEventPalette->Enable(flag);
}

void cDlgWorldMap::RefreshPalette()
{
    if (WorldMapEditState.m_nLayer == 0) {
        if (m_lpDlgWorldChipPalette && m_lpDlgWorldChipPalette->m_hWnd) m_lpDlgWorldChipPalette->OnDraw();
    } else if (m_lpDlgWorldEventPalette && m_lpDlgWorldEventPalette->m_hWnd) {
        m_lpDlgWorldEventPalette->RefreshList();
    }
}

// ---- undo, save and the close question

void cDlgWorldMap::PushUndo()
{
    cWorldMapEditState& s = WorldMapEditState;
    s.PushSnapshot(s.m_UndoCells, s.m_UndoEvents, WorldMap.m_vCell, WorldMap.m_vEvent);
    s.m_RedoCells.clear();
    s.m_RedoEvents.clear();
    SyncUndoButtons();
    SyncUndoMenu();
}

// Steps taken on another map (another size, maybe) would put its cells into this one.
void cDlgWorldMap::DropHistory()
{
    WorldMapEditState.ClearHistory();
    WorldMapEditState.m_pEventAtCursor = nullptr;
    SyncUndoButtons();
    SyncUndoMenu();
}

int cDlgWorldMap::Save()
{
    const char* path = PathTable.GetStr(kPathWorldMap);
    if (WorldMap.SaveFile(path)) return 1;
    TellSaveFailure(path, GetLastError(), m_hWnd);
    return 0;
}

int cDlgWorldMap::ConfirmSave()
{
    if (!WorldMapModified) return 1;
    const int answer = MsgBoxOwner(m_hWnd, "ワールドマップが変更された可能性があります。\n保存しますか？",
                                   "保存確認", MB_YESNOCANCEL);
    if (answer == IDYES) {
        // A map that could not be written stays open with its changes.
        if (!Save()) return 0;
        WorldMapModified = 0;
        return 1;
    }
    if (answer == IDNO) {
        // The edits are discarded by reading the file again. A file that cannot be read
        // whole leaves the map as it is rather than half read, and the window open: closed,
        // the edits would stay in memory and reach the file with a later save unasked.
        const char* path = PathTable.GetStr(kPathWorldMap);
        cEdWorldMap loaded;
        if (!loaded.LoadFile(path)) {
            Log("%s: reading it again failed; the map keeps the edits", path);
            ErrorBoxOwner(m_hWnd, kLoadFailureFormat, path);
            return 0;
        }
        WorldMap = loaded;
        WorldMapModified = 0;
        // Asked before the program ends, the editor stays open when a later question is
        // cancelled: it shows the map as read, without the steps of the discarded edits.
        DropHistory();
        OnSize();
        RefreshPalette();
        OnDraw();
        return 1;
    }
    return 0;
}

// ---- menu and toolbar states

void cDlgWorldMap::SetButtonState(int id, int state)
{
    if (m_hToolBar) SendMessageA(m_hToolBar, TB_SETSTATE, id, MAKELONG(state, 0));
}

void cDlgWorldMap::EnableMenu(HMENU menu, int id, int enable)
{
    if (menu) EnableMenuItem(menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void cDlgWorldMap::CheckMenu(int id, int flag)
{
    if (m_hMenu) CheckMenuItem(m_hMenu, id, MF_BYCOMMAND | (flag ? MF_CHECKED : MF_UNCHECKED));
}

void cDlgWorldMap::SyncLayerButtons()
{
    const int layer = WorldMapEditState.m_nLayer;
    SetButtonState(IDM_WM_TB_CHIP, TBSTATE_ENABLED | (layer == 0 ? TBSTATE_CHECKED : 0));
    SetButtonState(IDM_WM_TB_EVENT, TBSTATE_ENABLED | (layer == 1 ? TBSTATE_CHECKED : 0));
}

void cDlgWorldMap::SyncLayerMenu()
{
    CheckMenu(IDM_WM_LAYER_CHIP, WorldMapEditState.m_nLayer == 0);
    CheckMenu(IDM_WM_LAYER_EVENT, WorldMapEditState.m_nLayer == 1);
}

void cDlgWorldMap::SyncUndoButtons()
{
    SetButtonState(IDM_WM_UNDO, WorldMapEditState.CanUndo() ? TBSTATE_ENABLED : 0);
    SetButtonState(IDM_WM_REDO, WorldMapEditState.CanRedo() ? TBSTATE_ENABLED : 0);
}

void cDlgWorldMap::SyncUndoMenu()
{
    EnableMenu(m_hMenu, IDM_WM_UNDO, WorldMapEditState.CanUndo());
    EnableMenu(m_hMenu, IDM_WM_REDO, WorldMapEditState.CanRedo());
}
