// The first open or save dialog of a process loads the shell's folder code and builds the
// system's icon list, which takes Wine most of a second; a worker does that ahead of need.
#pragma once

// Starts the worker, which reads the folder as the dialog will (its icons among them) and
// ends; nothing when one was started before.
void StartDialogWarmUp(const char* folder);
// Waits for the worker's end; 1 when it ended (or none runs) within the time.
int WaitDialogWarmUp(unsigned milliseconds);
