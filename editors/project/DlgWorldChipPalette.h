// cDlgWorldChipPalette: the world map editor's chip palette (template 154), two rows of five
// chips from which a click takes the chip brush; it exists while layer 0 is current.
#pragma once
#include "ui/Dlg.h"

class cDlgWorldMap;

class cDlgWorldChipPalette : public cDlg {
public:
    cDlgWorldChipPalette(cDlgWorldMap* editor, cWndRegistry* registry);
    ~cDlgWorldChipPalette() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;

    // A left press at a point of the view selects the chip there, checked or not: an empty
    // cell selects a chip the pen does not paint.
    void OnClick(POINT pt);

    int32_t m_nFirstRow = 0;

private:
    void OnSize();
};

// The one live chip palette; null while none exists.
extern cDlgWorldChipPalette* WorldChipPalette;
