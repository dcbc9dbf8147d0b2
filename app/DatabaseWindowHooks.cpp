// The database window's hooks.
#include "app/DatabaseWindowHooks.h"

#include <new>

#include "app/MainLoop.h"
#include "base/MessageBoxes.h"
#include "editors/project/DlgAnimePattern.h"
#include "editors/project/DlgEffect.h"
#include "editors/project/DlgSwordType.h"
#include "editors/project/SheetDatabase.h"
#include "editors/stage/DatabaseHooks.h"
#include "editors/stage/WndStageEdit.h"
#include "listctrl/ListElementDialogs.h"
#include "ui/WndRegistry.h"

namespace {
// Connects the database window to the stage editor and the idle step through two tables of
// functions, and supplies element dialogs for its lists. Opening and closing work on the stage
// window they are given, which holds the sheet's pointer; the preview functions find the sheet
// through the global StageWindow.
cWndRegistry& RegistryOf(cWndStageEdit* stageWindow)
{
    return stageWindow->m_lpRegistry ? *stageWindow->m_lpRegistry : WndRegistry;
}

// A window still open goes without handing back to the stage editor.
void CloseDatabase(cWndStageEdit* stageWindow)
{
    if (!stageWindow || !stageWindow->m_lpSheetDatabase) return;
    stageWindow->m_lpSheetDatabase->ForgetStageWindow();
    SafeDelete(stageWindow->m_lpSheetDatabase);
}

int OpenDatabase(cWndStageEdit* stageWindow)
{
    if (!stageWindow) return 0;
    cWndRegistry& registry = RegistryOf(stageWindow);
    registry.ShowAll(0);
    registry.EnableAll(0);
    CloseDatabase(stageWindow);
    cSheetDatabase* sheet = new (std::nothrow)
        cSheetDatabase(1, stageWindow, &registry, &stageWindow->m_lpSheetDatabase, stageWindow);
    if (!sheet) {
        OutOfMemory();
        // The other windows are already hidden and disabled here, so a failed opening runs the
        // same handler as a closing.
        stageWindow->OnDatabaseClosed();
        return 0;
    }
    // Stored before the pages are made, since CloseDatabase finds the sheet only through this
    // pointer.
    stageWindow->m_lpSheetDatabase = sheet;
    if (sheet->CreatePages()) return 1;
    CloseDatabase(stageWindow);
    stageWindow->OnDatabaseClosed();
    return 0;
}

cSheetDatabase* DatabaseSheet()
{
    return StageWindow ? StageWindow->m_lpSheetDatabase : nullptr;
}

int CurPageAnimates()
{
    cSheetDatabase* sheet = DatabaseSheet();
    // The idle step tells three cases apart: above 0 it runs at 60 frames a second, at 0 it waits
    // for messages but still redraws, and at -1 there is no sheet to redraw.
    return sheet ? sheet->CurPageAnimates() : -1;
}

void RedrawPreview(int tick)
{
    if (cSheetDatabase* sheet = DatabaseSheet()) sheet->RedrawPreview(tick);
}

const cDatabaseWindowHooks WindowHooks = {OpenDatabase, CloseDatabase};
const cDatabasePreviewHooks PreviewHooks = {CurPageAnimates, RedrawPreview};
}  // namespace

void InstallDatabaseWindowHooks()
{
    SetDatabaseWindowHooks(&WindowHooks);
    SetDatabasePreviewHooks(&PreviewHooks);
}

void FillDatabaseDialogs(cListElementDialogs& table)
{
    table.EffectFrame = MakeEffectFrameDlg;
    table.SwordPos = MakeSwordPosDlg;
    table.AnimePattern = MakeAnimePatternDlg;
}
