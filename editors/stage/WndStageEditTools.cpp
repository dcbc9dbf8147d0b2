// The stage editor's tool windows (shown by layer and by their view flags) and the states of
// its menu items and toolbar buttons.
#include <windows.h>
#include <commctrl.h>

#include "base/MainWindowHandle.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "editors/stage/CharaGroupHooks.h"
#include "editors/stage/WndPalette.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/StageEditIds.h"
#include "ui/WindowShow.h"
#include "ui/WndRegistry.h"

int ToolViewFlag(int tool)
{
    if (tool < 0 || tool >= ToolWndCount) return 0;
    return EditConfig.m_WndPos[kWndPosBlockCommon + tool].m_bVisible;
}

int ToolLayer(int tool)
{
    switch (tool) {
    case ToolCommonBlock:
    case ToolStageBlock: return 0;
    case ToolCommonChara:
    case ToolStageChara:
    case ToolCharaGroup: return 1;
    default: return 2;
    }
}

HWND cWndStageEdit::ToolHwnd(int tool) const
{
    if (tool == ToolCharaGroup) return CharaGroupWindow(m_lpDlgCharaGroup);
    cWndPalette* palette = PaletteWindow(tool);
    return palette ? palette->m_hWnd : nullptr;
}

cWndPalette* cWndStageEdit::PaletteWindow(int tool) const
{
    cWndPalette* const* slot = const_cast<cWndStageEdit*>(this)->PaletteSlot(tool);
    return slot ? *slot : nullptr;
}

cWndPalette* cWndStageEdit::PaletteWindow(int side, int kind) const
{
    if (side < 0 || side > 1 || kind < 0 || kind > 2) return nullptr;
    return PaletteWindow(2 * kind + side);
}

// A tool window appears drawn, without taking the activation: the keyboard stays with the
// window the user works in. One not made yet shows once the message loop has made it
// (ShowPendingLayerTool): no handler waits for a window to be made.
void cWndStageEdit::ShowTool(int tool, int show)
{
    HWND window = ToolHwnd(tool);
    if (!window) return;
    if (show)
        ShowWindowDrawn(window, 0);
    else
        ShowWindow(window, SW_HIDE);
}

void cWndStageEdit::RedrawPalettes()
{
    for (int tool = 0; tool < ToolWndCount; tool++) {
        if (ToolLayer(tool) != StageEditState.m_nLayer) continue;
        if (tool == ToolCharaGroup) {
            RefreshCharaGroup(m_lpDlgCharaGroup);
            continue;
        }
        if (cWndPalette* palette = PaletteWindow(tool)) palette->OnDraw();
    }
}

int ToolShown(int tool)
{
    return StageEditState.m_bStageOpen && ToolLayer(tool) == StageEditState.m_nLayer && ToolViewFlag(tool);
}

int cWndStageEdit::InFront() const
{
    return m_hWnd && IsWindowVisible(m_hWnd) && !IsIconic(m_hWnd) && !m_bHiddenByMinimize && m_nEditMode == 0;
}

// The start and a rebuild give it the activation, with the focus.
void cWndStageEdit::ShowDrawn()
{
    ShowWindowDrawn(m_hWnd, 1);
}

// Only while the editor is where the user works: made later, for a minimised editor or one a
// sheet or the world map editor stands in front of, it stays hidden until the editor comes back
// (ShowPaletteWindows).
void cWndStageEdit::ShowMadeTool(int tool)
{
    ShowTool(tool, ToolShown(tool) && InFront());
}

// The stage editor window itself, as it was before a sheet hid it: shown and activated.
void cWndStageEdit::ShowPaletteWindows()
{
    ShowWindowDrawn(m_hWnd, 1);
    ShowLayer(StageEditState.m_bStageOpen ? StageEditState.m_nLayer : -1, 0);
}

// The windows of the layer that show come first, then the others hide: no moment without
// them where they overlap. One of the layer whose view flag is clear hides too, or (keep) keeps
// its state.
void cWndStageEdit::ShowLayer(int layer, int keep)
{
    for (int tool = 0; tool < ToolWndCount; tool++)
        if (ToolLayer(tool) == layer && ToolViewFlag(tool)) ShowTool(tool, 1);
    for (int tool = 0; tool < ToolWndCount; tool++)
        if (ToolLayer(tool) != layer || (!keep && !ToolViewFlag(tool))) ShowTool(tool, 0);
}

