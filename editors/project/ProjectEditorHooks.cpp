// The hooks through which the stage editor reaches the project editors' windows: the database
// window (command 40063), the world map editor (40064), the system settings (40122), the
// project options (40062) and the bitmap conversion tool (40061), and the element dialogs of
// their lists.
#include "editors/project/ProjectEditorHooks.h"

#include <new>

#include "base/MessageBoxes.h"
#include "editors/project/DatabasePageTable.h"
#include "editors/project/DlgAnimePattern.h"
#include "editors/project/DlgBmpConvert.h"
#include "editors/project/DlgEffect.h"
#include "editors/project/DlgSwordType.h"
#include "editors/project/DlgWorldEvent.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/project/SheetDatabase.h"
#include "editors/project/SheetPrjOption.h"
#include "editors/project/SheetSystem.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/BmpConvertIds.h"
#include "resources/WorldMapIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

namespace {
// The owner's registry, or the global one when the owner has none. cSheetDatabase skips AddSheet
// for a null registry, and then nothing would delete the sheet after its window closed; the
// reference returned here rules that out. The owner itself must not be null.
cWndRegistry& RegistryOf(cWnd* owner)
{
    return owner->m_lpRegistry ? *owner->m_lpRegistry : WndRegistry;
}

int OpenDatabase(cWnd* owner, cProjectWindowSlots& slots)
{
    // A sheet still in the slot goes first, so opening the window again replaces it and its
    // unapplied page copies are lost.
    SafeDelete(slots.m_lpSheetDatabase);
    cSheetDatabase* sheet = new (std::nothrow) cSheetDatabase(1, owner, &RegistryOf(owner), &slots.m_lpSheetDatabase);
    if (!sheet) {
        OutOfMemory();
        return 0;
    }
    // The slot owns the sheet from here on, so the failure path below deletes it through the slot.
    slots.m_lpSheetDatabase = sheet;
    if (sheet->CreatePages(DatabasePageTable, DatabasePageCount)) return 1;
    SafeDelete(slots.m_lpSheetDatabase);
    return 0;
}

// Every other registered window is hidden and disabled while the editor is open.
int OpenWorldMap(cWnd* owner, cProjectWindowSlots& slots)
{
    // This state lives outside the editor object and outlasts it; without the reset, a new editor
    // would start with what the last one left.
    WorldMapEditState.Reset();
    SafeDelete(slots.m_lpDlgWorldMap);
    cDlgWorldMap* editor = new (std::nothrow) cDlgWorldMap(IDD_WORLD_MAP, owner, WndDialog, owner->m_lpRegistry);
    if (!editor) {
        OutOfMemory();
        return 0;
    }
    slots.m_lpDlgWorldMap = editor;
    editor->Create(RunHideOthers | RunDisableOthers, 1);
    // Success is judged by the window handle: an editor object without a window is deleted and
    // reported as 0.
    if (!editor->m_hWnd) {
        SafeDelete(slots.m_lpDlgWorldMap);
        return 0;
    }
    SetFocus(editor->m_hWnd);
    return 1;
}

int OpenSystemSettings(cWnd* owner, cProjectWindowSlots& slots)
{
    SafeDelete(slots.m_lpSheetSystem);
    // A project options sheet in its slot is deleted as well. The reverse does not hold:
    // OpenProjectOption leaves the system settings alone.
    SafeDelete(slots.m_lpSheetPrjOption);
    cSheetSystem* sheet = new (std::nothrow) cSheetSystem(1, owner, owner->m_lpRegistry, &slots.m_lpSheetSystem);
    if (!sheet) {
        OutOfMemory();
        return 0;
    }
    slots.m_lpSheetSystem = sheet;
    if (sheet->CreatePages()) return 1;
    // CreatePages can stop halfway, for example with two of the eight pages made. The sheet's page
    // array starts out null and its destructor deletes what is there, so deleting the sheet is
    // enough.
    SafeDelete(slots.m_lpSheetSystem);
    SafeDelete(slots.m_lpSheetPrjOption);
    return 0;
}

int OpenProjectOption(cWnd* owner, cProjectWindowSlots& slots)
{
    SafeDelete(slots.m_lpSheetPrjOption);
    cSheetPrjOption* sheet =
        new (std::nothrow) cSheetPrjOption(1, owner, owner->m_lpRegistry, &slots.m_lpSheetPrjOption);
    if (!sheet) {
        OutOfMemory();
        return 0;
    }
    slots.m_lpSheetPrjOption = sheet;
    if (sheet->CreatePages()) return 1;
    SafeDelete(slots.m_lpSheetPrjOption);
    return 0;
}

// Unlike the other windows this one is modal: the slot holds the tool only while DoModal runs, and
// it is deleted before the return. The 1 means that the tool was run, whatever the user did in it.
int RunConvertTool(cWnd* owner, cProjectWindowSlots& slots)
{
    SafeDelete(slots.m_lpDlgBmpConvert);
    cDlgBmpConvert* tool = new (std::nothrow) cDlgBmpConvert(IDD_BMP_CONVERT, owner, WndDialog, owner->m_lpRegistry);
    if (!tool) {
        OutOfMemory();
        return 0;
    }
    slots.m_lpDlgBmpConvert = tool;
    tool->DoModal(RunDisableOthers);
    SafeDelete(slots.m_lpDlgBmpConvert);
    return 1;
}

// Closing the program deletes the editor: its map is saved or discarded first, as when the
// editor itself is closed.
int ConfirmWorldMapClose(cProjectWindowSlots& slots)
{
    cDlgWorldMap* editor = WorldMapEditor(slots);
    // Without an open editor window there is nothing to ask about, so closing may go on. Otherwise
    // ConfirmSave's answer is passed on unchanged.
    if (!editor || !editor->m_hWnd) return 1;
    return editor->ConfirmSave();
}

int DatabasePageAnimates(const cProjectWindowSlots& slots)
{
    cSheetDatabase* sheet = DatabaseSheet(slots);
    // Three answers: 1 for an animated page, 0 for a still one, and -1 when there is no sheet, the
    // same value CurPageAnimates gives for a closed one.
    return sheet ? sheet->CurPageAnimates() : -1;
}

void RedrawDatabase(cProjectWindowSlots& slots, int tick)
{
    if (cSheetDatabase* sheet = DatabaseSheet(slots)) sheet->RedrawPreview(tick);
}

// The entries are matched by position. The first five functions share one signature, so swapping
// two of them would still compile and open the wrong window. The table is handed over by address,
// which its static storage keeps valid for the whole run.
const cProjectWindowHooks ProjectWindows = {OpenDatabase,         OpenWorldMap,   OpenSystemSettings,
                                            OpenProjectOption,    RunConvertTool, ConfirmWorldMapClose,
                                            DatabasePageAnimates, RedrawDatabase};
}  // namespace

