// The database window.
#include "editors/project/SheetDatabase.h"

#include <new>

#include "base/MessageBoxes.h"
#include "data/Database.h"
#include "editors/project/DatabasePageTable.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "sound/BgmManager.h"
#include "ui/WndRegistry.h"

const char* const kDatabaseTitle = "データベース";

cSheetDatabase::cSheetDatabase(int modeless, cWnd* owner, cWndRegistry* registry, cSheet** slot)
    : cSheet(modeless, owner, registry)
{
    m_lpRegKey = this;
    if (registry) registry->AddSheet(this, slot);
}

cSheetDatabase::~cSheetDatabase()
{
    // Before the pages go: their windows' closing stops the previews they started and hands
    // the editor back to the stage editor.
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    for (cDlg*& page : m_vPages) SafeDelete(page);
    m_vPages.clear();
}

int cSheetDatabase::CreatePages(const cDatabasePage* pages, int count)
{
    for (int tab = 0; tab < count; tab++) {
        const cDatabasePage& line = pages[tab];
        cDlgDatabaseFrame* page = line.m_lpfnMake(line.m_nTemplateId, m_lpOwner, m_lpRegistry);
        if (!page) {
            OutOfMemory();
            return 0;
        }
        m_vPages.push_back(page);
    }
    if (!Create()) return 0;
    SetWindowTextA(m_hWnd, kDatabaseTitle);
    return 1;
}

cDlgDatabaseFrame* cSheetDatabase::Page(int tab) const
{
    if (tab < 0 || tab >= m_vPages.Size()) return nullptr;
    return static_cast<cDlgDatabaseFrame*>(m_vPages[(size_t)tab]);
}

int cSheetDatabase::SaveAll()
{
    for (int tab = 0; tab < m_vPages.Size(); tab++) Page(tab)->StoreData();
    return Database.SaveAll();
}

int cSheetDatabase::CurTab() const
{
    // A sheet that was closed keeps its window until the registry destroys it, but no
    // current page.
    if (!m_hWnd || !IsWindow(m_hWnd) || !SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0))
        return -1;
    return GetCurPage();
}

int cSheetDatabase::CurPageAnimates() const
{
    const cDlgDatabaseFrame* page = Page(CurTab());
    return page ? page->Animates() : -1;
}

void cSheetDatabase::RedrawPreview(int tick)
{
    if (cDlgDatabaseFrame* page = Page(CurTab())) page->Preview(tick);
}

LONG_PTR cSheetDatabase::OnPageApply(const cDlg* page)
{
    if (page != Page(0) || SaveAll()) return PSNRET_NOERROR;
    // The files that failed have been named; the window stays open with every working copy,
    // so the user can apply again.
    return PSNRET_INVALID_NOCHANGEPAGE;
}

void cSheetDatabase::OnPageDestroyed(const cDlg* page)
{
    if (page != Page(0)) return;
    BgmManager.Stop();
    NotifyProjectWindowClosed(ProjectWindowDatabase);
}
