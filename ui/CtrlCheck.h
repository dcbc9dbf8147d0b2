// cCtrlCheck<T>: a check box bound to a flag (0 unchecked, 1 checked, 2 indeterminate).
#pragma once
#include <cstdint>

#include "ui/Ctrl.h"

template <class T>
struct cDescCheck {
    uint16_t m_nId;
    T* m_lpValue;

    void Set(int id, T* value)
    {
        m_nId = (uint16_t)id;
        m_lpValue = value;
    }
};

template <class T>
class cCtrlCheck : public cCtrl {
public:
    cCtrlCheck() { m_nKind = CtrlCheck; }

    void Attach(cDlg* dialog, const cDescCheck<T>* desc)
    {
        cCtrl::Attach(dialog, desc->m_nId);
        m_lpValue = desc->m_lpValue;
    }
    // A char flag is sign-extended, an unsigned char one zero-extended, as the int they pass.
    void DataToCtrl() override { SetCheck((int)*m_lpValue); }
    void CtrlToData() override { *m_lpValue = (T)GetCheck(); }

    T* m_lpValue = nullptr;
};
