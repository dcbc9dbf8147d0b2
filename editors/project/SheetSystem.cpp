// The system settings sheet: its pages, the apply that writes "data\System.dat" and its end.
#include "editors/project/SheetSystem.h"

#include <new>

#include "base/MessageBoxes.h"
#include "data/EdSystem.h"
#include "data/PathTable.h"
#include "data/SaveFailure.h"
#include "editors/project/DlgSystemPages.h"
#include "resources/SystemSettingsIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

const char* const kSystemSettingsTitle = "システムの設定";

cSheetSystem::cSheetSystem(int modeless, cWnd* owner, cWndRegistry* registry,
                           cSheet** ownerPtr)
    : cSheet(modeless, owner, registry)
{
    m_lpRegKey = this;
    if (registry) registry->AddSheet(this, ownerPtr);
}

cSheetSystem::~cSheetSystem()
{
    for (cDlgSystemPage*& page : m_lpPages) SafeDelete(page);
}

int cSheetSystem::CreatePages()
{
    // The pages bind elements of these vectors: a record read short has them all first.
    SystemData.PadVectors();
    for (cEdSysFlagSet& ranking : SystemData.m_vRanking) ranking.Init();
    cWnd* parent = m_lpOwner;
    cWndRegistry* registry = m_lpRegistry;
    for (int i = 0; i < kPages; i++) {
        switch (i) {
        case 0: m_lpPages[i] = new (std::nothrow) cDlgSystem1(IDD_SYSTEM1, parent, WndPage, registry); break;
        case 1: m_lpPages[i] = new (std::nothrow) cDlgSystem2(IDD_SYSTEM2, parent, WndPage, registry); break;
        case 2: m_lpPages[i] = new (std::nothrow) cDlgSystem3(IDD_SYSTEM3, parent, WndPage, registry); break;
        case 3: m_lpPages[i] = new (std::nothrow) cDlgSystem4(IDD_SYSTEM4, parent, WndPage, registry); break;
        case 4: m_lpPages[i] = new (std::nothrow) cDlgSystem5(IDD_SYSTEM5, parent, WndPage, registry); break;
        case 5: m_lpPages[i] = new (std::nothrow) cDlgSystem6(IDD_SYSTEM6, parent, WndPage, registry); break;
        case 6: m_lpPages[i] = new (std::nothrow) cDlgSystem7(IDD_SYSTEM7, parent, WndPage, registry); break;
        case 7: m_lpPages[i] = new (std::nothrow) cDlgSystem8(IDD_SYSTEM8, parent, WndPage, registry); break;
        }
        // No sheet with a page missing: the out-of-memory path closes the main window.
        if (!m_lpPages[i]) return OutOfMemory(), 0;
    }
    for (cDlgSystemPage* page : m_lpPages) m_vPages.push_back(page);
    if (!Create()) return 0;
    SetWindowTextA(m_hWnd, kSystemSettingsTitle);
    return 1;
}

int cSheetSystem::ApplyAll()
{
    // A page that was never shown has no controls and writes nothing.
    for (cDlgSystemPage* page : m_lpPages)
        if (page) page->CtrlsToData();
    const char* path = PathTable.GetStr(kPathSystem);
    if (SystemData.SaveFile(path)) return 1;
    TellSaveFailure(path, GetLastError());
    return 0;
}
