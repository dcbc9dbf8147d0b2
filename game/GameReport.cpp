// The game's report of what its loaders said.
#include "game/GameReport.h"

// Takes the place of message boxes: each text becomes a report line and the caller at once gets a
// declining answer.
cGameReport GameReport;

int cGameReport::AskMessage(HWND, const char* text, const char*, UINT type)
{
    Add(text ? text : "");
    // The mask drops icon and default-button flags, so MB_YESNO | MB_ICONQUESTION still matches
    // MB_YESNO.
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

BOOL cGameReport::AskOpenFile(OPENFILENAMEA*)
{
    return FALSE;
}

BOOL cGameReport::AskSaveFile(OPENFILENAMEA*)
{
    return FALSE;
}

int cGameReport::AskFolder(BROWSEINFOA*, char*)
{
    return 0;
}
