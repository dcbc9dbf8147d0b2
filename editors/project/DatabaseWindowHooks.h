// The database window's side of the hooks: the stage editor's command 40063 and its closing,
// the idle step's preview pacing, and the element dialogs of the database pages' lists.
#pragma once

// Installs the hooks; the makers of the other editors' element dialogs are kept.
void InstallDatabaseWindowHooks();
