// The fixture of the data window tests: a stage with a placed block, stage and common
// palettes and the default block, each entry named by where it lives; the stage editor
// window; a registered dialog that opens windows as a palette window or the project options
// page does; the data editors' hooks and element dialogs installed as at start-up.
#pragma once
#include <windows.h>

#include <functional>

#include "data/EdBlock.h"
#include "editors/data/DataSheet.h"
#include "editors/data/DlgBlock.h"
#include "editors/stage/DataWindowHooks.h"
#include "editors/stage/WndStageEdit.h"
#include "listctrl/ListElementDialogs.h"
#include "tests/editors/data/DataEditorFixture.h"

// A modeless dialog that stands for a palette window or the project options page: an opener
// that the window registry lists.
class cDlgOpener : public cDlg {
public:
    cDlgOpener();
    ~cDlgOpener() override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// Where every block of the fixture lives, for the checks that a window writes to one place.
struct cBlockStores {
    cEdBlock m_Placed;
    cVec<cEdBlock> m_vStage;
    cVec<cEdBlock> m_vCommon;
    cEdBlock m_Default;

    static cBlockStores Now();
    bool operator==(const cBlockStores& o) const;
};

class DataWindowTest : public DataEditorTest {
public:
    static const int kCellX = 2;
    static const int kCellY = 3;
    // The block placed in cell (kCellX, kCellY).
    static cEdBlock& PlacedBlock();

protected:
    void SetUp() override;
    void TearDown() override;

    // Every waiting message through the window registry (which deletes closed sheets), then
    // dispatched, as the main loop does.
    void Pump();
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);

    // Opens the block window in a mode from its place: 0 the placed cell (kCellX, kCellY),
    // 1 and 2 the palette entry index through the opener, 3 the default block. 1 when open.
    int OpenBlock(int mode, int index = 2);
    // The same for a window of any kind (kEntryBlock, kEntryChara, kEntryItem); 1 when
    // a window of the kind opened. A cell edit opens the current layer's entry, or another's.
    int OpenData(int kind, int mode, int index = 2);
    cSheetBlock* Sheet() const { return StageEditState.m_lpCurSheetBlock; }
    // The open data window, of whatever kind.
    HWND SheetWnd() const;
    HWND Page() const;
    // The sheet's Apply button, then the messages it leads to; Cancel, until the registry
    // has deleted the window.
    void Apply();
    void CancelAndWait();

    cWndStageEdit* m_lpStage = nullptr;
    cDlgOpener* m_lpOpener = nullptr;
    cDataWindowSlots m_Slots;
    cListElementDialogs m_Dialogs = {};
    const cListElementDialogs* m_lpPrevDialogs = nullptr;
};

// A block of the fixture: a name and a graphic number (0 would make it an empty cell).
cEdBlock NamedBlock(const char* name, int graphic);

// A pixel of a preview picture's surface.
COLORREF PixelOf(const cgPicture& picture, int x, int y);
// Paints a rectangle of a 32-bit surface, to tell the parts of a graphic sheet apart.
void PaintRect(cDib& dib, int x0, int y0, int width, int height, COLORREF colour);
