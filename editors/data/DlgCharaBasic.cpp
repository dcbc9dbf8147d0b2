// The chara basic page.
#include "editors/data/DlgCharaBasic.h"

#include <cstdint>

#include "data/CondTables.h"
#include "data/EntryOptionTables.h"
#include "draw/CellDraw.h"
#include "editors/data/GraphicCtrls.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "ui/CtrlLookup.h"

// Edits the basic data of a chara: who controls it, when it appears, where it starts and how it is
// cloned. The controls are bound to m_Data, the page's own copy, which is loaded at the end of the
// constructor and attached to the window in OnInitDialog. Two rules limit the input: the edit mode
// can lock the operation, and the chosen operation decides whether conditions and clones are open.
// The preview combines m_Data with the current state of the facing box.
cDlgCharaBasic* CharaBasicPage = nullptr;

namespace {
// The page's groups: flags 0 to 8 of the chara's inheritance flags.
const int kGroupOperation = 1;
// Row positions in CharaBasicGroups, as IsTicked expects them; moving a row means changing these
// constants too.
const int kGroupCond = 4;
const int kGroupClones = 6;
// One box governs a whole row: ticking the X offset's box also covers the step per clone and the
// mirror box for X. The row count 9 is repeated in the base constructor call.
const cInheritGroup CharaBasicGroups[9] = {
    {kCharaInheritName, IDC_CHARA_INHERIT_NAME, {IDC_DATA_NAME}},
    {kCharaInheritOperation, IDC_CHARA_INHERIT_OPERATION, {IDC_CHARA_OPERATION, IDC_CHARA_PLAYER_NO}},
    {kCharaInheritForce, IDC_CHARA_INHERIT_FORCE, {IDC_CHARA_FORCE}},
    {kCharaInheritId, IDC_CHARA_INHERIT_ID, {IDC_CHARA_ID}},
    {kCharaInheritCond, IDC_CHARA_INHERIT_COND,
     {IDC_LIST_COND, IDC_DATA_COND_INSERT, IDC_DATA_COND_EDIT, IDC_DATA_COND_DELETE,
      IDC_DATA_COND_JUDGE, IDC_DATA_COND_LATCH}},
    {kCharaInheritFacing, IDC_CHARA_INHERIT_FACING, {IDC_CHARA_FACE_RIGHT}},
    {kCharaInheritClones, IDC_CHARA_INHERIT_CLONES, {IDC_CHARA_CLONES}},
    {kCharaInheritOffsetX, IDC_CHARA_INHERIT_OFFSET_X, {IDC_DATA_OFFSET_X, IDC_CHARA_CLONE_X, IDC_CHARA_MIRROR_X}},
    {kCharaInheritOffsetY, IDC_CHARA_INHERIT_OFFSET_Y, {IDC_DATA_OFFSET_Y, IDC_CHARA_CLONE_Y, IDC_CHARA_MIRROR_Y}},
};
// What the player may not have.
const int CondCtrls[] = {IDC_LIST_COND, IDC_DATA_COND_INSERT, IDC_DATA_COND_EDIT,
                         IDC_DATA_COND_DELETE, IDC_DATA_COND_JUDGE, IDC_DATA_COND_LATCH};

// Places in m_vByteCombo, and below in m_vCheck; both follow the order of the constructor's
// binding lists.
enum { kComboOperation, kComboPlayerNo, kComboJudge };
enum { kCheckLatch, kCheckFacing, kCheckMirrorX, kCheckMirrorY };

char* Byte(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}

// For fields edited as unsigned numbers. The pointer leads to the field itself, so an edit writes
// straight into m_Data.
unsigned char* UByte(int8_t& field)
{
    return reinterpret_cast<unsigned char*>(&field);
}

// A placed chara and the default chara keep the operation they have.
int OperationLocked()
{
    // The mode is read at each call rather than kept, so the answer follows the current edit
    // state.
    const int mode = StageEditState.DataEditMode;
    return mode == kEditPlaced || mode == kEditDefaultData;
}
}  // namespace

