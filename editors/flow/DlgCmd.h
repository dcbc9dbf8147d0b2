// cDlgCmd: the base of every command parameter page. A page is a modal dialog that binds the
// controls of its template to one command, which it edits in place: OK writes every bound
// control into the command (after the page's own check), Cancel and the close box write
// nothing, and every value change of a bound control after initialisation runs the page's
// UpdateControls. The base sizes the command's int parameters to its kind when the page is
// made.
//
// How a page is written (cDlgCmdWait and the movement pages are the worked examples):
//   class cDlgCmdTurn : public cDlgCmd {
//   public:
//       cDlgCmdTurn(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
//                   cWndRegistry* registry, cCtrl* anchor, int center);
//       void UpdateControls() override;            // optional: dependent controls
//   protected:
//       void AddBindings() override;               // AddCtrls of every binding vector
//       int CheckOk() override;                    // optional: a refusal on OK
//       int OnPageCommand(WPARAM wParam) override; // optional: the page's own buttons
//       cVec<cgCombo<char>> m_vCombo;              // bindings by value, one vector per type
//   };
// - The constructor first writes the defaults of a new command (IsNew()), creating the
//   command's parts it needs, then fills its binding vectors with SetBindings or
//   AddBindingRows, pointing at fields of Cmd(); UseTimeBlock() binds the common time block.
// - The page registers itself with one line in CmdPageTable.cpp (its set, kind, template
//   and class); a kind without a line opens nothing and keeps its command as it was.
// - The runner (RunCmdPage, CmdPages.h) copies the command before the page is made and puts
//   the copy back when the page ends with anything but OK, so defaults written by a
//   constructor, parameters cut by the sizing and a changed kind never outlive a Cancel.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "base/Vec.h"
#include "data/EdCommand.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

// What a command list hands to a chooser and the chooser to a page.
struct cCmdEditContext {
    cEdCommand* m_lpCommand;  // edited in place; never null when a page is made
    int m_bNew;               // the list has just inserted it (and deletes it unless OK)
};

class cDlgCmd : public cDlg {
public:
    // Placed centred on the anchor (the command list) when there is one; without one,
    // centred on the parent.
    cDlgCmd(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
            cWndRegistry* registry, cCtrl* anchor, int center);
    ~cDlgCmd() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The reaction to a changed value: enabling, disabling and computed texts. It reads the
    // controls, never the command, so it follows what the user typed before OK.
    virtual void UpdateControls() {}
    // What of the command outlives a cancel: the runner puts `restored` back, which the page
    // may amend (edits it confirmed in a dialog of its own).
    virtual void KeepAfterCancel(cEdCommand& /*restored*/) {}

    cEdCommand& Cmd() { return *m_Context.m_lpCommand; }
    int IsNew() const { return m_Context.m_bNew; }

    cCmdEditContext m_Context;

protected:
    // Attaches the page's bindings (AddCtrls of each vector); the time block is the base's.
    virtual void AddBindings() = 0;
    // The page's check before OK writes anything: 0 keeps the page open (after a message).
    virtual int CheckOk() { return 1; }
    // The page's own commands; 1 when wParam was one of them.
    virtual int OnPageCommand(WPARAM) { return 0; }
    // What the page derives from the values OK has just written, before it ends.
    virtual void AfterOk() {}

    // Binds the time block: time 1113 (1 to 9999), per-clone addition 1115 (-500 to 500)
    // and the parallel box 1117.
    void UseTimeBlock();

    // The registered control with this id; null when the page has none.
    cCtrl* Item(int id) const;
    void EnableItem(int id, int flag);
    void ShowItem(int id, int flag);
    int IsItemChecked(int id) const;
    void SetItemCheck(int id, int state);
    // The position chosen in a combo box; -1 for none.
    int ItemChoice(int id) const;

    cVec<cgEditVal<short>> m_vTimeBlock;
    cVec<cgCheck<char>> m_vParallel;
};

// The page that is running; null between runs.
extern cDlgCmd* CmdPageDlg;

// The byte fields of the records bound to byte bindings.
inline char* ByteField(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}

// Appends descriptor rows to a binding vector in a page's constructor, before any window
// exists, so that pages can put shared groups of rows together.
template <class B, eFailForm F>
void AddBindingRows(cVec<B, F>& bindings, std::initializer_list<decltype(B::m_Desc)> descs)
{
    size_t first = bindings.size();
    bindings.resize(first + descs.size());
    for (const auto& desc : descs) bindings[first++].m_Desc = desc;
}
