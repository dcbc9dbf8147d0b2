// The data editors' GUI test fixture.
#include "tests/editors/data/DataEditorFixture.h"

#include <commctrl.h>

#include "base/MainWindowHandle.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "data/StatusTables.h"
#include "editors/data/DataEditState.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageSettingNames.h"
#include "resources/CommonIds.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

namespace {
// Gives each test a main window that is never shown and the shared editor state in a known
// condition. SetUp creates the window, makes it the dialogs' owner, then resets the tables and
// sheet pointers; UpdateCondOwner comes last because it works from those pointers. TearDown
// expects the window registry to be empty before it destroys the owner.
LRESULT CALLBACK TestMainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Swallows the close request, as DefWindowProcA would destroy the owner in the middle of a
    // test.
    if (msg == WM_CLOSE) return 0;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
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
    // From the second test in a process the class already exists and this call fails; the first
    // registration still serves.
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
    BuildScrollTable(ScrollTable, ScrollModeNames);
    StageEditState.Reset();
    DataEditState.m_lpCurSheetBlock = nullptr;
    DataEditState.m_lpCurSheetChara = nullptr;
    DataEditState.m_lpCurSheetItem = nullptr;
    DataEditState.m_lpFlowPage = nullptr;
    UpdateCondOwner();
}

void DataEditorTest::TearDown()
{
    EXPECT_EQ(0, WndRegistry.m_lWnd.Size());
    m_Owner.m_hWnd = nullptr;
    if (IsWindow(m_hMain)) DestroyWindow(m_hMain);
    SetMainWindowHandle(nullptr);
    MSG msg;
    // Empties the thread's queue, a WM_QUIT included, so that nothing posted here reaches the next
    // test.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}
