// cDlgCmdSelect: the command kind chooser of the chara flow's command list (template 205), and
// cDlgCmdSelectItem, the chooser of an item's effect commands (template 216) over the item
// set's 24 kinds.
// For a new command it shows one button per kind; a click runs that kind's page on the
// command at once and the chooser ends with the page's result. An existing command opens its
// kind's page directly and the chooser is never shown; a kind without a page yet opens
// nothing (result 0, the command unchanged), and a kind byte outside the table shows the
// buttons. A cancelled page leaves the command as it was, its kind and set bytes included.
#pragma once
#include <cstdint>

#include "base/Vec.h"
#include "data/CommandKinds.h"
#include "editors/flow/DlgCmd.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

// One entry of the button table, by kind.
struct cCmdButton {
    uint16_t m_nButtonId;  // 0 in entry 0
    uint16_t m_nPageId;    // the page's template; 0 when the kind has no page (yet)
    cDlgCmd** m_lpHolder;  // the kind's page slot in the chooser
    int32_t m_nValue;      // always 0
    int32_t m_bEnabled;    // the button is offered: kinds 1 to 39

    // Fills the entry and empties the holder's slot.
    void Set(int buttonId, int pageId, cDlgCmd** holder, int value, int enabled);
};

// The table's entries: entry 0 is blank, 1 to 39 the kinds, 40 to 45 unused buttons.
const int kCmdButtonCount = 46;

// The button of entry k of the table (1266 + k up to 32, 1267 + k after; 0 for entry 0).
int CmdKindButtonId(int entry);

class cDlgCmdSelect : public cDlg {
public:
    // anchor is the command list: a new command's chooser stands at its top-left corner
    // (center 0); every page is centred on it. Without one, both are centred on the parent.
    cDlgCmdSelect(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                  cWndRegistry* registry, cCtrl* anchor, int center);
    ~cDlgCmdSelect() override;
    // The set's number of kinds, entry 0 included.
    int KindCount() const;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Redraws the lists of the page that owns the command list.
    void OnDraw() override;

    cCmdEditContext m_Context;
    cVec<cCmdButton> m_vTable;  // kCmdButtonCount entries, index = kind
    cVec<cgButton> m_vButton;   // binding i is the button of entry i + 1
    cDlgCmd* m_apPage[kCharaKindCount] = {};
    const int m_nSet;  // eCmdSet

protected:
    cDlgCmdSelect(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                  cWndRegistry* registry, cCtrl* anchor, int center, int set);

private:
    // Runs the page of entry k; ends the chooser with its result.
    void Choose(int kind);
};

class cDlgCmdSelectItem : public cDlgCmdSelect {
public:
    cDlgCmdSelectItem(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                      cWndRegistry* registry, cCtrl* anchor, int center);
};

// The chooser that is open; null between runs.
extern cDlgCmdSelect* CmdSelectDlg;

// Makes a chooser of the set over the context, runs it and deletes it: the page's result (1
// after OK), 0 when the chooser was closed, could not be made (reported) or has no command to
// edit.
int RunCmdSelect(cWnd* owner, const cCmdEditContext& context, cWndRegistry* registry,
                 cCtrl* anchor, int center, int set = kCmdSetChara);
