// The entry point. The editor takes no arguments and reads no environment.
#include <windows.h>

#include "app/AppStart.h"
#include "app/SoundPlayers.h"
#include "editors/project/ProjectEditorHooks.h"
#include "sound/SoundStart.h"

namespace {
// The real preview players, started and released by start-up and shutdown.
const cSoundPlayerHooks PreviewPlayers = {StartBgmManager, StartMciSound, ReleaseMciSound,
                                          ReleaseBgmManager};
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    SetSoundPlayerHooks(&PreviewPlayers);
    // The shell opens the editors' windows through hooks the program installs first.
    InstallProjectEditorHooks();
    return EditorMain(instance);
}