cDlgCharaBasic::cDlgCharaBasic(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDataFirstPage<cEdChara>(templateId, parent, kind, registry, CharaBasicGroups, 9)
{
    cEdChara& c = m_Data;
    SetBindings(m_vName, {EditStrDesc(IDC_DATA_NAME, &c.m_strName, 20, 1)});
    // The upper limits 7, 99 and 32 all lie below 128, so the signed fields and the unsigned edits
    // agree on every allowed value.
    SetBindings(m_vByteEdit,
                {EditValDesc<unsigned char>(IDC_CHARA_FORCE, UByte(c.m_cForce), 0, 7,
                                            IDC_CHARA_FORCE_SPIN, 1),
                 EditValDesc<unsigned char>(IDC_CHARA_ID, UByte(c.m_cCharaId), 0, 99,
                                            IDC_CHARA_ID_SPIN, 1),
                 EditValDesc<unsigned char>(IDC_CHARA_CLONES, UByte(c.m_cClones), 0, 32,
                                            IDC_CHARA_CLONES_SPIN, 1)});
    // Offsets and clone steps may point either way, hence ranges symmetric about 0.
    SetBindings(m_vShortEdit,
                {EditValDesc<short>(IDC_DATA_OFFSET_X, &c.m_sOffsetX, -640, 640, IDC_DATA_OFFSET_X_SPIN, 1),
                 EditValDesc<short>(IDC_CHARA_CLONE_X, &c.m_sCloneStepX, -640, 640,
                                    IDC_CHARA_CLONE_X_SPIN, 1),
                 EditValDesc<short>(IDC_DATA_OFFSET_Y, &c.m_sOffsetY, -640, 640, IDC_DATA_OFFSET_Y_SPIN, 1),
                 EditValDesc<short>(IDC_CHARA_CLONE_Y, &c.m_sCloneStepY, -640, 640,
                                    IDC_CHARA_CLONE_Y_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_DATA_COND_LATCH, Byte(c.m_bCondLatch)),
                           CheckDesc<char>(IDC_CHARA_FACE_RIGHT, Byte(c.m_bFaceRight)),
                           CheckDesc<char>(IDC_CHARA_MIRROR_X, Byte(c.m_bMirrorX)),
                           CheckDesc<char>(IDC_CHARA_MIRROR_Y, Byte(c.m_bMirrorY))});
    SetBindings(m_vByteCombo,
                {ComboTableDesc<char>(IDC_CHARA_OPERATION, Byte(c.m_cOperation), OperationNames, 0),
                 ComboTableDesc<char>(IDC_CHARA_PLAYER_NO, Byte(c.m_cPlayerNo), PlayerNoNames, 0),
                 ComboTableDesc<char>(IDC_DATA_COND_JUDGE, Byte(c.m_cCondJudge), CondRuleTable, 0)});
    cDescPicture preview;
    preview.Set(IDC_DATA_PREVIEW, 32, 32);
    SetBindings(m_vPicture, {preview});
    // After the source kind and entry: their reactions may enable the conditions again.
    AddWatch(Watch<cDlgCharaBasic>(CtrlCombo, IDC_CHARA_OPERATION, &cDlgCharaBasic::OnOperation));
    AddWatch(Watch<cDlgCharaBasic>(CtrlCheck, IDC_CHARA_FACE_RIGHT, &cDlgCharaBasic::OnFacing));
    CharaBasicPage = this;
    // Last, because the loaded values must find the bindings and reactions already set up.
    SetData(cDataKind<cEdChara>::Target());
}

cDlgCharaBasic::~cDlgCharaBasic()
{
    // Leaves the pointer alone if another page has replaced this one.
    if (CharaBasicPage == this) CharaBasicPage = nullptr;
}

void cDlgCharaBasic::ResetRanges()
{
    ResetEditRanges(m_vByteEdit);
    ResetEditRanges(m_vShortEdit);
}

int cDlgCharaBasic::BoxUsable(int g) const
{
    // Only the operation group depends on the mode: group 4 gives 1 in any mode, while group 1
    // gives 0 for a placed chara or the default chara.
    return g != kGroupOperation || !OperationLocked();
}

int cDlgCharaBasic::GroupEditable(int g) const
{
    // A locked operation closes the controls along with the box, so both questions share one
    // answer.
    return BoxUsable(g);
}

void cDlgCharaBasic::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vName);
    AddCtrls(m_vByteEdit);
    AddCtrls(m_vShortEdit);
    AddCtrls(m_vCheck);
    AddCtrls(m_vByteCombo);
    AddCtrls(m_vPicture);
    InitFirstPage();
    FinishInit();
}


void cDlgCharaBasic::OnOperation()
{
    // The choice is taken through the combo, so the rule applies as soon as the user changes it.
    // Operation 0 is the player and closes the six condition controls and the clone count; any
    // other value opens them.
    const int computer = ShownOrStored(m_vByteCombo[kComboOperation].m_Ctrl) != 0;
    // Controls of a ticked group stay closed whatever the operation, since their values come from
    // the source.
    if (!IsTicked(kGroupCond))
        for (int id : CondCtrls) EnableItem(id, computer);
    if (!IsTicked(kGroupClones)) EnableItem(IDC_CHARA_CLONES, computer);
}



void cDlgCharaBasic::OnDraw()
{
    // A reaction may call this before the dialog is ready; there is nothing to draw on yet.
    if (!m_bInit || !m_hWnd) return;
    // The preview turns with the box before the value is stored.
    cEdChara& shown = m_Drawn;
    // The copy comes first and the facing second: in the other order, the copy could put the
    // stored facing back over the state of the box. The change is made in m_Drawn, so drawing
    // leaves m_Data untouched.
    TakeCharaLook(shown, m_Data);
    shown.m_bFaceRight = (int8_t)(m_vCheck[kCheckFacing].m_Ctrl.GetCheck() != 0);
    DrawPreviewPicture(m_vPicture[0].m_Ctrl,
                       [&shown](cDib& canvas) { DrawCharaGraphic(canvas, 0, 0, shown, 0); });
}
