// cListKind<T>: one list of the editor as its owner uses it: the descriptor values, the
// command ids, the line text and the element editor, fixed once in DatabaseLists.cpp and
// EditorLists.cpp. How an owner plugs a list in (AnimeList as the example):
//
//   constructor:   AnimeList.Set(m_cgAnimeList, &Database.m_vAnime, &m_vAnime, &m_Anime);
//   OnInitDialog:  cDlg::OnInitDialog(...); AnimeList.Start(*this, m_cgAnimeList);
//                  (further lists likewise), then DataToCtrls();
//   OnCommand:     the protocol of CtrlList.h; its element dialog buttons call
//                  EffectFrameList.Edit(m_cgSubList, &m_lpDlgElement) and
//                  EffectFrameList.InsertAndEdit(m_cgSubList, &m_lpDlgElement).
//
// Lists whose lines come from a later subsystem (conditions, key conditions, commands,
// background layers) take the owner's text function as the last argument of Set.
#pragma once
#include <cstdint>

#include "listctrl/CtrlList.h"
#include "listctrl/ListElementDialogs.h"
#include "ui/WndRegistry.h"

// How a list gets its command ids.
enum {
    ListIdsNone = 0,    // the constructor's ids, no accelerator table, no popup menu
    ListIdsByType = 1,  // SetCommandIds(table, menu, mode, type)
    // SetAccel and SetMenu with the cut, copy, paste and delete ids of the type's mode-1 set:
    // new and insert come from the owner.
    ListIdsWithoutInsert = 2
};

struct cListIds {
    int m_nForm;
    int m_nAccelTable;
    int m_nMenu;
    int m_nMode;
    int m_nType;
};

// The element editor of a list.
struct cListEditor {
    int m_nTemplate;       // 0: the list has no element dialog
    int m_nHideMode;       // ListHideNone, ListHideAll or ListDisableAll
    int m_bContext;        // the dialog is given a context record
    int m_nOwnerNo;        // the context's owner number
    int m_bEditAnchor;     // Edit: the dialog is placed by the list
    int m_bEditParent;     // Edit: this list is the dialog's parent list
    int m_bInsertAnchor;   // the same for the insert-and-edit
    int m_bInsertParent;
    int m_bInsertNeedsLine;   // the insert-and-edit first needs a current line
    int m_bInsertSelectNext;  // after it is confirmed, the line after the new element
};

struct cListInstance {
    const char* m_lpName;
    uint16_t m_nId;  // the list box
    int m_bMulti;
    int m_bNumber;
    int m_nMin;  // shown elements
    int m_nMax;
    int m_nOffset;
    int m_bEndLine;
    int m_bSelectFirst;  // Start makes line 0 current with the edit target loaded
    cListIds m_Ids;
    cListEditor m_Editor;
};

// Gives a list the command ids of its instance; 1 when they were set.
int ApplyListIds(cCtrlListBase& list, const cListIds& ids);

template <class T>
struct cListKind {
    cListInstance m_Spec;
    ListTextFn<T> m_lpfnText;                          // null: the owner passes its own
    ElementDlgMaker<T> cListElementDialogs::*m_pMaker;  // null: no element dialog

    // The owner's constructor: the descriptor. text replaces the kind's line text.
    void Set(cgList<T>& list, cVec<T>* src, cVec<T>* work, T* target,
             ListTextFn<T> text = nullptr) const
    {
        list.m_Desc.Set(m_Spec.m_nId, src, work, target, m_Spec.m_bMulti,
                        text ? text : m_lpfnText, m_Spec.m_bNumber, m_Spec.m_nMin,
                        m_Spec.m_nMax, m_Spec.m_nOffset, m_Spec.m_bEndLine, 0);
    }
    void Set(cgList<T>& list, cVec<T>* src, cVec<T>* work, T* target,
             ListTextRefFn<T> text) const
    {
        Set(list, src, work, target);
        list.m_Desc.m_lpfnText = nullptr;
        list.m_Desc.m_lpfnTextRef = text;
    }
    // The owner's dialog initialisation: attach and register, command ids, line 0 current.
    void Start(cDlg& owner, cgList<T>& list) const
    {
        owner.AddCtrl(list);
        ApplyListIds(list.m_Ctrl, m_Spec.m_Ids);
        if (m_Spec.m_bSelectFirst) list.m_Ctrl.Select(0, 1);
    }
    // The edit of the current element ("編集", a double click); the dialog's result.
    int Edit(cgList<T>& list, cDlg** slot) const { return RunEditor(list, slot, 0); }
    // The insert-and-edit ("挿入", and "新規挿入" where the owner runs it): 1 after OK.
    int InsertAndEdit(cgList<T>& list, cDlg** slot) const { return RunEditor(list, slot, 1); }
    int RunEditor(cgList<T>& list, cDlg** slot, int insert) const
    {
        const cListEditor& e = m_Spec.m_Editor;
        cCtrlList<T>& ctrl = list.m_Ctrl;
        if (!e.m_nTemplate) return 0;
        ctrl.m_lpfnMakeDlg = m_pMaker ? ListElementDialogs().*m_pMaker : nullptr;
        int anchor = insert ? e.m_bInsertAnchor : e.m_bEditAnchor;
        cCtrlListBase* parent = (insert ? e.m_bInsertParent : e.m_bEditParent) ? &ctrl : nullptr;
        if (!insert && e.m_bContext)
            return ctrl.EditInContext(slot, e.m_nTemplate, e.m_nOwnerNo, &WndRegistry,
                                      e.m_nHideMode, anchor, parent);
        if (!insert)
            return ctrl.Edit(slot, e.m_nTemplate, nullptr, &WndRegistry, e.m_nHideMode, anchor,
                             parent);
        if (e.m_bContext)
            return ctrl.InsertAndEditInContext(slot, e.m_nTemplate, e.m_nOwnerNo, &WndRegistry,
                                               e.m_nHideMode, anchor, parent,
                                               e.m_bInsertNeedsLine, e.m_bInsertSelectNext);
        return ctrl.InsertAndEdit(slot, e.m_nTemplate, nullptr, &WndRegistry, e.m_nHideMode,
                                  anchor, parent);
    }
    // Gives a source vector the one element before the first shown one and a first shown
    // element, as the database pages do before they copy it.
    void FillFirst(cVec<T>& vec) const
    {
        if (vec.Size() < m_Spec.m_nOffset + 1) vec.resize((size_t)m_Spec.m_nOffset + 1);
    }
};

// Builders of the instance tables.
constexpr cListIds NoListIds()
{
    return cListIds{ListIdsNone, 0, 0, 0, 0};
}

constexpr cListIds ListIdsOf(int accelTable, int menu, int mode, int type)
{
    return cListIds{ListIdsByType, accelTable, menu, mode, type};
}

constexpr cListIds ListIdsWithoutInsertOf(int accelTable, int menu, int type)
{
    return cListIds{ListIdsWithoutInsert, accelTable, menu, 1, type};
}
