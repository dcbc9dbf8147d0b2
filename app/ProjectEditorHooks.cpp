// The hooks of the project editors: the system settings (command 40122), the project
// options (40062), the bitmap conversion tool (40061) and the database window (40063) of the
// stage editor, and the element dialogs of the database window's lists; the world map
// editor (40064) and its event dialog come from WorldMapEditorHooks.
#include "app/ProjectEditorHooks.h"

#include <new>

#include "app/DatabaseWindowHooks.h"
#include "app/WorldMapEditorHooks.h"
#include "base/MessageBoxes.h"
#include "editors/project/DlgBmpConvert.h"
#include "editors/project/SheetPrjOption.h"
#include "editors/project/SheetSystem.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/BmpConvertIds.h"
#include "ui/CtrlLookup.h"

namespace {
void RunConvertTool(cWndStageEdit* stageWindow)
{
    SafeDelete(stageWindow->m_lpDlgBmpConvert);
    stageWindow->m_lpDlgBmpConvert = new (std::nothrow)
        cDlgBmpConvert(IDD_BMP_CONVERT, stageWindow, WndDialog, stageWindow->m_lpRegistry);
    if (!stageWindow->m_lpDlgBmpConvert) {
        OutOfMemory();
        return;
    }
    stageWindow->m_lpDlgBmpConvert->DoModal(RunDisableOthers);
    SafeDelete(stageWindow->m_lpDlgBmpConvert);
}

// A sheet that could not be opened gives the stage editor back at once.
void OpenSystem(cWndStageEdit* stageWindow)
{
    SafeDelete(stageWindow->m_lpSheetSystem);
    SafeDelete(stageWindow->m_lpSheetPrjOption);
    cSheetSystem* sheet = new (std::nothrow)
        cSheetSystem(1, stageWindow, stageWindow->m_lpRegistry, &stageWindow->m_lpSheetSystem);
    if (!sheet) {
        OutOfMemory();
        return;
    }
    stageWindow->m_lpSheetSystem = sheet;
    if (sheet->CreatePages()) return;
    SafeDelete(stageWindow->m_lpSheetSystem);
    SafeDelete(stageWindow->m_lpSheetPrjOption);
    stageWindow->OnSystemSettingsClosed();
}

void OpenPrjOption(cWndStageEdit* stageWindow)
{
    SafeDelete(stageWindow->m_lpSheetPrjOption);
    cSheetPrjOption* sheet = new (std::nothrow)
        cSheetPrjOption(1, stageWindow, stageWindow->m_lpRegistry, &stageWindow->m_lpSheetPrjOption);
    if (!sheet) {
        OutOfMemory();
        return;
    }
    stageWindow->m_lpSheetPrjOption = sheet;
    if (sheet->CreatePages()) return;
    SafeDelete(stageWindow->m_lpSheetPrjOption);
    stageWindow->OnProjectOptionClosed();
}

void CloseSheets(cWndStageEdit* stageWindow)
{
    SafeDelete(stageWindow->m_lpSheetSystem);
    SafeDelete(stageWindow->m_lpSheetPrjOption);
    SafeDelete(stageWindow->m_lpDlgBmpConvert);
}

const cProjectWindowHooks ProjectWindowHooks = {OpenSystem, OpenPrjOption, RunConvertTool,
                                                 CloseSheets};
}  // namespace

void InstallProjectEditorHooks()
{
    SetProjectWindowHooks(&ProjectWindowHooks);
    InstallDatabaseWindowHooks();
    InstallWorldMapEditorHooks();
}

void FillProjectEditorDialogs(cListElementDialogs& table)
{
    FillDatabaseDialogs(table);
    FillWorldMapDialogs(table);
}
