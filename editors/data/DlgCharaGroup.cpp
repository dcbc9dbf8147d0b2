// The chara group window.
#include "editors/data/DlgCharaGroup.h"

#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "resources/DataEditIds.h"
#include "resources/StageEditIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WorkArea.h"

// Shows which of the 60 group numbers are in use on the stage. The boxes are bound to m_abUsed,
// which OnDraw clears, refills from the global Stage through CollectCharaGroups and then sends to
// the controls. Data flows from the stage to the boxes and not back. The placement lives in
// EditConfig: the constructor opens the window from it, FirstPlacement finds a spot when none is
// stored, and StorePlacement writes it when the window goes or leaves its owner.
cDlgCharaGroup* CharaGroupDlg = nullptr;

namespace {
// The stage editor's commands that work while this window is active.
const int kForwardedCommands[] = {IDM_ACC_NEW_STAGE, IDM_ACC_OPEN_STAGE, IDM_ACC_SAVE,
                                  IDM_ACC_TESTPLAY,  IDM_ACC_REDO,       IDM_ACC_UNDO,
                                  IDM_ACC_TESTPLAY_GAME};

// Returned by reference, so Set in StorePlacement changes EditConfig itself; SaveEditConfig then
// has the new values.
cEdWndPos& Placement()
{
    return EditConfig.m_WndPos[kWndPosCharaGroup];
}

// Without a stored placement and without a parent window the rectangle stays zero, which gives x =
// 8.
int InitialX(cWnd* parent)
{
    if (Placement().m_bValid) return Placement().m_nX;
    RECT rc = {};
    if (parent && parent->m_hWnd) GetWindowRect(parent->m_hWnd, &rc);
    return rc.left + 8;
}

int InitialY(cWnd* parent)
{
    if (Placement().m_bValid) return Placement().m_nY;
    RECT rc = {};
    if (parent && parent->m_hWnd) GetWindowRect(parent->m_hWnd, &rc);
    return rc.top - 80;
}
}  // namespace

// The ids form two consecutive runs, 1 to 40 and 41 to 59, with 0 on its own. Group 45, for
// example, gives IDC_GROUP_41 + 4. Renumbering the resource ids must keep both runs unbroken.
int CharaGroupBoxId(int group)
{
    if (group == 0) return IDC_GROUP_0;
    if (group >= 1 && group <= 40) return IDC_GROUP_1 + group - 1;
    if (group >= 41 && group < kCharaGroupCount) return IDC_GROUP_41 + group - 41;
    return 0;
}

// Sets flags but clears none, so the caller must zero the array first, as OnDraw does.
void CollectCharaGroups(const cEdStage& stage, uint8_t (&used)[kCharaGroupCount])
{
    for (int y = 0; y < stage.m_nHeight; y++) {
        for (int x = 0; x < stage.m_nWidth; x++) {
            int index = stage.CellIndex(x, y);
            if (index < 0 || index >= stage.m_vCharaLayer.Size()) continue;
            const cEdChara& chara = stage.m_vCharaLayer[(size_t)index];
            if (chara.m_sGraphic == 0 || !chara.m_bGroup) continue;
            if (chara.m_sGroup >= 0 && chara.m_sGroup < kCharaGroupCount) used[chara.m_sGroup] = 1;
        }
    }
}

cDlgCharaGroup::cDlgCharaGroup(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlg(templateId, parent, kind, registry, InitialX(parent), InitialY(parent))
{
    m_vCheck.Reset(kCharaGroupCount);
    // Each box keeps the address of its flag in m_abUsed, so the array must live as long as the
    // bindings.
    for (int g = 0; g < kCharaGroupCount; g++)
        m_vCheck[(size_t)g].m_Desc = CheckDesc<unsigned char>(CharaGroupBoxId(g), &m_abUsed[g]);
    CharaGroupDlg = this;
}

cDlgCharaGroup::~cDlgCharaGroup()
{
    // Called here while the object is still a cDlgCharaGroup: from the base destructor a virtual
    // call would no longer reach this class's OnMessage, which stores the placement.
    Destroy();
    if (CharaGroupDlg == this) CharaGroupDlg = nullptr;
}

void cDlgCharaGroup::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vCheck);
    AddAccel(m_hWnd, IDR_STAGE_ACCEL);
    for (int g = 0; g < kCharaGroupCount; g++) {
        cStr caption;
        caption.SetInt(g);
        SetDlgItemTextA(m_hWnd, CharaGroupBoxId(g), caption.GetStr());
    }
    DataToCtrls();
    FirstPlacement();
    m_bInit = 1;
}

// The window is taller than the 80 pixels it starts above the stage editor window: standing
// there it would cover the menu bar and the toolbar, and a click meant for them would land
// on a group box.
void cDlgCharaGroup::FirstPlacement()
{
    // Needs the real window height, so it runs from OnInitDialog and not from the constructor.
    if (Placement().m_bValid || !m_lpParent || !m_lpParent->m_hWnd || !m_hWnd) return;
    RECT stage = {}, own = {};
    if (!GetWindowRect(m_lpParent->m_hWnd, &stage) || !GetWindowRect(m_hWnd, &own)) return;
    const RECT work = WorkAreaNear(stage);
    const int height = own.bottom - own.top;
    POINT barsEnd = {0, m_lpParent->m_nViewY};
    ClientToScreen(m_lpParent->m_hWnd, &barsEnd);
    int y = barsEnd.y;
    // Example: with the stage window from y = 100 to 700, a height of 300 and a work area from 0
    // to 1040, above would need y = -200, so the window goes below at 700.
    if (stage.top - height >= work.top)
        y = stage.top - height;
    else if (stage.bottom + height <= work.bottom)
        y = stage.bottom;
    const POINT kept = KeptOnWorkArea(stage.left + 8, y, own.right - own.left, height);
    MoveTo(kept.x, kept.y);
}

void cDlgCharaGroup::OnDraw()
{
    if (!m_bInit) return;
    for (uint8_t& flag : m_abUsed) flag = 0;
    CollectCharaGroups(Stage, m_abUsed);
    DataToCtrls();
}

void cDlgCharaGroup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    for (int id : kForwardedCommands)
        if (LOWORD(wParam) == id && m_hParent) SendMessageA(m_hParent, WM_COMMAND, wParam, lParam);
}

LRESULT cDlgCharaGroup::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && m_hParent) SendMessageA(m_hParent, WM_KEYDOWN, wParam, lParam);
        break;
    case WM_CLOSE:
        return 1;  // the window stays; the stage editor's view menu hides it
    case WM_DESTROY: {
        // A window that left its owner has already stored its placement in LeaveStageWindow, and
        // that one must not be overwritten.
        if (!LeftOwner()) StorePlacement(hwnd);
        SaveEditConfig(1);
        break;
    }
    }
    return result;
}

int cDlgCharaGroup::LeaveStageWindow(HWND owner)
{
    // Leaving comes first: when it fails, nothing is stored and the window still stores its
    // placement on WM_DESTROY.
    if (!LeaveOwner(owner)) return 0;
    StorePlacement(m_hWnd);
    return 1;
}

void cDlgCharaGroup::StorePlacement(HWND hwnd)
{
    RECT rc = {};
    if (GetWindowRect(hwnd, &rc)) Placement().Set(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}
