// The world map editor's side of the hooks: the stage editor's command 40064 and its closing,
// and the element dialog of the event palette's list.
#pragma once
#include "data/WorldEvent.h"
#include "listctrl/CtrlList.h"

struct cListElementDialogs;

// The window hooks of the application shell.
void InstallWorldMapEditorHooks();
// The event dialog of the world map's event templates into the lists' table.
void FillWorldMapDialogs(cListElementDialogs& table);

// The event template list's element dialog: the event dialog over the list's current event.
cDlg* MakeWorldEventElementDialog(const cElementDlgArgs<cEdWorldEvent>& args);
