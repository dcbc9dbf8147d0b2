// The stage editor window's life: construction, initialisation (status bar, menu, toolbar,
// canvas, first scroll position), layout, the undo entry points, the title and teardown.
#include "editors/stage/WndStageEdit.h"
#include "editors/stage/SheetStageSetting.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "base/MessageBoxes.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/PathTable.h"
#include "data/PrjOption.h"
#include "data/SaveFailure.h"
#include "editors/stage/CharaGroupHooks.h"
#include "editors/stage/DlgNewStage.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "editors/stage/ShellHooks.h"
#include "editors/stage/StageFileCommands.h"
#include "editors/stage/WndPalette.h"
#include "resources/PaletteIds.h"
#include "resources/StageEditIds.h"
#include "ui/BarHeights.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

cWndStageEdit* StageWindow = nullptr;

// The largest view: a 640 x 480 game screen.
static const int kMaxViewW = 640, kMaxViewH = 480;
static const int kMinViewW = 384, kMinViewH = 160;

static const cEdWndPos& Placement()
{
    return EditConfig.m_WndPos[kWndPosStageEdit];
}

static int InitialX()
{
    return Placement().m_bValid ? Placement().m_nX : 50;
}

static int InitialY()
{
    return Placement().m_bValid ? Placement().m_nY : 50;
}

cWndStageEdit::cWndStageEdit(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlg(templateId, parent, kind, registry, InitialX(), InitialY())
{
    int width = kMaxViewW, height = kMaxViewH;
    if (Placement().m_bValid) {
        // A size read from the configuration file is kept within what the layout allows.
        width = std::max(kMinViewW, std::min((int)Placement().m_nWidth, kMaxViewW));
        height = std::max(kMinViewH, std::min((int)Placement().m_nHeight, kMaxViewH));
    }
    SetLayout(width, height, kMinViewW, kMinViewH, kMaxViewW, kMaxViewH, 0, 1, 1, 1, 0, 3);
    m_cgCanvas.m_Desc.Set(IDC_STAGE_CANVAS, kMaxViewW, kMaxViewH);
}

cWndStageEdit::~cWndStageEdit()
{
    if (StageWindow == this) StageWindow = nullptr;
    CloseOwnedWindows();
    Destroy();
}

// Each with its own class. A data window, sheet or world map editor closed now hands back to
// no stage editor: this one is going.
void cWndStageEdit::CloseOwnedWindows()
{
    m_nPendingTools = 0;
    m_nToolsToShow = 0;
    m_LeftTools.DropAll();
    CloseCharaGroup(m_lpDlgCharaGroup);
    SafeDelete(m_lpSheetStageSetting);
    SafeDelete(m_lpDlgNewStage);
    CloseDataWindows(m_CellDataSlots);
    CloseProjectWindows(m_ProjectSlots);
    for (cWndPalette** palette : {&m_lpPltCommonBlock, &m_lpPltStageBlock, &m_lpPltCommonChara,
                                  &m_lpPltStageChara, &m_lpPltCommonItem, &m_lpPltStageItem})
        SafeDelete(*palette);
}

void cWndStageEdit::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The menu bar is there before the base sizes the window: the client size it sets is then
    // the one under the bar, the size this window stores when it goes.
    m_hMenu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_STAGE_MENU));
    if (m_hMenu) SetMenu(m_hWnd, m_hMenu);
    cDlg::OnInitDialog(wParam, lParam);
    HICON icon = (HICON)LoadImageA(m_hInst, MAKEINTRESOURCEA(IDI_EDITOR), IMAGE_ICON, 16, 16, 0);
    if (icon) SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, (LPARAM)icon);
    UpdateTitle();
    m_hStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, "",
                                    m_hWnd, IDC_STAGE_STATUS);
    if (m_hStatus) SendMessageA(m_hStatus, SB_SIMPLE, TRUE, 0);
    AddToolBar();
    SyncMenuEnable();
    SyncFileButtons();
    SyncViewMenu();
    SyncLayerMenu();
    SyncLayerButtons();
    SyncUndoMenu();
    SyncUndoButtons();
    AddCtrl(m_cgCanvas);
    m_cgCanvas.m_Ctrl.Move(m_nViewX, m_nViewY);
    m_cgCanvas.m_Ctrl.Resize(m_nViewW, m_nViewH);
    OnSize();
    ScrollToPlayer();
    AddAccel(m_hWnd, IDR_STAGE_ACCEL);
    RECT rc;
    if (m_hStatus && GetWindowRect(m_hStatus, &rc)) EditConfig.m_nStatusBarHeight = rc.bottom - rc.top;
    if (m_hToolBar && GetWindowRect(m_hToolBar, &rc)) EditConfig.m_nToolBarHeight = rc.bottom - rc.top;
    DataToCtrls();
    m_bInit = 1;
}

