// cCtrlButton: a push button bound only by its id; and the stepping of previous and next
// buttons through a range that wraps at both ends.
#pragma once
#include "ui/CtrlLabel.h"

class cCtrlButton : public cCtrl {
public:
    cCtrlButton() { m_nKind = CtrlButton; }
    using cCtrl::Attach;
    void Attach(cDlg* dialog, const cDescId* desc) { cCtrl::Attach(dialog, desc->m_nId); }
};

// *value += delta; below min it becomes max, above max min. The new value.
int StepWrap(int* value, int delta, int min, int max);
