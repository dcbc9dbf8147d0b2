// The palette windows' fixture: the stage editor window over palettes of named entries, every
// palette window's view flag set, and the palette windows' titles, status texts, frames and
// clicks as the tests read and make them.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "editors/stage/WndPalette.h"
#include "tests/editors/stage/StageWindowFixture.h"

// n entries named e0, e1, ...
template <class T>
void NameList(cVec<T>& list, int n)
{
    list.Reset(n);
    for (int i = 0; i < n; i++) list[(size_t)i].m_strName.Format("e%d", i);
}

class PaletteWindowTest : public StageWindowTest {
protected:
    void SetUp() override
    {
        StageWindowTest::SetUp();
        EditConfig.SetDefaults();
        for (int i = kWndPosBlockCommon; i <= kWndPosCharaGroup; i++) EditConfig.m_WndPos[i].m_bVisible = 1;
        NameList(CommonPalette.m_vBlock, 8);
        NameList(CommonPalette.m_vChara, 4);
        NameList(CommonPalette.m_vItem, 4);
        NameList(Stage.m_vBlock, 9);
        NameList(Stage.m_vChara, 4);
        NameList(Stage.m_vItem, 4);
    }
    cWndPalette& Palette(int side, int kind) { return *Wnd().PaletteWindow(side, kind); }
    static std::string Title(HWND window)
    {
        char text[128] = {};
        GetWindowTextA(window, text, sizeof(text));
        return text;
    }
    static std::string Status(const cWndPalette& palette)
    {
        char text[128] = {};
        SendMessageA(palette.m_hStatus, SB_GETTEXTA, 0, (LPARAM)text);
        return text;
    }
    // A white pixel on the left edge of a cell of the view.
    static bool FramedAt(const cWndPalette& palette, int viewCell)
    {
        const cDib& canvas = palette.m_cgCanvas.m_Ctrl.m_Canvas;
        const int x = (viewCell % 8) * 32, y0 = (viewCell / 8) * 32;
        for (int y = y0 + 2; y < y0 + 30; y++) {
            const uint8_t* p = canvas.m_pBits + (size_t)y * canvas.GetPitch() + (size_t)x * 4;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) return true;
        }
        return false;
    }
    void Click(cWndPalette& palette, UINT msg, int cell)
    {
        const int x = (cell % 8) * 32 + 10 + palette.m_nViewX;
        const int y = (cell / 8 - palette.m_nScrollRow) * 32 + 10 + palette.m_nViewY;
        SendMessageA(palette.m_hWnd, msg, 0, MAKELPARAM(x, y));
    }
};
