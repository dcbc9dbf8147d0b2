// How the stage editor, its palette windows and the project options page open the block,
// chara and item data windows, whose classes belong to the data editors: the executable
// installs the hooks at start-up (InstallDataEditorHooks). With none installed nothing opens.
//
// An opener holds its data windows in a cDataWindowSlots, one owning pointer per kind:
//   placed cell (mode 0):    the stage editor window, cWndStageEdit::OpenCellData
//   palette entry (1 and 2): each palette window, OpenPaletteEntryWindow(kind, side, index,
//                            this, m_DataSlots) from its right click or "編集"
//   default data (3):        the project options page, OpenDefaultDataWindow(kind, this,
//                            m_DataSlots) from its buttons "ブロック", "キャラ", "アイテム"
// and calls CloseDataWindows(m_DataSlots) when it is destroyed. A window lives until the user
// closes it (OK, Cancel or its close box); the window registry then deletes it and clears its
// slot. While one is open, every window that was enabled when it opened is disabled, so one
// data window is open at a time; when it closes, its first page tells the stage editor
// (NotifyDataWindowClosed), which enables exactly those windows again.
#pragma once

class cSheet;
class cWnd;

// The kinds of data window: kEntryBlock, kEntryChara, kEntryItem (draw/CellDraw.h).
const int kDataWindowKinds = 3;

struct cDataWindowSlots {
    // Deleted through cSheet's virtual destructor.
    cSheet* m_lpSheet[kDataWindowKinds] = {};
};

struct cDataWindowHooks {
    // Makes the data window of the kind over the entry that StageEditState's edit target of
    // that kind points at, as StageEditState.DataEditMode says, with opener as the parent of
    // its pages; it registers itself with the window registry through slot and is stored
    // there. Null when it was not made: the failure has been shown, or the kind has no page
    // yet (nothing to show).
    cSheet* (*Open)(int kind, cWnd* opener, cSheet** slot);
    // Redraws the current page of the open data window; the idle step calls it every pass.
    void (*RedrawOpen)();
};

// Installs hooks (null: none); returns the previous ones.
const cDataWindowHooks* SetDataWindowHooks(const cDataWindowHooks* hooks);

// Opens the data window of the kind in mode (0 placed entry, 1 stage palette entry, 2 common
// palette entry, 3 default data) over the entry the caller has made StageEditState's edit
// target of that kind (and, in modes 1 and 2, whose palette index is m_nSelIndex). In order:
// the window the slot still holds is closed; DataEditMode := mode; every enabled registered
// window is disabled; the window is made. 1 when it is open; 0 otherwise, with the windows
// enabled again.
int OpenDataWindow(int kind, int mode, cWnd* opener, cDataWindowSlots& slots);
// A palette window's opening (mode 2 on the common side, 1 on the stage side): nothing for
// an index outside the palette list of the kind; otherwise the entry becomes the palette
// selection (m_nSelSide, m_nSelIndex, a 1 x 1 brush whose entry 0 is a copy of it) and the
// edit target, and its window opens. 1 when it is open.
int OpenPaletteEntryWindow(int kind, int stageSide, int index, cWnd* opener,
                           cDataWindowSlots& slots);
// The project options page's opening (mode 3) over the default record of the kind in
// PrjOption. 1 when it is open.
int OpenDefaultDataWindow(int kind, cWnd* opener, cDataWindowSlots& slots);
// Closes and deletes the windows the slots hold (each tells its closing as the user's close
// does) and clears the slots.
void CloseDataWindow(cDataWindowSlots& slots, int kind);
void CloseDataWindows(cDataWindowSlots& slots);
// The idle step's redraw of the open data window's current page.
void RedrawDataWindows();

// What a data window's first page calls when its window is destroyed: the stage editor's
// OnBlockDataClosed, OnCharaDataClosed or OnItemDataClosed; without a stage editor window,
// only the windows the data window disabled are enabled again.
void NotifyDataWindowClosed(int kind);
// What a data window's first page calls after a write: the stage editor's map, when there is
// one, is drawn again, so cells drawn from the entry show the change.
void RedrawStageMap();
// The disabling of a data window's opening and its undoing: the registered windows and
// sheets enabled now are disabled and remembered; the enabling touches those alone, so a
// window that its opener had disabled before (the stage editor behind the project options)
// stays disabled.
void DisableForDataWindow();
void EnableAfterDataWindow();
// The undo step of a write through a placed entry's data window (kEntryBlock,
// kEntryChara, kEntryItem): the stage editor's push of the kind's layer, then the edit
// target taken again through its layer, so that every step records the cell as it was
// before its own write. Nothing without a stage editor window.
void PushUndoForPlacedEntry(int kind);
