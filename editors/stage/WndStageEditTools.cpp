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

// A tool window appears without taking the activation: the keyboard stays with the window
// the user works in, so that a layer switch leaves the next key to the stage editor.
void cWndStageEdit::ShowTool(int tool, int show)
{
    if (show) MakeToolNow(tool);
    HWND window = ToolHwnd(tool);
    if (window) ShowWindow(window, show ? SW_SHOWNA : SW_HIDE);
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

// Each window is drawn as soon as it shows, before the next one shows.
void cWndStageEdit::ShowDrawn(int underStill)
{
    m_bUnderStill = underStill;
    Show(1);
    UpdateWindow(m_hWnd);
}

void cWndStageEdit::ShowUncovered()
{
    if (!m_bUnderStill) return;
    m_bUnderStill = 0;
    if (m_bMapUnderStill) NoteMapShown();
}

void cWndStageEdit::ShowMadeTool(int tool)
{
    ShowTool(tool, ToolShown(tool));
    HWND window = ToolHwnd(tool);
    if (window && IsWindowVisible(window)) UpdateWindow(window);
}

// The windows about to show are made before any window hides: no moment without them. The
// layer's windows are made together, so that a palette's twin is there for a cut between them.
void cWndStageEdit::MakeLayerTools(int layer)
{
    for (int tool = 0; tool < ToolWndCount; tool++)
        if (ToolLayer(tool) == layer) MakeToolNow(tool);
}

void cWndStageEdit::ShowPaletteWindows()
{
    Show(1);
    if (StageEditState.m_bStageOpen) MakeLayerTools(StageEditState.m_nLayer);
    for (int tool = 0; tool < ToolWndCount; tool++) ShowTool(tool, ToolShown(tool));
}

// A window of the layer whose view flag is clear keeps its state.
void cWndStageEdit::ShowLayerTools(int layer)
{
    if (!StageEditState.m_bStageOpen) return;
    MakeLayerTools(layer);
    for (int tool = 0; tool < ToolWndCount; tool++) {
        if (ToolLayer(tool) != layer)
            ShowTool(tool, 0);
        else if (ToolViewFlag(tool))
            ShowTool(tool, 1);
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
