// cDlgDatabasePage<T>: the frame every page of the database window repeats over its own
// resource list: the working copy of the database list with its edit record, the list with
// "新規", "クリア" and "データ数", the name edit, the command tail that writes an edited
// control back into the working entry, the store hook, the popup menus and the reload when
// the page becomes current. A page class derives from it and adds its own controls through
// the hooks below.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "base/Vec.h"
#include "listctrl/DatabaseLists.h"
#include "resources/DatabaseIds.h"
#include "resources/ListIds.h"
#include "ui/Bindings.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"

class cSheetDatabase;

// What a file choice of a page opens.
struct cFileChoice {
    const char* m_lpFolder;
    const char* m_lpTitle;
    const char* m_lpFilter;  // description and pattern, NUL-separated
    const char* m_lpDefExt;
};

// The parts of the frame that do not depend on the record type.
class cDlgDatabaseFrame : public cDlg {
public:
    cDlgDatabaseFrame(int templateId, cWnd* parent, cWndRegistry* registry);

    // The store hook of the database window's apply: the working copy into the database
    // list, when the page's window has been made (a page never shown leaves its list).
    virtual void StoreData() = 0;
    // Reloads the edit record from the working entry of the current line.
    virtual void LoadSelection() = 0;
    // Enables, disables and re-ranges the dependent controls after a change.
    virtual void UpdateControls() {}
    // 1 for a page with an animated sample, which the idle step runs at 60 frames a second
    // while the page is current.
    virtual int Animates() const { return 0; }
    // The idle step's redraw: the animated sample, advanced one tick with tick set; a page
    // without one draws itself.
    virtual void Preview(int) { OnDraw(); }

    // Name edit 1002 and string edits of paths.
    cVec<cgEditStr> m_cgEditStr;
    // "ファイル名と同じ" and the page's other check boxes.
    cVec<cgCheck<int>> m_cgCheck;
    // "データ数", "参照" and the page's other bound buttons.
    cVec<cgButton> m_cgButton;

protected:
    // "ファイル名と同じ": while it is on, the name edit is disabled and shows the file part of
    // the path edit without its extension (a path without one leaves the name as it is).
    void ApplyNameFromFile(int pathId);
    // The open-file dialog for the path edit pathId: 1 when the command goes on (a choice was
    // written into the edit, or the dialog was cancelled), 0 when the chosen path has no
    // form relative to the project folder and the command must end at once.
    int ChooseFile(int pathId, const cFileChoice& choice);
    // Every attached control but the lists into its bound variable.
    void CtrlsToDataExceptLists();
    // The sheet's apply button becomes active.
    void NotifyChanged();
    // What the sheet answers to the page's PSN_APPLY, and the sheet told that the page's
    // window goes (cSheetDatabase::OnPageApply, OnPageDestroyed).
    LONG_PTR SheetApply();
    void SheetPageDestroyed();
};

template <class T>
class cDlgDatabasePage : public cDlgDatabaseFrame {
public:
    cDlgDatabasePage(int templateId, cWnd* parent, cWndRegistry* registry,
                     const cListKind<T>& kind, cVec<T>& source)
        : cDlgDatabaseFrame(templateId, parent, registry), m_Kind(kind), m_lpSource(&source)
    {
        // The database list gets the entries the page needs before its copy is taken; this
        // stays in memory whether or not the window is applied.
        kind.FillFirst(source);
        m_vWork = source;
        kind.Set(m_cgList, &source, &m_vWork, &m_Target);
    }

    void StoreData() override
    {
        if (m_hWnd) m_cgList.m_Ctrl.CtrlToData();
    }

