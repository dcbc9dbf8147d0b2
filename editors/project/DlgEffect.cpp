// The effect page and the effect frame dialog.
#include "editors/project/DlgEffect.h"

#include <new>


// Binds the edit record's name, path, flags and size to the effect page, and builds the dialog
// that edits one frame of that record. The page handles the browse click itself and leaves other
// commands to the sub-list base. The dialog factory takes the page's current element, and the
// dialog binds its two edits straight to that frame. EffectFrameDlg points to the dialog
// constructed last until that dialog is destroyed.
cDlgEffectFrame* EffectFrameDlg = nullptr;

namespace {
const cFileChoice EffectChoice = {"bmp\\effect\\", "ビットマップの選択",
                                  "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};
const cSubListIds FrameIds = {IDC_EFFECT_FRAME_INSERT, IDC_EFFECT_FRAME_EDIT,
                              IDC_EFFECT_FRAME_DELETE};
}  // namespace

cDlgEffect::cDlgEffect(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgSubListPage(templateId, parent, registry, EffectList, Database.m_vEffect,
                      EffectFrameList, &cEdEffect::m_vFrame, FrameIds)
{
    SetBindings(m_cgEditStr, {EditStrDesc(IDC_DB_NAME, &m_Target.m_strName, 12, 1),
                              EditStrDesc(IDC_DB_PATH, &m_Target.m_strPath, 259, 0)});
    SetBindings(m_cgCheck, {CheckDesc(IDC_DB_NAME_FROM_FILE, &m_Target.m_bNameFromFile),
                            CheckDesc(IDC_EFFECT_ENLARGE, &m_Target.m_bEnlarge)});
    SetBindings(m_cgEditVal,
                {EditValDesc<int>(IDC_EFFECT_WIDTH, &m_Target.m_nWidth, 1, kEffectMaxWidth,
                                  IDC_EFFECT_WIDTH_SPIN, 1),
                 EditValDesc<int>(IDC_EFFECT_HEIGHT, &m_Target.m_nHeight, 1, kEffectMaxHeight,
                                  IDC_EFFECT_HEIGHT_SPIN, 1)});
    SetBindings(m_cgButton, {IdDesc(IDC_DB_COUNT), IdDesc(IDC_DB_BROWSE)});
}

void cDlgEffect::AttachPageCtrls()
{
    cDlgSubListPage::AttachPageCtrls();
    // The size edits are declared by this class, not by the base, so they are attached here.
    AddCtrls(m_cgEditVal);
}

void cDlgEffect::UpdateControls()
{
    ApplyNameFromFile(IDC_DB_PATH);
}

int cDlgEffect::OnPageCommand(WPARAM wParam)
{
    if (LOWORD(wParam) == IDC_DB_BROWSE && HIWORD(wParam) == BN_CLICKED)
        return ChooseFile(IDC_DB_PATH, EffectChoice);
    return cDlgSubListPage::OnPageCommand(wParam);
}

// The frame dialog.

cDlgEffectFrame::cDlgEffectFrame(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                                 cCtrl* anchor, int center, cEdEffectFrame* frame)
    : cDlgInPlace(templateId, parent, kind, registry, anchor, center), m_lpFrame(frame)
{
    EffectFrameDlg = this;
    SetBindings(m_cgEditVal,
                {EditValDesc<int>(IDC_EF_FRAME, &frame->m_nFrame, 0, 640, IDC_EF_FRAME_SPIN, 1),
                 EditValDesc<int>(IDC_EF_TIME, &frame->m_nTime, 0, 999, IDC_EF_TIME_SPIN, 1)});
}

cDlgEffectFrame::~cDlgEffectFrame()
{
    // Clears the pointer only while it still names this dialog, so destroying an older one cannot
    // erase a newer one.
    if (EffectFrameDlg == this) EffectFrameDlg = nullptr;
}

void cDlgEffectFrame::AddBindings()
{
    AddCtrls(m_cgEditVal);
}

cDlg* MakeEffectFrameDlg(const cElementDlgArgs<cEdEffectFrame>& args)
{
    // The list opens its dialog only while it has a current frame.
    static cEdEffectFrame scratch;
    // A null owner, or one of another page type, gives null here and leads to the scratch frame.
    cDlgEffect* page = dynamic_cast<cDlgEffect*>(args.m_lpOwner);
    cEdEffectFrame* frame = page ? page->CurElement() : nullptr;
    // The constructor takes addresses inside the frame, so it must not be null. Edits to scratch
    // reach no record.
    if (!frame) frame = &scratch;
    // Gives null when memory runs out. Without m_bPlace the dialog gets no anchor.
    return new (std::nothrow)
        cDlgEffectFrame(args.m_nTemplateId, args.m_lpOwner, WndDialog, args.m_lpRegistry,
                        args.m_bPlace ? args.m_lpParentList : nullptr, 1, frame);
}
