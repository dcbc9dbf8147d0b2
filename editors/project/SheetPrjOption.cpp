// The project options sheet: its two pages and the apply that writes "data\PrjOption.dat".
#include "editors/project/SheetPrjOption.h"

#include <new>

#include "base/MessageBoxes.h"
#include "data/PathTable.h"
#include "data/PrjOption.h"
#include "data/SaveFailure.h"
#include "editors/project/DlgPrjOptionGeneral.h"
#include "editors/project/DlgPrjOptionInherit.h"
#include "resources/PrjOptionIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

const char* const kPrjOptionTitle = "プロジェクトオプション";

cSheetPrjOption::cSheetPrjOption(int modeless, cWnd* owner, cWndRegistry* registry,
                                 cSheet** ownerPtr)
    : cSheet(modeless, owner, registry)
{
    m_lpRegKey = this;
    if (registry) registry->AddSheet(this, ownerPtr);
}

cSheetPrjOption::~cSheetPrjOption()
{
    SafeDelete(m_lpGeneral);
    SafeDelete(m_lpInherit);
}

int cSheetPrjOption::CreatePages()
{
    // The inheritance page binds flag j of each vector: they hold their group counts first.
    PrjOption.Validate();
    m_lpGeneral = new (std::nothrow) cDlgPrjOptionGeneral(IDD_PRJOPTION_GENERAL, m_lpOwner, WndPage, m_lpRegistry);
    if (!m_lpGeneral) return OutOfMemory(), 0;
    m_lpInherit = new (std::nothrow) cDlgPrjOptionInherit(IDD_PRJOPTION_INHERIT, m_lpOwner, WndPage, m_lpRegistry);
    if (!m_lpInherit) return OutOfMemory(), 0;
    m_vPages.push_back(m_lpGeneral);
    m_vPages.push_back(m_lpInherit);
    if (!Create()) return 0;
    SetWindowTextA(m_hWnd, kPrjOptionTitle);
    return 1;
}

int cSheetPrjOption::Apply()
{
    // A page that was never shown has no controls and writes nothing.
    if (m_lpGeneral) m_lpGeneral->CtrlsToData();
    if (m_lpInherit) m_lpInherit->CtrlsToData();
    const char* path = PathTable.GetStr(kPathPrjOption);
    if (PrjOption.SaveFile(path)) return 1;
    TellSaveFailure(path, GetLastError());
    return 0;
}
