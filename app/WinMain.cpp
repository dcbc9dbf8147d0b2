// The entry point. The editor takes no arguments and reads no environment.
#include <windows.h>

#include "app/AppStart.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return EditorMain(instance);
}
