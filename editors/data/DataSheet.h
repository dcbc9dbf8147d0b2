// The data windows: cSheetBlock ("ブロックデータ"), cSheetChara ("キャラデータ") and
// cSheetItem ("アイテムデータ"), modeless property sheets over one block, chara or item as
// DataEditMode says (0 placed in a stage cell, 1 stage palette entry, 2 common palette entry,
// 3 default data). cDataSheet<T> is what the three share: the working copy of the palette in
// modes 1 and 2, the pages in tab order, their hand-over, and the registration through the
// opener's slot (editors/stage/DataWindowHooks.h), through which the registry deletes a closed window.
//
// A page joins its window with one line in the sheet's MakePages, in tab order, e.g.
//   m_lpDlgCharaBasic = AddPage<cDlgCharaBasic>(IDD_CHARA_BASIC);
// AddPage constructs it (template, the opener as parent, property page, WndRegistry): its
// constructor reads the edit target (cDataKind<T>::Target()) into m_Data; AddPage then gives
// it its page index and the working copy. A window whose kind has no page yet opens nothing.
// The chara window's flow page (cDlgCharaFlow) is no cDataPage: the window makes it last,
// behind its first page, and serves it as its cCharaPageHost.
#pragma once
#include <new>

#include "base/MessageBoxes.h"
#include "base/Vec.h"
#include "editors/data/CharaPageHost.h"
#include "editors/data/DataKind.h"
#include "editors/data/DataPage.h"
#include "ui/Sheet.h"
#include "ui/WndRegistry.h"

class cDlgBlock;
class cDlgCharaAbility;
class cDlgCharaBasic;
class cDlgCharaFlow;
class cDlgCharaGraphic;
class cDlgItemBasic;
class cDlgItemEffect;

template <class T>
class cDataSheet : public cSheet {
public:
    // Registers with the registry through slot, the opener's pointer that holds the window.
    cDataSheet(int modeless, cWnd* parent, cWndRegistry* registry, cSheet** slot);
    // The window closes while its pages still live (the first page tells the stage editor),
    // then the pages are deleted in tab order.
    ~cDataSheet() override;

    // Makes the pages and opens the window with its title on the page it was closed on
    // last. 0 when there is no page or the window could not be made.
    int CreatePages();
    // The record of page n goes to every other page.
    virtual void SyncPages(const T& record, int n);
    // The previous/next step of every page: data is stored at the current entry of the
    // working copy, and the entry step (-1 or +1) away, wrapping past the ends and never
    // entry 0, becomes EditDataIndex and the edit target, which is returned; null when the
    // window edits no palette entry.
    T* StepEntry(const T& data, int step);
    // The palette index the pages show as "No.%d"; -1 in modes 0 and 3.
    int EntryNumber() const;
    // The page shown; null when the window is closed.
    cDataPage<T>* CurrentPage() const;
    void RedrawCurrentPage();

    // The working copy of the palette in modes 1 and 2; empty in modes 0 and 3.
    cVec<T> m_vDataList;
    cVec<cDataPage<T>*> m_vDataPages;

protected:
    virtual void MakePages() = 0;
    template <class P>
    P* AddPage(int templateId)
    {
        P* page = new (std::nothrow) P(templateId, m_lpOwner, WndPage, m_lpRegistry);
        if (!page) {
            OutOfMemory();
            return nullptr;
        }
        page->m_nPageIndex = m_vDataPages.Size();
        page->m_lpDataList = &m_vDataList;
        m_vDataPages.push_back(page);
        m_vPages.push_back(page);
        return page;
    }
};

class cSheetBlock : public cDataSheet<cEdBlock> {
public:
    cSheetBlock(int modeless, cWnd* parent, cWndRegistry* registry, cSheet** slot);
    ~cSheetBlock() override;

    cDlgBlock* m_lpDlgBlock = nullptr;

protected:
    void MakePages() override;
};

// The flow page is no cDataPage: it reaches the window through cCharaPageHost.
class cSheetChara : public cDataSheet<cEdChara>, public cCharaPageHost {
public:
    cSheetChara(int modeless, cWnd* parent, cWndRegistry* registry, cSheet** slot);
    ~cSheetChara() override;

    // Every page but page n, the flow page (page 3) included, takes the record.
    void SyncPages(const cEdChara& record, int n) override;
    cEdChara* StepEntry(const cEdChara& data, int step) override;
    int EntryNumber() const override;

    cDlgCharaBasic* m_lpDlgCharaBasic = nullptr;
    cDlgCharaGraphic* m_lpDlgCharaGraphic = nullptr;
    cDlgCharaAbility* m_lpDlgCharaAbility = nullptr;
    cDlgCharaFlow* m_lpDlgCharaFlow = nullptr;

protected:
    // The basic (140), graphic (200), ability (143) and flow (201) pages. The flow page
    // joins only behind a first page, which writes the record back and reports the closing.
    void MakePages() override;
};

class cSheetItem : public cDataSheet<cEdItem> {
public:
    cSheetItem(int modeless, cWnd* parent, cWndRegistry* registry, cSheet** slot);
    ~cSheetItem() override;

    cDlgItemBasic* m_lpDlgItemBasic = nullptr;
    cDlgItemEffect* m_lpDlgItemEffect = nullptr;

protected:
    // The basic (202) and effect (203) pages.
    void MakePages() override;
};

// Makes the data window of the kind for the opener and opens it (the data window hook of
// editors/stage/DataWindowHooks.h); null when none opened.
cSheet* OpenDataSheet(int kind, cWnd* opener, cSheet** slot);
// Redraws the current page of the open data window of each kind.
void RedrawDataSheets();
