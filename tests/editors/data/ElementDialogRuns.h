// The condition kind picker and the key condition dialog run on their own, as a list's edit
// runs the dialogs its element makers make (editors/data/DataEditorHooks.h), for the tests and
// the shot programs that drive one without a list.
#pragma once
#include "editors/data/DlgCond.h"
#include "editors/data/DlgKeyCond.h"

// Makes the picker over the context, runs it and deletes it: 1 after OK. A picker that
// cannot be made is reported (out of memory) and gives 0.
int RunCondPicker(cWnd* owner, const cCondEditContext& context, cWndRegistry* registry,
                  cCtrl* parentList, int center);
// Makes the dialog over the context, runs it and deletes it: 1 after OK; 0 after Cancel,
// without a key condition, or when it cannot be made (reported).
int RunKeyCondDlg(cWnd* owner, const cKeyCondEditContext& context, cWndRegistry* registry,
                  cCtrl* anchor, int center);
