// What the executable installs at start-up so that the stage editor and the list
// control open the windows of the data editors without depending on them.
#pragma once
#include "data/EdCond.h"
#include "data/EdKeyCond.h"
#include "listctrl/CtrlList.h"

struct cListElementDialogs;

// The chara group window of the stage editor, the block, chara and item data windows, the
// carried-flow edit of the flow-change command page and the chip picker of the graphic
// change page.
void InstallDataEditorHooks();
// The element dialogs of the data editors into the lists' table: the condition kind picker
// of every condition list and the key condition dialog.
void FillDataEditorDialogs(cListElementDialogs& table);

// A condition list's element dialog: the picker over the list's current condition, placed on
// the list when the list asks for it; the distance condition is offered for the flow
// operation page's conditions, and elsewhere when the open data window's conditions are a
// chara's.
cDlg* MakeCondElementDialog(const cElementDlgArgs<cEdCond>& args);
// The key condition list's element dialog over the list's current key condition.
cDlg* MakeKeyCondElementDialog(const cElementDlgArgs<cEdKeyCond>& args);
