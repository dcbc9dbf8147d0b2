// The project editors' side of the hooks through which the application shell opens them.
#pragma once

// Installs the hooks; the executable calls it before the shell starts.
void InstallProjectEditorHooks();
