// The graphic chip picker.
#include "editors/data/DlgGraphic.h"

#include <new>

#include "base/MessageBoxes.h"
#include "data/GraphicSlots.h"
#include "resources/DataEditIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

// Shows one sheet of chips in a modal dialog and turns a click into a cell index.
// SelectGraphicChipBySource maps a source to a sheet, and SelectGraphicChip creates, runs and
// deletes the dialog. OnMessage writes the index through the caller's pointer before ending the
// run with 1; closing ends it with 0 and writes nothing. Messages also trigger a redraw, which
// lets the frame follow the mouse.
cDlgGraphic* GraphicDlg = nullptr;

namespace {
const int kDedicatedBitmaps = 4;  // the graphic source with no picker
}

int ChipAtPoint(int x, int y)
{
    // Negative points need their own test, because division truncates towards zero: x = -5 would
    // give column 0.
    if (x < 0 || y < 0 || x >= kPickerWidth || y >= kPickerHeight) return -1;
    // Point (70, 40) is column 2, row 1, so its index is 2 x 15 + 1 = 31.
    return (x / kChipSize) * kChipRows + y / kChipSize;
}

cDlgGraphic::cDlgGraphic(int templateId, cWnd* owner, int kind, cWndRegistry* registry,
                         cCtrl* anchor, int center, int* result, int sheet)
    : cDlg(templateId, owner, kind, registry, anchor, center), m_lpResult(result),
      m_nSheet(sheet), m_nCurIndex(-1)
{
    CentreOnParentWithoutAnchor();
    SetLayout(kPickerWidth, kPickerHeight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_cgCanvas.m_Desc.Set(IDC_CHIP_CANVAS, kPickerWidth, kPickerHeight);
    GraphicDlg = this;
}

cDlgGraphic::~cDlgGraphic()
{
    // The test keeps the pointer of a newer picker when an older one is destroyed.
    if (GraphicDlg == this) GraphicDlg = nullptr;
}

void cDlgGraphic::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrl(m_cgCanvas);
    m_cgCanvas.m_Ctrl.Move(0, 0);
    DataToCtrls();
    // Set last, because OnDraw does nothing until the canvas control is ready.
    m_bInit = 1;
}

void cDlgGraphic::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == IDCANCEL) End(0);  // Escape: as the close box
}

void cDlgGraphic::OnDraw()
{
    cCtrlPicture& picture = m_cgCanvas.m_Ctrl;
    cDib& canvas = picture.m_Canvas;
    if (!m_bInit || !picture.m_Window.m_hDc || canvas.IsEmpty()) return;
    // The sheet number is an offset into GraphicSlots, so it must be in range before the lookup
    // below.
    if (m_nSheet < 0 || m_nSheet >= ChipSheetCount) return;
    canvas.Fill(RGB(0, 0, 0));
    const cDib& sheet = GraphicSlots[kSlotPickerBlock + m_nSheet];
    // An empty sheet leaves the canvas black; the frame is still drawn.
    if (!sheet.IsEmpty()) canvas.Blt(0, 0, sheet.m_nWidth, sheet.m_nHeight, sheet, 0, 0);
    m_nCurIndex = ChipAtPoint(m_Mouse.x, m_Mouse.y);
    if (m_nCurIndex >= 0) {
        canvas.SetPen(PS_SOLID, 2, RGB(255, 255, 255));
        // Reverses ChipAtPoint: index 31 gives column 31 / 15 = 2 and row 31 % 15 = 1, a frame at
        // (64, 32).
        canvas.Frame((m_nCurIndex / kChipRows) * kChipSize, (m_nCurIndex % kChipRows) * kChipSize,
                     kChipSize, kChipSize);
        canvas.DeletePen();
    }
    picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
}

LRESULT cDlgGraphic::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    OnDraw();
    switch (msg) {
    case WM_CLOSE:
        End(0);
        return 1;
    case WM_LBUTTONDOWN: {
        // The click's own position: the mouse record keeps an older one outside the view.
        int index = ChipAtPoint((short)LOWORD(lParam), (short)HIWORD(lParam));
        // A click outside the cells is used up here, and the picker stays open.
        if (index < 0 || m_nSheet < 0 || m_nSheet >= ChipSheetCount) return 1;
        if (m_lpResult) *m_lpResult = index;
        End(1);
        return 1;
    }
    }
    return result;
}

int SelectGraphicChip(int* result, int sheet, cWnd* owner, cCtrl* anchor)
{
    cDlgGraphic* dialog = new (std::nothrow)
        cDlgGraphic(IDD_GRAPHIC_CHIP, owner, WndDialog, &WndRegistry, anchor, 1, result, sheet);
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    INT_PTR run = dialog->DoModal(0);
    SafeDelete(dialog);
    // Only 1 counts as a choice, so a run that failed also gives 0.
    return run == 1 ? 1 : 0;
}

int SelectGraphicChipBySource(int* result, int source, cWnd* owner, cCtrl* anchor)
{
    // Sources 1 to 3 equal their sheet numbers and pass straight through. Source 4 must be caught,
    // as it would otherwise open ChipSheetMark, which has the same number.
    switch (source) {
    case ChipSheetChara:
    case ChipSheetItem:
    case ChipSheetShot:
        return SelectGraphicChip(result, source, owner, anchor);
    case kDedicatedBitmaps:
        return 0;
    default:
        return SelectGraphicChip(result, ChipSheetBlock, owner, anchor);
    }
}
