// cDataFirstPage<T>: the first page of a data window (the block page, the chara basic page,
// the item basic page). Besides what every page does it has the inheritance source (combo
// boxes 1268 kind and 1269 entry), the appearance conditions (list 1044 with 1041 "挿入",
// 1042 "編集", 1043 "削除" and the popup menu), whose clipboard it takes from
// CondClipboard when it opens and gives back when it closes, and it alone writes the record
// back on Apply, to where DataEditMode says; its window's end tells the stage editor.
//
// Its derived page attaches its own bindings in OnInitDialog, then calls InitFirstPage; its
// OnMessage runs WndProc, then OnFirstPageMessage; its OnCommand runs cDlg::OnCommand, then
// OnCondCommand (which ends the command when it returns 2), then its own commands, then
// OnPageCommand.
#pragma once
#include "data/EdCond.h"
#include "editors/data/DataPage.h"
#include "listctrl/CtrlList.h"

template <class T>
class cDataFirstPage : public cDataPage<T> {
public:
    cDataFirstPage(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                   const cInheritGroup* groups, int groupCount);

    void SetData(const T* record) override;
    // cDlg::OnCommand, the condition list's commands (a refused paste ends the command),
    // then what every page does (OnPageCommand).
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // WndProc, then the first-page protocol (OnFirstPageMessage), then the previews redrawn.
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The record goes back to where DataEditMode says: the placed entry (with an undo step),
    // the stage or the common palette (the whole working copy, then the inheritance of the
    // entries that take from it), or the default record.
    void WriteBack();

    cgList<cEdCond> m_cgCondList;
    cVec<cgCombo<char>> m_vInheritKind;
    cVec<cgCombo<short>> m_vInheritEntry;
    cVec<cStr> m_vInheritNames;
    cDlg* m_lpCondDlg = nullptr;  // the condition kind picker while it runs

protected:
    // The source kind and entry; they run even while their combo boxes are disabled.
    void OnInheritKind();
    void OnInheritEntry();
    // The source kind shown, or the stored one when it is none of the mode's choices.
    int InheritKind();
    void FillInheritNames();
    void InitFirstPage();
    // After a step: condition line 0 alone selected, the reactions run.
    void AfterStep() override;
    // WM_INITDIALOG, WM_DESTROY, WM_CONTEXTMENU, PSN_APPLY, PSN_RESET, then OnPageMessage.
    int OnFirstPageMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The commands of the condition list: 1 handled, 2 refused (the command ends there, no
    // change), 0 not the list's.
    int OnCondCommand(WPARAM wParam);
    // Whether a distance condition may be pasted: only a chara's conditions take one.
    virtual int AllowsDistance() const { return 0; }
};
