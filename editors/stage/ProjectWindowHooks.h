// How the stage editor opens the windows of the project editors, whose classes it does not
// know: the database window (command 40063), the world map editor (40064), the system
// settings (40122), the project options (40062) and the bitmap conversion tool (40061). The
// stage editor window holds them in a cProjectWindowSlots; the project editors install the
// hooks that make them (InstallProjectEditorHooks). With none installed the commands open
// nothing.
//
// A window hands the stage editor back when it closes through NotifyProjectWindowClosed, as
// a data window does through NotifyDataWindowClosed.
#pragma once

class cDlg;
class cSheet;
class cWnd;
class cWndStageEdit;

enum eProjectWindow {
    ProjectWindowDatabase = 0,
    ProjectWindowWorldMap,
    ProjectWindowSystem,
    ProjectWindowPrjOption,
    ProjectWindowBmpConvert
};

// One owning pointer per window, deleted through the classes' virtual destructors; the window
// registry deletes a closed sheet and clears its slot.
struct cProjectWindowSlots {
    cSheet* m_lpSheetDatabase = nullptr;
    cDlg* m_lpDlgWorldMap = nullptr;
    cSheet* m_lpSheetSystem = nullptr;
    cSheet* m_lpSheetPrjOption = nullptr;
    cDlg* m_lpDlgBmpConvert = nullptr;
};

struct cProjectWindowHooks {
    // Each makes its window over owner into its slot and opens it: 1 when it is open; 0 when
    // none could be made (the failure has been shown and the slot is empty). The sheets open
    // with every registered window already hidden and disabled; the world map editor hides and
    // disables them itself and gets the focus.
    int (*OpenDatabase)(cWnd* owner, cProjectWindowSlots& slots);
    int (*OpenWorldMap)(cWnd* owner, cProjectWindowSlots& slots);
    int (*OpenSystemSettings)(cWnd* owner, cProjectWindowSlots& slots);
    int (*OpenProjectOption)(cWnd* owner, cProjectWindowSlots& slots);
    // Runs the tool modally with every other registered window disabled, then deletes it; 1
    // when it ran.
    int (*RunBmpConvert)(cWnd* owner, cProjectWindowSlots& slots);
    // The open world map editor's save question before the stage editor goes: 1 when the
    // editor may be deleted (none is open, or its map was saved or discarded), 0 to stay.
    int (*ConfirmWorldMapClose)(cProjectWindowSlots& slots);
    // Whether the database window's current page has an animated sample, which runs at 60
    // frames a second (1), or not (0); -1 without a database window. The idle step's redraw
    // of that page, whose animated sample advances by tick.
    int (*DatabasePageAnimates)(const cProjectWindowSlots& slots);
    void (*RedrawDatabase)(cProjectWindowSlots& slots, int tick);
};

// Installs hooks (null: none); returns the previous ones.
const cProjectWindowHooks* SetProjectWindowHooks(const cProjectWindowHooks* hooks);

// The window of the kind (eProjectWindow) over the stage editor window, as its command opens
// it: the window its slot still holds closes first; the sheets then hide and disable every
// registered window, and a sheet that could not be opened gives them back at once. 1 when the
// window is open (the tool: when it ran); 0 without hooks, with nothing hidden.
int OpenProjectWindow(int window, cWndStageEdit* stageWindow);
// The world map editor's save question (1 without hooks or editor).
int ConfirmWorldMapClose(cProjectWindowSlots& slots);
// Deletes every window the slots hold and clears them.
void CloseProjectWindows(cProjectWindowSlots& slots);
// The idle step's view of the stage editor window's database window: whether its current
// page animates (1) or not (0), -1 without one; and the redraw of that page.
int DatabaseWindowAnimates();
void RedrawDatabaseWindow(int tick);

// What a project window calls when it closes: the stage editor window, when there is one,
// takes over again (cWndStageEdit::OnProjectWindowClosed).
void NotifyProjectWindowClosed(int window);
