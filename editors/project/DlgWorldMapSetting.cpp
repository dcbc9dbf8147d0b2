// The settings dialog: bindings, the colour preview, the image choice and the OK that
// resizes the map and loads the background image.
#include "editors/project/DlgWorldMapSetting.h"

#include <cstring>

#include "base/FileDialog.h"
#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "data/GraphicSlots.h"
#include "data/ProjectLoad.h"
#include "data/WorldMap.h"
#include "editors/project/WorldMapDraw.h"
#include "resources/CommonIds.h"
#include "resources/WorldMapIds.h"
#include "ui/CtrlLookup.h"

// Collects the map's size, start cell, background colour and image in bound controls and applies
// them together. Width and height are bound to copies held by the dialog, because a new size has
// to go through WorldMap.SetSize; the other bindings point straight at WorldMap's fields.
// OnInitDialog fills the controls from these, and OnOk's CtrlsToData carries them back, so
// cancelling leaves the map as it was. The colour preview is redrawn from the edit's current
// number, not from the stored one.
cDlgWorldMapSetting::cDlgWorldMapSetting(cWnd* editor, cWndRegistry* registry)
    : cDlg(IDD_WORLD_MAP_SETTING, editor, WndDialog, registry),
      m_nWidth(WorldMap.m_nWidth),
      m_nHeight(WorldMap.m_nHeight)
{
    SetBindings(m_vEditVal,
                {EditValDesc<int>(IDC_WS_WIDTH, &m_nWidth, cEdWorldMap::kMinWidth,
                                  cEdWorldMap::kMaxWidth, IDC_WS_WIDTH_SPIN, 1),
                 EditValDesc<int>(IDC_WS_HEIGHT, &m_nHeight, cEdWorldMap::kMinHeight,
                                  cEdWorldMap::kMaxHeight, IDC_WS_HEIGHT_SPIN, 1),
                 EditValDesc<int>(IDC_WS_START_X, &WorldMap.m_nStartX, 0,
                                  cEdWorldMap::kMaxWidth - 1, IDC_WS_START_X_SPIN, 1),
                 EditValDesc<int>(IDC_WS_START_Y, &WorldMap.m_nStartY, 0,
                                  cEdWorldMap::kMaxHeight - 1, IDC_WS_START_Y_SPIN, 1),
                 EditValDesc<int>(IDC_WS_BACK_COLOR, &WorldMap.m_nBackColor, 16, 207,
                                  IDC_WS_BACK_COLOR_SPIN, 1)});
    SetBindings(m_vEditStr, {EditStrDesc(IDC_WS_BACK_IMAGE, &WorldMap.m_strBackImage, MAX_PATH, 0)});
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_WS_USE_BACK_IMAGE, &WorldMap.m_bBackImage)});
    SetBindings(m_vButton, {IdDesc(IDC_WS_BACK_IMAGE_BROWSE), IdDesc(IDC_OK), IdDesc(IDC_CANCEL)});
    m_cgPreview.m_Desc.Set(IDC_WS_COLOR_PREVIEW, 32, 32);
}

void cDlgWorldMapSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vEditVal);
    AddCtrls(m_vEditStr);
    AddCtrls(m_vCheck);
    AddCtrls(m_vButton);
    AttachCtrl(m_cgPreview);
    DataToCtrls();
    // Set only once the controls are filled: an edit sends EN_CHANGE while its text is being set,
    // and DrawColourPreview ignores calls until this flag is on.
    m_bInit = 1;
    DrawColourPreview();
}

void cDlgWorldMapSetting::DrawColourPreview()
{
    cCtrlPicture& picture = m_cgPreview.m_Ctrl;
    cgEditVal<int>* colour = FindCtrl(m_vEditVal, IDC_WS_BACK_COLOR);
    if (!m_bInit || !colour || !picture.m_Window.m_hDc || picture.m_Canvas.IsEmpty()) return;
    // The number is read from the control, so the sample follows typing before OK. One outside 0
    // to 255 gives black.
    FillPaletteColour(picture.m_Canvas, colour->m_Ctrl.GetValue());
    picture.m_Window.Blt(0, 0, 32, 32, picture.m_Canvas, 0, 0, 1);
}

// A path that cannot be made relative to the project folder is not taken.
void cDlgWorldMapSetting::Browse()
{
    char path[MAX_PATH];
    if (!OpenRelativeFileDialog(m_hWnd, path, "bmp\\", "背景画像の選択", "BitmapFile ( *.bmp )\0*.bmp\0\0", "bmp"))
        return;
    // Only the edit changes here; WorldMap gets the path from CtrlsToData on OK, so a browse
    // followed by cancel has no effect.
    if (cgEditStr* image = FindCtrl(m_vEditStr, IDC_WS_BACK_IMAGE)) image->m_Ctrl.SetString(cStr(path));
}

// The typed path is the map's background path. An image that cannot be loaded has been
// reported by the loader; the picture shown so far stays until a path that loads.
void cDlgWorldMapSetting::OnOk()
{
    // Must come first: it fills m_nWidth, m_nHeight and the image path that the steps below read.
    CtrlsToData();
    WorldMap.SetSize(m_nWidth, m_nHeight);
    const char* image = WorldMap.m_strBackImage.GetStr();
    // With an empty path the slot keeps both its path and its picture.
    if (*image) {
        // A copy of the slot's entry, so the trial load uses the slot's other load settings while
        // the table stays unchanged until the outcome is known.
        DibLoadInfo info = GraphicSlotTable[kSlotWorldBack];
        cDib probe;
        // A length equal to the buffer size is refused too, since strcpy also writes the
        // terminating null.
        if (strlen(image) >= sizeof(info.path)) {
            // Too long for the loader, which would have named it.
            ErrorBox(kSheetUnreadableFormat, image);
        } else {
            strcpy(info.path, image);
            if (probe.LoadBmp(info)) {
                SetGraphicSlotPath(kSlotWorldBack, image);
            } else {
                Log("world map: the background image %s did not load; the picture before stays", image);
                // Only the path is replaced, without a reload, so the table agrees with the map's
                // setting while the loaded picture stays.
                strcpy(GraphicSlotTable[kSlotWorldBack].path, image);
            }
        }
    }
    if (m_lpParent && m_lpParent->m_hWnd) {
        RECT rc = {};
        ::GetClientRect(m_lpParent->m_hWnd, &rc);
        // The parent's window has not changed size; sending it its own client size makes its
        // WM_SIZE handling run again after the map was resized.
        SendMessageA(m_lpParent->m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    End(1);
}

void cDlgWorldMapSetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_WS_BACK_IMAGE_BROWSE:
        if (code == BN_CLICKED) Browse();
        break;
    case IDC_WS_BACK_COLOR:
        if (code == EN_CHANGE) DrawColourPreview();
        break;
    case IDC_OK:
        OnOk();
        break;
    case IDC_CANCEL:
    case IDCANCEL:  // Escape
        End(0);
        break;
    }
}

LRESULT cDlgWorldMapSetting::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The base handling runs first, so the preview is drawn after it. Its result is returned only
    // for messages the switch does not name.
    LRESULT r = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CLOSE:
        End(0);
        return 1;
    case WM_PAINT:
    case WM_INITDIALOG:
        DrawColourPreview();
        return 1;
    }
    return r;
}
