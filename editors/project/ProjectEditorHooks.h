// The project editors' side of the hooks through which the application shell and the lists
// open their windows.
#pragma once

struct cListElementDialogs;

// Installs the shell's hooks; the executable calls it before the shell starts.
void InstallProjectEditorHooks();
// The element dialogs of the project editors' lists into the lists' table.
void FillProjectEditorDialogs(cListElementDialogs& table);
