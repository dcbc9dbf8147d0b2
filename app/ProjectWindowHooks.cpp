// The project editors' hooks of the stage editor.
#include "app/ProjectWindowHooks.h"

#include "app/WndStageEdit.h"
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

int OpenSystemSettings(cWndStageEdit* stageWindow)
{
    return OpenSheet(Hooks ? Hooks->OpenSystemSettings : nullptr, stageWindow);
}

int OpenProjectOption(cWndStageEdit* stageWindow)
{
    return OpenSheet(Hooks ? Hooks->OpenProjectOption : nullptr, stageWindow);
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
