// The stage editor's side of the stage settings sheet: opening it and what follows its close.
#include <new>

#include "app/MainWindow.h"
#include "app/SheetStageSetting.h"
#include "app/WndStageEdit.h"
#include "data/EdStage.h"
#include "ui/CtrlLookup.h"
#include "ui/MessageBoxes.h"
#include "ui/WndRegistry.h"

void cWndStageEdit::OpenStageSettings()
{
    // An earlier sheet goes first: its close shows the windows that this one hides.
    SafeDelete(m_lpSheetStageSetting);
    WndRegistry.ShowAll(0);
    WndRegistry.EnableAll(0);
    m_lpSheetStageSetting = new (std::nothrow) cSheetStageSetting(1, this, &WndRegistry, &m_lpSheetStageSetting);
    if (!m_lpSheetStageSetting) {
        OutOfMemory();
        return;
    }
    if (!m_lpSheetStageSetting->CreatePages()) SafeDelete(m_lpSheetStageSetting);
}

void cWndStageEdit::OnStageSettingsClosed()
{
    Stage.Validate();
    // The scroll ranges follow a changed stage size.
    if (m_hWnd) SendMessageA(m_hWnd, WM_SIZE, 0, 0);
    RedrawPalettes();
    // The history stays unless a resize let it go.
    if (!StageEditState.UndoSteps()) ReallocUndo();
    MainWindow.m_nEditMode = 0;
    ShowPaletteWindows();
    WndRegistry.EnableAll(1);
}

void cWndStageEdit::CloseStageSettingsQuietly()
{
    // The sheet's close tells StageWindow; a window being deleted is not told.
    cWndStageEdit* window = StageWindow;
    StageWindow = nullptr;
    SafeDelete(m_lpSheetStageSetting);
    StageWindow = window;
}
