// The editing commands of a command list (cut, copy, paste, delete from its accelerators and
// popup menu): a paste may bring commands copied in another window, before the palettes or
// the database changed, so every pasted command is checked against this project's.
#pragma once
#include <windows.h>

#include "data/EdCommand.h"
#include "listctrl/CtrlList.h"

// Runs wParam as the list's accelerator or popup command; 1 when it was one. After a paste
// every command it inserted is validated and the list shows them anew.
int RunCmdListCommand(cCtrlList<cEdCommand>& list, WPARAM wParam);
