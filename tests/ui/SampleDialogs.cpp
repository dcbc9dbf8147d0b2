// The sample dialogs, pages and sheet of the GUI tests.
#include "SampleDialogs.h"

#include <commctrl.h>

#include "CommonIds.h"
#include "FrameworkIds.h"
#include "Watchdog.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"


// Builds the windows the GUI tests drive and records what the framework does to them. Descriptors
// set in the constructors tie control ids to strings; OnInitDialog adds the controls and fills
// them from those strings, and OnMessage passes a message to the base WndProc before the sample's
// own handling. The form is bound straight to the caller's record, while a sheet page edits a
// working copy and writes it back on apply. The form and the view arm a watchdog before they run
// the test's script, so a script that never ends the dialog cannot hang the run.
void cCtrlProbe::Attach(cDlg* dialog, const cDescProbe* desc)
{
    cCtrl::Attach(dialog, desc->m_nId);
    m_nKind = desc->m_nKind;
    m_lpText = desc->m_lpText;
}

void cCtrlProbe::DataToCtrl()
{
    // Counted even when no text is bound, so a test sees the call either way.
    m_nDataToCtrl++;
    if (m_lpText) SetText(m_lpText->GetStr());
}

void cCtrlProbe::CtrlToData()
{
    m_nCtrlToData++;
    if (m_lpText) GetText(*m_lpText);
}

void cCtrlProbe::Redraw()
{
    m_nRedraw++;
    // Turning drawing back on does not repaint what was missed while it was off, hence the
    // InvalidateRect that follows.
    SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The form.

static void ItemToText(cStr* out, int, const cStr* item)
{
    *out = *item;
}

cDlgFwForm::cDlgFwForm(cWnd* parent, cFormRecord* record)
    : cDlg(IDD_FW_FORM, parent, WndDialog, &WndRegistry)
{
    Bind(record);
}

cDlgFwForm::cDlgFwForm(cWnd* parent, cFormRecord* record, int x, int y)
    : cDlg(IDD_FW_FORM, parent, WndDialog, &WndRegistry, x, y)
{
    Bind(record);
}

cDlgFwForm::cDlgFwForm(cWnd* parent, cFormRecord* record, cWnd* placeWnd, int center)
    : cDlg(IDD_FW_FORM, parent, WndDialog, &WndRegistry, placeWnd, center)
{
    Bind(record);
}

cDlgFwForm::cDlgFwForm(cWnd* parent, cFormRecord* record, cCtrl* anchor, int center)
    : cDlg(IDD_FW_FORM, parent, WndDialog, &WndRegistry, anchor, center)
{
    Bind(record);
}

cDlgFwForm::~cDlgFwForm()
{
    // Run here, while the form's members and overrides still exist; by the base destructor they
    // are gone.
    Destroy();
}

void cDlgFwForm::Bind(cFormRecord* record)
{
    m_lpRecord = record;
    // Sized before any window exists, so no copy carries a live window.
    m_cgEdits.resize(2);
    // The descriptors keep addresses inside the record, so the record must outlive the form.
    m_cgEdits[0].m_Desc.Set(IDC_FW_NAME, CtrlEditStr, &record->m_strName);
    m_cgEdits[1].m_Desc.Set(IDC_FW_VALUE, CtrlEditVal, &record->m_strValue);
    m_cgList.m_Desc.Set(IDC_FW_LIST, &m_vListItems, &m_vListWork, nullptr, 0, ItemToText, 0, 0,
                        99, 0, 1, 0);
}

void cDlgFwForm::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    if (m_bAttachOnly)
        AttachCtrls(m_cgEdits);
    else
        AddCtrls(m_cgEdits);
    AddCtrl(m_cgList);
    DataToCtrls();
    StartWatchdog(m_hWnd);
    // Set before the script runs, so the script meets a filled, initialised dialog. The script
    // comes last because it may end the dialog.
    m_bInit = 1;
    if (m_fnScript) m_fnScript(*this);
}

LRESULT cDlgFwForm::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (EndOnCloseOrWatchdog(*this, msg, wParam)) return 1;
    return result;
}

void cDlgFwForm::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    // Logged ahead of the hook and the switch, so the id is on record even when the command ends
    // the dialog.
    m_vCommands.push_back(LOWORD(wParam));
    if (m_fnOnCommand) m_fnOnCommand(*this, wParam);
    switch (LOWORD(wParam)) {
    case IDC_OK:
        // Reads the controls into the record before the dialog ends; Cancel skips this step.
        CtrlsToData();
        End(1);
        break;
    case IDC_CANCEL:
        End(0);
        break;
    default:
        RedrawList();  // the lists the base handler froze draw again
        break;
    }
}

// The view.

