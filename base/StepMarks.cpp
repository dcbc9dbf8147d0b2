// The benchmark's step marks: one post to its probe window, or nothing.
#include "base/StepMarks.h"

// Indexed by eStep, so the order must follow the enum: a name left out still compiles, but it
// shifts the later names and leaves a null at the end.
const char* const StepNames[kStepCount] = {
    "entry",         "logs",          "tables",         "folders",      "sound",
    "config",        "data files",    "bitmaps",        "initial stage", "main window",
    "stage window",  "tool windows",  "map painted",    "finish",       "open command", "open dialog",
    "dialog made",   "dialog ready",  "open chosen",
    "open kept",     "open loaded",   "open undo",      "rebuild",
};

const char* const kStepProbeClass = "VelmoraStepProbe";

static HWND Probe = nullptr;

int FindStepProbe()
{
    Probe = FindWindowA(kStepProbeClass, nullptr);
    return Probe != nullptr;
}

void MarkStep(int step)
{
    if (!Probe) return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Posted, not sent, so the step being timed does not wait for the probe's window to handle the
    // mark.
    PostMessageA(Probe, kStepMarkMessage, (WPARAM)step, (LPARAM)now.QuadPart);
}

HWND StepProbe()
{
    return Probe;
}

void SetStepProbe(HWND probe)
{
    Probe = probe;
}
