// The database window.
#include "editors/project/SheetDatabase.h"

#include <new>

#include "data/Database.h"
#include "editors/project/DlgAnimePages.h"
#include "editors/project/DlgEffect.h"
#include "editors/project/DlgFilePages.h"
#include "editors/project/DlgKindEffects.h"
#include "editors/project/DlgSwordType.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "ui/MessageBoxes.h"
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
    SafeDelete(m_lpDlgAnimeSet);
    SafeDelete(m_lpDlgAnime);
    SafeDelete(m_lpDlgBmpCharaExc);
    SafeDelete(m_lpDlgSwordType);
    SafeDelete(m_lpDlgEffect);
    SafeDelete(m_lpDlgCharaEffect);
    SafeDelete(m_lpDlgScrEffect);
    SafeDelete(m_lpDlgPicture);
    SafeDelete(m_lpDlgSound);
    SafeDelete(m_lpDlgBgm);
    m_vPages.clear();
}

namespace {
// A page made, or null after the out-of-memory message.
template <class P>
P* MakePage(P*& slot, int templateId, cWnd* owner, cWndRegistry* registry)
{
    slot = new (std::nothrow) P(templateId, owner, registry);
    if (!slot) OutOfMemory();
    return slot;
}
}  // namespace

int cSheetDatabase::CreatePages()
{
    cWndRegistry* registry = m_lpRegistry;
    if (!MakePage(m_lpDlgAnimeSet, IDD_DB_ANIME_SET, m_lpOwner, registry) ||
        !MakePage(m_lpDlgAnime, IDD_DB_ANIME, m_lpOwner, registry) ||
        !MakePage(m_lpDlgBmpCharaExc, IDD_DB_BMP_CHARA_EXC, m_lpOwner, registry) ||
        !MakePage(m_lpDlgSwordType, IDD_DB_SWORD_TYPE, m_lpOwner, registry) ||
        !MakePage(m_lpDlgEffect, IDD_DB_EFFECT, m_lpOwner, registry) ||
        !MakePage(m_lpDlgCharaEffect, IDD_DB_CHARA_EFFECT, m_lpOwner, registry) ||
        !MakePage(m_lpDlgScrEffect, IDD_DB_SCR_EFFECT, m_lpOwner, registry) ||
        !MakePage(m_lpDlgPicture, IDD_DB_PICTURE, m_lpOwner, registry) ||
        !MakePage(m_lpDlgSound, IDD_DB_SOUND, m_lpOwner, registry) ||
        !MakePage(m_lpDlgBgm, IDD_DB_BGM, m_lpOwner, registry))
        return 0;
    cDlg* const pages[kDatabaseTabs] = {m_lpDlgAnimeSet,   m_lpDlgAnime,     m_lpDlgBmpCharaExc,
                                        m_lpDlgSwordType,  m_lpDlgEffect,    m_lpDlgCharaEffect,
                                        m_lpDlgScrEffect,  m_lpDlgPicture,   m_lpDlgSound,
                                        m_lpDlgBgm};
    m_vPages.assign(pages, pages + kDatabaseTabs);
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

void cSheetDatabase::RedrawPreview(int tick)
{
    const int tab = CurTab();
    if (tab == TabAnimeSet && m_lpDlgAnimeSet)
        m_lpDlgAnimeSet->Preview(tick);
    else if (tab == TabAnime && m_lpDlgAnime)
        m_lpDlgAnime->Preview(tick);
    else if (cDlgDatabaseFrame* page = Page(tab))
        page->OnDraw();
}

void cSheetDatabase::OnPagesClosed()
{
    NotifyProjectWindowClosed(ProjectWindowDatabase);
}