    void LoadSelection() override
    {
        int index = m_cgList.m_Ctrl.GetCurIndex();
        if (index < 0) index = m_Kind.m_Spec.m_nOffset;
        if (index < m_vWork.Size()) m_Target = m_vWork[(size_t)index];
        TargetToShadows();
    }

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cDlg::OnInitDialog(wParam, lParam);
        m_Kind.Start(*this, m_cgList);
        AttachPageCtrls();
        LoadSelection();
        DataToCtrls();
        AfterInit();
        m_bInit = 1;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        cDlg::OnCommand(wParam, lParam);
        cCtrlList<T>& list = m_cgList.m_Ctrl;
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == m_Kind.m_Spec.m_nId) {
            if (code == LBN_SELCHANGE) OnTopSelChange(wParam);
        } else if (id == IDC_DB_NEW) {
            if (list.New()) AfterTopListCommand(wParam);
        } else if (id == IDC_DB_CLEAR) {
            if (list.Clear()) AfterTopListCommand(wParam);
        } else if (id == IDC_DB_COUNT) {
            cgButton* button = FindCtrl(m_cgButton, IDC_DB_COUNT);
            if (button && list.CountCommand(&button->m_Ctrl, 1)) AfterCountCommand(wParam);
        } else if (!OnPageCommand(wParam)) {
            // The command ends without the tail and without lighting the apply button, but
            // the lists that cDlg::OnCommand froze draw again.
            RedrawList();
            return;
        }
        if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam))
            AfterTopListAccel(wParam);
        else
            OnSubListAccel(wParam);
        if (m_bInit) {
            CommandTail(wParam);
            AfterTail(wParam);
        }
        RedrawList();
        if (m_bInit) NotifyChanged();
    }

    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = WndProc(hwnd, msg, wParam, lParam);
        switch (msg) {
        case WM_CONTEXTMENU:
            if ((HWND)wParam == m_cgList.m_Ctrl.m_hWnd)
                m_cgList.m_Ctrl.OnContextMenu(wParam, lParam);
            else
                PopupSubList(wParam, lParam);
            return 1;
        case WM_NOTIFY: {
            const NMHDR* hdr = (const NMHDR*)lParam;
            if (hdr->code == (UINT)PSN_SETACTIVE) {
                LoadSelection();
                OnActivate();
            } else if (hdr->code == (UINT)PSN_APPLY) {
                SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, SheetApply());
                return 1;
            }
            break;
        }
        case WM_DRAWITEM:
            return OnDrawItem((const DRAWITEMSTRUCT*)lParam);
        case WM_DESTROY:
            OnPageDestroy();
            SheetPageDestroyed();
            break;
        }
        return result;
    }

    cVec<T> m_vWork;
    T m_Target;
    cgList<T> m_cgList;

protected:
    // Hooks of the page classes.
    // Attaches the page's bindings and sub-lists, after the top list.
    virtual void AttachPageCtrls()
    {
        AddCtrls(m_cgEditStr);
        AddCtrls(m_cgCheck);
        AddCtrls(m_cgButton);
    }
    // The last step of the initialisation.
    virtual void AfterInit() { UpdateControls(); }
    // The page's own command ids; 0 ends the command at once, without the tail.
    virtual int OnPageCommand(WPARAM) { return 1; }
    // A selection of the top list.
    virtual void OnTopSelChange(WPARAM wParam)
    {
        m_cgList.m_Ctrl.OnSelChange();
        ShowTarget(wParam);
    }
    // After "新規", "クリア" or a count that the list made.
    virtual void AfterTopListCommand(WPARAM wParam) { ShowTarget(wParam); }
    virtual void AfterCountCommand(WPARAM wParam) { ShowTarget(wParam); }
    // After an accelerator or popup command that the top list made.
    virtual void AfterTopListAccel(WPARAM wParam) { ShowTarget(wParam); }
    // Accelerator or popup commands of the page's other lists.
    virtual void OnSubListAccel(WPARAM) {}
    // WM_CONTEXTMENU of a window other than the top list.
    virtual void PopupSubList(WPARAM, LPARAM) {}
    // The tail of every command once initialised: the dependent controls, then the
    // write-back of a changed control into the edit record and the working entry.
    virtual void CommandTail(WPARAM wParam)
    {
        UpdateControls();
        if (GetChangedCtrl(wParam)) WriteBack();
    }
    virtual void AfterTail(WPARAM) {}
    // The page has become current (its edit record is reloaded first).
    virtual void OnActivate() {}
    // The page's bound copies of edit-record fields that cannot be bound in place.
    virtual void TargetToShadows() {}
    virtual void ShadowsToTarget() {}
    // The page's own end, before the sheet hears of it.
    virtual void OnPageDestroy() {}
    virtual LRESULT OnDrawItem(const DRAWITEMSTRUCT*) { return 0; }

    // The controls show the edit record (the top list keeps its lines).
    void ShowTarget(WPARAM wParam)
    {
        TargetToShadows();
        UpdateCtrlsExcept((int)wParam, &m_cgList.m_Ctrl);
    }
    void WriteBack()
    {
        CtrlsToDataExceptLists();
        ShadowsToTarget();
        m_cgList.m_Ctrl.StoreTarget();
    }

    const cListKind<T>& m_Kind;
    cVec<T>* m_lpSource;
};

