// The block, chara and item data windows.
#include "editors/data/DataSheet.h"

#include <prsht.h>

#include "app/DataWindowHooks.h"
#include "data/EntryOptionTables.h"
#include "editors/data/DlgBlock.h"
#include "resources/DataEditIds.h"
#include "ui/CtrlLookup.h"

int LastBlockPage = 0;
int LastCharaPage = 0;
int LastItemPage = 0;

template <class T>
cDataSheet<T>::cDataSheet(int modeless, cWnd* parent, cWndRegistry* registry, cSheet** slot)
    : cSheet(modeless, parent, registry)
{
    m_lpRegKey = this;
    if (registry) registry->AddSheet(this, slot);
    const int mode = StageEditState.DataEditMode;
    if (mode == kEditStagePalette) m_vDataList = cDataKind<T>::StagePalette();
    if (mode == kEditCommonPalette) m_vDataList = cDataKind<T>::CommonList();
}

template <class T>
cDataSheet<T>::~cDataSheet()
{
    DestroyWnd(0);
    for (cDataPage<T>*& page : m_vDataPages) SafeDelete(page);
    m_vDataPages.clear();
    m_vPages.clear();
    // After a step the edit target is an entry of the working copy, which goes now.
    T*& target = cDataKind<T>::Target();
    if (target && !m_vDataList.empty() && target >= &m_vDataList[0] &&
        target < &m_vDataList[0] + m_vDataList.size())
        target = nullptr;
}

template <class T>
int cDataSheet<T>::CreatePages()
{
    MakePages();
    if (m_vPages.empty()) return 0;
    if (!Create()) return 0;
    SetWindowTextA(m_hWnd, cDataKind<T>::Title());
    int& last = cDataKind<T>::LastPage();
    if (last < 0 || last >= m_vPages.Size()) last = 0;
    SelectPage(last);
    return 1;
}

template <class T>
void cDataSheet<T>::SyncPages(const T& record, int n)
{
    for (cDataPage<T>* page : m_vDataPages)
        if (page && page->m_nPageIndex != n) page->m_Data = record;
}

template <class T>
cDataPage<T>* cDataSheet<T>::CurrentPage() const
{
    if (!m_hWnd) return nullptr;
    HWND current = (HWND)SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    if (!current) return nullptr;
    for (cDataPage<T>* page : m_vDataPages)
        if (page && page->m_hWnd == current) return page;
    return nullptr;
}

template <class T>
void cDataSheet<T>::RedrawCurrentPage()
{
    if (cDataPage<T>* page = CurrentPage()) page->OnDraw();
}

template class cDataSheet<cEdBlock>;
template class cDataSheet<cEdChara>;
template class cDataSheet<cEdItem>;

namespace {
// The sheet constructor makes itself the current window of its kind, and no other.
void MakeCurrent(cSheetBlock* block, cSheetChara* chara, cSheetItem* item)
{
    StageEditState.m_lpCurSheetBlock = block;
    StageEditState.m_lpCurSheetChara = chara;
    StageEditState.m_lpCurSheetItem = item;
}

// A deleted window is nobody's current window any more.
template <class S>
void LetGo(S*& current, const S* sheet)
{
    if (current == sheet) current = nullptr;
}
}  // namespace

cSheetBlock::cSheetBlock(int modeless, cWnd* parent, cWndRegistry* registry, cSheet** slot)
    : cDataSheet<cEdBlock>(modeless, parent, registry, slot)
{
    MakeCurrent(this, nullptr, nullptr);
}

cSheetBlock::~cSheetBlock()
{
    LetGo(StageEditState.m_lpCurSheetBlock, this);
}

void cSheetBlock::MakePages()
{
    m_lpDlgBlock = AddPage<cDlgBlock>(IDD_BLOCK);
}

cSheetChara::cSheetChara(int modeless, cWnd* parent, cWndRegistry* registry, cSheet** slot)
    : cDataSheet<cEdChara>(modeless, parent, registry, slot)
{
    MakeCurrent(nullptr, this, nullptr);
}

cSheetChara::~cSheetChara()
{
    LetGo(StageEditState.m_lpCurSheetChara, this);
}

void cSheetChara::MakePages()
{
}

cSheetItem::cSheetItem(int modeless, cWnd* parent, cWndRegistry* registry, cSheet** slot)
    : cDataSheet<cEdItem>(modeless, parent, registry, slot)
{
    MakeCurrent(nullptr, nullptr, this);
}

cSheetItem::~cSheetItem()
{
    LetGo(StageEditState.m_lpCurSheetItem, this);
}

void cSheetItem::MakePages()
{
}

namespace {
template <class S>
cSheet* MakeDataSheet(cWnd* opener, cSheet** slot)
{
    S* sheet = new (std::nothrow) S(1, opener, &WndRegistry, slot);
    if (!sheet) {
        OutOfMemory();
        return nullptr;
    }
    *slot = sheet;
    if (sheet->CreatePages()) return sheet;
    SafeDelete(*slot);
    return nullptr;
}
}  // namespace

cSheet* OpenDataSheet(int kind, cWnd* opener, cSheet** slot)
{
    if (!slot) return nullptr;
    switch (kind) {
    case DataKindBlock: return MakeDataSheet<cSheetBlock>(opener, slot);
    case DataKindChara: return MakeDataSheet<cSheetChara>(opener, slot);
    case DataKindItem: return MakeDataSheet<cSheetItem>(opener, slot);
    }
    return nullptr;
}

void RedrawDataSheets()
{
    if (StageEditState.m_lpCurSheetBlock) StageEditState.m_lpCurSheetBlock->RedrawCurrentPage();
    if (StageEditState.m_lpCurSheetChara) StageEditState.m_lpCurSheetChara->RedrawCurrentPage();
    if (StageEditState.m_lpCurSheetItem) StageEditState.m_lpCurSheetItem->RedrawCurrentPage();
}