cDlgFwView::cDlgFwView(cWnd* parent)
    : cDlg(IDD_FW_VIEW, parent, WndDialog, &WndRegistry)
{
    SetLayout(200, 150, 100, 100, 640, 480, 0, 0, 0, 0, 0, 3);
    m_cgCanvas.m_Desc.Set(IDC_FW_CANVAS, 0, 0);
}

cDlgFwView::~cDlgFwView()
{
    Destroy();
}

void cDlgFwView::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrl(m_cgCanvas);
    m_cgCanvas.m_Ctrl.Move(m_nViewX, m_nViewY);
    m_cgCanvas.m_Ctrl.Resize(m_nViewW, m_nViewH);
    m_cgHScroll.m_Ctrl.SetRange(0, 20);
    m_cgHScroll.m_Ctrl.SetPage(5);
    m_cgVScroll.m_Ctrl.SetRange(0, 20);
    m_cgVScroll.m_Ctrl.SetPage(5);
    StartWatchdog(m_hWnd);
    m_bInit = 1;
    if (m_fnScript) m_fnScript(*this);
}

LRESULT cDlgFwView::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (EndOnCloseOrWatchdog(*this, msg, wParam)) return 1;
    return result;
}

// The pages and the sheet.

cDlgFwPage::cDlgFwPage(int templateId, cWnd* parent, int editId, cStr* field)
    : cDlg(templateId, parent, WndPage, &WndRegistry), m_lpField(field)
{
    m_cgEdits.resize(1);
    m_cgEdits[0].m_Desc.Set(editId, CtrlEditStr, &m_strWork);
}

void cDlgFwPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    // The edit is bound to m_strWork, so the copy must be filled before DataToCtrls shows it.
    m_strWork = *m_lpField;
    AddCtrls(m_cgEdits);
    DataToCtrls();
    m_bInit = 1;
}

void cDlgFwPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    m_vCommands.push_back(LOWORD(wParam));
}

LRESULT cDlgFwPage::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    // Typing 99 on the detail page changes only its edit; here CtrlsToData puts 99 in m_strWork
    // and the next line copies it to the record's m_strValue. Cancelling sends no PSN_APPLY, so
    // the field keeps its value.
    if (msg == WM_NOTIFY && ((NMHDR*)lParam)->code == (UINT)PSN_APPLY) {
        CtrlsToData();
        *m_lpField = m_strWork;
        m_nApply++;
        // A dialog procedure's return value only says that the message was handled; the sheet
        // reads the answer to a notification from DWLP_MSGRESULT.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_NOERROR);
        return 1;
    }
    return result;
}

int cSheetFw::Deleted = 0;

cSheetFw::cSheetFw(cWnd* owner, cSheetFw** ownerPtr, cFormRecord* record)
    : cSheet(1, owner, &WndRegistry)
{
    m_lpRegKey = this;
    WndRegistry.AddSheet(this, ownerPtr);
    m_lpBasic = new cDlgFwPage(IDD_FW_PAGE_BASIC, owner, IDC_FW_NAME, &record->m_strName);
    m_lpDetail = new cDlgFwPage(IDD_FW_PAGE_DETAIL, owner, IDC_FW_VALUE, &record->m_strValue);
    // The order fixes the page indexes, basic 0 and detail 1, and both must be listed before
    // Create.
    m_vPages.push_back(m_lpBasic);
    m_vPages.push_back(m_lpDetail);
    if (Create()) SetWindowTextA(m_hWnd, "サンプルの設定");
}

cSheetFw::~cSheetFw()
{
    // The child sheet goes first, while this sheet's pages still exist.
    SafeDelete(m_lpChild);
    delete m_lpBasic;
    delete m_lpDetail;
    Deleted++;
}

// Plain windows.

static LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages sent before WM_NCCREATE find no pointer and get default handling. Storing it before
    // the read below lets the cWnd see WM_NCCREATE itself.
    if (msg == WM_NCCREATE)
        SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          (LONG_PTR)((CREATESTRUCTA*)lParam)->lpCreateParams);
    cWnd* wnd = (cWnd*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    // The pointer was read above, so the cWnd still receives this last message.
    if (msg == WM_NCDESTROY) SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    if (wnd && wnd->WndProc(hwnd, msg, wParam, lParam)) return 0;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND CreatePlainWindow(cWnd* wnd, const char* title, DWORD style, int w, int h)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "VelmoraTestPlain";
    // From the second call on this fails because the class already exists; the first registration
    // serves, so the result is ignored.
    RegisterClassA(&wc);
    return CreateWindowExA(0, "VelmoraTestPlain", title, style, 100, 100, w, h, nullptr, nullptr,
                           GetModuleHandleA(nullptr), wnd);
}
