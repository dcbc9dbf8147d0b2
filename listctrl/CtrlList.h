// cCtrlList<T>: the list editing control over a vector of T, with its descriptor
// cDescList<T> and its binding cgList<T>. The control edits a working vector; the load step
// copies the source vector into it and the store step copies it back. An optional edit target
// receives a copy of the current element for the dialog's other controls.
//
// What an owner dialog does (every list of the editor follows this):
// 1. holds a cgList<T> member (m_cg...) and fills m_Desc with cDescList<T>::Set in its
//    constructor (the instances in DatabaseLists.h and EditorLists.h do it for you);
// 2. in OnInitDialog: AddCtrl(binding), then the command ids (SetCommandIds, or SetAccel and
//    SetMenu), then m_Ctrl.Select(0, 1), then DataToCtrls();
// 3. in OnCommand, after cDlg::OnCommand: LBN_SELCHANGE of the list to OnSelChange; every
//    WM_COMMAND to OnAccelCommand, then OnMenuCommand; its buttons to the commands below;
//    after a command that returned 1, UpdateCtrlsExcept(wParam, &binding.m_Ctrl); after a
//    change of another bound control, write it and StoreTarget(); at the end RedrawList();
// 4. its WM_CONTEXTMENU to OnContextMenu (a right click: PopupAt, the context-menu key or
//    Shift+F10: the popup of the current line);
// 5. CtrlsToData() in its store step.
#pragma once
#include <cstdint>

#include "base/MessageBoxes.h"
#include "base/Str.h"
#include "base/Vec.h"
#include "listctrl/CtrlListBase.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"

// The line text of one element: (output, vector index, element); the second form takes
// references, for the text functions of other subsystems written that way.
template <class T>
using ListTextFn = void (*)(cStr* out, int index, const T* element);
template <class T>
using ListTextRefFn = void (*)(cStr& out, int index, const T& element);

// What the element dialog of a list is given: the element it edits is the list's current
// element, reached through the context (when there is one) or through the owner.
template <class T>
struct cListContext {
    T* m_lpElement;    // the element of the working vector at the current index
    int32_t m_bInsert;  // 1 when it was inserted just before this edit
    int32_t m_nOwner;   // condition lists: 0 data pages, 1 chara flow page, 2 flow operation
};

template <class T>
struct cElementDlgArgs {
    int m_nTemplateId;
    cDlg* m_lpOwner;                     // the list's owner dialog, the dialog's parent
    const cListContext<T>* m_lpContext;  // null: the form without context
    cWndRegistry* m_lpRegistry;
    cCtrlListBase* m_lpParentList;       // the list the dialog redraws; null for none
    int m_bPlace;                        // 1: placed by (centred on) the parent list
};

// Makes the element dialog (window kind 1) from the arguments; null when it cannot be made.
template <class T>
using ElementDlgMaker = cDlg* (*)(const cElementDlgArgs<T>& args);

template <class T>
struct cDescList {
    uint16_t m_nId = 0;
    int m_bMulti = 0;
    cVec<T>* m_lpSrcVec = nullptr;
    cVec<T>* m_lpWorkVec = nullptr;
    T* m_lpTarget = nullptr;
    int m_bNumber = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nOffset = 0;
    int m_bEndLine = 0;
    int m_bAllowNone = 0;
    ListTextFn<T> m_lpfnText = nullptr;
    ListTextRefFn<T> m_lpfnTextRef = nullptr;  // used while m_lpfnText is null

    void Set(int id, cVec<T>* src, cVec<T>* work, T* target, int multi, ListTextFn<T> text,
             int number, int min, int max, int offset, int endLine, int allowNone)
    {
        m_nId = (uint16_t)id;
        m_lpSrcVec = src;
        m_lpWorkVec = work;
        m_lpTarget = target;
        m_bMulti = multi;
        m_lpfnText = text;
        m_bNumber = number;
        m_nMin = min;
        m_nMax = max;
        m_nOffset = offset;
        m_bEndLine = endLine;
        m_bAllowNone = allowNone;
    }
};

template <class T>
class cCtrlList : public cCtrlListBase {
public:
    cCtrlList() {}

