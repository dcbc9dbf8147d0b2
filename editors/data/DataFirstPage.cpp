// The first page of a data window: inheritance source, appearance conditions, write-back.
#include "editors/data/DataFirstPage.h"

#include <prsht.h>

#include <algorithm>

#include "data/EntryOptionTables.h"
#include "data/EntryRefs.h"
#include "editors/data/DataSheet.h"
#include "editors/flow/CondLine.h"
#include "editors/stage/DataWindowHooks.h"
#include "listctrl/EditorLists.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "ui/NameList.h"

template <class T>
cDataFirstPage<T>::cDataFirstPage(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                                  const cInheritGroup* groups, int groupCount)
    : cDataPage<T>(templateId, parent, kind, registry, groups, groupCount)
{
    T& data = this->m_Data;
    AppearanceCondList.Set(m_cgCondList, nullptr, &data.m_vCond, nullptr, CondToText);
    SetBindings(m_vInheritKind,
                {ComboTableDesc<char>(IDC_DATA_INHERIT_KIND, reinterpret_cast<char*>(&data.m_cInheritKind),
                                      InheritSourceNamesFor(StageEditState.DataEditMode), 0)});
    SetBindings(m_vInheritEntry, {ComboListDesc<short>(IDC_DATA_INHERIT_ENTRY, &data.m_sInheritIndex,
                                                       &m_vInheritNames, 1)});
    this->AddWatch(Watch<cDataFirstPage<T>>(CtrlCombo, IDC_DATA_INHERIT_KIND,
                                            &cDataFirstPage<T>::OnInheritKind));
    this->AddWatch(Watch<cDataFirstPage<T>>(CtrlCombo, IDC_DATA_INHERIT_ENTRY,
                                            &cDataFirstPage<T>::OnInheritEntry));
}

template <class T>
void cDataFirstPage<T>::SetData(const T* record)
{
    cDataPage<T>::SetData(record);
    FillInheritNames();
}

template <class T>
void cDataFirstPage<T>::FillInheritNames()
{
    if (const cVec<T>* palette = PaletteOfSource<T>(this->m_Data.m_cInheritKind))
        MakeNameList(m_vInheritNames, *palette);
}

template <class T>
void cDataFirstPage<T>::InitFirstPage()
{
    this->AddCtrls(m_vInheritKind);
    this->AddCtrls(m_vInheritEntry);
    AppearanceCondList.Start(*this, m_cgCondList);
    this->InitPage();
    const int mode = StageEditState.DataEditMode;
    if (mode == kEditCommonPalette || mode == kEditDefaultData) {
        m_vInheritKind[0].m_Ctrl.Enable(0);
        m_vInheritEntry[0].m_Ctrl.Enable(0);
    }
}

template <class T>
void cDataFirstPage<T>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    if (this->m_bInit && OnCondCommand(wParam) == 2) {
        // A refused paste changes nothing: the lists are only shown again.
        this->RedrawList();
        return;
    }
    this->OnPageCommand(wParam);
}

template <class T>
LRESULT cDataFirstPage<T>::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = this->WndProc(hwnd, msg, wParam, lParam);
    const int handled = OnFirstPageMessage(msg, wParam, lParam);
    if (!result && !handled) return 0;
    if (msg != WM_DESTROY) this->OnDraw();
    return 1;
}

template <class T>
void cDataFirstPage<T>::AfterStep()
{
    m_cgCondList.m_Ctrl.SelectOnly(0, 1);
    this->UpdateControls();
}

template <class T>
int cDataFirstPage<T>::InheritKind()
{
    return ShownOrStored(m_vInheritKind[0].m_Ctrl);
}

template <class T>
void cDataFirstPage<T>::OnInheritKind()
{
    const int kind = InheritKind();
    const int mode = StageEditState.DataEditMode;
    // Common palette entries and default data name no source: the choice stays fixed, also
    // for a stored source the mode does not offer, which is kept as it is.
    const int fixed = mode == kEditCommonPalette || mode == kEditDefaultData;
    if (const cVec<T>* palette = PaletteOfSource<T>(kind)) {
        m_vInheritEntry[0].m_Ctrl.Enable(!fixed);
        this->EnableBoxes(1);
        SetComboNameList(m_vInheritEntry, IDC_DATA_INHERIT_ENTRY, m_vInheritNames, *palette);
    } else {
        m_vInheritEntry[0].m_Ctrl.Enable(0);
        for (int g = 0; g < this->m_nGroups; g++) {
            cCtrlCheck<unsigned char>& box = this->m_vInheritBox[(size_t)g].m_Ctrl;
            box.SetCheck(0);
            box.Enable(0);
            this->EnableInheritGroup(g);
        }
        // No source: no group is taken, also those of the window's other pages. A kind that
        // is no source at all (a damaged file) leaves the flags as they are.
        if (kind == kPaletteNone)
            std::fill(this->m_Data.m_bbInherit.begin(), this->m_Data.m_bbInherit.end(), 0);
    }
    this->ReloadInherited();
    // The other reactions then fit their controls to what is shown (inside UpdateControls
    // they follow anyway).
    if (!this->m_nUpdating) this->UpdateControls(IDC_DATA_INHERIT_KIND);
}

