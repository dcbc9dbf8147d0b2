// cDlgGraphic: the graphic chip picker (template 276 "グラフィック"). It shows one picker
// sheet of 8 x 15 cells of 32 x 32 and ends at the click of a cell, whose index counts down
// the columns: index = column x 15 + row.
#pragma once
#include "ui/Dlg.h"

// The picker sheets.
enum eChipSheet {
    ChipSheetBlock = 0,
    ChipSheetChara = 1,
    ChipSheetItem = 2,
    ChipSheetShot = 3,
    ChipSheetMark = 4,
    ChipSheetCount = 5
};

const int kChipSize = 32;
const int kChipRows = 15;
const int kChipColumns = 8;

// The index of the cell at a point of a sheet; -1 outside the sheet.
int ChipAtPoint(int x, int y);

class cDlgGraphic : public cDlg {
public:
    // Placed centred on the anchor, or centred on the owner without one.
    cDlgGraphic(int templateId, cWnd* owner, int kind, cWndRegistry* registry, cCtrl* anchor,
                int center, int* result, int sheet);
    ~cDlgGraphic() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The sheet with a frame around the cell under the mouse.
    void OnDraw() override;

    int* m_lpResult;
    int m_nSheet;
    int m_nCurIndex;  // the cell under the mouse, -1 for none
};

// The picker that is open; null between runs.
extern cDlgGraphic* GraphicDlg;

// Runs the picker over sheet (ChipSheetBlock to ChipSheetMark): 1 when a cell was clicked,
// its index then in *result; 0 when the picker was closed (or could not run), *result
// unchanged.
int SelectGraphicChip(int* result, int sheet, cWnd* owner, cCtrl* anchor);
// The picker for a record's graphic source: 1 charas, 2 items, 3 shots; 4 (the dedicated
// chara bitmaps, which have no picker) opens nothing and gives 0; any other the blocks.
int SelectGraphicChipBySource(int* result, int source, cWnd* owner, cCtrl* anchor);
