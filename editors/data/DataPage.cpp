// The share of every data page: boxes, previous/next, the hand-over between pages.
#include "editors/data/DataPage.h"

#include <prsht.h>

#include "data/EntryOptionTables.h"
#include "editors/data/DataSheet.h"
#include "resources/DataEditIds.h"
#include "ui/CtrlButton.h"
#include "ui/Sheet.h"

// Keeps a page's controls, its record copy and the sheet in step. SetData fills the copy and binds
// the inheritance boxes, LoadCtrls shows it, and CtrlsToData reads the controls back before the
// copy is handed on or replaced. A command passes through an inheritance box click and the first
// watcher that fires, then marks the sheet changed. Two counters hold this together: m_nQuiet
// silences the commands that loading causes, and m_nUpdating keeps an inheritance taken during
// UpdateControls from starting it again.
template <class T>
cDataPage<T>::cDataPage(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                        const cInheritGroup* groups, int groupCount)
    : cDlg(templateId, parent, kind, registry), m_lpGroups(groups), m_nGroups(groupCount)
{
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_cgCanvas.m_Desc.Set(IDC_DATA_CANVAS, 200, 20);
    SetBindings(m_vStepButton, {IdDesc(IDC_DATA_PREV), IdDesc(IDC_DATA_NEXT)});
    SetBindings(m_vDataNo, {IdDesc(IDC_DATA_NO)});
    m_vInheritBox.Reset(groupCount);
    AddWatch(Watch<cDataPage<T>>(CtrlButton, IDC_DATA_PREV, &cDataPage<T>::OnPrev));
    AddWatch(Watch<cDataPage<T>>(CtrlButton, IDC_DATA_NEXT, &cDataPage<T>::OnNext));
}

template <class T>
void cDataPage<T>::SetData(const T* record)
{
    if (record) m_Data = *record;
    cDataKind<T>::PrepareCopy(m_Data);
    // Each box binds an element of the flag vector: a vector of another length (a damaged
    // file) is brought to the record's groups first, so that no box points past it.
    if (m_Data.m_bbInherit.Size() != T::kInheritGroups) m_Data.m_bbInherit.resize(T::kInheritGroups, 0);
    for (int g = 0; g < m_nGroups; g++) {
        const cInheritGroup& group = m_lpGroups[g];
        // The element is chosen by the group's m_nFlag, not by its place in the table: a first
        // group with flag 3 binds element 3. Assigning or resizing the vector can move its
        // elements, so the addresses are taken anew for each record.
        m_vInheritBox[(size_t)g].m_Desc =
            CheckDesc<unsigned char>(group.m_nBoxId, &m_Data.m_bbInherit[(size_t)group.m_nFlag]);
        // Before m_bInit is set, InitPage attaches the boxes; afterwards a new binding has to be
        // attached here, or the box would keep the old address.
        if (m_bInit) AttachCtrl(m_vInheritBox[(size_t)g]);
    }
}

template <class T>
void cDataPage<T>::InitPage()
{
    AddCtrl(m_cgCanvas);
    m_cgCanvas.m_Ctrl.Show(0);
    AddCtrls(m_vInheritBox);
    AddCtrls(m_vStepButton);
    AddCtrls(m_vDataNo);
    const int mode = StageEditState.DataEditMode;
    if (mode == kEditStagePalette || mode == kEditCommonPalette) {
        ShowDataNo();
    } else {
        for (cgButton& button : m_vStepButton) button.m_Ctrl.Show(0);
        m_vDataNo[0].m_Ctrl.Show(0);
    }
}

template <class T>
void cDataPage<T>::FinishInit()
{
    LoadCtrls();
    EnableInheritGroups();
    UpdateControls();
    // Set only now, so that commands raised while the page fills itself neither run watchers nor
    // enable Apply.
    m_bInit = 1;
    OnDraw();
}

template <class T>
void cDataPage<T>::LoadCtrls()
{
    // A counter and not a flag, because OnSetActive already holds it at 1: here it goes to 2 and
    // back to 1, and the page stays quiet.
    m_nQuiet++;
    ResetRanges();
    DataToCtrls();
    m_nQuiet--;
}

template <class T>
void cDataPage<T>::ShowDataNo()
{
    const int mode = StageEditState.DataEditMode;
    if (mode != kEditStagePalette && mode != kEditCommonPalette) return;
    cStr text;
    text.Format("No.%d", EditDataIndex());
    m_vDataNo[0].m_Ctrl.SetText(text.GetStr());
}

template <class T>
void cDataPage<T>::EnableItem(int id, int flag)
{
    for (cCtrl* ctrl : m_vCtrl) {
        if (ctrl->m_nId != id) continue;
        ctrl->Enable(flag);
        return;
    }
    EnableWindow(GetDlgItem(m_hWnd, id), flag);
}

template <class T>
void cDataPage<T>::EnableInheritGroup(int g)
{
    if (g < 0 || g >= m_nGroups) return;
    const int editable = !IsTicked(g) && GroupEditable(g);
    for (int id : m_lpGroups[g].m_aCtrlIds) {
        // A group that uses all ten places has no closing 0 and ends with the array.
        if (!id) break;
        EnableItem(id, editable);
    }
}

template <class T>
void cDataPage<T>::EnableBoxes(int flag)
{
    for (int g = 0; g < m_nGroups; g++) m_vInheritBox[(size_t)g].m_Ctrl.Enable(flag && BoxUsable(g));
}

template <class T>
void cDataPage<T>::EnableInheritGroups()
{
    for (int g = 0; g < m_nGroups; g++) EnableInheritGroup(g);
}