void cWndStageEdit::AddToolBar()
{
    m_hToolBar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_STAGE_TOOLBAR, 0, nullptr, 0,
                                 nullptr, 0, 16, 15, 16, 15, sizeof(TBBUTTON));
    if (!m_hToolBar) return;
    cToolButton file[7], palette[3], separator[1], play[2];
    file[0].Set(STD_FILENEW, IDM_NEW_STAGE, TBSTATE_ENABLED, TBSTYLE_BUTTON, "新規作成");
    file[1].Set(STD_FILEOPEN, IDM_OPEN_STAGE, TBSTATE_ENABLED, TBSTYLE_BUTTON, "開く");
    file[2].Set(STD_FILESAVE, IDM_SAVE_STAGE, TBSTATE_ENABLED, TBSTYLE_BUTTON, "上書き保存");
    file[3].Set(0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, "");
    file[4].Set(STD_UNDO, IDM_UNDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, "元に戻す");
    file[5].Set(STD_REDOW, IDM_REDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, "やり直し");
    file[6].Set(0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, "");
    const BYTE group = TBSTYLE_CHECKGROUP;
    palette[0].Set(0, IDM_TB_BLOCK, TBSTATE_ENABLED, group, "ブロックパレット");
    palette[1].Set(1, IDM_TB_CHARA, TBSTATE_ENABLED, group, "キャラパレット");
    palette[2].Set(2, IDM_TB_ITEM, TBSTATE_ENABLED, group, "アイテムパレット");
    separator[0].Set(0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, "");
    play[0].Set(0, IDM_TB_TESTPLAY, TBSTATE_ENABLED, TBSTYLE_BUTTON, "テストプレイ");
    play[1].Set(1, IDM_TB_TESTPLAY_GAME, TBSTATE_ENABLED, TBSTYLE_BUTTON,
                "ゲーム全体のテストプレイ");
    AddToolButtons(file, 7);
    AddToolButtonsFromFile(palette, 3, "e_bmp\\ToolBar_Palette.bmp");
    AddToolButtons(separator, 1);
    AddToolButtonsFromFile(play, 2, "e_bmp\\ToolBar_TestPlay.bmp");
}

// The player stands ten columns from the left and seven rows from the top of a full view.
void cWndStageEdit::ScrollToPlayer()
{
    if (Stage.m_vBlockLayer.empty()) return;
    int x = -1, y = -1;
    Stage.FindPlayer(x, y);
    if (x < 0 || y < 0) return;
    m_nScrollX = std::max(0, std::min(x - 10, Stage.m_nWidth - 20));
    m_nScrollY = std::max(0, std::min(y - 7, Stage.m_nHeight - 15));
    if (m_cgHScroll.m_Ctrl.m_hWnd) m_cgHScroll.m_Ctrl.SetPos(m_nScrollX);
    if (m_cgVScroll.m_Ctrl.m_hWnd) m_cgVScroll.m_Ctrl.SetPos(m_nScrollY);
    if (m_cgHScroll.m_Ctrl.m_hWnd) m_nScrollX = m_cgHScroll.m_Ctrl.GetPos();
    if (m_cgVScroll.m_Ctrl.m_hWnd) m_nScrollY = m_cgVScroll.m_Ctrl.GetPos();
}

// Scroll ranges in whole cells: the view never starts past the stage's last column or row.
void cWndStageEdit::OnSize()
{
    FitCellView(Stage.m_nWidth, Stage.m_nHeight, &m_nScrollX, &m_nScrollY);
}

void cWndStageEdit::StorePlacement() const
{
    EditConfig.m_WndPos[kWndPosStageEdit].Set(m_nPosX, m_nPosY, m_nViewW, m_nViewH);
}

void cWndStageEdit::OnDestroyWindow()
{
    StorePlacement();
    // The data windows edit the project's default entries in place; they live in PrjOption.
    const char* options = PathTable.GetStr(kPathPrjOption);
    if (!PrjOption.SaveFile(options)) TellSaveFailure(options, GetLastError());
    if (StageWindow == this) StageWindow = nullptr;
}

// The order the tool windows are made in: the stage palette window of a kind after the
// common one, below which it stands by default.
static const int ToolMakeOrder[] = {ToolCommonBlock, ToolStageBlock, ToolCommonChara, ToolStageChara,
                                    ToolCharaGroup,  ToolCommonItem, ToolStageItem};

