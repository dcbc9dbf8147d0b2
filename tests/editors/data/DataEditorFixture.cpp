// The data editors' GUI test fixture.
#include "tests/editors/data/DataEditorFixture.h"

#include <commctrl.h>

#include "base/CheckedAccess.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "data/StatusTables.h"
#include "app/StageEditState.h"
#include "app/StageSettingNames.h"
#include "resources/CommonIds.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

namespace {
LRESULT CALLBACK TestMainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) return 0;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The longest a step waits for its window.
const DWORD kStepTimeoutMs = 20000;
cDialogScript* Running = nullptr;

BOOL CALLBACK CloseDialog(HWND hwnd, LPARAM main)
{
    if ((HWND)main != hwnd && IsWindowVisible(hwnd)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    return TRUE;
}
}  // namespace

void DataEditorTest::SetUp()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TestMainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelmoraDataEditorTestMain";
    RegisterClassA(&wc);
    m_hMain = CreateWindowExA(0, wc.lpszClassName, "main", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, m_hMain);
    m_Owner.m_hWnd = m_hMain;
    SetMainWindowHandle(m_hMain);
    SetScrollCtrlIds(IDC_VIEW_HSCROLL, IDC_VIEW_VSCROLL);
    CreateDirectoryA("data", nullptr);
    GValInfo.Reset(kVarNameCount);
    Stage.m_vVarName.Reset(kVarNameCount);
    BuildScrollTable(ScrollTable, StageScrollNames);
    StageEditState.Reset();
    StageEditState.m_lpCurSheetBlock = nullptr;
    StageEditState.m_lpCurSheetChara = nullptr;
    StageEditState.m_lpCurSheetItem = nullptr;
    StageEditState.m_lpFlowPage = nullptr;
}

void DataEditorTest::TearDown()
{
    EXPECT_EQ(0, WndRegistry.m_lWnd.Size());
    m_Owner.m_hWnd = nullptr;
    if (IsWindow(m_hMain)) DestroyWindow(m_hMain);
    SetMainWindowHandle(nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

cDialogScript::cDialogScript()
{
    Running = this;
    m_dwStepStart = GetTickCount();
    m_nTimer = SetTimer(nullptr, 0, 20, OnTimer);
}

cDialogScript::~cDialogScript()
{
    KillTimer(nullptr, m_nTimer);
    if (Running == this) Running = nullptr;
    EXPECT_TRUE(Done()) << "the script stopped at step " << m_nStep;
}

void cDialogScript::Add(Finder find, Action act)
{
    m_vSteps.push_back({find, act});
}

VOID CALLBACK cDialogScript::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (Running) Running->Tick();
}

void cDialogScript::Tick()
{
    if (m_bBusy || Done()) return;
    cStep& step = m_vSteps[(size_t)m_nStep];
    HWND window = step.find ? step.find() : nullptr;
    if (!window || !IsWindowVisible(window)) {
        if (GetTickCount() - m_dwStepStart > kStepTimeoutMs) {
            ADD_FAILURE() << "step " << m_nStep << " found no window";
            m_nStep = (int)m_vSteps.size();
            EnumThreadWindows(GetCurrentThreadId(), CloseDialog, (LPARAM)MainWindowHandle);
        }
        return;
    }
    m_bBusy = 1;
    step.act(window);
    m_nStep++;
    m_dwStepStart = GetTickCount();
    m_bBusy = 0;
}

void SelectItem(HWND dialog, int id, int position)
{
    HWND item = GetDlgItem(dialog, id);
    SendMessageA(item, CB_SETCURSEL, (WPARAM)position, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)item);
}

void TypeText(HWND dialog, int id, const char* text)
{
    SetDlgItemTextA(dialog, id, text);  // the edit notifies its dialog itself
}

void SetBox(HWND dialog, int id, int state)
{
    HWND item = GetDlgItem(dialog, id);
    SendMessageA(item, BM_SETCHECK, (WPARAM)state, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)item);
}

void PostClick(HWND dialog, int id)
{
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::string ItemText(HWND dialog, int id)
{
    char text[1024] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

std::string WindowText(HWND window)
{
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

bool ItemEnabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

int ItemChecked(HWND dialog, int id)
{
    return (int)SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0);
}
