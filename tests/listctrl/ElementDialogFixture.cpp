// The stand-in element dialog.
#include "ElementDialogFixture.h"

#include "ListSampleIds.h"
#include "ui/WndRegistry.h"

// Lets a list test open an element dialog without a user: a list calls a maker from the installed
// table, the maker fills Made, and the dialog runs the scripted step and ends itself while still
// initialising. A cRecordingDialogs object installs the table and resets both globals, so a test
// sets ElementScript after making it.
cMadeDialog Made;
cElementScript ElementScript;

cDlgElement::cDlgElement(cDlg* owner, cCtrlListBase* anchor, int place)
    : cDlg(IDD_LIST_ELEMENT, owner, WndDialog, &WndRegistry, anchor, place)
{
}

void cDlgElement::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    if (ElementScript.onRun) ElementScript.onRun();
    End(ElementScript.result);
}

LRESULT cDlgElement::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return WndProc(hwnd, msg, wParam, lParam);
}

cDlg* MakeElementDialog(cDlg* owner, cCtrlListBase* parent, int place)
{
    if (ElementScript.failMaking) return nullptr;
    // Without place the anchor is null, whatever list was passed.
    return new cDlgElement(owner, place ? parent : nullptr, place);
}

cRecordingDialogs::cRecordingDialogs()
{
    m_Table.EffectFrame = RecordingMaker<cEdEffectFrame>;
    m_Table.SwordPos = RecordingMaker<cEdSwordPos>;
    m_Table.AnimePattern = RecordingMaker<cEdAnime>;
    m_Table.Cond = RecordingMaker<cEdCond>;
    m_Table.KeyCond = RecordingMaker<cEdKeyCond>;
    m_Table.CmdSelect = RecordingMaker<cEdCommand>;
    m_Table.CmdSelectItem = RecordingMaker<cEdCommand>;
    m_Table.WorldEvent = RecordingMaker<cEdWorldEvent>;
    m_Table.StageBack = RecordingMaker<cEdStageBack>;
    m_lpPrevious = SetListElementDialogs(&m_Table);
    Made = cMadeDialog();
    ElementScript = cElementScript();
}

cRecordingDialogs::~cRecordingDialogs()
{
    // The earlier table goes back in because m_Table dies with this object.
    SetListElementDialogs(m_lpPrevious);
    ElementScript = cElementScript();
}
