// The entry point. The editor takes no arguments and reads no environment.
#include <windows.h>

#include "app/AppStart.h"
#include "editors/project/ProjectEditorHooks.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // The shell opens the editors' windows through hooks the program installs first.
    InstallProjectEditorHooks();
    return EditorMain(instance);
}
