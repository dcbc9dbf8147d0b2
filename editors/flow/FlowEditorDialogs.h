// What the executable installs at start-up so that the list control opens the command
// editors without depending on them: the command kind chooser of the chara flows' command
// lists and the item chooser of the item effect list.
#pragma once
#include "data/EdCommand.h"
#include "listctrl/CtrlList.h"

struct cListElementDialogs;

void FillFlowEditorDialogs(cListElementDialogs& table);

// A chara-flow command list's element dialog: the chooser over the list's current command,
// standing on the list (at its top-left corner for a command just inserted, centred for an
// existing one, whose page alone is ever seen); its pages are centred on the list. Null when
// it cannot be made.
cDlg* MakeCmdSelectElementDialog(const cElementDlgArgs<cEdCommand>& args);
// The item effect list's element dialog: the item command chooser, placed as above.
cDlg* MakeCmdSelectItemElementDialog(const cElementDlgArgs<cEdCommand>& args);
