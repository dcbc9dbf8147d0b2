// What the executable installs at start-up so that the application shell opens the windows
// of the data editors without depending on them.
#pragma once

// The chara group window of the stage editor.
void InstallDataEditorHooks();
