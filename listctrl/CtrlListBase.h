// cCtrlListBase: everything of the list editing control that does not depend on the element
// type: the lines and the selection of the list box, the editing commands, keys, accelerator
// and popup commands. cCtrlList<T> (CtrlList.h) supplies the element operations.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/Str.h"
#include "base/Vec.h"
#include "ui/Ctrl.h"

class cDlg;
class cWndRegistry;

// The seven list commands, in the order of the command-id arrays.
enum eListCmd {
    ListCut = 0,
    ListCopy,
    ListPaste,
    ListNew,
    ListInsert,
    ListClear,
    ListDelete,
    kListCmdCount
};

// The window property by which the list box finds its control.
extern const char* const kCtrlListProp;  // "CTRL_LIST_CLASS"
// The end line: the append position after the last element, never an element.
const int kEndLineLength = 64;

// Hide modes of the element editor: what happens to the registry's windows while it runs.
enum {
    ListHideNone = 0,
    ListHideAll = 1,
    ListDisableAll = 2
};

// The command-id set of a mode and a type (Cut ... Delete); 0 for none.
int GetListIdSet(int mode, int type, uint16_t* accel, uint16_t* menu);

void FillFlags(cVec<int32_t>& flags, int value);
int CountFlags(const cVec<int32_t>& flags);

class cCtrlListBase : public cCtrl {
public:
    cCtrlListBase();
    // Takes the subclass off a list box that outlives the control and frees the loaded menu.
    ~cCtrlListBase() override;
    cCtrlListBase(const cCtrlListBase&) = delete;
    cCtrlListBase& operator=(const cCtrlListBase&) = delete;

    // Operations of the base control.
    void DataToCtrl() override;  // load step
    void CtrlToData() override;  // store step
    void Redraw() override;
    void OnKillFocus() override;
    void OnKeyDown(int key, LPARAM keyData, int ctrlDown) override;

    // Display and selection. A line is a position in the list box; line l shows the element
    // at vector index m_nOffset + l; with the end line on, one more line follows.
    void Refresh();
    void Select(int line, int load);
    void SelectOnly(int line, int load);
    void SelectNext(int load);
    // The line under a point (the owner's right click) becomes current; when the selection
    // changed, the owner gets LBN_SELCHANGE as from a click.
    int SelectAtPoint(POINT screenPoint);
    int OnSelChange();
    void LoadTarget();
    int StoreTarget();
    int GetCurSel() const;    // as the list box shows it, -1 for none
    int GetCurIndex() const;  // vector index of the current element, -1 for none
    int IsEndLine(int line) const;
    int GetCount() const;
    int GetCaretIndex() const;
    int GetAnchorIndex() const;
    int GetShownCount() const;  // elements from m_nOffset on
    // 1 while the current line shows an element, so that StoreTarget would store.
    int HasTargetLine() const { return IsElementLine(m_nCurSel); }

    // Editing commands: 1 done, 0 refused (with a beep).
    int New();
    int Insert();
    int Clear();
    int Delete(int line, int currentOnly);
    int Copy();
    int Cut();
    int Paste();
    int SetCount(int n);
    // The owner's count command: the value dialog "データ数" with the number of shown
    // elements, placed at the button or, with center set, centred on it; a confirmed value
    // goes to SetCount.
    int CountCommand(cCtrl* anchor, int center);

    // Keys, accelerators and popup menus.
    int OnAccelCommand(WPARAM wParam);
    int OnMenuCommand(WPARAM wParam);
    int SetCommandIds(int accelTable, int menuId, int mode, int type);
    int SetAccelByType(int accelTable, int mode, int type);
    int SetMenuByType(int menuId, int mode, int type);
    void SetAccel(int accelTable, int cut, int copy, int paste, int newId, int insert, int clear,
                  int del);
    void SetMenu(int menuId, int cut, int copy, int paste, int newId, int insert, int clear,
                 int del);
    void SetAccelIds(int cut, int copy, int paste, int newId, int insert, int clear, int del);
    void SetMenuIds(int cut, int copy, int paste, int newId, int insert, int clear, int del);
    HMENU GetPopup() const { return m_hPopup; }
    // The owner's right click: selects the line under the point and, when the list has a
    // popup menu, opens it there for the owner window. 1 when a line was selected.
    int PopupAt(POINT screenPoint);
    // The owner's WM_CONTEXTMENU: a right click (a screen point) goes to PopupAt; the
    // context-menu key or Shift+F10 typed into this list (the point -1, -1, the list as the
    // sender) opens the popup for the current line as it stands. 1 when the list took it.
    int OnContextMenu(WPARAM wParam, LPARAM lParam);

