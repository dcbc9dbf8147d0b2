// The sword type page and the sword position dialog.
#include "editors/project/DlgSwordType.h"

#include <new>


// Drives a page that edits one sword type record and the dialog that edits one of its positions.
// The page binds its controls to m_Target and gives its base class the position vector as the
// sub-list. When that list opens an element, MakeSwordPosDlg asks the owning page for the current
// position and builds a dialog whose bindings point straight into it. SwordPosDlg holds the dialog
// constructed last until that dialog is destroyed.
cDlgSwordPos* SwordPosDlg = nullptr;

namespace {
// The filter holds label and pattern separated by zero bytes; the literal's own terminator
// supplies the second zero that ends the list.
const cFileChoice SwordChoice = {"bmp\\sword\\", "ビットマップの選択",
                                 "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};
const cSubListIds PosIds = {IDC_SWORD_POS_INSERT, IDC_SWORD_POS_EDIT, IDC_SWORD_POS_DELETE};
}  // namespace

cDlgSwordType::cDlgSwordType(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgSubListPage(templateId, parent, registry, SwordTypeList, Database.m_vSwordType,
                      SwordPosList, &cEdSwordType::m_vPos, PosIds)
{
    // 259 is MAX_PATH less the terminating zero.
    SetBindings(m_cgEditStr, {EditStrDesc(IDC_DB_NAME, &m_Target.m_strName, 12, 1),
                              EditStrDesc(IDC_SWORD_LEFT_BMP, &m_Target.m_strLeftBmp, 259, 0),
                              EditStrDesc(IDC_SWORD_RIGHT_BMP, &m_Target.m_strRightBmp, 259, 0)});
    SetBindings(m_cgCheck, {CheckDesc(IDC_DB_NAME_FROM_FILE, &m_Target.m_bNameFromFile)});
    SetBindings(m_cgButton, {IdDesc(IDC_DB_COUNT), IdDesc(IDC_SWORD_LEFT_BROWSE),
                             IdDesc(IDC_SWORD_RIGHT_BROWSE)});
}

void cDlgSwordType::UpdateControls()
{
    ApplyNameFromFile(IDC_SWORD_LEFT_BMP);
}

int cDlgSwordType::OnPageCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    // Both halves of wParam are tested because a control sends its other notifications under the
    // same id. Whatever is not a browse click goes on to the base page, which runs the position
    // list.
    if ((id == IDC_SWORD_LEFT_BROWSE || id == IDC_SWORD_RIGHT_BROWSE) && HIWORD(wParam) == BN_CLICKED)
        return ChooseFile(id == IDC_SWORD_LEFT_BROWSE ? IDC_SWORD_LEFT_BMP : IDC_SWORD_RIGHT_BMP,
                          SwordChoice);
    return cDlgSubListPage::OnPageCommand(wParam);
}

// The position dialog.

cDlgSwordPos::cDlgSwordPos(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                           cCtrl* anchor, int center, cEdSwordPos* pos)
    : cDlgInPlace(templateId, parent, kind, registry, anchor, center), m_lpPos(pos)
{
    SwordPosDlg = this;
    SetBindings(m_cgCombo, {ComboTableDesc(IDC_SP_DIR, &pos->m_nDir, SwordDirNames, 0)});
    // The descriptors keep pointers into pos, so it has to outlive the dialog. The source origin
    // stops at 639 and 479, one below the largest width and height, as an index does against a
    // count.
    SetBindings(m_cgEditVal,
                {EditValDesc<int>(IDC_SP_OFFSET_X, &pos->m_nOffsetX, -320, 320,
                                  IDC_SP_OFFSET_X_SPIN, 1),
                 EditValDesc<int>(IDC_SP_OFFSET_Y, &pos->m_nOffsetY, -240, 240,
                                  IDC_SP_OFFSET_Y_SPIN, 1),
                 EditValDesc<int>(IDC_SP_WIDTH, &pos->m_nWidth, 0, 640, IDC_SP_WIDTH_SPIN, 1),
                 EditValDesc<int>(IDC_SP_HEIGHT, &pos->m_nHeight, 0, 480, IDC_SP_HEIGHT_SPIN, 1),
                 EditValDesc<int>(IDC_SP_SRC_X, &pos->m_nSrcX, 0, 639, IDC_SP_SRC_X_SPIN, 1),
                 EditValDesc<int>(IDC_SP_SRC_Y, &pos->m_nSrcY, 0, 479, IDC_SP_SRC_Y_SPIN, 1),
                 EditValDesc<int>(IDC_SP_TIME, &pos->m_nTime, 0, 999, IDC_SP_TIME_SPIN, 1)});
    SetBindings(m_cgCheck, {CheckDesc(IDC_SP_FLIP_X, &pos->m_bFlipX),
                            CheckDesc(IDC_SP_FLIP_Y, &pos->m_bFlipY)});
}

cDlgSwordPos::~cDlgSwordPos()
{
    // A newer dialog may have taken the pointer over; the older one must not clear it.
    if (SwordPosDlg == this) SwordPosDlg = nullptr;
}

void cDlgSwordPos::AddBindings()
{
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgEditVal);
    AddCtrls(m_cgCheck);
}

cDlg* MakeSwordPosDlg(const cElementDlgArgs<cEdSwordPos>& args)
{
    // The list opens its dialog only while it has a current position.
    static cEdSwordPos scratch;
    // The cast gives null for a null owner or one of another class, and the dialog then edits the
    // scratch position. That one is static so that the bindings stay valid after this function
    // returns.
    cDlgSwordType* page = dynamic_cast<cDlgSwordType*>(args.m_lpOwner);
    cEdSwordPos* pos = page ? page->CurElement() : nullptr;
    if (!pos) pos = &scratch;
    // A failed allocation returns null instead of throwing, so the caller has to expect null.
    return new (std::nothrow)
        cDlgSwordPos(args.m_nTemplateId, args.m_lpOwner, WndDialog, args.m_lpRegistry,
                     args.m_bPlace ? args.m_lpParentList : nullptr, 1, pos);
}
