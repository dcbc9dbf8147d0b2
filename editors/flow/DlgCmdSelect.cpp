// The command kind chooser.
#include "editors/flow/DlgCmdSelect.h"

#include <new>

#include "base/MessageBoxes.h"
#include "editors/flow/CmdPages.h"
#include "resources/CmdEditIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndHelpers.h"

cDlgCmdSelect* CmdSelectDlg = nullptr;

void cCmdButton::Set(int buttonId, int pageId, cDlgCmd** holder, int value, int enabled)
{
    m_nButtonId = (uint16_t)buttonId;
    m_nPageId = (uint16_t)pageId;
    m_lpHolder = holder;
    m_nValue = value;
    m_bEnabled = enabled;
    if (holder) *holder = nullptr;
}

int CmdKindButtonId(int entry)
{
    if (entry <= 0 || entry >= kCmdButtonCount) return 0;
    // The button after kind 32's was left out of the template.
    return entry <= 32 ? IDC_CMD_KIND_FIRST - 1 + entry : IDC_CMD_KIND_FIRST + entry;
}

cDlgCmdSelect::cDlgCmdSelect(int templateId, cWnd* parent, int kind,
                             const cCmdEditContext& context, cWndRegistry* registry,
                             cCtrl* anchor, int center)
    : cDlgCmdSelect(templateId, parent, kind, context, registry, anchor, center, kCmdSetChara)
{
}

cDlgCmdSelectItem::cDlgCmdSelectItem(int templateId, cWnd* parent, int kind,
                                     const cCmdEditContext& context, cWndRegistry* registry,
                                     cCtrl* anchor, int center)
    : cDlgCmdSelect(templateId, parent, kind, context, registry, anchor, center, kCmdSetItem)
{
}

int cDlgCmdSelect::KindCount() const
{
    return m_nSet == kCmdSetItem ? kItemKindCount : kCharaKindCount;
}

cDlgCmdSelect::cDlgCmdSelect(int templateId, cWnd* parent, int kind,
                             const cCmdEditContext& context, cWndRegistry* registry,
                             cCtrl* anchor, int center, int set)
    : cDlg(templateId, parent, kind, registry, anchor, center), m_Context(context), m_nSet(set)
{
    CentreOnParentWithoutAnchor();
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_vTable.Reset(kCmdButtonCount);
    m_vTable[0].Set(0, 0, nullptr, 0, 0);
    for (int k = 1; k < kCmdButtonCount; k++) {
        if (k < KindCount()) {
            const cCmdPage* page = FindCmdPage(m_nSet, k);
            m_vTable[(size_t)k].Set(CmdKindButtonId(k), page ? page->m_nTemplateId : 0,
                                    &m_apPage[k], 0, 1);
        } else {
            m_vTable[(size_t)k].Set(CmdKindButtonId(k), 0, nullptr, 0, 0);
        }
    }
    m_vButton.Reset(kCmdButtonCount - 1);
    for (int i = 0; i < kCmdButtonCount - 1; i++)
        m_vButton[(size_t)i].m_Desc = IdDesc(m_vTable[(size_t)i + 1].m_nButtonId);
    CmdSelectDlg = this;
}

cDlgCmdSelect::~cDlgCmdSelect()
{
    if (CmdSelectDlg == this) CmdSelectDlg = nullptr;
}

void cDlgCmdSelect::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vButton);
    for (int i = 0; i < kCmdButtonCount - 1; i++) {
        const cCmdButton& entry = m_vTable[(size_t)i + 1];
        cCtrl& button = m_vButton[(size_t)i].m_Ctrl;
        if (!entry.m_bEnabled) {
            button.Show(0);
            continue;
        }
        button.SetText(CmdKindName(m_nSet, i + 1).GetStr());
        // A kind whose page is not there yet is shown but offers nothing.
        button.Enable(entry.m_nPageId != 0);
    }
    DataToCtrls();
    if (!m_Context.m_lpCommand) {
        End(0);
    } else if (!m_Context.m_bNew) {
        // An existing command goes to its kind's page at once; the chooser is never shown.
        // Its buttons are for a kind byte that names no kind (0, or a damaged value).
        int kind = (uint8_t)m_Context.m_lpCommand->m_cKind;
        if (kind > kCmdNone && kind < KindCount()) {
            if (m_vTable[(size_t)kind].m_nPageId) {
                int id = m_vTable[(size_t)kind].m_nButtonId;
                SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             (LPARAM)GetDlgItem(m_hWnd, id));
            } else {
                End(0);
            }
        }
    }
    m_bInit = 1;
}

void cDlgCmdSelect::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    int id = LOWORD(wParam);
    if (id == IDCANCEL) {  // Escape
        End(0);
        return;
    }
    for (int k = 0; k < m_vTable.Size(); k++) {
        const cCmdButton& entry = m_vTable[(size_t)k];
        if (entry.m_nButtonId && entry.m_nPageId && entry.m_nButtonId == id) {
            Choose(k);
            return;
        }
    }
}

void cDlgCmdSelect::Choose(int kind)
{
    // The runner writes set 0 and the kind before the page sizes the parameters, and puts
    // the command back as it was unless the page ends with OK.
    int result = RunCmdPage(m_nSet, kind, this, m_Context, m_lpRegistry, m_lpAnchor,
                            &m_apPage[kind]);
    End(result);
    // The page's end handed the activation to the chooser, which ends now as well: where that
    // hand-over is still on its way (through a window manager) nothing is left active, and
    // keys go nowhere. The list the chooser was run from takes the keyboard back; the end
    // above has enabled its window again.
    if (m_lpAnchor) GiveKeyboardTo(m_lpAnchor->m_hWnd);
}

LRESULT cDlgCmdSelect::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) End(0);
    // WM_INITDIALOG: 1 lets the dialog manager put the focus on a button.
    if (!result && msg != WM_CLOSE && msg != WM_INITDIALOG) return 0;
    OnDraw();
    return 1;
}

void cDlgCmdSelect::OnDraw()
{
    if (m_lpParent)
        m_lpParent->RedrawList();
    else
        DebugErrorBox("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u",
                      0u);
}

int RunCmdSelect(cWnd* owner, const cCmdEditContext& context, cWndRegistry* registry,
                 cCtrl* anchor, int center, int set)
{
    if (!context.m_lpCommand) return 0;
    cDlgCmdSelect* chooser =
        set == kCmdSetItem
            ? new (std::nothrow) cDlgCmdSelectItem(IDD_CMD_SELECT_ITEM, owner, WndDialog, context,
                                                   registry, anchor, center)
            : new (std::nothrow)
                  cDlgCmdSelect(IDD_CMD_SELECT, owner, WndDialog, context, registry, anchor, center);
    if (!chooser) {
        OutOfMemory();
        return 0;
    }
    INT_PTR result = chooser->DoModal(0);
    SafeDelete(chooser);
    return result == 1 ? 1 : 0;
}
