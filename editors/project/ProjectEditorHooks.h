// The project editors' side of the hooks through which the application shell opens them.
#pragma once
#include "data/WorldEvent.h"
#include "listctrl/CtrlList.h"

struct cListElementDialogs;

// Installs the hooks; the executable calls it before the shell starts.
void InstallProjectEditorHooks();
// The element dialogs of the project editors into the lists' table: the event dialog of the
// world map's event templates.
void FillProjectEditorDialogs(cListElementDialogs& table);

// The event template list's element dialog: the event dialog over the list's current event.
cDlg* MakeWorldEventElementDialog(const cElementDlgArgs<cEdWorldEvent>& args);