    void Attach(cDlg* owner, const cDescList<T>* desc)
    {
        cCtrl::Attach(owner, desc->m_nId);
        m_lpSrcVec = desc->m_lpSrcVec;
        m_lpWorkVec = desc->m_lpWorkVec;
        if (m_lpSrcVec && m_lpWorkVec) *m_lpWorkVec = *m_lpSrcVec;
        m_lpTarget = desc->m_lpTarget;
        m_lpfnText = desc->m_lpfnText;
        m_lpfnTextRef = desc->m_lpfnTextRef;
        AttachList(desc->m_bMulti, desc->m_bNumber, desc->m_nMin, desc->m_nMax, desc->m_nOffset,
                   desc->m_bEndLine, desc->m_bAllowNone);
    }

    // The edit of the current element in its element dialog (m_lpfnMakeDlg). Nothing opens
    // without a current element or while no dialog maker is installed; 0 then. The slot holds
    // the dialog while it runs. With a parent list, the dialog redraws that list and is
    // placed by it when anchor is set; without one, anchor places it by this list.
    int EditData(cDlg** slot, int templateId, const cListContext<T>* context,
                 cWndRegistry* registry, int hideMode, int anchor,
                 cCtrlListBase* parentList = nullptr)
    {
        if (GetCurIndex() == -1) return 0;
        ApplyHideMode(registry, hideMode, 0);
        cElementDlgArgs<T> args = {templateId, m_lpOwner, context, registry, nullptr, 0};
        if (parentList) {
            args.m_lpParentList = parentList;
            args.m_bPlace = anchor ? 1 : 0;
        } else if (anchor) {
            args.m_lpParentList = this;
            args.m_bPlace = 1;
        }
        int result = 0;
        if (m_lpfnMakeDlg) {
            cDlg* local = nullptr;
            cDlg*& dlg = slot ? *slot : local;
            dlg = m_lpfnMakeDlg(args);
            if (!dlg) {
                OutOfMemory();
            } else {
                result = (int)dlg->DoModal(0);
                SafeDelete(dlg);
            }
        }
        if (result) {
            Refresh();
            Redraw();
        }
        ApplyHideMode(registry, hideMode, 1);
        return result;
    }

    int Edit(cDlg** slot, int templateId, const cListContext<T>* context, cWndRegistry* registry,
             int hideMode, int anchor, cCtrlListBase* parentList = nullptr)
    {
        return EditData(slot, templateId, context, registry, hideMode, anchor, parentList);
    }

    // A default element inserted before the current line and edited; after OK the line
    // after it is current again, after cancel it is erased. A full list refuses with 0, so
    // the owner does not store as after a success.
    int InsertAndEdit(cDlg** slot, int templateId, const cListContext<T>* context,
                      cWndRegistry* registry, int hideMode, int anchor,
                      cCtrlListBase* parentList = nullptr)
    {
        if (!Insert()) return 0;
        if (EditData(slot, templateId, context, registry, hideMode, anchor, parentList)) {
            SelectNext(1);
            return 1;
        }
        Delete(m_nCurSel, 1);
        return 0;
    }

    // The element editor with a context record: the current element, the insert flag 0 and
    // the owner number.
    int EditInContext(cDlg** slot, int templateId, int ownerNo, cWndRegistry* registry,
                      int hideMode, int anchor, cCtrlListBase* parentList)
    {
        int index = GetCurIndex();
        if (index == -1 || !m_lpWorkVec) return 0;
        cListContext<T> context = {&m_lpWorkVec->At(index), 0, ownerNo};
        return EditData(slot, templateId, &context, registry, hideMode, anchor, parentList);
    }

    // The owners' insert-and-edit of the lists with a context record: the command lists
    // first need a current line (needsLine); a default element is inserted before it and
    // edited with the insert flag 1; after OK the next line is current (selectNext) and
    // after cancel the inserted element alone is erased. 1 after OK, 0 otherwise.
    int InsertAndEditInContext(cDlg** slot, int templateId, int ownerNo, cWndRegistry* registry,
                               int hideMode, int anchor, cCtrlListBase* parentList,
                               int needsLine, int selectNext)
    {
        if (needsLine && GetCurSel() == -1) return 0;
        if (!Insert()) return 0;
        int result = 0;
        int index = m_nOffset + m_nCurSel;
        if (m_lpWorkVec && index >= 0 && index < WorkSize()) {
            cListContext<T> context = {&m_lpWorkVec->At(index), 1, ownerNo};
            result = EditData(slot, templateId, &context, registry, hideMode, anchor, parentList);
        }
        if (result) {
            if (selectNext) SelectNext(1);
            return 1;
        }
        Delete(m_nCurSel, 1);
        return 0;
    }

