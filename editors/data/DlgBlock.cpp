// The block page.
#include "editors/data/DlgBlock.h"

#include "data/CondTables.h"
#include "data/EntryOptionTables.h"
#include "draw/CellDraw.h"
#include "editors/data/DlgGraphic.h"
#include "editors/flow/GraphicRange.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "ui/CtrlLookup.h"
#include "ui/NameList.h"

// Runs the page on which a block's data is edited. The constructor ties the controls to fields of
// m_Data, the page's own copy, registers the reactions and loads the target block last;
// OnInitDialog later attaches the same bindings to the window. A changed control reaches its
// reaction through the watches, which adjusts ranges, enabled states or name lists, or redraws.
// The previews read the controls rather than m_Data, so they follow values not yet stored.
// m_nLastAction and m_nGraphicLowest carry state from a load to the later reactions.
cDlgBlock* BlockPage = nullptr;

// Indexed by the value of m_cAction, so the row order is fixed by stored data. A row with both
// bounds 0 marks an action without X. OnAction repeats the size 6 in its check, which has to grow
// with the table.
const cBlockAction BlockActions[6] = {
    {0, 0, 0},      // なし
    {1, 20, 7},     // ジャンプ X=高さ(hbl)
    {0, 0, 0},      // ジャンプ禁止
    {0, 500, 200},  // 移動速度変更 X=％
    {1, 200, 30},   // 左移動 X=移動速度
    {1, 200, 30},   // 右移動 X=移動速度
};

namespace {
// The property groups of a block, box 1024 + g for group g.
const cInheritGroup BlockGroups[cEdBlock::kInheritGroups] = {
    {0, IDC_BLOCK_INHERIT_NAME, {IDC_DATA_NAME}},
    {1, IDC_BLOCK_INHERIT_COND,
     {IDC_LIST_COND, IDC_DATA_COND_INSERT, IDC_DATA_COND_EDIT, IDC_DATA_COND_DELETE,
      IDC_DATA_COND_JUDGE, IDC_DATA_COND_LATCH}},
    {2, IDC_BLOCK_INHERIT_GRAPHIC,
     {IDC_DATA_GRAPHIC_KIND, IDC_DATA_GRAPHIC, IDC_DATA_GRAPHIC_LIST, IDC_DATA_PATTERN}},
    {3, IDC_BLOCK_INHERIT_FRONT, {IDC_BLOCK_FRONT}},
    {4, IDC_BLOCK_INHERIT_TRANSPARENT, {IDC_DATA_TRANSPARENT}},
    {5, IDC_BLOCK_INHERIT_MARK, {IDC_DATA_MARK_MODE, IDC_DATA_MARK, IDC_DATA_MARK_LIST}},
    {6, IDC_BLOCK_INHERIT_TYPE, {IDC_BLOCK_TYPE}},
    {7, IDC_BLOCK_INHERIT_FORCE, {IDC_BLOCK_FORCE}},
    {8, IDC_BLOCK_INHERIT_ACTION, {IDC_BLOCK_ACTION, IDC_BLOCK_ACTION_X}},
    {9, IDC_BLOCK_INHERIT_ITEM, {IDC_BLOCK_ITEM_KIND, IDC_BLOCK_ITEM_INDEX}},
    {10, IDC_BLOCK_INHERIT_SUMMON, {IDC_BLOCK_NO_SUMMON}},
};

// Places of the bindings in their vectors, which are looked up by place before the window
// exists.
enum { kEditGraphic, kEditPattern, kEditMark };
// The order must match the descriptors given to m_vByteCombo in the constructor: kComboAction is 6
// because the action combo is the seventh entry there.
enum {
    kComboJudge,
    kComboGraphicKind,
    kComboTransparent,
    kComboMarkMode,
    kComboType,
    kComboForce,
    kComboAction,
    kComboItemKind
};
enum { kButtonGraphicList, kButtonMarkList };

// int8_t and char are distinct types, so the char bindings need this cast. It yields the field's
// own address, not a copy: what is written through it lands in m_Data.
char* Byte(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}
}  // namespace

