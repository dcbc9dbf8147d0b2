// cDlgCondEdit: the base of the seven condition dialogs. Each binds its controls straight
// to the condition of its context, writes them on OK and leaves them on Cancel; a new
// condition gets the kind's defaults from the constructor.
#pragma once
#include <cstdint>

#include "base/Str.h"
#include "base/Vec.h"
#include "editors/data/CondEditContext.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"
#include "ui/DlgPlain.h"

class cDlgCondEdit : public cDlgPlain {
public:
    // Placed at the anchor (centred on it when center is set); without an anchor, centred on
    // the parent.
    cDlgCondEdit(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                 cWndRegistry* registry, cCtrl* anchor, int center);
    ~cDlgCondEdit() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The enabling of controls that depend on others; run after every value change.
    virtual void UpdateControls() {}

    cCondEditContext m_Context;
    cEdCond& Cond() { return *m_Context.m_lpCond; }

protected:
    // Attaches the kind's bindings; called by OnInitDialog before the values are shown.
    virtual void AddBindings() = 0;
    // The kind's own steps after the values are shown.
    virtual void AfterInit() {}
    // The kind's own commands; 1 when the command was one of them.
    virtual int OnKindCommand(WPARAM) { return 0; }
    // Whether a value change runs UpdateControls (the variable dialogs have nothing to update).
    virtual int UpdatesOnChange() const { return 1; }
};

// The condition dialog that is running; null between runs.
extern cDlgCondEdit* CondEditDlg;

// The byte fields of a condition bound to byte bindings.
inline char* CondByte(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}

// A combo box whose value lies below its first entry (a new condition's 0) shows its first
// entry, which OK then writes; a stored value past the last entry stays unselected and kept.
template <class T>
void ShowFirstWhenBelow(cCtrlCombo<T>& combo)
{
    if (combo.m_lpValue && (int)*combo.m_lpValue < combo.m_nFirst) combo.SelectData((T)combo.m_nFirst);
}

// Gives a combo box a new first value and list without writing its variable (which SetMin
// would): the condition changes only on OK. The selected position is kept when it exists.
template <class T>
void SetComboFirstAndList(cCtrlCombo<T>& combo, int first, cVec<cStr>* list)
{
    combo.m_nFirst = first;
    combo.SetList(list);
}