cWndPalette** cWndStageEdit::PaletteSlot(int tool)
{
    switch (tool) {
    case ToolCommonBlock: return &m_lpPltCommonBlock;
    case ToolStageBlock: return &m_lpPltStageBlock;
    case ToolCommonChara: return &m_lpPltCommonChara;
    case ToolStageChara: return &m_lpPltStageChara;
    case ToolCommonItem: return &m_lpPltCommonItem;
    case ToolStageItem: return &m_lpPltStageItem;
    }
    return nullptr;
}

void cWndStageEdit::DropTool(int tool)
{
    if (tool == ToolCharaGroup)
        CloseCharaGroup(m_lpDlgCharaGroup);
    else if (cWndPalette** slot = PaletteSlot(tool))
        SafeDelete(*slot);
}

// Made hidden, and shown drawn (ShowTool). A window made while the editor's windows are
// disabled (a modal window of the editor's own is open) is disabled with them.
void cWndStageEdit::MakeTool(int tool, int show)
{
    m_nPendingTools &= ~(1u << tool);
    DropTool(tool);
    if (tool == ToolCharaGroup) {
        m_lpDlgCharaGroup = OpenCharaGroup(this, 0);
    } else if (cWndPalette** slot = PaletteSlot(tool)) {
        *slot = new (std::nothrow) cWndPalette(IDD_PALETTE, this, WndDialog, &WndRegistry, tool % 2, tool / 2);
        if (!*slot) {
            OutOfMemory();
            return;
        }
        (*slot)->Create(0, 0);
    }
    if (m_lpRegistry) m_lpRegistry->DisableAlong(ToolHwnd(tool), m_hWnd);
    if (show) ShowTool(tool, 1);
}

void cWndStageEdit::PostCreate(int show, int deferring)
{
    m_nPendingTools = 0;
    m_nToolsToShow = 0;
    for (int tool : ToolMakeOrder) {
        // Deferring, the windows of the current layer are made with the stage window: they
        // are the ones the user sees at once.
        if (deferring && !(StageEditState.m_bStageOpen && ToolLayer(tool) == StageEditState.m_nLayer)) {
            DropTool(tool);
            m_nPendingTools |= 1u << tool;
            continue;
        }
        MakeTool(tool, show && ToolShown(tool) && InFront());
    }
}

// A pending window is never shown here: those of the current layer come first, so that a
// palette's twin is there soon after the layer's windows that show.
int cWndStageEdit::MakePendingTools(int count)
{
    for (int current = 1; current >= 0; current--)
        for (int tool : ToolMakeOrder) {
            if (count <= 0) break;
            if (!(m_nPendingTools & (1u << tool)) || (ToolLayer(tool) == StageEditState.m_nLayer) != (current != 0))
                continue;
            MakeTool(tool, 0);
            count--;
        }
    int pending = 0;
    for (int tool = 0; tool < ToolWndCount; tool++)
        if (m_nPendingTools & (1u << tool)) pending++;
    return pending;
}

void cWndStageEdit::DropToolWindows()
{
    m_nPendingTools = 0;
    m_nToolsToShow = 0;
    m_LeftTools.DropAll();
    for (int tool : ToolMakeOrder) DropTool(tool);
}

// A window on screen stays there, disabled, until the new windows show (cLeftTools::HideShown).
void cWndStageEdit::LeaveTools(cLeftTools& left, HWND owner)
{
    left.TakeFrom(m_LeftTools);
    for (int tool : ToolMakeOrder) {
        if (!ToolHwnd(tool)) continue;
        if (tool == ToolCharaGroup)
            left.KeepCharaGroup(m_lpDlgCharaGroup, owner);
        else if (cWndPalette** slot = PaletteSlot(tool))
            left.KeepPalette(tool, *slot, owner);
    }
}

void cWndStageEdit::DeferAllTools()
{
    DropToolWindows();
    for (int tool : ToolMakeOrder) m_nPendingTools |= 1u << tool;
}

// In the order they are made in: a stage palette window stands below its common one. A layer
// switch before they are made is served the same way: the new layer's windows are made here,
// one per pass, and none of the other layers'.
int cWndStageEdit::ShowPendingLayerTool()
{
    if (!StageEditState.m_bStageOpen) {
        m_nToolsToShow = 0;
        return 0;
    }
    // One made by the pass before: shown now, unless a layer switch or its view flag has
    // hidden it meanwhile, or the editor is not where the user works (ShowMadeTool).
    for (int tool : ToolMakeOrder) {
        if (!(m_nToolsToShow & (1u << tool))) continue;
        m_nToolsToShow &= ~(1u << tool);
        if (!ToolHwnd(tool) || !ToolShown(tool) || !InFront()) continue;
        ShowMadeTool(tool);
        return 1;
    }
    for (int tool : ToolMakeOrder) {
        if (!(m_nPendingTools & (1u << tool)) || !ToolShown(tool)) continue;
        MakeTool(tool, 0);
        if (ToolHwnd(tool)) m_nToolsToShow |= 1u << tool;
        return 1;
    }
    return 0;
}