void InstallProjectEditorHooks()
{
    SetProjectWindowHooks(&ProjectWindows);
}

// Sets these four entries and leaves the rest of the table as it was.
void FillProjectEditorDialogs(cListElementDialogs& table)
{
    table.EffectFrame = MakeEffectFrameDlg;
    table.SwordPos = MakeSwordPosDlg;
    table.AnimePattern = MakeAnimePatternDlg;
    table.WorldEvent = MakeWorldEventElementDialog;
}

// Without a context the dialog is given a null event, and the list serves as its anchor only when
// placing is asked for. The result is null when memory runs out, with no message from here.
cDlg* MakeWorldEventElementDialog(const cElementDlgArgs<cEdWorldEvent>& args)
{
    cEdWorldEvent* event = args.m_lpContext ? args.m_lpContext->m_lpElement : nullptr;
    cCtrl* anchor = args.m_bPlace ? args.m_lpParentList : nullptr;
    return new (std::nothrow) cDlgWorldEvent(args.m_lpOwner, event, args.m_lpRegistry, anchor, args.m_bPlace);
}

// Only the project editors fill these slots, each with its own class.
cSheetDatabase* DatabaseSheet(const cProjectWindowSlots& slots)
{
    // The cast is not checked at run time, so an object of another class in this slot would be
    // undefined behaviour; a null slot stays null.
    return static_cast<cSheetDatabase*>(slots.m_lpSheetDatabase);
}

cDlgWorldMap* WorldMapEditor(const cProjectWindowSlots& slots)
{
    return static_cast<cDlgWorldMap*>(slots.m_lpDlgWorldMap);
}