// The buttons of a list inside the edit record.
struct cSubListIds {
    int m_nInsert;  // a new element before the current line, then edited
    int m_nEdit;    // the current element in the list's element dialog
    int m_nDelete;  // the selected elements
};

// A page whose edit record holds a list of elements, each edited in its element dialog: the
// list with its insert, edit and delete buttons, a double click, its accelerators and popup
// menu. Every change the list makes is stored into the working entry.
template <class T, class E>
class cDlgSubListPage : public cDlgDatabasePage<T> {
public:
    cDlgSubListPage(int templateId, cWnd* parent, cWndRegistry* registry,
                    const cListKind<T>& kind, cVec<T>& source, const cListKind<E>& subKind,
                    cVec<E> T::*elements, const cSubListIds& ids)
        : cDlgDatabasePage<T>(templateId, parent, registry, kind, source), m_SubKind(subKind),
          m_lpElements(elements), m_Ids(ids)
    {
        subKind.Set(m_cgSubList, nullptr, &(this->m_Target.*elements), nullptr);
    }

    // The element on the current line of the list; null without one.
    E* CurElement()
    {
        cVec<E>& elements = this->m_Target.*m_lpElements;
        const int index = m_cgSubList.m_Ctrl.GetCurIndex();
        return index >= 0 && index < elements.Size() ? &elements[(size_t)index] : nullptr;
    }

    cgList<E> m_cgSubList;
    cDlg* m_lpDlgElement = nullptr;  // the element dialog while it runs

protected:
    void AttachPageCtrls() override
    {
        cDlgDatabasePage<T>::AttachPageCtrls();
        m_SubKind.Start(*this, m_cgSubList);
    }
    int OnPageCommand(WPARAM wParam) override
    {
        if (RunSubListCommand(wParam)) this->m_cgList.m_Ctrl.StoreTarget();
        return 1;
    }
    // An accelerator or popup command of the list, which acts only while it has the focus.
    void OnSubListAccel(WPARAM wParam) override
    {
        cCtrlList<E>& list = m_cgSubList.m_Ctrl;
        if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam))
            this->m_cgList.m_Ctrl.StoreTarget();
    }
    void PopupSubList(WPARAM wParam, LPARAM lParam) override
    {
        if ((HWND)wParam == m_cgSubList.m_Ctrl.m_hWnd) m_cgSubList.m_Ctrl.OnContextMenu(wParam, lParam);
    }

private:
    // 1 when the list changed the record.
    int RunSubListCommand(WPARAM wParam)
    {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == m_SubKind.m_Spec.m_nId) {
            if (code == LBN_SELCHANGE) m_cgSubList.m_Ctrl.OnSelChange();
            return code == LBN_DBLCLK ? m_SubKind.Edit(m_cgSubList, &m_lpDlgElement) : 0;
        }
        if (id == m_Ids.m_nEdit) return m_SubKind.Edit(m_cgSubList, &m_lpDlgElement);
        if (id == m_Ids.m_nInsert) return m_SubKind.InsertAndEdit(m_cgSubList, &m_lpDlgElement);
        if (id == m_Ids.m_nDelete) return m_cgSubList.m_Ctrl.Delete(-1, 0);
        return 0;
    }

    const cListKind<E>& m_SubKind;
    cVec<E> T::*m_lpElements;
    cSubListIds m_Ids;
};
