// cCtrlEdit: the common base of the value edit and the string edit.
#pragma once
#include "ui/Ctrl.h"

enum {
    EditKindValue = 1,
    EditKindString = 2
};

class cCtrlEdit : public cCtrl {
public:
    int m_nEditKind = 0;  // set by the derived Attach
};
