// cDlgWorldMap: the world map editor (template 152): the map view with its scroll bars,
// menu 155, accelerator table 105, toolbar, popup menu 163 and status bar, and its chip and
// event palettes. Split by concern: DlgWorldMap.cpp (life, layout, palettes, undo, save),
// DlgWorldMapMouse.cpp (mouse, pen, brush pick, idle step, popup menu),
// DlgWorldMapCommands.cpp (commands and messages), DlgWorldMapDraw.cpp (the map view).
#pragma once
#include <windows.h>

#include "data/WorldEvent.h"
#include "ui/Dlg.h"

class cDlgWorldChipPalette;
class cDlgWorldEventPalette;
class cDlgWorldMapSetting;

class cDlgWorldMap : public cDlg {
public:
    typedef void (cDlgWorldMap::*ToolProc)(UINT msg, WPARAM wParam);

    cDlgWorldMap(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgWorldMap() override;

    void OnIdle() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The editor with whichever palette exists.
    void ShowAll();
    void HideAll();
    void EnableAll(int flag);

    // A snapshot of the cells and placed events before a change; the redo side is emptied.
    void PushUndo();
    // The map was replaced as a whole: undo and redo are emptied and shown so.
    void DropHistory();
    // Layer 0 redraws the chip palette, layer 1 refreshes the event palette's list.
    void RefreshPalette();
    // Writes "data\WorldMap.dat"; a failure is shown and 0 returned.
    int Save();
    // The close question; 1 lets the window close.
    int ConfirmSave();

    void SyncLayerButtons();
    void SyncLayerMenu();
    void SyncUndoButtons();
    void SyncUndoMenu();
    // Only the palette of the current layer exists: making one deletes the other.
    void CreateChipPalette();
    void CreateEventPalette();

    // The mouse point (view coordinates, clamped into the view) to the cursor cell.
    void MouseToCell(POINT pt);
    void OnMouse(UINT msg, WPARAM wParam, POINT pt);
    void PenTool(UINT msg, WPARAM wParam);
    // The right-button brush pick of layer 0.
    void PickMouse(UINT msg);
    void FinishPick();
    // The event under the cursor and the states of the popup items, with the cursor record
    // pushed for the commands; then the menu.
    void PreparePopup();
    void ShowPopup();

    // The event dialog, modal with the other windows disabled, on event; 1 for OK.
    int EditEvent(cEdWorldEvent* event);
    // 40056: the settings dialog; on OK the map is fixed up and the history emptied.
    void OpenSettings();

    // The editor's keys for its palettes: those of table 105 whose commands the editor answers
    // (Ctrl+S, Ctrl+Z, Ctrl+Y), attached to palette. The table's other keys stay the palette's
    // own: Space presses its focused button, Delete and Ctrl+C are its list's.
    static void AddKeysTo(cDlg& palette);
    // A command of those keys, which a palette passes on to the editor: 1 when id is one.
    int PassOn(int id);

    // The cursor cell lies on the map.
    static int CursorOnMap();
    // The event the popup menu was opened on, while it is still a placed event.
    static cEdWorldEvent* EventAtCursor();

    cDlgWorldChipPalette* m_lpDlgWorldChipPalette = nullptr;
    cDlgWorldEventPalette* m_lpDlgWorldEventPalette = nullptr;
    cDlgWorldMapSetting* m_lpDlgWorldMapSetting = nullptr;
    // The event dialog while it runs, for the editor or the event palette's list.
    cDlg* m_lpDlgWorldEvent = nullptr;
    HMENU m_hPopupMenu = nullptr;
    HMENU m_hPopup = nullptr;  // submenu 0 of m_hPopupMenu
    int32_t m_nScrollX = 0;
    int32_t m_nScrollY = 0;
    ToolProc m_aToolProc[1];
    // The event of "新規作成" and of placing with the dialog.
    cEdWorldEvent m_NewEvent;
    // Set while the editor is hidden with the application; the editor never sets it.
    int32_t m_bToolsHidden = 0;

private:
    void OnSize();
    void OnDestroyWindow();
    void AddToolBar();
    void CommandUndo(int redo);
    void ClearCells();
    void ClearEvents();
    void NewEventAtCursor();
    void CutOrCopy(int cut);
    void PasteAtCursor();
    void DeleteAtCursor();
    void SetButtonState(int id, int state);
    void EnableMenu(HMENU menu, int id, int enable);
    void CheckMenu(int id, int flag);
    void DrawEvents(cDib& canvas);
    void DrawCursor(cDib& canvas);
};

// The one live editor; null while none exists.
extern cDlgWorldMap* WorldMapWindow;
