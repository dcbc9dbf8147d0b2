// The stage settings sheet.
#include "editors/stage/SheetStageSetting.h"

#include <new>

#include "base/MessageBoxes.h"
#include "editors/stage/DlgStageAdvanced.h"
#include "editors/stage/DlgStageBasic.h"
#include "resources/StageSettingIds.h"
#include "ui/WndRegistry.h"

// Builds the stage settings sheet from three pages and writes them into the stage. The constructor
// only registers the sheet, and skips that without a registry; CreatePages must follow to make the
// pages and the window. ApplyPages can then run, and the destructor takes down the window before
// the pages.
cSheetStageSetting::cSheetStageSetting(int modeless, cWnd* owner, cWndRegistry* registry,
                                       cSheetStageSetting** ownerPtr)
    : cSheet(modeless, owner, registry)
{
    m_lpRegKey = this;
    if (registry) registry->AddSheet(this, ownerPtr);
}

cSheetStageSetting::~cSheetStageSetting()
{
    // The window goes first, so no page message reaches a deleted page.
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    SafeDelete(m_lpBasic);
    SafeDelete(m_lpAdvanced);
    SafeDelete(m_lpAdvanced2);
}

int cSheetStageSetting::CreatePages()
{
    m_lpBasic = new (std::nothrow) cDlgStageBasic(IDD_STAGE_BASIC, m_lpOwner, WndPage, m_lpRegistry);
    m_lpAdvanced = new (std::nothrow) cDlgStageAdvanced(IDD_STAGE_ADVANCED, m_lpOwner, WndPage, m_lpRegistry);
    m_lpAdvanced2 = new (std::nothrow) cDlgStageAdvanced2(IDD_STAGE_ADVANCED2, m_lpOwner, WndPage, m_lpRegistry);
    // The nothrow form gives null on failure, so one test covers all three; pages that were made
    // stay in their members, where the destructor deletes them.
    if (!m_lpBasic || !m_lpAdvanced || !m_lpAdvanced2) {
        OutOfMemory();
        return 0;
    }
    m_vPages.push_back(m_lpBasic);
    m_vPages.push_back(m_lpAdvanced);
    m_vPages.push_back(m_lpAdvanced2);
    if (!Create()) return 0;
    SetWindowTextA(m_hWnd, "ステージの設定");
    return 1;
}

void cSheetStageSetting::ApplyPages()
{
    // ApplySize gets 1 in the first pass and 0 in the second. Null pages are skipped, so a sheet
    // whose pages were not made can still be asked to apply.
    for (int pass = 0; pass < 2; pass++) {
        // One apply, one resize attempt: a refused grow is reported once.
        if (m_lpBasic) m_lpBasic->ApplySize(pass == 0);
        if (m_lpAdvanced) m_lpAdvanced->Apply();
        if (m_lpAdvanced2) m_lpAdvanced2->Apply();
    }
}
