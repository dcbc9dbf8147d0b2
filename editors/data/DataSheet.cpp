// The block, chara and item data windows.
#include "editors/data/DataSheet.h"

#include <prsht.h>

#include "data/EntryOptionTables.h"
#include "editors/data/DlgBlock.h"
#include "editors/data/DlgCharaAbility.h"
#include "editors/data/DlgCharaBasic.h"
#include "editors/data/DlgCharaFlow.h"
#include "editors/data/DlgCharaGraphic.h"
#include "editors/data/DlgItemBasic.h"
#include "editors/data/DlgItemEffect.h"
#include "editors/stage/DataWindowHooks.h"
#include "resources/DataEditIds.h"
#include "resources/FlowEditIds.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlLookup.h"

// Makes, opens and takes down the data windows. OpenDataSheet chooses the sheet class for a kind,
// the constructor copies the palette in the palette modes, and CreatePages makes the pages before
// the window that shows them. Pages pass records to each other through SyncPages and move through
// the palette copy with StepEntry, which points the shared edit target into that copy. The
// destructors therefore close the window first, then delete the pages, and drop a target that
// would dangle.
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
    // Copied by value, so steps leave the real palette untouched. In the other modes the copy
    // stays empty, which makes StepEntry return null.
    if (mode == kEditStagePalette) m_vDataList = cDataKind<T>::StagePalette();
    if (mode == kEditCommonPalette) m_vDataList = cDataKind<T>::CommonList();
}

template <class T>
cDataSheet<T>::~cDataSheet()
{
    DestroyWnd(0);
    for (cDataPage<T>*& page : m_vDataPages) SafeDelete(page);
    m_vDataPages.clear();
    // This list holds the same pointers as m_vDataPages, all dangling once the pages are deleted.
    m_vPages.clear();
    // After a step the edit target is an entry of the working copy, which goes now.
    T*& target = cDataKind<T>::Target();
    // Only a target inside the copy is cleared; one that still points to the opener's entry stays.
    // The empty test comes first because an empty vector has no element 0 to take the address of.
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
    // The remembered index can exceed the pages made this time: 3, the flow page, in a window with
    // three pages goes back to 0. As last is a reference, the remembered value is corrected too.
    if (last < 0 || last >= m_vPages.Size()) last = 0;
    SelectPage(last);
    return 1;
}

// A page losing the focus passes its own m_Data by reference, so page n is left out and not
// assigned from itself.
template <class T>
void cDataSheet<T>::SyncPages(const T& record, int n)
{
    // Each page takes the record as it takes one of its own: what a page derives from its
    // record (the lowest graphic number it offers, its name lists) follows the record.
    for (cDataPage<T>* page : m_vDataPages)
        if (page && page->m_nPageIndex != n) page->SetData(&record);
}

template <class T>
T* cDataSheet<T>::StepEntry(const T& data, int step)
{
    int index = EditDataIndex();
    // Entry 0 is never edited: there is nothing to step to below two entries.
    if (m_vDataList.Size() < 2 || index < 1 || index >= m_vDataList.Size()) return nullptr;
    // Stored before the index moves, or the edits would land in the neighbour.
    m_vDataList[(size_t)index] = data;
    // With five entries the range is 1 to 4: a step of +1 from 4 gives 1, and -1 from 1 gives 4.
    // With two entries the range is 1 to 1 and the step returns the same entry.
    StepWrap(&index, step, 1, m_vDataList.Size() - 1);
    EditDataIndex() = index;
    T*& target = cDataKind<T>::Target();
    // The pointer holds only while m_vDataList keeps its storage, so the copy must not grow or
    // shrink while the window is open.
    target = &m_vDataList[(size_t)index];
    return target;
}

template <class T>
int cDataSheet<T>::EntryNumber() const
{
    const int mode = StageEditState.DataEditMode;
    return mode == kEditStagePalette || mode == kEditCommonPalette ? EditDataIndex() : -1;
}

template <class T>
cDataPage<T>* cDataSheet<T>::CurrentPage() const
{
    if (!m_hWnd) return nullptr;
    HWND current = (HWND)SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    if (!current) return nullptr;
    for (cDataPage<T>* page : m_vDataPages)
        if (page && page->m_hWnd == current) return page;
    // Reached when the chara window shows its flow page, which is not in m_vDataPages.
    return nullptr;
}

template <class T>
void cDataSheet<T>::RedrawCurrentPage()
{
    if (cDataPage<T>* page = CurrentPage()) page->OnDraw();
}

