// The key condition dialog.
#include "editors/data/DlgKeyCond.h"

#include "data/CommandOptionTables.h"
#include "resources/CommonIds.h"
#include "resources/FlowEditIds.h"
#include "ui/CtrlLookup.h"

// Holds at most one dialog: the constructor sets it as its last step and the destructor takes it
// away again.
cDlgKeyCond* KeyCondDlg = nullptr;

// Entry i is bound to key state i in the constructor, so this order must follow the key states;
// swapping two ids would make their combo boxes edit each other's keys.
const int KeyCondComboIds[kKeyStateCount] = {
    IDC_KEY_DIR_NONE, IDC_KEY_LEFT,      IDC_KEY_RIGHT,       IDC_KEY_UP,       IDC_KEY_DOWN,
    IDC_KEY_LEFT_UP,  IDC_KEY_LEFT_DOWN, IDC_KEY_RIGHT_UP,    IDC_KEY_RIGHT_DOWN,
    IDC_KEY_DIR_ANY,  IDC_KEY_ACTION_NONE, IDC_KEY_Z,         IDC_KEY_X,        IDC_KEY_C,
    IDC_KEY_V,        IDC_KEY_A,         IDC_KEY_S,           IDC_KEY_D,        IDC_KEY_F};

static const short kPressLimit = 999;

// The bindings work on char while the key condition stores int8_t. The cast hands out the address
// of the field itself, so a control reads and writes m_Work directly.
static char* Byte(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}

cDlgKeyCond::cDlgKeyCond(int templateId, cWnd* owner, int kind,
                         const cKeyCondEditContext& context, cWndRegistry* registry,
                         cCtrl* anchor, int center)
    : cDlg(templateId, owner, kind, registry, anchor, center), m_Context(context)
{
    CentreOnParentWithoutAnchor();
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // With no key condition in the context the dialog edits a default m_Work, and OK then has
    // nothing to write back to.
    if (m_Context.m_lpKeyCond) m_Work = *m_Context.m_lpKeyCond;
    // Each key's combo box points at its state: there are exactly 19 of them.
    m_Work.Validate();
    // From here on the bindings keep addresses inside m_Work. Validate has to come first: resizing
    // the key states later could move them and leave the combo boxes pointing at freed storage.
    SetBindings(m_vTime, {EditValDesc<short>(IDC_KEY_PRESS_MIN, &m_Work.m_sPressMin, 1,
                                             kPressLimit, IDC_KEY_PRESS_MIN_SPIN, 1),
                          EditValDesc<short>(IDC_KEY_PRESS_MAX, &m_Work.m_sPressMax, 1,
                                             kPressLimit, IDC_KEY_PRESS_MAX_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_KEY_FORWARD_BACK, Byte(m_Work.m_bForwardBack)),
                           CheckDesc<char>(IDC_KEY_PRESS_OPEN, Byte(m_Work.m_bPressOpen))});
    // One element more than there are keys: 0 to 18 are the keys, 19 is the judge type.
    m_vCombo.Reset(kKeyStateCount + 1);
    for (int i = 0; i < kKeyStateCount; i++)
        m_vCombo[(size_t)i].m_Desc = ComboTableDesc<char>(
            KeyCondComboIds[i], Byte(m_Work.m_vKeyState[(size_t)i]), KeyStateTable, 0);
    m_vCombo[kKeyStateCount].m_Desc =
        ComboTableDesc<char>(IDC_KEY_JUDGE, Byte(m_Work.m_cJudge), KeyJudgeTable, 0);
    KeyCondDlg = this;
}

cDlgKeyCond::~cDlgKeyCond()
{
    // The check keeps a dialog that is destroyed late from clearing the pointer of one opened
    // after it.
    if (KeyCondDlg == this) KeyCondDlg = nullptr;
}

void cDlgKeyCond::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vTime);
    AddCtrls(m_vCheck);
    AddCtrls(m_vCombo);
    DataToCtrls();
    UpdateControls();
    // Set last, so that change notifications sent while the controls are being filled do not reach
    // UpdateControls through OnCommand.
    m_bInit = 1;
}

void cDlgKeyCond::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_OK:
        // Brings the controls into m_Work first; the assignment below then replaces the caller's
        // key condition in one go. Cancel skips both steps.
        CtrlsToData();
        if (m_Context.m_lpKeyCond) *m_Context.m_lpKeyCond = m_Work;
        End(1);
        return;
    case IDC_CANCEL:
    case IDCANCEL:  // Escape
        End(0);
        return;
    }
    if (m_bInit && GetChangedCtrl(wParam)) UpdateControls();
}

LRESULT cDlgKeyCond::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    if (msg == WM_INITDIALOG) return 1;
    return result ? 1 : 0;
}

// Uses the shortest time shown as the lower limit of the longest. With 30 in the shortest edit,
// the longest gets the range 30 to 999 and is then re-checked against it.
void cDlgKeyCond::UpdateControls()
{
    cCtrlEditVal<short>& shortest = m_vTime[0].m_Ctrl;
    cCtrlEditVal<short>& longest = m_vTime[1].m_Ctrl;
    short low = shortest.GetValue();
    // The edit's value is clamped before it becomes a limit: 0 counts as 1, and 1500 counts as
    // 999, which leaves 999 to 999 instead of a range whose minimum lies above its maximum.
    if (low < 1) low = 1;
    if (low > kPressLimit) low = kPressLimit;
    longest.SetRange(low, kPressLimit);
    longest.OnChange();
    int open = m_vCheck[1].m_Ctrl.GetCheck() == BST_CHECKED;
    shortest.Enable(!open);
    longest.Enable(!open);
}
