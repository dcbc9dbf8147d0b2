// cDlg: the base of every dialog, property page and editor page made from a resource
// template: modal and modeless runs, registered controls, value transfer, view scroll bars.
#pragma once
#include <windows.h>

#include "base/Vec.h"
#include "ui/Ctrl.h"
#include "ui/CtrlPicture.h"
#include "ui/CtrlScroll.h"
#include "ui/Hook.h"
#include "ui/Wnd.h"

class cSheet;

// Run flags of DoModal and Create.
enum {
    RunHideOthers = 2,
    RunDisableOthers = 4
};

// The ids of the view scroll bar items; start-up sets IDC_VIEW_HSCROLL and IDC_VIEW_VSCROLL.
void SetScrollCtrlIds(int horizontalId, int verticalId);

extern const char* const kDlgProp;  // "DLG_CLASS"

class cDlg : public cWnd {
public:
    cDlg(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    cDlg(int templateId, cWnd* parent, int kind, cWndRegistry* registry, int x, int y);
    cDlg(int templateId, cWnd* parent, int kind, cWndRegistry* registry, cWnd* placeWnd,
         int center);
    cDlg(int templateId, cWnd* parent, int kind, cWndRegistry* registry, cCtrl* anchor,
         int center);
    // Leaves the registry and unbinds from a window that is still open, so that no message
    // reaches the dying object; modeless classes call Destroy first.
    ~cDlg() override;

    void Init(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    // For a dialog made on an anchor that may be missing: without one it is centred on its
    // parent window.
    void CentreOnParentWithoutAnchor();
    void SetOwner(int templateId, cWnd* parent, cWndRegistry* registry);

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void RedrawList() override;
    virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);

    // Running.
    INT_PTR DoModal(int runFlags);
    int Create(int runFlags, int show);
    void End(int result);
    void OnDestroy();
    void Destroy();
    // Undoes the run flags of a modeless window while it still stands (its WM_DESTROY then has
    // nothing left to undo): the other windows are shown and enabled again.
    void ReleaseOthers();
    // A modeless window stays while the window that owns it goes: owner becomes its owner
    // window, and it leaves the registry, so that nothing shows, enables or idles it until it
    // is destroyed (which then reports no failure for its missing entry). One on screen stays
    // there disabled, taking no input, until its keeper hides it. 0, and nothing changed, for
    // a window that is not a modeless one.
    int LeaveOwner(HWND owner);
    // 1 once LeaveOwner has taken the window out of the registry.
    int LeftOwner() const { return m_bLeftOwner; }

    // Value transfer over the registered controls, in registration order.
    void DataToCtrls();
    void DataToCtrlsExcept(const cCtrl* ctrl);
    void UpdateCtrls(int) { DataToCtrls(); }
    void UpdateCtrlsExcept(int, const cCtrl* ctrl) { DataToCtrlsExcept(ctrl); }
    void CtrlsToData();
    int GetChangedCtrl(WPARAM wParam) const;

    // Drag scrolling from the idle step; writes the new position of a bar that moved.
    void AutoScroll(int* outX, int* outY);
    // A view of 32-pixel cells: the view picture at the origin of the view area and sized to
    // it, the scroll bars over the columns and rows with a page of the cells the view shows;
    // the bars' positions into scrollX and scrollY.
    void FitCellView(int columns, int rows, int32_t* scrollX, int32_t* scrollY);

    // Registration of bindings {m_Ctrl, m_Desc}.
    template <class T>
    void AddCtrl(T& binding)
    {
        binding.m_Ctrl.Attach(this, &binding.m_Desc);
        m_vCtrl.push_back(&binding.m_Ctrl);
    }
    // The control works but the dialog neither notifies nor fills it.
    template <class T>
    void AttachCtrl(T& binding)
    {
        binding.m_Ctrl.Attach(this, &binding.m_Desc);
    }
    template <class T, eFailForm F>
    void AddCtrls(cVec<T, F>& bindings)
    {
        for (T& binding : bindings) AddCtrl(binding);
    }
    template <class T, eFailForm F>
    void AttachCtrls(cVec<T, F>& bindings)
    {
        for (T& binding : bindings) AttachCtrl(binding);
    }

    // The dialog procedure of dialogs (lParam of WM_INITDIALOG: the object) and of
    // property pages (lParam: the PROPSHEETPAGE whose lParam is the object).
    static INT_PTR CALLBACK DlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // The object a dialog window is bound to; null before WM_INITDIALOG and after teardown.
    static cDlg* FromWindow(HWND hwnd);

    int m_bModeless;
    int m_nRunFlags;
    WNDPROC m_lpfnOrgProc;
    int m_nResult;
    cHook m_Hook;
    cWnd* m_lpParent;
    cSheet* m_lpSheet;
    cgPicture m_cgCanvas;
    cgScroll m_cgHScroll;
    cgScroll m_cgVScroll;
    cVec<cCtrl*> m_vCtrl;

private:
    void AttachViewScrollBars();
    void PlaceViewScrollBars(int resetPos);
    void ScrollView(cgScroll& bar, WPARAM wParam);
    void OnKeyDown(WPARAM key, LPARAM lParam);
    void TakeFocusFromHiddenPage();
    void Unbind();

    HWND m_hSubclassed;  // the window that carries DlgSubclassProc, if any
    int m_bLeftOwner = 0;  // LeaveOwner took it out of the registry
};

// Put on every dialog window; passes every message on unchanged.
LRESULT CALLBACK DlgSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Drag counters of AutoScroll back to 0.
void ResetAutoScroll();

// "システムリソース不足です！" for the debug log, a beep, and WM_CLOSE to the main window.
void ResourceShortage();
// 1 whatever the argument: command handlers call it first and go on when it is 1.
inline int ReturnTrue(WPARAM) { return 1; }
