// The anime pattern dialog.
#include "editors/project/DlgAnimePattern.h"

#include <new>

#include "base/MessageBoxes.h"
#include "draw/CellDraw.h"
#include "editors/project/AnimeSample.h"
#include "editors/project/PictureCanvas.h"
#include "listctrl/DatabaseLists.h"
#include "resources/CommonIds.h"
#include "resources/DatabaseIds.h"
#include "resources/ListIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

// Edits the frames of one anime on a working copy and draws the cell of the frame shown. An opener
// sets the first three globals just before the dialog is made; the constructor copies them into
// members and does not need them afterwards. The frame list moves frames between the anime,
// m_vWork and m_Target, to which the other controls are bound. OnCommand first lets the list act,
// then stores a changed field into the current frame and redraws.
cEdAnime* EditAnime = nullptr;
int EditAnimeSlot = -1;
int EditAnimeFlyShift = 0;
cDlgAnimePattern* AnimePatternDlg = nullptr;

namespace {
// A dialog made without an anime to edit works on this one and changes nothing that counts.
cEdAnime NoAnime;
// Has to agree with the constant of the same name in DlgAnimePages.cpp, or the two samples would
// add the flight offset for different slots.
const int kFlyingSlot = 2;
}  // namespace

cDlgAnimePattern::cDlgAnimePattern(int templateId, cWnd* parent, int kind,
                                   cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgInPlace(templateId, parent, kind, registry, anchor, center),
      m_lpAnime(EditAnime ? EditAnime : &NoAnime), m_nSlot(EditAnimeSlot),
      m_nFlyShift(EditAnimeFlyShift)
{
    AnimePatternDlg = this;
    // Gives the list a frame to show and edit; this is done on the anime itself, before the list
    // starts from it.
    if (m_lpAnime->m_vFrame.empty()) m_lpAnime->m_vFrame.Reset(1);
    PatternFrameList.Set(m_cgFrameList, &m_lpAnime->m_vFrame, &m_vWork, &m_Target);
    // The controls are bound to m_Target and not to an element of m_vWork, so inserting or
    // deleting frames cannot leave them pointing at moved memory.
    SetBindings(m_cgEditVal,
                {EditValDesc<int>(IDC_PAT_FRAME, &m_Target.m_nFrame, 0, 299, IDC_PAT_FRAME_SPIN, 1),
                 EditValDesc<int>(IDC_PAT_TIME, &m_Target.m_nTime, 1, 9999, IDC_PAT_TIME_SPIN, 1)});
    SetBindings(m_cgCheck, {CheckDesc(IDC_PAT_RUN_COMMAND, &m_Target.m_bRunCommand)});
    m_cgPicture.Reset(1);
    m_cgPicture[0].m_Desc.Set(IDC_PAT_SAMPLE, 32, 32);
    m_Chara = SampleChara();
}

cDlgAnimePattern::~cDlgAnimePattern()
{
    // The test keeps this destructor from wiping the pointer of a dialog made later.
    if (AnimePatternDlg == this) AnimePatternDlg = nullptr;
}

void cDlgAnimePattern::AddBindings()
{
    PatternFrameList.Start(*this, m_cgFrameList);
    AddCtrls(m_cgEditVal);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgPicture);
    if (m_nSlot >= 0) EnableCtrl(m_cgCheck, IDC_PAT_RUN_COMMAND, 0);
}

void cDlgAnimePattern::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlgInPlace::OnInitDialog(wParam, lParam);
    // OnDraw does nothing while m_bInit is 0 or the canvas is empty, so it follows the base's
    // setup.
    OnDraw();
}

// After a change of the list the edits show the frame now current, so that the next edit
// goes into that frame and not into the one shown before.
void cDlgAnimePattern::ShowTarget(WPARAM wParam)
{
    UpdateCtrlsExcept((int)wParam, &m_cgFrameList.m_Ctrl);
}

