// The background layer dialog.
#include "editors/stage/DlgStageBack.h"

#include <new>

#include "base/FileDialog.h"
#include "base/Palette.h"
#include "base/Path.h"
#include "editors/stage/DlgStageBasic.h"
#include "resources/CommonIds.h"
#include "resources/StageSettingIds.h"
#include "ui/CtrlLookup.h"

// A modal editor for one background layer that works on a copy. The constructor copies the record
// into m_Work and binds the controls to that copy; OK reads the controls into it and writes it
// back to the record, while the other ways out end with 0 and leave the record alone.
// UpdateControls switches between the controls of a colour layer and those of a bitmap layer, and
// the preview is redrawn after handled messages. MakeStageBackDialog creates the dialog for the
// current line of the basic page, and FillStageDialogs enters it in the table of element dialogs.
cDlgStageBack* StageBackDlg = nullptr;

namespace {
// First and last palette entry a layer may use. The edit's range and the clamp in DrawPreview
// share them, so both change together.
const int kFirstColor = 16;
const int kLastColor = 207;
const int kPreviewSize = 32;
// The filter is a list of name and pattern pairs closed by an empty string: the written \0 ends
// the pattern and the literal's own terminator closes the list.
const char kBitmapFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";
// The controls a colour layer leaves unused.
const int kBitmapCtrls[] = {IDC_BK_BITMAP, IDC_BK_BROWSE, IDC_BK_SCROLL_X, IDC_BK_SCROLL_Y, IDC_BK_AUTO_X,
                            IDC_BK_AUTO_Y};
}  // namespace

cDlgStageBack::cDlgStageBack(int templateId, cWnd* owner, int kind, cWndRegistry* registry,
                             cEdStageBack* record, cCtrl* anchor, int center)
    : cDlg(templateId, owner, kind, registry, anchor, center), m_lpRecord(record)
{
    CentreOnParentWithoutAnchor();
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Without a record m_Work keeps its default values, and OK then has nothing to write to.
    if (m_lpRecord) m_Work = *m_lpRecord;
    // The descriptors hold addresses inside m_Work, so the controls read and write the copy and
    // not the caller's layer.
    SetBindings(m_vEditInt, {EditValDesc<int>(IDC_BK_COLOR, &m_Work.m_nColor, kFirstColor, kLastColor,
                                              IDC_BK_COLOR_SPIN, 1)});
    SetBindings(m_vEditReal,
                {EditValDesc<double>(IDC_BK_SCROLL_X, &m_Work.m_dScrollX, -640.0, 640.0, IDC_BK_SCROLL_X_SPIN, 0.01),
                 EditValDesc<double>(IDC_BK_SCROLL_Y, &m_Work.m_dScrollY, -480.0, 480.0, IDC_BK_SCROLL_Y_SPIN, 0.01)});
    SetBindings(m_vEditStr, {EditStrDesc(IDC_BK_BITMAP, &m_Work.m_strImage, MAX_PATH, 0)});
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_BK_SHOW_FIRST, &m_Work.m_bShowAtStart),
                           CheckDesc<int>(IDC_BK_USE_COLOR, &m_Work.m_bUseColor),
                           CheckDesc<int>(IDC_BK_FRONT, &m_Work.m_bFront),
                           CheckDesc<int>(IDC_BK_AUTO_X, &m_Work.m_bAutoScrollX),
                           CheckDesc<int>(IDC_BK_AUTO_Y, &m_Work.m_bAutoScrollY)});
    m_vPicture.Reset(1);
    m_vPicture[0].m_Desc.Set(IDC_BK_PREVIEW, kPreviewSize, kPreviewSize);
    SetBindings(m_vButton, {IdDesc(IDC_BK_BROWSE)});
    StageBackDlg = this;
}

cDlgStageBack::~cDlgStageBack()
{
    if (StageBackDlg == this) StageBackDlg = nullptr;
}

void cDlgStageBack::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_BK_CANVAS), SW_HIDE);
    AddCtrls(m_vEditInt);
    AddCtrls(m_vEditReal);
    AddCtrls(m_vEditStr);
    AddCtrls(m_vCheck);
    AddCtrls(m_vPicture);
    AddCtrls(m_vButton);
    // The controls must be attached and loaded before UpdateControls, which reads the state of the
    // colour box from the window.
    DataToCtrls();
    UpdateControls();
    m_bInit = 1;
}

