// The item basic page.
#include "editors/data/DlgItemBasic.h"

#include <cstdint>

#include "data/CondTables.h"
#include "data/EntryOptionTables.h"
#include "draw/CellDraw.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"

// Binds an item's basic properties to m_Data and previews the item as the controls show it. The
// constructor sets up bindings and watches and loads the target item; OnInitDialog then adds the
// controls. Changes of the graphic kind or mark mode are fitted through m_Graphic, the list
// buttons pick through it, and both paths end in a redraw. SetData and AfterInherit keep
// m_nGraphicLowest in step with the item, since it takes part in the range of the graphic number.
cDlgItemBasic* ItemBasicPage = nullptr;

namespace {
// The page's groups: flags 0 to 7 of the item's inheritance flags; the effect page has the
// others.
enum { kGroupGraphic = 4, kGroupMark = 7 };
// A row joins a flag number, its inheritance box and the controls that belong to it. Kind, number,
// list button and pattern share flag 4, so the graphic is inherited as a whole.
const cInheritGroup ItemBasicGroups[8] = {
    {0, IDC_ITEM_INHERIT_NAME, {IDC_DATA_NAME}},
    {1, IDC_ITEM_INHERIT_COND,
     {IDC_LIST_COND, IDC_DATA_COND_INSERT, IDC_DATA_COND_EDIT, IDC_DATA_COND_DELETE,
      IDC_DATA_COND_JUDGE, IDC_DATA_COND_LATCH}},
    {2, IDC_ITEM_INHERIT_OFFSET_X, {IDC_DATA_OFFSET_X}},
    {3, IDC_ITEM_INHERIT_OFFSET_Y, {IDC_DATA_OFFSET_Y}},
    {4, IDC_ITEM_INHERIT_GRAPHIC,
     {IDC_DATA_GRAPHIC_KIND, IDC_DATA_GRAPHIC, IDC_DATA_GRAPHIC_LIST, IDC_DATA_PATTERN}},
    {5, IDC_ITEM_INHERIT_Z, {IDC_DATA_Z}},
    {6, IDC_ITEM_INHERIT_TRANSPARENT, {IDC_DATA_TRANSPARENT}},
    {7, IDC_ITEM_INHERIT_MARK, {IDC_DATA_MARK_MODE, IDC_DATA_MARK, IDC_DATA_MARK_LIST}},
};

// These are positions in the vectors filled by the constructor, so they must follow the order of
// the descriptors there: kEditMark is 2 because the mark is the third short edit.
enum { kEditGraphic, kEditPattern, kEditMark, kEditOffsetX, kEditOffsetY };
enum { kComboJudge, kComboGraphicKind, kComboTransparent, kComboMarkMode };
enum { kButtonGraphicList, kButtonMarkList };

// int8_t and char are distinct types of the same size; the cast lets a char binding work directly
// on the field.
char* Byte(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}
}  // namespace

