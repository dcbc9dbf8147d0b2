// How a window below the data editors opens a block, chara or item in its data window
// (cSheetBlock, cSheetChara, cSheetItem): the executable installs the opener at start-up.
// Until one is installed nothing opens and nothing is disabled.
#pragma once

class cEdBlock;
class cEdChara;
class cEdItem;
class cSheet;
class cWnd;

enum eDataWindowKind { DataWindowBlock = 0, DataWindowChara = 1, DataWindowItem = 2 };

struct cDataWindowHooks {
    // Makes the data window of the kind (modeless, parent the opener, WndRegistry) for the
    // mode and edit target StageEditState holds, stores it in *slot, which the sheet
    // registers as its owner's pointer, and opens its pages.
    void (*Open)(int kind, cWnd* parent, cSheet** slot);
};

// Installs hooks (null: none); returns the previous ones.
const cDataWindowHooks* SetDataWindowHooks(const cDataWindowHooks* hooks);

// The opening every opener runs: the mode (eDataEditMode) and the edit target of the kind
// are set, every registered window is disabled, the window in slot is deleted and the
// new one is made into it. 0, and nothing done, while no opener is installed.
int OpenDataWindow(cEdBlock* target, int mode, cWnd* parent, cSheet** slot);
int OpenDataWindow(cEdChara* target, int mode, cWnd* parent, cSheet** slot);
int OpenDataWindow(cEdItem* target, int mode, cWnd* parent, cSheet** slot);