    // Controls of the owner that edit the edit target: they are enabled only while the
    // current line shows an element, so no input goes where StoreTarget would drop it.
    void SetTargetCtrls(const int* ids, int count);

    // Selection, in the list box's terms.
    int m_nCurSel;         // current line, -1 none; with multiple selection the caret line
    int m_nAnchor;         // anchor line of a multiple selection, -1 none
    cVec<int32_t> m_bbSel;  // one flag per line (multiple selection only)
    int m_nPrevSel;        // the current line as the last Redraw left it
    cVec<int32_t> m_bbPrevSel;
    int m_nTopIndex;       // top line as last read from the list box; every rebuild restores it
    int m_bMulti;
    // Limits and form.
    int m_bNumber;
    int m_nMin;
    int m_nMax;
    int m_bAllowNone;
    int m_nOffset;
    int m_bEndLine;
    uint16_t m_AccelId[kListCmdCount];
    uint16_t m_MenuId[kListCmdCount];
    cStr m_strEndLine;
    int m_nBeeps;  // refusals so far, each answered with a beep

protected:
    // Element operations of the typed control.
    virtual int WorkSize() const = 0;  // 0 without a working vector
    virtual int HasWork() const = 0;
    virtual int HasSource() const = 0;
    virtual int HasTarget() const = 0;
    virtual void LineText(cStr& out, int index) const = 0;
    virtual void SourceToWork() = 0;
    virtual void WorkToSource() = 0;
    virtual void TargetFromElement(int index) = 0;
    virtual void TargetToElement(int index) = 0;
    virtual void TargetToBlank() = 0;  // a copy of the blank element
    virtual void TargetReset() = 0;    // the state of a new element
    virtual void InsertDefault(int index) = 0;  // at or past the end: appended
    virtual void EraseElement(int index) = 0;
    virtual void ResetElement(int index) = 0;
    virtual void ResizeWork(int n) = 0;
    virtual void ClipClear() = 0;
    virtual void ClipAdd(int index) = 0;
    virtual int ClipSize() const = 0;
    virtual void ClipPasteAt(int index) = 0;

    // What Attach does once the typed control has taken its vectors.
    void AttachList(int multi, int number, int min, int max, int offset, int endLine,
                    int allowNone);
    int Refuse();
    int IsFull() const;
    int IsAtMin() const;
    int IsElementLine(int line) const;
    int LineCount() const;
    LRESULT Lb(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetSelLine(int line, int flag) const;
    // Hides or disables the registry's windows as the hide mode asks (flag 0), and back (1).
    static void ApplyHideMode(cWndRegistry* registry, int hideMode, int flag);

private:
    static LRESULT CALLBACK CtrlListWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    int LineAtPoint(POINT screenPoint) const;
    // Where the keyboard's popup stands: the current line, scrolled into view.
    POINT CurrentLinePoint();
    int RunCommandId(WPARAM wParam, const uint16_t* ids);
    int RunCommand(int cmd);
    void LoadPopup(int menuId);
    void Unsubclass();
    void UpdateTargetCtrls() const;
    // WM_COMMAND with LBN_SELCHANGE to the owner.
    void NotifySelChange() const;

    HMENU m_hMenuRes;  // the loaded menu resource; its first sub-menu is m_hPopup
    HMENU m_hPopup;
    HWND m_hSubclassed;
    cVec<int> m_vTargetCtrl;
};