    // The file list's additions: a value, or each of several, appended (with merge only
    // when no equal element is there yet) up to the maximum; a refused addition beeps.
    // 1 when something was added.
    int SetData(const T& value, int merge)
    {
        if (!m_lpWorkVec) return 0;
        int added = AddOne(value, merge);
        AfterStrings();
        return added > 0;
    }
    int SetStrings(const cVec<T>& values, int merge)
    {
        if (!m_lpWorkVec) return 0;
        cVec<T> copy(values);  // values may be the working vector itself
        int added = 0;
        for (const T& value : copy) {
            int one = AddOne(value, merge);
            if (one < 0) break;
            added += one;
        }
        AfterStrings();
        return added > 0;
    }
    void ResetStrings()
    {
        if (!m_lpWorkVec) return;
        m_lpWorkVec->resize((size_t)m_nOffset);
        AfterStrings();
    }

    cVec<T>* m_lpSrcVec = nullptr;
    cVec<T>* m_lpWorkVec = nullptr;
    T* m_lpTarget = nullptr;
    cVec<T> m_vClip;  // the list's own clipboard; the Windows clipboard is never used
    T m_Blank;        // what the edit target shows while no element is current
    ListTextFn<T> m_lpfnText = nullptr;
    ListTextRefFn<T> m_lpfnTextRef = nullptr;
    ElementDlgMaker<T> m_lpfnMakeDlg = nullptr;

protected:
    int WorkSize() const override { return m_lpWorkVec ? m_lpWorkVec->Size() : 0; }
    int HasWork() const override { return m_lpWorkVec != nullptr; }
    int HasSource() const override { return m_lpSrcVec != nullptr && m_lpWorkVec != nullptr; }
    int HasTarget() const override { return m_lpTarget != nullptr; }
    void LineText(cStr& out, int index) const override
    {
        if (m_lpfnText)
            m_lpfnText(&out, index, &m_lpWorkVec->At(index));
        else if (m_lpfnTextRef)
            m_lpfnTextRef(out, index, m_lpWorkVec->At(index));
    }
    void SourceToWork() override { *m_lpWorkVec = *m_lpSrcVec; }
    void WorkToSource() override { *m_lpSrcVec = *m_lpWorkVec; }
    void TargetFromElement(int index) override { *m_lpTarget = m_lpWorkVec->At(index); }
    void TargetToElement(int index) override { m_lpWorkVec->At(index) = *m_lpTarget; }
    void TargetToBlank() override { *m_lpTarget = m_Blank; }
    void TargetReset() override { *m_lpTarget = T(); }
    void InsertDefault(int index) override { m_lpWorkVec->Insert(index, T()); }
    void EraseElement(int index) override { m_lpWorkVec->Erase(index); }
    void ResetElement(int index) override { m_lpWorkVec->At(index) = T(); }
    void ResizeWork(int n) override { m_lpWorkVec->resize((size_t)(n > 0 ? n : 0)); }
    void ClipClear() override { m_vClip.clear(); }
    void ClipAdd(int index) override { m_vClip.push_back(m_lpWorkVec->At(index)); }
    int ClipSize() const override { return m_vClip.Size(); }
    void ClipPasteAt(int index) override
    {
        for (int i = 0; i < m_vClip.Size(); i++) m_lpWorkVec->Insert(index + i, m_vClip[(size_t)i]);
    }

private:
    // 1 added, 0 skipped as already there, -1 refused at the maximum.
    int AddOne(const T& value, int merge)
    {
        if (merge && m_lpWorkVec->Contains(value)) return 0;
        if (IsFull()) {
            Refuse();
            return -1;
        }
        m_lpWorkVec->push_back(value);
        return 1;
    }
    void AfterStrings()
    {
        OnSelChange();
        Refresh();
        Redraw();
    }
};

template <class T>
struct cgList {
    cCtrlList<T> m_Ctrl;
    cDescList<T> m_Desc;
};