cDlgItemBasic::cDlgItemBasic(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDataFirstPage<cEdItem>(templateId, parent, kind, registry, ItemBasicGroups, 8)
{
    cEdItem& it = m_Data;
    SetBindings(m_vName, {EditStrDesc(IDC_DATA_NAME, &it.m_strName, 20, 1)});
    // The graphic's lower limit of 1 is only a start, as SetData passes this descriptor to
    // OfferGraphicFrom. The mark's range 0 to 119 has as many numbers as a picker sheet has cells,
    // 8 x 15 = 120.
    SetBindings(m_vShortEdit,
                {EditValDesc<short>(IDC_DATA_GRAPHIC, &it.m_sGraphic, 1, 999, IDC_DATA_GRAPHIC_SPIN, 1),
                 EditValDesc<short>(IDC_DATA_PATTERN, &it.m_sFrame, 0, 999, IDC_DATA_PATTERN_SPIN, 1),
                 EditValDesc<short>(IDC_DATA_MARK, &it.m_sMark, 0, 119, IDC_DATA_MARK_SPIN, 1),
                 EditValDesc<short>(IDC_DATA_OFFSET_X, &it.m_sOffsetX, -640, 640, IDC_DATA_OFFSET_X_SPIN, 1),
                 EditValDesc<short>(IDC_DATA_OFFSET_Y, &it.m_sOffsetY, -640, 640, IDC_DATA_OFFSET_Y_SPIN, 1)});
    SetBindings(m_vZ, {EditValDesc<unsigned char>(IDC_DATA_Z, reinterpret_cast<unsigned char*>(&it.m_cZ),
                                                  0, 7, IDC_DATA_Z_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_DATA_COND_LATCH, Byte(it.m_bCondLatch))});
    SetBindings(m_vByteCombo,
                {ComboTableDesc<char>(IDC_DATA_COND_JUDGE, Byte(it.m_cCondJudge), CondRuleTable, 0),
                 ComboTableDesc<char>(IDC_DATA_GRAPHIC_KIND, Byte(it.m_cGraphicKind), GraphicKindNames, 0),
                 ComboTableDesc<char>(IDC_DATA_TRANSPARENT, Byte(it.m_bTransparent), OffOnNames, 0),
                 ComboTableDesc<char>(IDC_DATA_MARK_MODE, Byte(it.m_cMarkMode), MarkModeNames, 0)});
    SetGraphicBindings(m_vPicture, m_vButton);
    // Keeps addresses of elements of the bound vectors, so it must follow the SetBindings and
    // SetGraphicBindings calls. Refilling one of those vectors later could leave the pointers
    // dangling.
    m_Graphic = {&m_vByteCombo[kComboGraphicKind].m_Ctrl, &m_vShortEdit[kEditGraphic].m_Ctrl,
                 &m_vShortEdit[kEditPattern].m_Ctrl, &m_vButton[kButtonGraphicList].m_Ctrl,
                 &m_vByteCombo[kComboMarkMode].m_Ctrl, &m_vShortEdit[kEditMark].m_Ctrl,
                 &m_vButton[kButtonMarkList].m_Ctrl};
    typedef cDlgItemBasic P;
    AddWatch(Watch<P>(CtrlCombo, IDC_DATA_GRAPHIC_KIND, &P::OnGraphicKind));
    // The number edits only redraw; the kind and the mark mode have handlers that first fit the
    // number to the new choice.
    AddWatch(Watch<P>(CtrlEditVal, IDC_DATA_GRAPHIC, &P::Redraw));
    AddWatch(Watch<P>(CtrlButton, IDC_DATA_GRAPHIC_LIST, &P::OnGraphicList));
    AddWatch(Watch<P>(CtrlEditVal, IDC_DATA_PATTERN, &P::Redraw));
    AddWatch(Watch<P>(CtrlCombo, IDC_DATA_MARK_MODE, &P::OnMarkMode));
    AddWatch(Watch<P>(CtrlEditVal, IDC_DATA_MARK, &P::Redraw));
    AddWatch(Watch<P>(CtrlButton, IDC_DATA_MARK_LIST, &P::OnMarkList));
    ItemBasicPage = this;
    // Must come after the bindings, because SetData reads the graphic edit's descriptor. Called
    // from a constructor, it runs this class's version.
    SetData(cDataKind<cEdItem>::Target());
}

cDlgItemBasic::~cDlgItemBasic()
{
    if (ItemBasicPage == this) ItemBasicPage = nullptr;
}

void cDlgItemBasic::SetData(const cEdItem* item)
{
    cDataFirstPage<cEdItem>::SetData(item);
    // Worked out after the base call, when m_Data holds the new item's graphic number.
    m_nGraphicLowest = OfferGraphicFrom(m_Data.m_sGraphic, m_vShortEdit[kEditGraphic].m_Desc);
}

// Inheritance can bring in another graphic number, so the lowest one offered is worked out again,
// starting from the present one.
void cDlgItemBasic::AfterInherit()
{
    m_nGraphicLowest =
        OfferInheritedGraphic(m_nGraphicLowest, m_Data.m_sGraphic, m_vShortEdit[kEditGraphic].m_Desc);
}

void cDlgItemBasic::ResetRanges()
{
    ResetEditRanges(m_vShortEdit);
    ResetEditRanges(m_vZ);
}

void cDlgItemBasic::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vName);
    AddCtrls(m_vShortEdit);
    AddCtrls(m_vZ);
    AddCtrls(m_vCheck);
    AddCtrls(m_vByteCombo);
    AddCtrls(m_vPicture);
    AddCtrls(m_vButton);
    InitFirstPage();
    FinishInit();
}


void cDlgItemBasic::OnGraphicKind()
{
    if (!m_Graphic.m_lpKind->IsEnabled()) return;
    // A number valid for the old kind may lie outside the new kind's range, so it is fitted before
    // the preview reads it.
    m_Graphic.FitGraphic(GraphicRangeOf(m_Graphic.Kind(), m_nGraphicLowest));
    OnDraw();
}

void cDlgItemBasic::OnGraphicList()
{
    // Redraws only when the picker reports a choice.
    if (m_Graphic.PickGraphic(this)) OnDraw();
}

void cDlgItemBasic::OnMarkMode()
{
    if (!m_Graphic.m_lpMarkMode->IsEnabled()) return;
    m_Graphic.FitMark();
    OnDraw();
}

void cDlgItemBasic::OnMarkList()
{
    if (m_Graphic.PickMark(this)) OnDraw();
}



void cDlgItemBasic::OnDraw()
{
    for (cgPicture& picture : m_vPicture) DrawPreview(picture);
}

void cDlgItemBasic::DrawPreview(cgPicture& picture)
{
    // The preview reads the controls, so it waits until they are initialised and the window
    // exists.
    if (!m_bInit || !m_hWnd) return;
    DrawPreviewPicture(picture.m_Ctrl, [this](cDib& canvas) {
        // The values come from the controls and not from m_Data, so the preview follows what is on
        // show.
        DrawDataGraphic(canvas, 0, 0, kEntryItem, m_Graphic.Kind(), m_Graphic.m_lpNumber->GetValue(),
                        m_Graphic.m_lpPattern->GetValue(), nullptr, m_Graphic.MarkMode(),
                        m_Graphic.m_lpMark->GetValue(), 0);
    });
}
