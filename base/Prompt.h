// The one seam every message box and common dialog of the program passes through. The
// program shows the real windows; tests install a handler that answers from a script.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

class cPromptHandler {
public:
    virtual ~cPromptHandler() {}
    virtual int AskMessage(HWND owner, const char* text, const char* caption, UINT type);
    // The system's dialogs run modally on the thread that asks.
    virtual BOOL AskOpenFile(OPENFILENAMEA* ofn);
    virtual BOOL AskSaveFile(OPENFILENAMEA* ofn);
    // Fills path (260 bytes) with the chosen folder; 0 when cancelled.
    virtual int AskFolder(BROWSEINFOA* info, char* path);
};

// The handler in force; never null.
cPromptHandler& Prompts();
// Installs a handler (null restores the real windows); returns the previous one.
cPromptHandler* SetPromptHandler(cPromptHandler* handler);
