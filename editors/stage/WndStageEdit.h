// cWndStageEdit: the stage editor window (template 104): the map view with its scroll bars,
// menu 128, accelerator table 105, toolbar and status bar, and the tool windows around it.
// Split by concern: WndStageEdit.cpp (life and layout), WndStageEditMessages.cpp (keys,
// wheel, mouse, idle), WndStageEditTools.cpp (tool windows, menu and toolbar states),
// WndStageEditCommands.cpp (commands), WndStageEditDraw.cpp (the map view),
// WndStageEditData.cpp (the data windows of placed cells and the return from any data window),
// StageTools.cpp (the drawing tools), StageSelection.cpp (the selection).
#pragma once
#include <windows.h>

#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "editors/stage/DataWindowHooks.h"
#include "editors/stage/LeftTools.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "editors/stage/StageEditState.h"
#include "ui/Dlg.h"

class cWndPalette;
class cDlgCharaGroup;
class cDlgNewStage;
class cSheetStageSetting;
class cDlgStageOption;

class cWndStageEdit : public cDlg {
public:
    cWndStageEdit(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cWndStageEdit() override;

    void OnIdle() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // Makes the tool windows, shown by layer and view flag; with show 0 all hidden, for
    // ShowMadeTool. Deferring, only the tool windows of the current layer that will show
    // are made now; the others are left to the message loop's passes (ShowPendingLayerTool,
    // MakePendingTools).
    void PostCreate(int show = 1, int deferring = 0);
    // Makes up to count of the tool windows left pending, hidden, those of the current layer
    // first, each in the order PostCreate makes them; returns how many are still pending.
    int MakePendingTools(int count);
    // Destroys the tool windows and those kept of the window before, and makes none of those
    // pending: the window is about to go.
    void DropToolWindows();
    // Closes every window this one owns: its tool windows, those kept of the window before, the
    // data windows, sheets, dialogs and project windows it opened. The window itself stays.
    void CloseOwnedWindows();
    // Its place and size go into the editor configuration, for the next window to open there
    // (also as it goes).
    void StorePlacement() const;
    // The window is about to go: its tool windows, hidden, and those it kept of the windows
    // before it are kept in left, to go once the next window is drawn (cLeftTools).
    void LeaveTools(cLeftTools& left, HWND owner);
    // The start's way: every tool window is left pending, the current layer's too, so that the
    // window appears drawn without waiting for them; the message loop then makes and shows
    // those of the current layer, a step per pass (ShowPendingLayerTool), before it makes the
    // others hidden.
    void DeferAllTools();
    // One step for the tool windows of the current layer that their view flags show: shows
    // drawn the one the step before made, or makes the first still pending, hidden, for the
    // next step to show; 0 when there is none of either. Each step is a pass of the message
    // loop, so that the loop answers between making a window and drawing it.
    int ShowPendingLayerTool();
    // The window shown drawn, and activated.
    void ShowDrawn();
    // One tool window shown by its layer and view flag, drawn, while the editor is in front
    // (InFront); hidden otherwise.
    void ShowMadeTool(int tool);
    // The stage editor is where the user works: on screen, not minimised, and neither a sheet
    // nor the world map editor in front of it.
    int InFront() const;
    void MouseToCell(cCursorCell* cursor, POINT pt);

    // The undo entry points, taken before any change to placed data.
    void PushUndo(int mask);
    void PushUndoLayer(int layer);
    void ClearUndo();
    // A write into a layer that found no memory for its cells went nowhere: the user is told.
    void ReportFailedWrites();
    // The undo steps for the stage's own setting (fewer when memory is short).
    void ReallocUndo();

    // A project window (eProjectWindow) has closed: the matching one of the two below.
    void OnProjectWindowClosed(int window);
    // The world map editor has closed: the stage editor and its tool windows come back.
    void OnWorldMapClosed();
    // The database window, the system settings or the project options (window) have closed:
    // the stage, and after the first two the common palette, is validated against the
    // database, and the stage editor with its tool windows comes back.
    void OnProjectSheetClosed(int window);

    // Command 40013: the stage settings sheet (WndStageEditSettings.cpp).
    void OpenStageSettings();

    // Tool windows.
    void RedrawPalettes();
    void ShowPaletteWindows();
    void ShowBlockPalettes();
    void ShowCharaPalettes();
    void ShowItemPalettes();
    void HideToolWindows();
    void MinimizeAll();
    // The tool windows on screen hide and show again, while the editor is in front: shown while
    // no window of the editor had the display's focus (a restore through a window manager), a
    // manager may have marked them as demanding attention.
    void ShowToolsAnew();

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

    // Stage and stage palette files (StageFileCommands.cpp); OnFileCommand is 1 when the
    // command was one of the file, stage option and test play commands.
    int OnFileCommand(int id);
    // The command itself; OnFileCommand holds the view around those that replace the stage.
    int RunFileCommand(int id);
    int OpenStage();
    int SaveStage(int overwrite);
    // The close question: the stage, then the common palette; 0 when the user cancelled.
    int ConfirmSave();
    // The stage's question alone, before a command replaces the stage (new, open, close,
    // stage palette load); the common palette stays in memory with its modified flag.
    int ConfirmStageSave();
    int OnLoadStagePalette();
    int OnSaveStagePalette();
    void CheckStageFileName();
    // Test play of the open stage (0) or of the whole game (TestPlay.cpp).
    void TestPlay(int wholeGame);

    // The map view (WndStageEditDraw.cpp).
    void DrawCursor(cDib& canvas);
    void DrawBrushCell(cDib& canvas, int x, int y, int brushIndex);
    void DrawLinePreview(cDib& canvas);
    void DrawRectPreview(cDib& canvas);
    void DrawSelectionRect(cDib& canvas);

    // The mouse messages of the map view; the drawing tools act through the handlers of
    // StageToolTable (StageTools.cpp). The cursor cell follows the message's own position.
    void OnMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    void PenTool(UINT msg);
    void LineTool(UINT msg);
    void RectTool(UINT msg);
    void FillTool(UINT msg);
    void EditTool(UINT msg);
    // Brush entry i into a cell: of every layer while Shift is held, else of the current one.
    void PutCell(int cell, int i);
    // Around the puts of an edit that may write charas: the player's cell before it, and
    // after the puts a note in the status bar when the edit moved or removed the player.
    void WatchPlayer();
    // Before the first chara put of an edit: the player's cell as the edit found it.
    void NotePlayerBefore();
    void TellPlayerMove();
    // The status bar: the cursor cell and the note of the last edit.
    void ShowStatus();
    void NoteMapShown();
    // The stage was replaced: the shell makes the window anew once the command returns.
    void AskRebuild();
    // A command that may replace the stage holds the view: a paint meanwhile (a dialog's
    // close, the loading message's) would draw the next stage at this window's scroll
    // position. Holds nest; the last released without a rebuild asked for draws what was held
    // back.
    void HoldView(int hold);
    // The undo step of an edit: all three layers while Shift is held, else the current one.
    void PushUndoForEdit();
    // The fill of one layer from a cell with the brush anchored there; the number of cells
    // filled.
    int FillBlocks(int column, int row);
    int FillCharas(int column, int row);
    int FillItems(int column, int row);

    // The right-button selection (StageSelection.cpp): it follows the mouse, copies the
    // selected cells into the brush, and the keys D, Q and R cut, empty or turn them.
    void OnSelectMouse(UINT msg);
    void CopySelection();
    void DeleteSelection();
    void ReverseSelection();
    // Keys D, Q and R while a selection is made; 1 when the key acted.
    int OnSelectionKey(WPARAM key);

    // The data window of the entry placed in the cursor cell (mode 0): of the current layer,
    // or of the first other layer that holds an entry there, which becomes current until the
    // window closes. Nothing on a cell empty in all three layers.
    void OpenCellData();
    // A data window of the kind has closed (its first page's last message): the windows it
    // disabled are enabled again; except for default data the tool windows are shown and
    // redrawn, the opener is activated, a palette entry becomes the brush and a layer that
    // the cell edit switched to is left again.
    void OnBlockDataClosed();
    void OnCharaDataClosed();
    void OnItemDataClosed();

    // The window of a tool window, or null while it does not exist.
    HWND ToolHwnd(int tool) const;
    // The palette window of a tool (eToolWnd), or null.
    cWndPalette* PaletteWindow(int tool) const;
    // The palette window of one side (0 common, 1 stage) and kind (0 blocks, 1 charas,
    // 2 items), or null.
    cWndPalette* PaletteWindow(int side, int kind) const;

    // The stage settings have closed: the stage, the scroll ranges, the palette windows and
    // the undo steps follow a changed stage.
    void OnStageSettingsClosed();

    cDlgNewStage* m_lpDlgNewStage = nullptr;
    cWndPalette* m_lpPltCommonBlock = nullptr;
    cWndPalette* m_lpPltCommonChara = nullptr;
    cWndPalette* m_lpPltCommonItem = nullptr;
    cWndPalette* m_lpPltStageBlock = nullptr;
    cWndPalette* m_lpPltStageChara = nullptr;
    cWndPalette* m_lpPltStageItem = nullptr;
    cDlgCharaGroup* m_lpDlgCharaGroup = nullptr;
    // The tool windows not made yet (a bit per eToolWnd).
    uint32_t m_nPendingTools = 0;
    // Those ShowPendingLayerTool made, for its next step to show.
    uint32_t m_nToolsToShow = 0;
    // The tool windows of the windows before this one, hidden: they go one per pass of the
    // message loop's work after the paint, or with this window.
    cLeftTools m_LeftTools;
    cSheetStageSetting* m_lpSheetStageSetting = nullptr;
    cDlgStageOption* m_lpDlgStageOption = nullptr;
    // The database window, the world map editor, the system settings, the project options and
    // the bitmap conversion tool while it runs.
    cProjectWindowSlots m_ProjectSlots;
    // The editor in front, which the shell's activation and restore follow: 0 this window, 1
    // the world map editor it opened.
    int32_t m_nEditMode = 0;
    int32_t m_nScrollX = 0;
    int32_t m_nScrollY = 0;
    // The fill's targets: the cell it started from, of the current layer's kind.
    cEdBlock m_FillBlock;
    cEdChara m_FillChara;
    cEdItem m_FillItem;
    int32_t m_bHiddenByMinimize = 0;
    // Set once this window's map was first on screen.
    int32_t m_bMapShown = 0;
    // While a command replaces the stage (HoldView, nesting), and from its rebuild request
    // until the window goes, the view shows the last image it drew; stale: a draw was held back.
    int32_t m_nViewHolds = 0;
    int32_t m_bViewStale = 0;
    int32_t m_bRebuildAsked = 0;
    // The left button is held: from the mouse message, or from the idle step's mouse state.
    int32_t m_bLeftHeld = 0;
    // The player's cell when the edit began (-1 none, -2 not looked at), and whether a put
    // of the edit has moved or emptied a player since.
    int32_t m_nPlayerBefore = -2;
    int32_t m_bPlayerTouched = 0;
    // What the last edit did that the map does not show at once ("主人公を移動しました");
    // the next edit, undo or redo clears it.
    cStr m_strStatusNote;
    // The data windows of placed cells.
    cDataWindowSlots m_CellDataSlots;

private:
    void OnDataClosed(int kind);
    void ReturnToPrevLayer();
    void OnSize();
    void OnKeyDown(WPARAM key);
    void OnMouseWheel(WPARAM wParam);
    void OnDestroyWindow();
    void AddToolBar();
    void ScrollToPlayer();
    void ShowLayerTools(int layer);
    void ShowTool(int tool, int show);
    // Makes one tool window, shown or hidden, in place of any it had or kept of the window before.
    void MakeTool(int tool, int show);
    // Destroys a tool window, if it has one (not one kept in m_LeftTools).
    void DropTool(int tool);
    // The member that holds a palette window, or null for the chara group window.
    cWndPalette** PaletteSlot(int tool);
    // Shows the tool windows of the layer by their view flags (-1 none) and hides the others;
    // with keep, one of the layer whose flag is clear keeps its state.
    void ShowLayer(int layer, int keep);
    void SetButtonState(int id, int state);
    void EnableMenu(int id, int enable);
};

// The status bar's notes of an edit that moved the player or, on a full stage, removed it.
extern const char* const kPlayerMovedNote;
extern const char* const kPlayerRemovedNote;

// The one stage editor window; null while the main window rebuilds it.
extern cWndStageEdit* StageWindow;

// 1 while Shift is held.
int IsShiftDown();
// Tests that cannot hold real keys install a reader of their own; null restores the
// system's. Returns the previous reader.
typedef int (*ShiftKeyReader)();
ShiftKeyReader SetShiftKeyReader(ShiftKeyReader reader);
