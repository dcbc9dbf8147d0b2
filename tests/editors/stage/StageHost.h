// The stage editor's tests' main window (StageHost.cpp): what the stage editor last asked of
// it besides a rebuild, as the shell would keep it.
#pragma once

// 1 once a test play has paused the idle step.
extern int HostIdlePaused;
