// cDataPage<T>: what every page of a block, chara or item data window shares. The page keeps
// its own copy m_Data of the record and binds its controls to it; when it loses the focus it
// hands the copy to the sheet's other pages (PSN_KILLACTIVE), and only the first page writes
// back (DataFirstPage.h). The page also has the previous/next buttons 1021, 1022 with the
// "No.%d" label 1023, and its "継承→" boxes, each of which governs a group of controls.
//
// A page class derives from cDataPage<T> (the later pages of a chara or item window) or from
// cDataFirstPage<T> (the first page), gives its box table to the constructor, appends its
// change watchers with AddWatch, and in OnInitDialog calls InitPage (or InitFirstPage) after
// attaching its own bindings and before LoadCtrls, EnableInheritGroups, UpdateControls and
// m_bInit = 1. Its OnMessage runs WndProc, then OnPageMessage (or OnFirstPageMessage), then
// its OnDraw; its OnCommand ends with OnPageCommand.
#pragma once
#include <windows.h>

#include "base/Vec.h"
#include "editors/data/DataKind.h"
#include "ui/Bindings.h"
#include "ui/CtrlWatch.h"
#include "ui/Dlg.h"

template <class T>
class cDataSheet;

// Every value edit of a binding vector gets its binding's range back.
template <class V>
void ResetEditRanges(V& edits)
{
    for (auto& edit : edits) edit.m_Ctrl.SetRange(edit.m_Desc.m_Min, edit.m_Desc.m_Max);
}

// The value a combo box shows, or its variable's while it shows none: a stored value that is
// none of the box's choices, which the box keeps.
template <class V>
int ShownOrStored(const cCtrlCombo<V>& combo)
{
    if (combo.m_hWnd && SendMessageA(combo.m_hWnd, CB_GETCURSEL, 0, 0) != CB_ERR)
        return (int)combo.GetCurData();
    return combo.m_lpValue ? (int)*combo.m_lpValue : 0;
}

// One "継承→" box of a page: the record's inheritance flag it binds and the controls of the
// group it governs (ended by 0), enabled while it is clear and disabled while it is ticked.
struct cInheritGroup {
    int m_nFlag;
    int m_nBoxId;
    int m_aCtrlIds[10];
};

template <class T>
class cDataPage : public cDlg {
public:
    cDataPage(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
              const cInheritGroup* groups, int groupCount);

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // WndProc, then the page protocol (OnPageMessage), then the previews redrawn.
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    // m_Data := *record (null keeps m_Data), made ready for the window (a chara without
    // flows gets its default flow here, in the copy), and the boxes bound anew to its flags.
    virtual void SetData(const T* record);
    // The refresh when the page becomes the current page: controls reloaded, the watched
    // reactions run, "No.%d" shown.
    virtual void OnSetActive();
    // The page's rules (ApplyRules), then the reactions of every watched control that is
    // not a button, in table order; the control skipId is left out.
    void UpdateControls(int skipId = 0);
    // Whether the box of group g is ticked.
    int IsTicked(int g) const { return m_vInheritBox[(size_t)g].m_Ctrl.GetCheck() != 0; }
    // Group g of the table: its controls enabled while its box is clear.
    void EnableInheritGroup(int g);
    void EnableInheritGroups();
    // The ticked groups taken from the source entry and shown; outside UpdateControls the
    // watched reactions follow, to fit the controls to what is shown.
    void ApplyInheritNow();
    // The same without the reactions: the ticked groups taken and the controls reloaded.
    void ReloadInherited();
    // The controls reloaded from m_Data without running the watched reactions. The value
    // edits first get their bindings' ranges back, so that a value is shown as it is stored
    // and not as the range of the entry shown before limited it; the reactions narrow them.
    void LoadCtrls();
    // "No.%d" of EditDataIndex on label 1023 (modes 1 and 2).
    void ShowDataNo();

    T m_Data;
    cVec<T>* m_lpDataList = nullptr;  // the sheet's working copy of the palette
    int m_nPageIndex = 0;             // the page's place in its sheet

protected:
    void AddWatch(const cCtrlWatch& watch) { m_vWatch.push_back(watch); }
    // The part of OnInitDialog every page shares: the boxes and step controls attached; the
    // step controls hidden in modes 0 and 3.
    void InitPage();
    // The end of OnInitDialog: the controls loaded, the groups and the reactions run, the
    // page initialised and drawn.
    void FinishInit();
    // WM_CLOSE, PSN_KILLACTIVE and PSN_SETACTIVE; 1 when msg was one of them.
    int OnPageMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // What follows a page's own commands: a "継承→" box click, the first watcher that fires,
    // the lists redrawn and the sheet told of the change.
    void OnPageCommand(WPARAM wParam);
    // Previous and next entry of the palette: the entry shown is stored into the working
    // copy and the neighbour (wrapping, entry 0 never) becomes the edit target.
    void OnPrev();
    void OnNext();
    void StepEditData(int step);
    // What a page does after a step besides reloading (lists back to line 0, reactions).
    virtual void AfterStep() { UpdateControls(); }
    // Gives every value edit its binding's range.
    virtual void ResetRanges() {}
    // What a page does once the ticked groups were taken from the source, before the
    // controls show them (the values its edits offer for what the source gave).
    virtual void AfterInherit() {}
    // What a page decides besides its watched reactions (which controls an operation or a
    // source allows); run first by UpdateControls.
    virtual void ApplyRules() {}
    // Whether box g may be ticked while there is a source, and whether the controls of group
    // g may be edited while its box is clear.
    virtual int BoxUsable(int) const { return 1; }
    virtual int GroupEditable(int) const { return 1; }
    // Every "継承→" box enabled or disabled.
    void EnableBoxes(int flag);
    // PSM_CHANGED: the sheet's Apply button is enabled.
    void NotifyChanged();
    // A control of the page enabled or disabled: through its binding (a value edit takes its
    // up-down control along), or the item itself.
    void EnableItem(int id, int flag);
    cDataSheet<T>* Sheet() const;

    const cInheritGroup* m_lpGroups;
    int m_nGroups;
    cVec<cgCheck<unsigned char>> m_vInheritBox;
    cVec<cgButton> m_vStepButton;
    cVec<cgLabel> m_vDataNo;
    cVec<cCtrlWatch> m_vWatch;
    int m_nQuiet = 0;     // while set, control notifications run no watched reaction
    int m_nUpdating = 0;  // while set, UpdateControls is running

private:
    int OnInheritBox(WPARAM wParam);
    int RunFirstWatch(WPARAM wParam);
};