cDlgBlock::cDlgBlock(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDataFirstPage<cEdBlock>(templateId, parent, kind, registry, BlockGroups,
                               cEdBlock::kInheritGroups)
{
    cEdBlock& b = m_Data;
    const int mode = StageEditState.DataEditMode;
    SetBindings(m_vName, {EditStrDesc(IDC_DATA_NAME, &b.m_strName, 20, 1)});
    // These are the starting ranges. SetData hands the graphic's descriptor to OfferGraphicFrom,
    // because a block stored without graphic needs 0 as its lower bound instead of 1.
    SetBindings(m_vShortEdit,
                {EditValDesc<short>(IDC_DATA_GRAPHIC, &b.m_sGraphic, 1, 999, IDC_DATA_GRAPHIC_SPIN, 1),
                 EditValDesc<short>(IDC_DATA_PATTERN, &b.m_sFrame, 0, 999, IDC_DATA_PATTERN_SPIN, 1),
                 EditValDesc<short>(IDC_DATA_MARK, &b.m_sMark, 0, 119, IDC_DATA_MARK_SPIN, 1)});
    // A wide starting range; OnAction replaces it with the bounds of the chosen action's row.
    SetBindings(m_vActionX, {EditValDesc<int>(IDC_BLOCK_ACTION_X, &b.m_nActionX, -999, 999,
                                              IDC_BLOCK_ACTION_X_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_DATA_COND_LATCH, Byte(b.m_bCondLatch)),
                           CheckDesc<char>(IDC_BLOCK_FRONT, Byte(b.m_bFront)),
                           CheckDesc<char>(IDC_BLOCK_NO_SUMMON, Byte(b.m_bNoSummon))});
    SetBindings(m_vByteCombo,
                {ComboTableDesc<char>(IDC_DATA_COND_JUDGE, Byte(b.m_cCondJudge), CondRuleTable, 0),
                 ComboTableDesc<char>(IDC_DATA_GRAPHIC_KIND, Byte(b.m_cGraphicKind),
                                      BlockGraphicKindNames, 0),
                 ComboTableDesc<char>(IDC_DATA_TRANSPARENT, Byte(b.m_bTransparent), OffOnNames, 0),
                 ComboTableDesc<char>(IDC_DATA_MARK_MODE, Byte(b.m_cMarkMode), MarkModeNames, 0),
                 ComboTableDesc<char>(IDC_BLOCK_TYPE, Byte(b.m_cBlockType), BlockTypeNames, 0),
                 ComboTableDesc<char>(IDC_BLOCK_FORCE, Byte(b.m_cImmuneForce), ImmuneForceNames,
                                      kImmuneForceFirst),
                 ComboTableDesc<char>(IDC_BLOCK_ACTION, Byte(b.m_cAction), BlockActionNames, 0),
                 ComboTableDesc<char>(IDC_BLOCK_ITEM_KIND, Byte(b.m_cItemKind),
                                      ItemSourceNamesFor(mode), 0)});
    // The descriptor gets the address of m_vItemNames, which is still empty here and is filled by
    // the SetData call below.
    SetBindings(m_vItemIndex,
                {ComboListDesc<short>(IDC_BLOCK_ITEM_INDEX, &b.m_sItemIndex, &m_vItemNames, 1)});
    SetGraphicBindings(m_vPicture, m_vButton);
    // m_Graphic keeps pointers to elements of the binding vectors. They must be filled before this
    // line and not be resized afterwards, or the pointers would dangle.
    m_Graphic = {&Combo(kComboGraphicKind), &Edit(kEditGraphic), &Edit(kEditPattern),
                 &m_vButton[kButtonGraphicList].m_Ctrl, &Combo(kComboMarkMode), &Edit(kEditMark),
                 &m_vButton[kButtonMarkList].m_Ctrl};
    AddWatch(Watch<cDlgBlock>(CtrlCombo, IDC_DATA_GRAPHIC_KIND, &cDlgBlock::OnGraphicKind));
    AddWatch(Watch<cDlgBlock>(CtrlEditVal, IDC_DATA_GRAPHIC, &cDlgBlock::OnGraphicNo));
    AddWatch(Watch<cDlgBlock>(CtrlButton, IDC_DATA_GRAPHIC_LIST, &cDlgBlock::OnGraphicList));
    AddWatch(Watch<cDlgBlock>(CtrlEditVal, IDC_DATA_PATTERN, &cDlgBlock::OnPattern));
    AddWatch(Watch<cDlgBlock>(CtrlCombo, IDC_DATA_MARK_MODE, &cDlgBlock::OnMarkMode));
    AddWatch(Watch<cDlgBlock>(CtrlEditVal, IDC_DATA_MARK, &cDlgBlock::OnMarkNo));
    AddWatch(Watch<cDlgBlock>(CtrlButton, IDC_DATA_MARK_LIST, &cDlgBlock::OnMarkList));
    AddWatch(Watch<cDlgBlock>(CtrlCombo, IDC_BLOCK_ACTION, &cDlgBlock::OnAction));
    AddWatch(Watch<cDlgBlock>(CtrlCombo, IDC_BLOCK_ITEM_KIND, &cDlgBlock::OnItemSource));
    AddWatch(Watch<cDlgBlock>(CtrlCombo, IDC_BLOCK_ITEM_INDEX, &cDlgBlock::OnItemEntry));
    BlockPage = this;
    // Must follow the bindings, since SetData uses the descriptor at m_vShortEdit[kEditGraphic].
    SetData(cDataKind<cEdBlock>::Target());
}

cDlgBlock::~cDlgBlock()
{
    // A page created later may have taken over the pointer; it is cleared only while it still
    // names this one.
    if (BlockPage == this) BlockPage = nullptr;
}

void cDlgBlock::SetData(const cEdBlock* block)
{
    // The base call comes first because the two steps below read the graphic number and item kind
    // from m_Data.
    cDataFirstPage<cEdBlock>::SetData(block);
    m_nGraphicLowest = OfferGraphicFrom(m_Data.m_sGraphic, m_vShortEdit[kEditGraphic].m_Desc);
    FillItemNames();
}

void cDlgBlock::AfterInherit()
{
    // Inheriting can bring in another graphic number, so the lower bound is worked out again from
    // the previous bound and the number now in m_Data.
    m_nGraphicLowest =
        OfferInheritedGraphic(m_nGraphicLowest, m_Data.m_sGraphic, m_vShortEdit[kEditGraphic].m_Desc);
}

void cDlgBlock::ResetRanges()
{
    ResetEditRanges(m_vShortEdit);
    ResetEditRanges(m_vActionX);
}

void cDlgBlock::FillItemNames()
{
    // A source without a palette gives null and leaves the names as they were; OnItemSource
    // disables the index combo in that case.
    if (const cVec<cEdItem>* items = PaletteOfSource<cEdItem>(m_Data.m_cItemKind))
        MakeNameList(m_vItemNames, *items);
}

cCtrlEditVal<short>& cDlgBlock::Edit(int place)
{
    return m_vShortEdit[(size_t)place].m_Ctrl;
}

cCtrlCombo<char>& cDlgBlock::Combo(int place)
{
    return m_vByteCombo[(size_t)place].m_Ctrl;
}

void cDlgBlock::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vName);
    AddCtrls(m_vShortEdit);
    AddCtrls(m_vActionX);
    AddCtrls(m_vCheck);
    AddCtrls(m_vByteCombo);
    AddCtrls(m_vItemIndex);
    AddCtrls(m_vPicture);
    AddCtrls(m_vButton);
    InitFirstPage();
    FinishInit();
}

