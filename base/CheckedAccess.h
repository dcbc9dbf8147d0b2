// The failure path of the checked containers, which ends the program through the main window
// (base/MainWindowHandle.h).
#pragma once

// How a failing checked access ends the program.
enum eFailForm {
    FailDestroy,  // DestroyWindow of the main window at once
    FailClose     // WM_CLOSE to the main window, which asks its exit confirmation
};

// Logs "err V[%d] ( %d , %d )" or "err L[%d] ( %d , %d )" (kind 'V' or 'L') to both logs,
// then ends the program through the main window in the given form.
void ReportBadIndex(char kind, int index, int size, int elementSize, eFailForm form);

// The element a failed access yields when there is none: one object per type,
// reset to its default each time it is handed out.
template <class T>
T& DefaultElement()
{
    static T element{};
    element = T();
    return element;
}