template <class T>
void cDataFirstPage<T>::OnInheritEntry()
{
    this->ApplyInheritNow();
}

template <class T>
int cDataFirstPage<T>::OnFirstPageMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    cCtrlList<cEdCond>& list = m_cgCondList.m_Ctrl;
    switch (msg) {
    case WM_INITDIALOG:
        list.m_vClip = StageEditState.m_vCondClip;
        return 1;
    case WM_DESTROY:
        StageEditState.m_vCondClip = list.m_vClip;
        NotifyDataWindowClosed(cDataKind<T>::kKind);
        return 1;
    case WM_CONTEXTMENU:
        if ((HWND)wParam != list.m_hWnd) return 0;
        list.OnContextMenu(wParam, lParam);
        return 1;
    case WM_NOTIFY: {
        if (!lParam) break;
        const UINT code = ((const NMHDR*)lParam)->code;
        if (code != PSN_APPLY && code != PSN_RESET) break;
        cDataSheet<T>* sheet = this->Sheet();
        if (sheet) cDataKind<T>::LastPage() = sheet->GetCurPage();
        if (code == PSN_APPLY) WriteBack();
        SetWindowLongPtrA(this->m_hWnd, DWLP_MSGRESULT, PSNRET_NOERROR);
        return 1;
    }
    }
    return this->OnPageMessage(msg, wParam, lParam);
}

template <class T>
static bool SameEntries(const cVec<T>& a, const cVec<T>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (!SameEntry(a[i], b[i])) return false;
    return true;
}

template <class T>
void cDataFirstPage<T>::WriteBack()
{
    typedef cDataKind<T> Kind;
    cDataSheet<T>* sheet = this->Sheet();
    if (cDataPage<T>* current = sheet ? sheet->CurrentPage() : nullptr) current->CtrlsToData();
    const T& data = this->m_Data;
    T* target = Kind::Target();
    const int mode = StageEditState.DataEditMode;
    switch (mode) {
    case kEditPlaced:
        // A cell that holds the data already is left alone: no undo step, nothing to save.
        if (target && SameEntry(*target, data)) break;
        // The cell is taken again after the push: each Apply is its own undo step.
        PushUndoForPlacedEntry(Kind::kKind);
        target = Kind::Target();
        if (target) *target = data;
        StageEditState.m_bStageModified = 1;
        break;
    case kEditStagePalette:
    case kEditCommonPalette: {
        cVec<T>* list = this->m_lpDataList;
        const int index = EditDataIndex();
        if (!list || index < 1 || index >= list->Size()) break;
        (*list)[(size_t)index] = data;
        // A palette that holds every entry as the window has them is left alone: nothing to save.
        if (SameEntries(*list, mode == kEditStagePalette ? Kind::StagePalette() : Kind::CommonList())) break;
        if (mode == kEditStagePalette) {
            Kind::StagePalette() = *list;
            Stage.ApplyStageInherit<T>();
            StageEditState.m_bStageModified = 1;
        } else {
            Kind::CommonList() = *list;
            Stage.ApplyInheritAll<T>();
            StageEditState.m_bCommonModified = 1;
        }
        break;
    }
    case kEditDefaultData:
        if (target) *target = data;
        break;
    }
    // Cells drawn from the entry, or the entry itself, show the change at once.
    RedrawStageMap();
}

template <class T>
int cDataFirstPage<T>::OnCondCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    cCtrlList<cEdCond>& list = m_cgCondList.m_Ctrl;
    if (id == IDC_LIST_COND) {
        if (code == LBN_SELCHANGE) return list.OnSelChange(), 1;
        if (code == LBN_DBLCLK) return AppearanceCondList.Edit(m_cgCondList, &m_lpCondDlg), 1;
        return 0;
    }
    if (id == IDC_DATA_COND_EDIT && code == BN_CLICKED)
        return AppearanceCondList.Edit(m_cgCondList, &m_lpCondDlg), 1;
    // Only the button and the popup's "新規挿入" insert; the list takes no Ctrl+I.
    if ((id == IDC_DATA_COND_INSERT && code == BN_CLICKED) || id == IDM_POP1_INSERT)
        return AppearanceCondList.InsertAndEdit(m_cgCondList, &m_lpCondDlg), 1;
    if (id == IDC_DATA_COND_DELETE && code == BN_CLICKED) return list.Delete(-1, 0), 1;
    if (!AllowsDistance() && RefuseDistancePaste(list, wParam)) return 2;
    if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam)) return 1;
    return 0;
}

template class cDataFirstPage<cEdBlock>;
template class cDataFirstPage<cEdChara>;
template class cDataFirstPage<cEdItem>;