// DataPage.cpp calls StepEntry knowing only its declaration; these instantiations supply the body.
template class cDataSheet<cEdBlock>;
template class cDataSheet<cEdChara>;
template class cDataSheet<cEdItem>;

namespace {
// The flow page's place in the chara window.
const int kCharaFlowPage = 3;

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
    // A window opened later may already hold the place, and deleting the older one must not clear
    // it.
    if (current == sheet) current = nullptr;
}
}  // namespace

cSheetBlock::cSheetBlock(int modeless, cWnd* parent, cWndRegistry* registry, cSheet** slot)
    : cDataSheet<cEdBlock>(modeless, parent, registry, slot)
{
    // This runs before CreatePages, so a redraw may meet a sheet without a window; CurrentPage
    // returns null for it.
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
    // The window and its pages close before the flow page, which the base does not know, goes.
    DestroyWnd(0);
    // m_vDataPages does not hold this page, so the base destructor will not delete it again; it
    // only clears the pointer left in m_vPages.
    SafeDelete(m_lpDlgCharaFlow);
    LetGo(StageEditState.m_lpCurSheetChara, this);
}

void cSheetChara::SyncPages(const cEdChara& record, int n)
{
    cDataSheet<cEdChara>::SyncPages(record, n);
    // For n = 0 the base serves pages 1 and 2 and this line the flow page; for n = 3 the base
    // serves all the data pages and the flow page is left out.
    if (m_lpDlgCharaFlow && n != kCharaFlowPage) m_lpDlgCharaFlow->SetData(&record);
}

// The base StepEntry is not virtual; this override answers the cCharaPageHost call, so the flow
// page steps through the same working copy.
cEdChara* cSheetChara::StepEntry(const cEdChara& data, int step)
{
    return cDataSheet<cEdChara>::StepEntry(data, step);
}

int cSheetChara::EntryNumber() const
{
    return cDataSheet<cEdChara>::EntryNumber();
}

void cSheetChara::MakePages()
{
    m_lpDlgCharaBasic = AddPage<cDlgCharaBasic>(IDD_CHARA_BASIC);
    m_lpDlgCharaGraphic = AddPage<cDlgCharaGraphic>(IDD_CHARA_GRAPHIC);
    m_lpDlgCharaAbility = AddPage<cDlgCharaAbility>(IDD_CHARA_ABILITY);
    // Without a data page m_vPages stays empty, and CreatePages then opens nothing.
    if (m_vDataPages.empty()) return;
    m_lpDlgCharaFlow =
        new (std::nothrow) cDlgCharaFlow(IDD_CHARA_FLOW, m_lpOwner, WndPage, m_lpRegistry);
    if (!m_lpDlgCharaFlow) {
        OutOfMemory();
        return;
    }
    m_lpDlgCharaFlow->SetHost(this);
    // Added behind the three data pages it gets index 3, which SyncPages compares with
    // kCharaFlowPage.
    m_vPages.push_back(m_lpDlgCharaFlow);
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
    m_lpDlgItemBasic = AddPage<cDlgItemBasic>(IDD_ITEM_BASIC);
    m_lpDlgItemEffect = AddPage<cDlgItemEffect>(IDD_ITEM_EFFECT);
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
    // A sheet that got no page or no window is deleted at once, and the caller receives null.
    if (sheet->CreatePages()) return sheet;
    SafeDelete(*slot);
    return nullptr;
}
}  // namespace

cSheet* OpenDataSheet(int kind, cWnd* opener, cSheet** slot)
{
    // MakeDataSheet writes through slot without a test of its own.
    if (!slot) return nullptr;
    switch (kind) {
    case kEntryBlock: return MakeDataSheet<cSheetBlock>(opener, slot);
    case kEntryChara: return MakeDataSheet<cSheetChara>(opener, slot);
    case kEntryItem: return MakeDataSheet<cSheetItem>(opener, slot);
    }
    return nullptr;
}

// A pointer is null once its window is deleted or a window of another kind was opened after it, so
// each is tested separately.
void RedrawDataSheets()
{
    if (StageEditState.m_lpCurSheetBlock) StageEditState.m_lpCurSheetBlock->RedrawCurrentPage();
    if (StageEditState.m_lpCurSheetChara) StageEditState.m_lpCurSheetChara->RedrawCurrentPage();
    if (StageEditState.m_lpCurSheetItem) StageEditState.m_lpCurSheetItem->RedrawCurrentPage();
}
