// cWndStageEdit: the stage editor window (template 104): the map view with its scroll bars,
// menu 128, accelerator table 105, toolbar and status bar, and the tool windows around it.
// Split by concern: WndStageEdit.cpp (life and layout), WndStageEditMessages.cpp (keys,
// wheel, mouse, idle), WndStageEditTools.cpp (tool windows, menu and toolbar states),
// WndStageEditCommands.cpp (commands), WndStageEditDraw.cpp (the map view).
#pragma once
#include <windows.h>

#include "app/StageEditState.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "ui/Dlg.h"

class cWndPalette;
class cDlgCharaGroup;
class cDlgNewStage;
class cDlgWorldMap;
class cSheetStageSetting;
class cDlgStageOption;
class cSheetDatabase;
class cSheetSystem;
class cSheetPrjOption;
class cDlgBmpConvert;

// The tool windows, in the order of their placement records in the editor configuration.
enum eToolWnd {
    ToolCommonBlock = 0,
    ToolStageBlock,
    ToolCommonChara,
    ToolStageChara,
    ToolCommonItem,
    ToolStageItem,
    ToolCharaGroup,
    ToolWndCount
};

// The view flag of a tool window: the shown flag of its placement record.
int ToolViewFlag(int tool);
// The layer (0 blocks, 1 charas, 2 items) a tool window belongs to.
int ToolLayer(int tool);

class cWndStageEdit : public cDlg {
public:
    typedef void (cWndStageEdit::*ToolProc)(UINT msg);

    cWndStageEdit(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cWndStageEdit() override;

    void OnIdle() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    void PostCreate();
    void MouseToCell(cCursorCell* cursor, POINT pt);

    // The undo entry points, taken before any change to placed data.
    void PushUndo(int mask);
    void PushUndoLayer(int layer);
    void ClearUndo();
    // The undo steps for the stage's own setting (fewer when memory is short).
    void ReallocUndo();

    // The world map editor has closed: the stage editor and its tool windows come back.
    void OnWorldMapClosed();
    // The system settings and the project options have closed: the stage is validated and
    // the stage editor with its tool windows comes back.
    void OnSystemSettingsClosed();
    void OnProjectOptionClosed();

    // Tool windows.
    void RedrawPalettes();
    void ShowPaletteWindows();
    void ShowBlockPalettes();
    void ShowCharaPalettes();
    void ShowItemPalettes();
    void HideToolWindows();
    void MinimizeAll();
    // The database window has closed: the stage is validated against the database and the
    // stage editor with its tool windows comes back.
    void OnDatabaseClosed();

    // Menu and toolbar states.
    void SyncMenuEnable();
    void SyncFileButtons();
    void SyncViewMenu();
    void SyncLayerMenu();
    void SyncLayerButtons();
    void SyncUndoMenu();
    void SyncUndoButtons();
    void CheckMenu(int id, int flag);
    void UpdateTitle();

    // The map view (WndStageEditDraw.cpp).
    void DrawCursor(cDib& canvas);
    void DrawBrushCell(cDib& canvas, int x, int y, int brushIndex);
    void DrawLinePreview(cDib& canvas);
    void DrawRectPreview(cDib& canvas);
    void DrawSelectionRect(cDib& canvas);

    // The mouse messages of the map view; the drawing tools act through m_aToolProc.
    void OnMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    void PenTool(UINT) {}
    void LineTool(UINT) {}
    void RectTool(UINT) {}
    void FillTool(UINT) {}
    void EditTool(UINT) {}
    // The right-button selection follows the mouse through this.
    void OnSelectMouse(UINT) {}

    // The window of a tool window, or null while it does not exist.
    HWND ToolHwnd(int tool) const;

    cDlgNewStage* m_lpDlgNewStage = nullptr;
    cWndPalette* m_lpPltCommonBlock = nullptr;
    cWndPalette* m_lpPltCommonChara = nullptr;
    cWndPalette* m_lpPltCommonItem = nullptr;
    cWndPalette* m_lpPltStageBlock = nullptr;
    cWndPalette* m_lpPltStageChara = nullptr;
    cWndPalette* m_lpPltStageItem = nullptr;
    cDlgCharaGroup* m_lpDlgCharaGroup = nullptr;
    cDlgWorldMap* m_lpDlgWorldMap = nullptr;
    cSheetStageSetting* m_lpSheetStageSetting = nullptr;
    cDlgStageOption* m_lpDlgStageOption = nullptr;
    cSheetDatabase* m_lpSheetDatabase = nullptr;
    cSheetSystem* m_lpSheetSystem = nullptr;
    cSheetPrjOption* m_lpSheetPrjOption = nullptr;
    cDlgBmpConvert* m_lpDlgBmpConvert = nullptr;
    ToolProc m_aToolProc[5];
    int32_t m_nScrollX = 0;
    int32_t m_nScrollY = 0;
    cEdBlock m_FillBlock;
    cEdChara m_FillChara;
    cEdItem m_FillItem;
    int32_t* m_lpFillMap = nullptr;
    int32_t m_nFillDepth = 0;
    int32_t m_bHiddenByMinimize = 0;

private:
    void OnSize();
    void OnKeyDown(WPARAM key);
    void OnMouseWheel(WPARAM wParam);
    void OnDestroyWindow();
    void AddToolBar();
    void ScrollToPlayer();
    void ShowLayerTools(int layer);
    void ShowTool(int tool, int show);
    void SetButtonState(int id, int state);
    void EnableMenu(int id, int enable);
};

// The one stage editor window; null while the main window rebuilds it.
extern cWndStageEdit* StageWindow;

// 1 while Shift is held.
int IsShiftDown();