void cDlgBlock::AfterStep()
{
    // Reset ahead of the base step, so that an OnAction run from there treats the block as freshly
    // loaded and leaves its X alone.
    m_nLastAction = -1;
    cDataFirstPage<cEdBlock>::AfterStep();
}

void cDlgBlock::OnGraphicKind()
{
    if (!Combo(kComboGraphicKind).IsEnabled()) return;
    // Each kind has its own range of graphic numbers, so the number is fitted to the new kind
    // before the preview reads it.
    m_Graphic.FitGraphic(GraphicRangeOf(m_Graphic.Kind(), m_nGraphicLowest));
    OnDraw();
}

void cDlgBlock::OnGraphicNo()
{
    OnDraw();
}

void cDlgBlock::OnPattern()
{
    OnDraw();
}

void cDlgBlock::OnMarkNo()
{
    OnDraw();
}

void cDlgBlock::OnGraphicList()
{
    // The edit's own notification does not reach a page inside its command: the reaction
    // runs here.
    if (m_Graphic.PickGraphic(this)) OnGraphicNo();
}

void cDlgBlock::OnMarkMode()
{
    if (!Combo(kComboMarkMode).IsEnabled()) return;
    m_Graphic.FitMark();
    OnDraw();
}

void cDlgBlock::OnMarkList()
{
    if (m_Graphic.PickMark(this)) OnMarkNo();
}

void cDlgBlock::OnAction()
{
    if (!Combo(kComboAction).IsEnabled()) return;
    const int action = ShownOrStored(Combo(kComboAction));
    cCtrlEditVal<int>& x = m_vActionX[0].m_Ctrl;
    // An action outside the table (a damaged file) keeps X as it is.
    if (action >= 0 && action < 6) {
        const cBlockAction& row = BlockActions[action];
        // Both bounds are tested because a usable range may start at 0: action 3 has 0 to 500 and
        // stays enabled, while actions 0 and 2 have 0 to 0 and are disabled.
        x.Enable(row.m_nMin != 0 || row.m_nMax != 0);
        x.SetRange(row.m_nMin, row.m_nMax);
        x.OnChange();
        // Only a real change sets the default. Going from action 1 to 4 sets the range 1 to 200
        // and X to 30; the first run after a load finds -1 and keeps the stored X, as does a
        // repeat of the same action.
        if (m_nLastAction != -1 && m_nLastAction != action) x.SetValue(row.m_nDefault);
    }
    m_nLastAction = action;
}

void cDlgBlock::OnItemSource()
{
    if (!Combo(kComboItemKind).IsEnabled()) return;
    const cVec<cEdItem>* items = PaletteOfSource<cEdItem>(ShownOrStored(Combo(kComboItemKind)));
    m_vItemIndex[0].m_Ctrl.Enable(items != nullptr);
    if (items) SetComboNameList(m_vItemIndex, IDC_BLOCK_ITEM_INDEX, m_vItemNames, *items);
}



void cDlgBlock::OnDraw()
{
    for (cgPicture& picture : m_vPicture) DrawPreview(picture);
}

void cDlgBlock::DrawPreview(cgPicture& picture)
{
    // Reactions can ask for a redraw before the dialog is set up, when there is no window to draw
    // to.
    if (!m_bInit || !m_hWnd) return;
    DrawPreviewPicture(picture.m_Ctrl, [this](cDib& canvas) {
        DrawDataGraphic(canvas, 0, 0, kEntryBlock, m_Graphic.Kind(), Edit(kEditGraphic).GetValue(),
                        Edit(kEditPattern).GetValue(), nullptr, m_Graphic.MarkMode(),
                        Edit(kEditMark).GetValue(), 0);
    });
}
