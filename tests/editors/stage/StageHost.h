// The stage editor's tests' main window (StageHost.cpp): what the stage editor last asked of
// it besides a rebuild, as the shell would keep it.
#pragma once

// 0 the stage editor in front, 1 the world map editor.
extern int HostEditMode;
// 1 once a test play has paused the idle step.
extern int HostIdlePaused;
