// Variable renames and the name lists of the variable combo boxes.
#include "editors/flow/VarRename.h"

#include "base/RecordFile.h"
#include "data/EdStage.h"
#include "data/PathTable.h"
#include "data/ProjectLoad.h"
#include "data/SaveFailure.h"
#include "editors/stage/StageEditState.h"
#include "ui/Dlg.h"
#include "ui/InputDlg.h"
#include "ui/NameList.h"
#include "ui/WndRegistry.h"

// Renames a variable directly in the name vector of its scope and rebuilds the lists shown in
// combo boxes. VarNames maps a scope to its vector, and the other two functions go through it, so
// an unknown scope is caught by its null result.
static const char* const kRenameCaption = "変数名の入力";

int RenameVariable(cDlg* owner, cCtrl* button, int scope, int index, int saveCommon)
{
    cVec<cEdVarName>* names = VarNames(scope);
    // Entry 0 is no variable: a vector of 3 entries accepts 1 and 2.
    if (!names || index < 1 || index >= names->Size()) {
        MessageBeep(0);
        return 0;
    }
    cStr& name = (*names)[(size_t)index].m_strName;
    if (!RunStringInputDlg(owner, &WndRegistry, &name, kVarNameLength, 1, kRenameCaption, button, 1))
        return 0;
    if (scope == VarScopeStage) StageEditState.m_bStageModified = 1;
    if (scope == VarScopeCommon && saveCommon) {
        const char* path = PathTable.GetStr(kPathGValInfo);
        // The error code is fetched directly after the failed write, before other calls can
        // replace it. The new name stays in memory and the function still returns 1.
        if (!SaveVectorFile(GValInfo, path)) TellSaveFailure(path, GetLastError());
    }
    return 1;
}

cVec<cEdVarName>* VarNames(int scope)
{
    if (scope == VarScopeCommon) return &GValInfo;
    if (scope == VarScopeStage) return &Stage.m_vVarName;
    return nullptr;
}

void MakeVarNameList(cVec<cStr>& list, int scope)
{
    const cVec<cEdVarName>* names = VarNames(scope);
    if (names)
        MakeNameList(list, *names);
    else
        list.Release();
}