// The stage may have changed its size: scroll ranges, palettes and undo steps follow.
void cWndStageEdit::OnStageSettingsClosed()
{
    Stage.Validate();
    // A smaller stage takes the cursor inside its edges, so that neither the view nor the
    // status bar shows a cell the stage no longer has.
    cCursorCell* cursor = StageCursor.m_lpCur;
    if (cursor) {
        cursor->m_nX = std::clamp((int)cursor->m_nX, 0, std::max(0, Stage.m_nWidth - 1));
        cursor->m_nY = std::clamp((int)cursor->m_nY, 0, std::max(0, Stage.m_nHeight - 1));
    }
    SendMessageA(m_hWnd, WM_SIZE, 0, 0);
    if (cursor) {
        cursor->m_nPixelX = (cursor->m_nX - m_nScrollX) * 32;
        cursor->m_nPixelY = (cursor->m_nY - m_nScrollY) * 32;
    }
    for (int tool = 0; tool < ToolCharaGroup; tool++)
        if (cWndPalette* palette = PaletteWindow(tool)) palette->Resize();
    RedrawPalettes();
    // The history stays unless a resize let it go.
    if (!StageEditState.UndoSteps()) ReallocUndo();
    m_nEditMode = 0;
    ShowPaletteWindows();
    if (m_lpRegistry) m_lpRegistry->EnableAll(1);
}

void cWndStageEdit::PushUndo(int mask)
{
    m_strStatusNote.clear();
    StageEditState.PushUndo(mask, StageEditState.m_vUndoBlock, StageEditState.m_vUndoChara,
                            StageEditState.m_vUndoItem, Stage.m_vBlockLayer, Stage.m_vCharaLayer,
                            Stage.m_vItemLayer, StageEditState.m_nUndoCount,
                            StageEditState.m_vUndoMask);
    StageEditState.m_nRedoCount = 0;
    SyncUndoButtons();
    SyncUndoMenu();
}

void cWndStageEdit::PushUndoLayer(int layer)
{
    if (layer >= 0 && layer <= 2) PushUndo(1 << layer);
}

void cWndStageEdit::ReportFailedWrites()
{
    if (Stage.TakeFailedWrites()) OutOfMemory();
}

void cWndStageEdit::ClearUndo()
{
    m_strStatusNote.clear();
    StageEditState.FreeUndo();
    SyncUndoButtons();
    SyncUndoMenu();
}

void cWndStageEdit::ReallocUndo()
{
    m_strStatusNote.clear();
    StageEditState.AllocUndo(Stage.m_nUndoCount, Stage.m_nPitch, Stage.m_nHeight);
    SyncUndoButtons();
    SyncUndoMenu();
}

void cWndStageEdit::OnProjectWindowClosed(int window)
{
    switch (window) {
    case ProjectWindowWorldMap: OnWorldMapClosed(); break;
    case ProjectWindowDatabase:
    case ProjectWindowSystem:
    case ProjectWindowPrjOption: OnProjectSheetClosed(window); break;
    }
}

// The world map editor had the activation: it comes back to this window, not to whichever
// window would follow it.
void cWndStageEdit::OnWorldMapClosed()
{
    m_nEditMode = 0;
    ShowPaletteWindows();
    if (m_lpRegistry) m_lpRegistry->EnableAll(1);
    SetActiveWindow(m_hWnd);
}

// Palette entries name database entries, which the database window may have removed and the
// system settings changed; the project options change none of them.
void cWndStageEdit::OnProjectSheetClosed(int window)
{
    if (window != ProjectWindowPrjOption) CommonPalette.Validate();
    Stage.Validate();
    ShowPaletteWindows();
    if (m_lpRegistry) m_lpRegistry->EnableAll(1);
    RedrawPalettes();
}

void cWndStageEdit::UpdateTitle()
{
    if (!m_hWnd) return;
    cStr title;
    if (*StageEditState.m_strPath.GetStr())
        title.Format("Velmora4  %s", StageEditState.m_strPath.GetStr());
    else
        title = "Velmora4";
    SetWindowTextA(m_hWnd, title.GetStr());
}

static int SystemShiftDown()
{
    return GetAsyncKeyState(VK_SHIFT) < 0 ? 1 : 0;
}

static ShiftKeyReader ShiftReader = SystemShiftDown;

ShiftKeyReader SetShiftKeyReader(ShiftKeyReader reader)
{
    ShiftKeyReader previous = ShiftReader;
    ShiftReader = reader ? reader : SystemShiftDown;
    return previous;
}

int IsShiftDown()
{
    return ShiftReader();
}
