// cCtrlLabel: a static text bound only by its id, so that it can be shown, hidden, enabled
// or given a text through the control base. cDescId names the item of a label or button.
#pragma once
#include <cstdint>

#include "ui/Ctrl.h"

struct cDescId {
    uint16_t m_nId;

    void Set(int id) { m_nId = (uint16_t)id; }
};

class cCtrlLabel : public cCtrl {
public:
    cCtrlLabel() { m_nKind = CtrlLabel; }
    using cCtrl::Attach;
    void Attach(cDlg* dialog, const cDescId* desc) { cCtrl::Attach(dialog, desc->m_nId); }
};
