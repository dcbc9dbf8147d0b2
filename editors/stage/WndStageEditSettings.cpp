// The stage editor opens the stage settings sheet.
#include <new>

#include "base/MessageBoxes.h"
#include "editors/stage/SheetStageSetting.h"
#include "editors/stage/WndStageEdit.h"
#include "ui/CtrlLookup.h"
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
    } else if (m_lpSheetStageSetting->CreatePages()) {
        return;
    }
    // No sheet will close: the windows it hid come back now.
    SafeDelete(m_lpSheetStageSetting);
    OnStageSettingsClosed();
}