template <class T>
void cDataPage<T>::ReloadInherited()
{
    // The controls are read first: LoadCtrls rewrites them from m_Data, and ApplyInherit needs the
    // tick just made to be in the bound flag.
    CtrlsToData();
    m_Data.ApplyInherit();
    AfterInherit();
    LoadCtrls();
}

template <class T>
void cDataPage<T>::ApplyInheritNow()
{
    ReloadInherited();
    // A watched reaction can lead here from within UpdateControls; the pass already running then
    // goes on instead of a nested one.
    if (!m_nUpdating) UpdateControls();
}

template <class T>
void cDataPage<T>::UpdateControls(int skipId)
{
    m_nUpdating++;
    ApplyRules();
    for (const cCtrlWatch& watch : m_vWatch) {
        // Buttons are left out because their handlers act rather than adjust: OnPrev and OnNext
        // are watched as buttons, and a refresh would step to another entry.
        if (watch.m_nKind == CtrlButton || watch.m_nId == skipId || !watch.m_lpfnHandler) continue;
        (this->*watch.m_lpfnHandler)();
    }
    m_nUpdating--;
}

template <class T>
void cDataPage<T>::OnSetActive()
{
    // Held over the reactions too, so that controls they change do not enable Apply.
    // UpdateControls calls the handlers directly and still works while quiet.
    m_nQuiet++;
    LoadCtrls();
    RedrawList();
    // The boxes may have changed on another page (no source clears them all).
    EnableInheritGroups();
    UpdateControls();
    m_nQuiet--;
    ShowDataNo();
}

template <class T>
cDataSheet<T>* cDataPage<T>::Sheet() const
{
    // Every data page lives in a data sheet of its record type.
    return static_cast<cDataSheet<T>*>(m_lpSheet);
}

template <class T>
void cDataPage<T>::NotifyChanged()
{
    if (m_hSheet && m_hWnd) SendMessageA(m_hSheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

template <class T>
int cDataPage<T>::OnPageMessage(UINT msg, WPARAM, LPARAM lParam)
{
    // The Cancel press is posted, not sent, so this handler returns before the sheet starts to
    // close.
    if (msg == WM_CLOSE) {
        // A page closes with its window: as the close box does, by Cancel.
        if (m_hSheet) PostMessageA(m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return 1;
    }
    if (msg != WM_NOTIFY || !lParam) return 0;
    switch (((const NMHDR*)lParam)->code) {
    case PSN_KILLACTIVE:
        CtrlsToData();
        if (cDataSheet<T>* sheet = Sheet()) sheet->SyncPages(m_Data, m_nPageIndex);
        // A dialog procedure gives its answer to a notification through DWLP_MSGRESULT; FALSE lets
        // the page lose the focus.
        SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, FALSE);
        return 1;
    case PSN_SETACTIVE:
        OnSetActive();
        return 1;
    }
    return 0;
}

template <class T>
void cDataPage<T>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    OnPageCommand(wParam);
}

template <class T>
LRESULT cDataPage<T>::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    const int handled = OnPageMessage(msg, wParam, lParam);
    // Returning 0 leaves the message to the dialog's default handling, and nothing is redrawn.
    if (!result && !handled) return 0;
    if (msg != WM_DESTROY) OnDraw();
    return 1;
}

template <class T>
void cDataPage<T>::OnPageCommand(WPARAM wParam)
{
    if (m_bInit && !m_nQuiet) {
        OnInheritBox(wParam);
        RunFirstWatch(wParam);
    }
    RedrawList();
    if (m_bInit && !m_nQuiet) NotifyChanged();
}

template <class T>
int cDataPage<T>::OnInheritBox(WPARAM wParam)
{
    if (HIWORD(wParam) != BN_CLICKED) return 0;
    for (int g = 0; g < m_nGroups; g++) {
        if (m_lpGroups[g].m_nBoxId != LOWORD(wParam)) continue;
        // Ticking takes the source's values; clearing leaves the values last taken in place and
        // only makes them editable. The group is enabled before the reactions, so that these can
        // still disable single controls of it.
        if (IsTicked(g)) ApplyInheritNow();
        EnableInheritGroup(g);
        UpdateControls();
        return 1;
    }
    return 0;
}

template <class T>
int cDataPage<T>::RunFirstWatch(WPARAM wParam)
{
    // Table order decides: when two watchers match one command, only the one added first runs.
    for (const cCtrlWatch& watch : m_vWatch) {
        if (!watch.IsChanged(wParam) || !watch.m_lpfnHandler) continue;
        (this->*watch.m_lpfnHandler)();
        return 1;
    }
    return 0;
}

template <class T>
void cDataPage<T>::OnPrev()
{
    StepEditData(-1);
}

template <class T>
void cDataPage<T>::OnNext()
{
    StepEditData(1);
}

template <class T>
void cDataPage<T>::StepEditData(int step)
{
    cDataSheet<T>* sheet = Sheet();
    if (!sheet) return;
    // StepEntry stores m_Data in the working copy, so pending edits must be in it before the step.
    CtrlsToData();
    T* entry = sheet->StepEntry(m_Data, step);
    // Null means there is no palette entry to step to; the page keeps its record and controls.
    if (!entry) return;
    SetData(entry);
    LoadCtrls();
    // The entry stepped to has boxes of its own.
    EnableInheritGroups();
    ShowDataNo();
    AfterStep();
    OnDraw();
}

// The member bodies are in this source file, so each record type needs its instantiation here; a
// page of another type would not link.
template class cDataPage<cEdBlock>;
template class cDataPage<cEdChara>;
template class cDataPage<cEdItem>;
