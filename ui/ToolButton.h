// cToolButton: one toolbar button as the windows declare their toolbars, with its tooltip.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstring>

struct cToolButton {
    TBBUTTON m_Button;
    const char* m_lpTip;

    void Set(int bitmap, int command, BYTE state, BYTE style, const char* tip)
    {
        std::memset(this, 0, sizeof(*this));
        m_Button.iBitmap = bitmap;
        m_Button.idCommand = command;
        m_Button.fsState = state;
        m_Button.fsStyle = style;
        m_lpTip = tip;
    }
};
