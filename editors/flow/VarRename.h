// Renaming a common or stage variable from a condition dialog or the code page: the name changes at once,
// whatever the dialog's result.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "data/EdVarName.h"
#include "ui/CtrlCombo.h"

class cCtrl;
class cDlg;

enum eVarScope {
    VarScopeCommon = 0,
    VarScopeStage = 1
};

// The longest name the dialogs give a variable, in characters.
const int kVarNameLength = 12;

// Asks for a new name of variable index (1 and up) of the scope in the string input dialog
// "変数名の入力", centred on the button. 1 when the name changed. A stage variable's rename
// marks the stage modified (the names are saved with it); with saveCommon, the common names
// are written to their file at once and a failure is shown. A variable that is not one
// (nothing selected, a scope outside the two) beeps and asks nothing.
int RenameVariable(cDlg* owner, cCtrl* button, int scope, int index, int saveCommon);

// The names of the common (scope 0) or stage (scope 1) variables; null for another scope.
cVec<cEdVarName>* VarNames(int scope);

// The combo box list of a scope's names: "NNN name" for each variable from 1 on.
void MakeVarNameList(cVec<cStr>& list, int scope);

// Renames the variable a variable combo box shows (its value is the variable's index) and,
// when the name changed, rebuilds the scope's name list in names and gives it to the combo.
template <class T>
int RenameShownVariable(cDlg* owner, cCtrlCombo<T>& combo, cCtrl* button, int scope,
                        cVec<cStr>& names, int saveCommon)
{
    if (!RenameVariable(owner, button, scope, (int)combo.GetCurData(), saveCommon)) return 0;
    MakeVarNameList(names, scope);
    combo.SetList(&names);
    return 1;
}