// A key press that waits may switch the layer again at once (Space held or typed fast): the
// layer's windows are then left to the message loop's passes, which draw only those of the
// layer that stays, and every press is handled without waiting for a window to be drawn.
void cWndStageEdit::ShowLayerTools(int layer)
{
    if (!StageEditState.m_bStageOpen) return;
    MSG waiting;
    if (!PeekMessageA(&waiting, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) {
        ShowLayer(layer, 1);
        return;
    }
    for (int tool = 0; tool < ToolWndCount; tool++) {
        HWND window = ToolHwnd(tool);
        if (ToolLayer(tool) != layer)
            ShowTool(tool, 0);
        else if (window && ToolViewFlag(tool) && !IsWindowVisible(window))
            m_nToolsToShow |= 1u << tool;
    }
}

void cWndStageEdit::ShowBlockPalettes()
{
    ShowLayerTools(0);
}

void cWndStageEdit::ShowCharaPalettes()
{
    ShowLayerTools(1);
}

void cWndStageEdit::ShowItemPalettes()
{
    ShowLayerTools(2);
}

void cWndStageEdit::HideToolWindows()
{
    Show(0);
    for (int tool = 0; tool < ToolWndCount; tool++) ShowTool(tool, 0);
}

void cWndStageEdit::ShowToolsAnew()
{
    if (!InFront()) return;
    for (int tool = 0; tool < ToolWndCount; tool++) {
        HWND window = ToolHwnd(tool);
        if (!window || !IsWindowVisible(window)) continue;
        ShowWindow(window, SW_HIDE);
        ShowTool(tool, 1);
    }
}

void cWndStageEdit::MinimizeAll()
{
    m_bHiddenByMinimize = 1;
    HideToolWindows();
    if (MainWindowHandle) ShowWindow(MainWindowHandle, SW_MINIMIZE);
}

// Menu and toolbar states.

static const int AlwaysEnabledItems[] = {IDM_NEW_STAGE, IDM_OPEN_STAGE, IDM_SAVE_COMMON,
                                         IDM_DATABASE, IDM_WORLD_MAP, IDM_SYSTEM,
                                         IDM_PROJECT_OPTION, IDM_TESTPLAY_GAME, IDM_BMP_CONVERT};
static const int StageItems[] = {IDM_CLOSE_STAGE,    IDM_SAVE_STAGE_AS,      IDM_SAVE_STAGE,
                                 IDM_UNDO,           IDM_REDO,               IDM_LAYER_BLOCK,
                                 IDM_LAYER_CHARA,    IDM_LAYER_ITEM,         IDM_CLEAR_BLOCKS,
                                 IDM_CLEAR_CHARAS,   IDM_CLEAR_ITEMS,        IDM_STAGE_SETTINGS,
                                 IDM_LOAD_STAGE_PALETTE, IDM_SAVE_STAGE_PALETTE, IDM_STAGE_OPTION,
                                 IDM_TESTPLAY};
static const int AlwaysEnabledButtons[] = {IDM_NEW_STAGE, IDM_OPEN_STAGE, IDM_TB_TESTPLAY_GAME};
static const int StageButtons[] = {IDM_SAVE_STAGE, IDM_UNDO,     IDM_REDO,       IDM_TB_BLOCK,
                                   IDM_TB_CHARA,   IDM_TB_ITEM,  IDM_TB_TESTPLAY};
static const int LayerItems[] = {IDM_LAYER_BLOCK, IDM_LAYER_CHARA, IDM_LAYER_ITEM};
static const int LayerButtons[] = {IDM_TB_BLOCK, IDM_TB_CHARA, IDM_TB_ITEM};

void cWndStageEdit::EnableMenu(int id, int enable)
{
    if (m_hMenu) EnableMenuItem(m_hMenu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

void cWndStageEdit::SetButtonState(int id, int state)
{
    if (m_hToolBar) SendMessageA(m_hToolBar, TB_SETSTATE, id, MAKELONG(state, 0));
}

void cWndStageEdit::CheckMenu(int id, int flag)
{
    if (m_hMenu) CheckMenuItem(m_hMenu, id, MF_BYCOMMAND | (flag ? MF_CHECKED : MF_UNCHECKED));
}

void cWndStageEdit::SyncMenuEnable()
{
    const int open = StageEditState.m_bStageOpen;
    for (int id : AlwaysEnabledItems) EnableMenu(id, 0);
    for (int id : StageItems) EnableMenu(id, 0);
    for (int id : AlwaysEnabledItems) EnableMenu(id, 1);
    for (int id : StageItems) EnableMenu(id, open);
}

void cWndStageEdit::SyncFileButtons()
{
    const int open = StageEditState.m_bStageOpen;
    for (int id : AlwaysEnabledButtons) SetButtonState(id, 0);
    for (int id : StageButtons) SetButtonState(id, 0);
    for (int id : AlwaysEnabledButtons) SetButtonState(id, TBSTATE_ENABLED);
    for (int id : StageButtons) SetButtonState(id, open ? TBSTATE_ENABLED : 0);
}

void cWndStageEdit::SyncViewMenu()
{
    CheckMenu(IDM_VIEW_COMMON, ToolViewFlag(ToolCommonBlock));
    CheckMenu(IDM_VIEW_STAGE, ToolViewFlag(ToolStageBlock));
    CheckMenu(IDM_VIEW_GROUP, ToolViewFlag(ToolCharaGroup));
}

void cWndStageEdit::SyncLayerMenu()
{
    for (int i = 0; i < 3; i++) CheckMenu(LayerItems[i], StageEditState.m_nLayer == i);
}

void cWndStageEdit::SyncLayerButtons()
{
    for (int i = 0; i < 3; i++) {
        int state = 0;
        if (StageEditState.m_bStageOpen)
            state = TBSTATE_ENABLED | (StageEditState.m_nLayer == i ? TBSTATE_CHECKED : 0);
        SetButtonState(LayerButtons[i], state);
    }
}

void cWndStageEdit::SyncUndoMenu()
{
    EnableMenu(IDM_UNDO, StageEditState.m_nUndoCount > 0);
    EnableMenu(IDM_REDO, StageEditState.m_nRedoCount > 0);
}

void cWndStageEdit::SyncUndoButtons()
{
    SetButtonState(IDM_UNDO, StageEditState.m_nUndoCount > 0 ? TBSTATE_ENABLED : 0);
    SetButtonState(IDM_REDO, StageEditState.m_nRedoCount > 0 ? TBSTATE_ENABLED : 0);
}
