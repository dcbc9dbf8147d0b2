// The modal value and string input dialogs, run through free functions that make the dialog
// object, run it and delete it again, so that at most one of each exists.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

// What both input dialogs share: OK stores the edit's value, Cancel and the close box leave
// it; Escape does nothing.
class cDlgInput : public cDlg {
public:
    cDlgInput(int templateId, cWnd* owner, cWndRegistry* registry, cCtrl* anchor, int center);
    cDlgInput(int templateId, cWnd* owner, cWndRegistry* registry, int x, int y);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    cStr m_strCaption;

protected:
    virtual void AddEdit() = 0;
};

// Template 101 "値の入力": one int within limits, with an up-down control.
class cDlgInputVal : public cDlgInput {
public:
    cDlgInputVal(cWnd* owner, cWndRegistry* registry, cCtrl* anchor, int center);
    cDlgInputVal(cWnd* owner, cWndRegistry* registry, int x, int y);
    void Setup(int* value, int min, int max, const char* caption);

    int* m_lpValue = nullptr;
    cVec<cgEditVal<int>> m_vEdit;

protected:
    void AddEdit() override { AddCtrls(m_vEdit); }
};

// Template 102 "文字列の入力": one string of limited length.
class cDlgInputStr : public cDlgInput {
public:
    cDlgInputStr(cWnd* owner, cWndRegistry* registry, cCtrl* anchor, int center);
    cDlgInputStr(cWnd* owner, cWndRegistry* registry, int x, int y);
    void Setup(cStr* value, int maxLength, int multiByte, const char* caption);

    cStr* m_lpValue = nullptr;
    cVec<cgEditStr> m_vEdit;

protected:
    void AddEdit() override { AddCtrls(m_vEdit); }
};

// 1 when the user confirmed with OK and the value was stored; 0 when the dialog was
// cancelled or closed, or could not run, and the value is as it was. Placed at the anchor
// control (centred on it when center is set) or at a screen position.
int RunValueInputDlg(cWnd* owner, cWndRegistry* registry, int* value, int min, int max,
                     const char* caption, cCtrl* anchor, int center);
int RunValueInputDlgAt(cWnd* owner, cWndRegistry* registry, int* value, int min, int max,
                       const char* caption, int x, int y);
int RunStringInputDlg(cWnd* owner, cWndRegistry* registry, cStr* value, int maxLength,
                      int multiByte, const char* caption, cCtrl* anchor, int center);
int RunStringInputDlgAt(cWnd* owner, cWndRegistry* registry, cStr* value, int maxLength,
                        int multiByte, const char* caption, int x, int y);

// The dialogs the runners have open; null between runs.
extern cDlgInputVal* InputValDlg;
extern cDlgInputStr* InputStrDlg;
