// The project editors' hooks of the stage editor.
#include "editors/stage/ProjectWindowHooks.h"

#include "editors/stage/WndStageEdit.h"
#include "ui/WndRegistry.h"

static const cProjectWindowHooks* Hooks = nullptr;

const cProjectWindowHooks* SetProjectWindowHooks(const cProjectWindowHooks* hooks)
{
    const cProjectWindowHooks* previous = Hooks;
    Hooks = hooks;
    return previous;
}

// A sheet keeps the stage editor and its tool windows out of reach until it closes.
static int OpenSheet(void (*open)(cWndStageEdit*), cWndStageEdit* stageWindow)
{
    if (!open || !stageWindow) return 0;
    if (stageWindow->m_lpRegistry) {
        stageWindow->m_lpRegistry->ShowAll(0);
        stageWindow->m_lpRegistry->EnableAll(0);
    }
    open(stageWindow);
    return 1;
}

// A sheet that is not there after its opening (it could not be made or shown) gives the
// windows back at once, unless its opening has done so already.
static void GiveBackUnlessOpen(int sheetOpen, cWndStageEdit* stageWindow, void (cWndStageEdit::*closed)())
{
    if (sheetOpen) return;
    HWND window = stageWindow->m_hWnd;
    if (window && IsWindowVisible(window) && IsWindowEnabled(window)) return;
    (stageWindow->*closed)();
}

int OpenSystemSettings(cWndStageEdit* stageWindow)
{
    if (!OpenSheet(Hooks ? Hooks->OpenSystemSettings : nullptr, stageWindow)) return 0;
    GiveBackUnlessOpen(stageWindow->m_lpSheetSystem != nullptr, stageWindow,
                       &cWndStageEdit::OnSystemSettingsClosed);
    return 1;
}

int OpenProjectOption(cWndStageEdit* stageWindow)
{
    if (!OpenSheet(Hooks ? Hooks->OpenProjectOption : nullptr, stageWindow)) return 0;
    GiveBackUnlessOpen(stageWindow->m_lpSheetPrjOption != nullptr, stageWindow,
                       &cWndStageEdit::OnProjectOptionClosed);
    return 1;
}

int RunBmpConvert(cWndStageEdit* stageWindow)
{
    if (!Hooks || !Hooks->RunBmpConvert || !stageWindow) return 0;
    Hooks->RunBmpConvert(stageWindow);
    return 1;
}

void CloseProjectWindows(cWndStageEdit* stageWindow)
{
    if (Hooks && Hooks->CloseAll && stageWindow) Hooks->CloseAll(stageWindow);
}

void NotifySystemSettingsClosed()
{
    if (StageWindow) StageWindow->OnSystemSettingsClosed();
}

void NotifyProjectOptionClosed()
{
    if (StageWindow) StageWindow->OnProjectOptionClosed();
}
