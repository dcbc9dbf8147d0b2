// Dialogs, pages and a sheet over the framework's sample templates, with a probe control
// that records every operation the framework calls on it; the form's list is a real list.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Str.h"
#include "base/Vec.h"
#include "listctrl/CtrlList.h"
#include "ui/Ctrl.h"
#include "ui/Dlg.h"
#include "ui/Sheet.h"

struct cDescProbe {
    uint16_t m_nId;
    int m_nKind;
    cStr* m_lpText;  // the bound text; null binds nothing

    void Set(int id, int kind, cStr* text)
    {
        m_nId = (uint16_t)id;
        m_nKind = kind;
        m_lpText = text;
    }
};

// Moves a text between its item and the bound string and counts the framework's calls.
class cCtrlProbe : public cCtrl {
public:
    void Attach(cDlg* dialog, const cDescProbe* desc);
    void DataToCtrl() override;
    void CtrlToData() override;
    void OnChange() override { m_nChange++; }
    int OnNotify(WPARAM, LPARAM) override { return ++m_nNotify, m_bTakeNotify; }
    int OnScroll(WPARAM, LPARAM) override { return ++m_nScroll, 0; }
    void Redraw() override;
    void OnKillFocus() override { m_nKillFocus++; }
    void AfterCommand() override { m_nAfterCommand++; }
    void OnKeyDown(int key, LPARAM, int ctrlDown) override
    {
        m_vKeys.push_back(key);
        m_vCtrlDown.push_back(ctrlDown);
    }

    cStr* m_lpText = nullptr;
    int m_nChange = 0, m_nNotify = 0, m_nScroll = 0, m_nRedraw = 0, m_nKillFocus = 0;
    int m_nAfterCommand = 0, m_nDataToCtrl = 0, m_nCtrlToData = 0;
    int m_bTakeNotify = 0;
    std::vector<int> m_vKeys;
    std::vector<int> m_vCtrlDown;
};

struct cgProbe {
    cCtrlProbe m_Ctrl;
    cDescProbe m_Desc;
};

// What the sample form edits.
struct cFormRecord {
    cStr m_strName;
    cStr m_strValue;
};

// The sample form: name and value edits and a list, OK and Cancel. A test script runs once
// the dialog is initialised; a watchdog ends a run that no script ends.
class cDlgFwForm : public cDlg {
public:
    cDlgFwForm(cWnd* parent, cFormRecord* record);
    cDlgFwForm(cWnd* parent, cFormRecord* record, int x, int y);
    cDlgFwForm(cWnd* parent, cFormRecord* record, cWnd* placeWnd, int center);
    cDlgFwForm(cWnd* parent, cFormRecord* record, cCtrl* anchor, int center);
    ~cDlgFwForm() override;

    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override { m_nDraw++; }

    cgProbe& Edit(int index) { return m_cgEdits[(size_t)index]; }

    cFormRecord* m_lpRecord;
    cVec<cgProbe> m_cgEdits;  // name, value
    cVec<cStr> m_vListItems;  // what the list stores into, and its working copy
    cVec<cStr> m_vListWork;
    cgList<cStr> m_cgList;
    std::function<void(cDlgFwForm&)> m_fnScript;
    std::vector<int> m_vCommands;  // ids that reached this dialog's own command handler
    std::function<void(cDlgFwForm&, WPARAM)> m_fnOnCommand;
    int m_nDraw = 0;
    int m_bAttachOnly = 0;  // attach the edits without registering them

private:
    void Bind(cFormRecord* record);
};

// The scrolling view: a canvas with both view scroll bars, laid out from its view size.
class cDlgFwView : public cDlg {
public:
    explicit cDlgFwView(cWnd* parent);
    ~cDlgFwView() override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override { m_nDraw++; }

    std::function<void(cDlgFwView&)> m_fnScript;
    int m_nDraw = 0;
};

// A property page over one edit of a record; it writes back on apply only.
class cDlgFwPage : public cDlg {
public:
    cDlgFwPage(int templateId, cWnd* parent, int editId, cStr* field);
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override { m_nDraw++; }

    std::vector<int> m_vCommands;
    int m_nDraw = 0;
    cStr m_strWork;  // the page's working copy
    cStr* m_lpField;
    cVec<cgProbe> m_cgEdits;
    int m_nApply = 0;
};

// The sample sheet: the basic and the detail page over one cFormRecord.
class cSheetFw : public cSheet {
public:
    cSheetFw(cWnd* owner, cSheetFw** ownerPtr, cFormRecord* record);
    ~cSheetFw() override;

    cDlgFwPage* m_lpBasic;
    cDlgFwPage* m_lpDetail;
    cSheetFw* m_lpChild = nullptr;  // a sheet this one opened and owns
    static int Deleted;  // destructor runs, for tests of the registry's deletion
};

// A plain window bound to a cWnd at WM_NCCREATE, as windows without a template are.
HWND CreatePlainWindow(cWnd* wnd, const char* title, DWORD style, int w, int h);
