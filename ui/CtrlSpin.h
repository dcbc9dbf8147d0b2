// cCtrlSpin<T>: the up-down control beside a value edit. It only carries the range and the
// step; the value edit does the stepping, so the control never writes into its buddy.
#pragma once
#include <commctrl.h>

#include <cstdint>

#include "ui/Ctrl.h"

template <class T>
struct cDescSpin {
    uint16_t m_nId;
    HWND m_hBuddy;
    T* m_lpValue;
    T m_Step;
    T m_Min;
    T m_Max;
    int m_bNegative;

    void Set(int id, HWND buddy, T* value, T step, T min, T max, int negative)
    {
        m_nId = (uint16_t)id;
        m_hBuddy = buddy;
        m_lpValue = value;
        m_Step = step;
        m_Min = min;
        m_Max = max;
        m_bNegative = negative;
    }
};

template <class T>
class cCtrlSpin : public cCtrl {
public:
    cCtrlSpin() { m_nKind = CtrlSpin; }

    void Attach(cDlg* dialog, const cDescSpin<T>* desc)
    {
        cCtrl::Attach(dialog, desc->m_nId);
        m_lpValue = desc->m_lpValue;
        m_hBuddy = desc->m_hBuddy;
        m_Step = desc->m_Step;
        m_Min = desc->m_Min;
        m_Max = desc->m_Max;
        m_bNegative = desc->m_bNegative;
        SendRange();
    }
    void SetRange(T min, T max)
    {
        m_Min = min;
        m_Max = max;
        m_bNegative = ((double)min < 0);  // through double: unsigned types never are
        SendRange();
    }

    T* m_lpValue = nullptr;
    HWND m_hBuddy = nullptr;
    T m_Step = 0;
    T m_Min = 0;
    T m_Max = 0;
    int m_bNegative = 0;

private:
    void SendRange()
    {
        SendMessageA(m_hWnd, UDM_SETRANGE32, (WPARAM)(int)m_Min, (LPARAM)(int)m_Max);
    }
};
