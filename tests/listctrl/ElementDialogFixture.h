// A stand-in element dialog for the list tests: its makers record what a list gave them,
// and the dialog ends at once with the result the test chose, after an optional step that
// plays the dialog's writing of the element.
#pragma once
#include <windows.h>

#include <functional>

#include "listctrl/ListElementDialogs.h"
#include "ui/Dlg.h"

struct cMadeDialog {
    int count = 0;
    int templateId = 0;
    cDlg* owner = nullptr;
    bool context = false;
    const void* element = nullptr;  // the context's element
    int insert = -1;
    int ownerNo = -1;
    cWndRegistry* registry = nullptr;
    cCtrlListBase* parent = nullptr;
    int place = -1;
};

struct cElementScript {
    int result = 1;           // what the dialog ends with
    bool failMaking = false;  // the maker returns null
    std::function<void()> onRun;  // runs while the dialog is open
};

extern cMadeDialog Made;
extern cElementScript ElementScript;

class cDlgElement : public cDlg {
public:
    cDlgElement(cDlg* owner, cCtrlListBase* anchor, int place);
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};

cDlg* MakeElementDialog(cDlg* owner, cCtrlListBase* parent, int place);

template <class T>
cDlg* RecordingMaker(const cElementDlgArgs<T>& args)
{
    Made.count++;
    Made.templateId = args.m_nTemplateId;
    Made.owner = args.m_lpOwner;
    Made.context = args.m_lpContext != nullptr;
    Made.element = args.m_lpContext ? args.m_lpContext->m_lpElement : nullptr;
    Made.insert = args.m_lpContext ? args.m_lpContext->m_bInsert : -1;
    Made.ownerNo = args.m_lpContext ? args.m_lpContext->m_nOwner : -1;
    Made.registry = args.m_lpRegistry;
    Made.parent = args.m_lpParentList;
    Made.place = args.m_bPlace;
    return MakeElementDialog(args.m_lpOwner, args.m_lpParentList, args.m_bPlace);
}

// A table with every slot recording; installed while it lives.
class cRecordingDialogs {
public:
    cRecordingDialogs();
    ~cRecordingDialogs();
    cListElementDialogs m_Table;

private:
    const cListElementDialogs* m_lpPrevious;
};