void cDlgAnimePattern::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlgInPlace::OnCommand(wParam, lParam);
    // The base has already handled both buttons and may have ended the dialog, so the list and the
    // sample are left alone.
    if (LOWORD(wParam) == IDC_OK || LOWORD(wParam) == IDC_CANCEL) return;
    cCtrlList<cEdAnimeFrame>& list = m_cgFrameList.m_Ctrl;
    switch (LOWORD(wParam)) {
    case IDC_PAT_INSERT:
        if (list.Insert()) ShowTarget(wParam);
        break;
    case IDC_PAT_DELETE:
        if (list.Delete(-1, 0)) ShowTarget(wParam);
        break;
    case IDC_LIST_FRAME:
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            list.OnSelChange();
            ShowTarget(wParam);
        }
        break;
    }
    if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam)) ShowTarget(wParam);
    // Until m_bInit is set, notifications raised while the controls are filled must not write into
    // a frame.
    if (m_bInit && GetChangedCtrl(wParam)) {
        // All controls except lists are read into m_Target, which StoreTarget then writes to the
        // current frame. This comes after the selection handling above, so the values go to the
        // frame now shown.
        for (cCtrl* ctrl : m_vCtrl)
            if (ctrl->m_nKind != CtrlList) ctrl->CtrlToData();
        list.StoreTarget();
    }
    RedrawList();
    OnDraw();
}

LRESULT cDlgAnimePattern::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = cDlgPlain::OnMessage(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CONTEXTMENU:
        m_cgFrameList.m_Ctrl.OnContextMenu(wParam, lParam);
        return 1;
    case WM_DRAWITEM:
        // For this message wParam is the id of the control to be drawn; other controls keep the
        // base's result.
        if (wParam == IDC_PAT_SAMPLE)
            return PaintCanvas(m_cgPicture[0].m_Ctrl.m_Canvas, (const DRAWITEMSTRUCT*)lParam);
        break;
    }
    return result;
}

void cDlgAnimePattern::OnDraw()
{
    if (!m_bInit || m_cgPicture.empty()) return;
    cCtrlPicture& picture = m_cgPicture[0].m_Ctrl;
    cDib& canvas = picture.m_Canvas;
    cgEditVal<int>* frame = FindCtrl(m_cgEditVal, IDC_PAT_FRAME);
    if (canvas.IsEmpty() || !frame) return;
    canvas.Fill((COLORREF)0);
    // The frame number comes from the control, not the record. With start cell 20, frame 3 and
    // flight offset 40, slot 2 draws cell 63, while slot 1 or -1 draws cell 23.
    int cell = m_lpAnime->m_sSampleFrame + frame->m_Ctrl.GetValue();
    if (m_nSlot >= kFlyingSlot) cell += m_nFlyShift;
    m_Chara.m_cGraphicKind = m_lpAnime->m_cSampleKind;
    m_Chara.m_sGraphic = m_lpAnime->m_sSampleGraphic;
    m_Chara.m_sGraphicShift = (int16_t)cell;
    DrawCharaGraphic(canvas, 0, 0, m_Chara, 0);
    // The canvas is complete before it reaches the screen; without a device context the drawing
    // waits for WM_DRAWITEM, which paints from the same canvas.
    if (picture.m_Window.m_hDc) picture.m_Window.Blt(0, 0, 32, 32, canvas, 0, 0, 1);
}

int RunAnimePattern(cDlg* owner, cCtrl* anchor)
{
    cDlgAnimePattern* dialog = new (std::nothrow)
        cDlgAnimePattern(IDD_ANIME_PATTERN, owner, WndDialog, &WndRegistry, anchor, 1);
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    const int result = (int)dialog->DoModal(0);
    SafeDelete(dialog);
    return result;
}

// Returns the dialog without running it, or null when memory runs out; unlike RunAnimePattern it
// shows no message. Without m_bPlace the dialog gets no anchor.
cDlg* MakeAnimePatternDlg(const cElementDlgArgs<cEdAnime>& args)
{
    return new (std::nothrow)
        cDlgAnimePattern(args.m_nTemplateId, args.m_lpOwner, WndDialog, args.m_lpRegistry,
                         args.m_bPlace ? args.m_lpParentList : nullptr, 1);
}
