// The database window's side of the hooks: the stage editor's command 40063 and its closing,
// the idle step's preview pacing, and the element dialogs of the database pages' lists.
#pragma once

struct cListElementDialogs;

// The window and preview hooks of the application shell.
void InstallDatabaseWindowHooks();
// The element dialogs of the database pages' lists into the lists' table.
void FillDatabaseDialogs(cListElementDialogs& table);
