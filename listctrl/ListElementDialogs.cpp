// The installed element dialog makers.
#include "listctrl/ListElementDialogs.h"

// Keeps the caller's table by pointer, not as a copy, so that table must stay alive until another
// one, or null, replaces it.
static const cListElementDialogs NoDialogs = {};
static const cListElementDialogs* Installed = nullptr;

const cListElementDialogs* SetListElementDialogs(const cListElementDialogs* dialogs)
{
    const cListElementDialogs* previous = Installed;
    Installed = dialogs;
    return previous;
}

const cListElementDialogs& ListElementDialogs()
{
    return Installed ? *Installed : NoDialogs;
}
