// cWndPalette: one of the six palette windows beside the stage editor (template 103): the
// blocks, charas or items of the common palette or of the stage palette as a grid of 32 x 32
// cells, 8 a row. A left click picks the brush, the toolbar sets the drawing tool and the
// right-click mode, a right click opens the entry's data window or the popup menu of entry
// commands. WndPalette.cpp holds the window, PaletteCommands.cpp its commands.
#pragma once
#include <windows.h>

#include <boost/shared_ptr.hpp>

#include "base/Vec.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "editors/stage/DataWindowHooks.h"
#include "ui/Dlg.h"

class cEdWndPos;
class cWndStageEdit;

// The palette sides.
enum { PaletteSideCommon = 0, PaletteSideStage = 1 };

class cWndPalette : public cDlg {
public:
    static const int kColumns = 8;
    static const int kCell = 32;
    static const int kMaxRows = 30;  // rows drawn at most: the tallest client area
    static const int kMaxEntries = 999;

    // The list shown is the side's list of the kind (CommonPalette or Stage's palette).
    cWndPalette(int templateId, cWndStageEdit* stageWindow, int runKind, cWndRegistry* registry,
                int side, int kind);
    ~cWndPalette() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
    void OnRButtonDown(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // Geometry: the height fits the rows, the scroll range follows the count.
    void FitHeight();
    void Resize();
    int Rows() const;
    int MaxClientHeight() const { return m_rcMax.bottom; }

    // The twin (the other side's window of the kind) shows this tool or mode too.
    void SyncToolButtons(int tool);
    void SyncRightClickButtons(int mode);
    // Sets the button of this window's toolbar.
    void CheckToolButton(int tool);
    void CheckRightClickButton(int mode);

    // The selected entry becomes brush entry 0, with the project's inheritance default.
    void PickSelection();
    int GetDataCount() const;
    // The cell at a point of the client area (the message's position), or -1 above the view.
    int CellAt(int clientX, int clientY) const;
    // A click on a cell: it becomes the selection and the brush when it holds an entry.
    void SelectCell(int cell);
    // The palette shows entry index at this cell of its view, or -1 when scrolled away.
    int ViewCellOf(int index) const;

    // Entry commands (PaletteCommands.cpp).
    void OpenDataWindow(int index);
    // 0 when memory for the copy runs out.
    int CopyEntry(int index);
    void PasteEntry(int index);
    // 0 when the list is full (a beep): nothing was inserted.
    int InsertCopied(int index);
    int InsertNewEntry(int index);
    void DeleteEntry(int index);
    // Paste, insert and delete mark the palette of their side modified.
    void MarkListChanged();
    // The count dialog "データ数", then SetEntryCount; 0 when cancelled.
    int ChangeCount();
    // The list holds n entries besides entry 0 (1..999).
    void SetEntryCount(int n);
    void RunDataMove();
    // The popup's items enabled for a right click over entry cell.
    void EnablePopup(HMENU menu, int cell) const;
    // Inheritance, validation, size and the stage's redraw after an edit of the list.
    void Refresh(int pick);

    cWndPalette* Twin() const;
    // The stage editor window is going while this window, hidden, stays a while (cLeftTools):
    // its data windows close, it stores its placement, the one the next window of its kind
    // opens with, and no longer knows the stage editor window or the placement. 0 when it
    // cannot stay (it shows).
    int LeaveStageWindow(HWND owner);

    int32_t m_nScrollRow = 0;
    int32_t m_bStage = 0;
    int32_t m_nKind = 0;
    cVec<cEdBlock>* m_lpBlockList = nullptr;
    cVec<cEdChara>* m_lpCharaList = nullptr;
    cVec<cEdItem>* m_lpItemList = nullptr;
    // The data windows opened from this palette.
    cDataWindowSlots m_DataSlots;
    cEdWndPos* m_lpWndPos = nullptr;
    // The view height the user chose (or the stored one): the window shows no more than its
    // rows, but keeps this height for when the list grows and for its placement record.
    int32_t m_nUserViewH = 0;
    cWndStageEdit* m_lpStageWnd = nullptr;
    HMENU m_hPopupMenu = nullptr;  // menu 179; its first submenu is shown

private:
    void AddToolBar();
    void OnWheel(WPARAM wParam);
    void OnSizeMessage();
    void SetScrollRow(int row);
    // The right button pressed over a cell: its data window in edit mode; in menu mode
    // nothing (the popup's commands mark what they change).
    void PressRight(int cell);
    // WM_CONTEXTMENU from the keyboard.
    void OnKeyContextMenu();
    void ShowPopup();
    void ShowPopupFor(int cell);
    void DrawSelection(cDib& canvas);
    void DrawCutFrame(cDib& canvas);
    void UpdateStatus();
    template <class F>
    void ForKind(F f) const;
    int m_nClickX = 0, m_nClickY = 0;  // client position of the last right click
    int m_bRightArmed = 0;              // the right button was pressed in this window
    int m_bFitting = 0;                 // the window sizes itself: no choice of the user
};

// The palette clipboard's entry of each kind; a Hold gives 0 when the copy cannot be had.
int HoldCopiedBlock(const cEdBlock& entry);
int HoldCopiedChara(const cEdChara& entry);
int HoldCopiedItem(const cEdItem& entry);
void GetCopiedBlock(cEdBlock& out);
void GetCopiedChara(cEdChara& out);
void GetCopiedItem(cEdItem& out);

template <class F>
void cWndPalette::ForKind(F f) const
{
    switch (m_nKind) {
    case 0:
        if (m_lpBlockList) f(*m_lpBlockList);
        break;
    case 1:
        if (m_lpCharaList) f(*m_lpCharaList);
        break;
    case 2:
        if (m_lpItemList) f(*m_lpItemList);
        break;
    }
}
