// cCtrlSlider: a trackbar bound to an int, with an optional read-only value edit that shows
// the position as it moves.
#pragma once
#include <cstdint>

#include "ui/CtrlEditVal.h"

struct cDescSlider {
    uint16_t m_nId;
    int* m_lpValue;
    int m_nMin;
    int m_nMax;
    int m_nPage;  // page keys and clicks beside the thumb
    int m_nLine;  // arrow keys
    uint16_t m_nEditId;  // the companion value edit; 0: none

    void Set(int id, int* value, int min, int max, int page, int line, int editId)
    {
        m_nId = (uint16_t)id;
        m_lpValue = value;
        m_nMin = min;
        m_nMax = max;
        m_nPage = page;
        m_nLine = line;
        m_nEditId = (uint16_t)editId;
    }
};

class cCtrlSlider : public cCtrl {
public:
    cCtrlSlider() { m_nKind = CtrlSlider; }

    void Enable(int flag) override;
    void DataToCtrl() override { SetPos(*m_lpValue); }
    void CtrlToData() override { *m_lpValue = GetPos(); }
    int OnScroll(WPARAM wParam, LPARAM lParam) override;

    void Attach(cDlg* dialog, const cDescSlider* desc);
    int GetPos() const;
    void SetPos(int value);

    int* m_lpValue = nullptr;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nPage = 0;
    int m_nLine = 0;
    int m_nDecimals = 0;
    // Not registered with the dialog: typing into it changes nothing, the slider is the value.
    cCtrlEditVal<int> m_Edit;
};
