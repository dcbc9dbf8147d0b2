// The entry point. The editor takes no arguments and reads no environment.
#include <windows.h>

#include "app/AppStart.h"
#include "app/SoundPlayers.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/flow/FlowEditorDialogs.h"
#include "editors/project/ProjectEditorHooks.h"
#include "editors/stage/DlgStageBack.h"
#include "listctrl/ListElementDialogs.h"
#include "sound/SoundStart.h"

namespace {
// The real preview players, started and released by start-up and shutdown.
const cSoundPlayerHooks PreviewPlayers = {StartBgmManager, StartMciSound, ReleaseMciSound,
                                          ReleaseBgmManager, MakeBgmPlayers};
// The element dialogs the lists open, each from the editors that build it.
cListElementDialogs ElementDialogs = {};
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    SetSoundPlayerHooks(&PreviewPlayers);
    // The shell and the lists open the editors' windows through hooks installed first.
    InstallDataEditorHooks();
    InstallProjectEditorHooks();
    FillDataEditorDialogs(ElementDialogs);
    FillFlowEditorDialogs(ElementDialogs);
    FillProjectEditorDialogs(ElementDialogs);
    FillStageDialogs(ElementDialogs);
    SetListElementDialogs(&ElementDialogs);
    return EditorMain(instance);
}