void cDlgStageBack::UpdateControls()
{
    const int colour = IsDlgButtonChecked(m_hWnd, IDC_BK_USE_COLOR) == BST_CHECKED;
    m_vEditInt[0].m_Ctrl.Enable(colour);
    // The speed edits enable their up-down controls with them.
    for (cgEditVal<double>& speed : m_vEditReal) speed.m_Ctrl.Enable(!colour);
    // The two scroll edits are in the list of bitmap controls but are skipped here, since the loop
    // above has already switched them through their bindings.
    for (int id : kBitmapCtrls)
        if (id != IDC_BK_SCROLL_X && id != IDC_BK_SCROLL_Y) EnableWindow(GetDlgItem(m_hWnd, id), !colour);
}

void cDlgStageBack::DrawPreview()
{
    cCtrlPicture& picture = m_vPicture[0].m_Ctrl;
    // Messages can arrive before the picture control has a device context and a canvas; there is
    // nothing to draw on until then.
    if (!picture.m_Window.m_hDc || picture.m_Canvas.IsEmpty()) return;
    // Whatever is typed, the colour comes from inside the palette's range.
    int number = m_vEditInt[0].m_Ctrl.GetValue();
    // While a number is being typed it can be out of range for a moment: 5 is drawn as entry 16
    // and 250 as entry 207. The edit's text is not changed.
    if (number < kFirstColor) number = kFirstColor;
    if (number > kLastColor) number = kLastColor;
    const RGBQUAD& c = EditorPalette[number];
    // Rebuilt channel by channel because RGBQUAD stores blue first, while a COLORREF has red in
    // its lowest byte.
    picture.m_Canvas.Fill(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue));
    picture.m_Window.Blt(0, 0, picture.m_Canvas.m_nWidth, picture.m_Canvas.m_nHeight, picture.m_Canvas, 0, 0, 1);
}

void cDlgStageBack::OnDraw()
{
    DrawPreview();
}

void cDlgStageBack::ChooseBitmap()
{
    char path[MAX_PATH] = "";
    if (!OpenFileDialog(m_hWnd, path, MAX_PATH, "bmp\\back\\", "ビットマップの選択", kBitmapFilter, "bmp", 0,
                        nullptr))
        return;
    cStr relative(path);
    if (!MakeRelativePath(relative)) return;
    // A file inside the project folder is named from it: "bmp\back\x.bmp".
    const char* text = relative.GetStr();
    // Drops the leading ".\" so that ".\bmp\back\x.bmp" becomes "bmp\back\x.bmp". A path such as
    // "..\x.bmp" has a dot as its second character and stays as it is.
    if (text[0] == '.' && text[1] == '\\') text += 2;
    // Changes the edit alone; the name reaches m_Work with the other controls on OK.
    FindCtrl(m_vEditStr, IDC_BK_BITMAP)->m_Ctrl.SetString(cStr(text));
}

void cDlgStageBack::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_OK:
        // The order matters: the controls go into m_Work first, and the whole copy then replaces
        // the layer. Both cases that end the dialog return at once, so UpdateControls is not run
        // after End.
        CtrlsToData();
        if (m_lpRecord) *m_lpRecord = m_Work;
        End(1);
        return;
    case IDC_CANCEL:
    case IDCANCEL:  // Escape
        End(0);
        return;
    case IDC_BK_BROWSE:
        if (HIWORD(wParam) == BN_CLICKED) ChooseBitmap();
        break;
    }
    // Ignored while the dialog is still loading, as in that phase the colour box may not show the
    // layer's state yet.
    if (m_bInit && GetChangedCtrl(wParam)) UpdateControls();
}

LRESULT cDlgStageBack::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        // Closing the window counts as Cancel.
        End(0);
        return 1;
    }
    // Returning 1 here lets Windows give the focus to the first control.
    if (msg == WM_INITDIALOG) return 1;
    if (!result) return 0;
    // The preview follows every handled message, the colour edit's typing among them.
    if (m_bInit) OnDraw();
    return 1;
}

cDlg* MakeStageBackDialog(const cElementDlgArgs<cEdStageBack>& args)
{
    // The owner has to be the basic page, since the layer comes from its working list. With
    // another owner, or with no current line, no dialog is made and the result is null.
    cDlgStageBasic* page = dynamic_cast<cDlgStageBasic*>(args.m_lpOwner);
    cEdStageBack* layer = page ? page->CurrentBack() : nullptr;
    if (!layer) return nullptr;
    cCtrl* anchor = args.m_bPlace ? args.m_lpParentList : nullptr;
    // A failed allocation also gives null, the same answer as for a missing layer.
    return new (std::nothrow)
        cDlgStageBack(args.m_nTemplateId, args.m_lpOwner, WndDialog, args.m_lpRegistry, layer, anchor, 1);
}

void FillStageDialogs(cListElementDialogs& table)
{
    table.StageBack = MakeStageBackDialog;
}
