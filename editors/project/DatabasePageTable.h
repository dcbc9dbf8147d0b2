// The pages of the database window, one line each in DatabasePageTable.cpp, in tab order:
//     DatabasePageOf<cDlgBgm>(IDD_DB_BGM),
// The page class names its own list and the Database list it edits. The order is the tabs'
// alone: the sheet applies and hands back through whichever page stands first.
#pragma once
#include <new>

#include "editors/project/DatabasePage.h"

class cWndRegistry;

// Makes the page; null when it cannot be made.
typedef cDlgDatabaseFrame* (*DatabasePageMaker)(int templateId, cWnd* owner, cWndRegistry* registry);

struct cDatabasePage {
    int m_nTemplateId;
    DatabasePageMaker m_lpfnMake;
};

template <class P>
cDlgDatabaseFrame* MakeDatabasePage(int templateId, cWnd* owner, cWndRegistry* registry)
{
    return new (std::nothrow) P(templateId, owner, registry);
}

template <class P>
constexpr cDatabasePage DatabasePageOf(int templateId)
{
    return cDatabasePage{templateId, &MakeDatabasePage<P>};
}

extern const cDatabasePage DatabasePageTable[];
extern const int DatabasePageCount;
