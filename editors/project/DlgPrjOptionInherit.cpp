// The project options page of inheritance defaults: the sources by context and the 183
// inherited-group boxes, bound to PrjOption.
#include "editors/project/DlgPrjOptionInherit.h"

#include <prsht.h>

#include "base/CheckedAccess.h"
#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "data/EntryOptionTables.h"
#include "data/PrjOption.h"
#include "editors/project/SheetPrjOption.h"
#include "resources/PrjOptionIds.h"

// Binds the inheritance page straight to PrjOption: nine source combos, and one check box for each
// inherited flag. The constructor walks a flat table of box ids alongside nine flag vectors, three
// kinds by three contexts, and treats leftover ids as a fatal error. After that the page only
// loads its controls, marks the sheet as changed on commands, and answers activation and close. It
// does not handle the apply notification, which the general page answers for the whole sheet.
const char* const kInheritCountText = "継承データの数が一致しません！(バグかデータファイルが破損しているかどちらか)";

// The order of this table is part of its meaning. It goes through block, chara and item, and
// within each through stage, common put and stage put, just as FlagVectors is indexed. The
// constructor uses it from front to back, so an id moved, added or left out shifts the later boxes
// onto other flags. The groups have 11, 37 and 13 ids per context, which makes 3 x (11 + 37 + 13)
// = 183 before the -1 that ends the table.
const int InheritFlagIds[] = {
    // block, stage
    IDC_PI_BLOCK_STAGE0, IDC_PI_BLOCK_STAGE1, IDC_PI_BLOCK_STAGE2, IDC_PI_BLOCK_STAGE3,
    IDC_PI_BLOCK_STAGE4, IDC_PI_BLOCK_STAGE5, IDC_PI_BLOCK_STAGE6, IDC_PI_BLOCK_STAGE7,
    IDC_PI_BLOCK_STAGE8, IDC_PI_BLOCK_STAGE9, IDC_PI_BLOCK_STAGE10,
    // block, common put
    IDC_PI_BLOCK_COMMON_PUT0, IDC_PI_BLOCK_COMMON_PUT1, IDC_PI_BLOCK_COMMON_PUT2,
    IDC_PI_BLOCK_COMMON_PUT3, IDC_PI_BLOCK_COMMON_PUT4, IDC_PI_BLOCK_COMMON_PUT5,
    IDC_PI_BLOCK_COMMON_PUT6, IDC_PI_BLOCK_COMMON_PUT7, IDC_PI_BLOCK_COMMON_PUT8,
    IDC_PI_BLOCK_COMMON_PUT9, IDC_PI_BLOCK_COMMON_PUT10,
    // block, stage put
    IDC_PI_BLOCK_STAGE_PUT0, IDC_PI_BLOCK_STAGE_PUT1, IDC_PI_BLOCK_STAGE_PUT2,
    IDC_PI_BLOCK_STAGE_PUT3, IDC_PI_BLOCK_STAGE_PUT4, IDC_PI_BLOCK_STAGE_PUT5,
    IDC_PI_BLOCK_STAGE_PUT6, IDC_PI_BLOCK_STAGE_PUT7, IDC_PI_BLOCK_STAGE_PUT8,
    IDC_PI_BLOCK_STAGE_PUT9, IDC_PI_BLOCK_STAGE_PUT10,
    // chara, stage
    IDC_PI_CHARA_STAGE0, IDC_PI_CHARA_STAGE1, IDC_PI_CHARA_STAGE2, IDC_PI_CHARA_STAGE3,
    IDC_PI_CHARA_STAGE4, IDC_PI_CHARA_STAGE5, IDC_PI_CHARA_STAGE6, IDC_PI_CHARA_STAGE7,
    IDC_PI_CHARA_STAGE8, IDC_PI_CHARA_STAGE9, IDC_PI_CHARA_STAGE10, IDC_PI_CHARA_STAGE11,
    IDC_PI_CHARA_STAGE12, IDC_PI_CHARA_STAGE13, IDC_PI_CHARA_STAGE14, IDC_PI_CHARA_STAGE15,
    IDC_PI_CHARA_STAGE16, IDC_PI_CHARA_STAGE17, IDC_PI_CHARA_STAGE18, IDC_PI_CHARA_STAGE19,
    IDC_PI_CHARA_STAGE20, IDC_PI_CHARA_STAGE21, IDC_PI_CHARA_STAGE22, IDC_PI_CHARA_STAGE23,
    IDC_PI_CHARA_STAGE24, IDC_PI_CHARA_STAGE25, IDC_PI_CHARA_STAGE26, IDC_PI_CHARA_STAGE27,
    IDC_PI_CHARA_STAGE28, IDC_PI_CHARA_STAGE29, IDC_PI_CHARA_STAGE30, IDC_PI_CHARA_STAGE31,
    IDC_PI_CHARA_STAGE32, IDC_PI_CHARA_STAGE33, IDC_PI_CHARA_STAGE34, IDC_PI_CHARA_STAGE35,
    IDC_PI_CHARA_STAGE36,
    // chara, common put
    IDC_PI_CHARA_COMMON_PUT0, IDC_PI_CHARA_COMMON_PUT1, IDC_PI_CHARA_COMMON_PUT2,
    IDC_PI_CHARA_COMMON_PUT3, IDC_PI_CHARA_COMMON_PUT4, IDC_PI_CHARA_COMMON_PUT5,
    IDC_PI_CHARA_COMMON_PUT6, IDC_PI_CHARA_COMMON_PUT7, IDC_PI_CHARA_COMMON_PUT8,
    IDC_PI_CHARA_COMMON_PUT9, IDC_PI_CHARA_COMMON_PUT10, IDC_PI_CHARA_COMMON_PUT11,
    IDC_PI_CHARA_COMMON_PUT12, IDC_PI_CHARA_COMMON_PUT13, IDC_PI_CHARA_COMMON_PUT14,
    IDC_PI_CHARA_COMMON_PUT15, IDC_PI_CHARA_COMMON_PUT16, IDC_PI_CHARA_COMMON_PUT17,
    IDC_PI_CHARA_COMMON_PUT18, IDC_PI_CHARA_COMMON_PUT19, IDC_PI_CHARA_COMMON_PUT20,
    IDC_PI_CHARA_COMMON_PUT21, IDC_PI_CHARA_COMMON_PUT22, IDC_PI_CHARA_COMMON_PUT23,
    IDC_PI_CHARA_COMMON_PUT24, IDC_PI_CHARA_COMMON_PUT25, IDC_PI_CHARA_COMMON_PUT26,
    IDC_PI_CHARA_COMMON_PUT27, IDC_PI_CHARA_COMMON_PUT28, IDC_PI_CHARA_COMMON_PUT29,
    IDC_PI_CHARA_COMMON_PUT30, IDC_PI_CHARA_COMMON_PUT31, IDC_PI_CHARA_COMMON_PUT32,
    IDC_PI_CHARA_COMMON_PUT33, IDC_PI_CHARA_COMMON_PUT34, IDC_PI_CHARA_COMMON_PUT35,
    IDC_PI_CHARA_COMMON_PUT36,
    // chara, stage put
    IDC_PI_CHARA_STAGE_PUT0, IDC_PI_CHARA_STAGE_PUT1, IDC_PI_CHARA_STAGE_PUT2,
    IDC_PI_CHARA_STAGE_PUT3, IDC_PI_CHARA_STAGE_PUT4, IDC_PI_CHARA_STAGE_PUT5,
    IDC_PI_CHARA_STAGE_PUT6, IDC_PI_CHARA_STAGE_PUT7, IDC_PI_CHARA_STAGE_PUT8,
    IDC_PI_CHARA_STAGE_PUT9, IDC_PI_CHARA_STAGE_PUT10, IDC_PI_CHARA_STAGE_PUT11,
    IDC_PI_CHARA_STAGE_PUT12, IDC_PI_CHARA_STAGE_PUT13, IDC_PI_CHARA_STAGE_PUT14,
    IDC_PI_CHARA_STAGE_PUT15, IDC_PI_CHARA_STAGE_PUT16, IDC_PI_CHARA_STAGE_PUT17,
    IDC_PI_CHARA_STAGE_PUT18, IDC_PI_CHARA_STAGE_PUT19, IDC_PI_CHARA_STAGE_PUT20,
    IDC_PI_CHARA_STAGE_PUT21, IDC_PI_CHARA_STAGE_PUT22, IDC_PI_CHARA_STAGE_PUT23,
    IDC_PI_CHARA_STAGE_PUT24, IDC_PI_CHARA_STAGE_PUT25, IDC_PI_CHARA_STAGE_PUT26,
    IDC_PI_CHARA_STAGE_PUT27, IDC_PI_CHARA_STAGE_PUT28, IDC_PI_CHARA_STAGE_PUT29,
    IDC_PI_CHARA_STAGE_PUT30, IDC_PI_CHARA_STAGE_PUT31, IDC_PI_CHARA_STAGE_PUT32,
    IDC_PI_CHARA_STAGE_PUT33, IDC_PI_CHARA_STAGE_PUT34, IDC_PI_CHARA_STAGE_PUT35,
    IDC_PI_CHARA_STAGE_PUT36,
    // item, stage
    IDC_PI_ITEM_STAGE0, IDC_PI_ITEM_STAGE1, IDC_PI_ITEM_STAGE2, IDC_PI_ITEM_STAGE3,
    IDC_PI_ITEM_STAGE4, IDC_PI_ITEM_STAGE5, IDC_PI_ITEM_STAGE6, IDC_PI_ITEM_STAGE7,
    IDC_PI_ITEM_STAGE8, IDC_PI_ITEM_STAGE9, IDC_PI_ITEM_STAGE10, IDC_PI_ITEM_STAGE11,
    IDC_PI_ITEM_STAGE12,
    // item, common put
    IDC_PI_ITEM_COMMON_PUT0, IDC_PI_ITEM_COMMON_PUT1, IDC_PI_ITEM_COMMON_PUT2,
    IDC_PI_ITEM_COMMON_PUT3, IDC_PI_ITEM_COMMON_PUT4, IDC_PI_ITEM_COMMON_PUT5,
    IDC_PI_ITEM_COMMON_PUT6, IDC_PI_ITEM_COMMON_PUT7, IDC_PI_ITEM_COMMON_PUT8,
    IDC_PI_ITEM_COMMON_PUT9, IDC_PI_ITEM_COMMON_PUT10, IDC_PI_ITEM_COMMON_PUT11,
    IDC_PI_ITEM_COMMON_PUT12,
    // item, stage put
    IDC_PI_ITEM_STAGE_PUT0, IDC_PI_ITEM_STAGE_PUT1, IDC_PI_ITEM_STAGE_PUT2, IDC_PI_ITEM_STAGE_PUT3,
    IDC_PI_ITEM_STAGE_PUT4, IDC_PI_ITEM_STAGE_PUT5, IDC_PI_ITEM_STAGE_PUT6, IDC_PI_ITEM_STAGE_PUT7,
    IDC_PI_ITEM_STAGE_PUT8, IDC_PI_ITEM_STAGE_PUT9, IDC_PI_ITEM_STAGE_PUT10,
    IDC_PI_ITEM_STAGE_PUT11, IDC_PI_ITEM_STAGE_PUT12,
    -1,
};

namespace {
// The flag vectors in the order of the boxes: per kind the three contexts.
cVec<uint8_t>* FlagVectors(int kind, int context)
{
    cEdPrjOption& o = PrjOption;
    // The first index is the kind (0 block, 1 chara, 2 item) and the second is the context, so
    // kind 1 with context 2 gives m_bbStagePutInheritChara. The array is local, but its pointers
    // lead to members of PrjOption and stay valid after the return.
    cVec<uint8_t>* const vectors[3][3] = {
        {&o.m_bbNewEntryInheritBlock, &o.m_bbCommonPutInheritBlock, &o.m_bbStagePutInheritBlock},
        {&o.m_bbNewEntryInheritChara, &o.m_bbCommonPutInheritChara, &o.m_bbStagePutInheritChara},
        {&o.m_bbNewEntryInheritItem, &o.m_bbCommonPutInheritItem, &o.m_bbStagePutInheritItem},
    };
    // Neither index is checked; both must be 0 to 2, as the constructor's loops keep them.
    return vectors[kind][context];
}

// One source combo: its control, the PrjOption field it edits, and the context that selects its
// list of names.
struct cSourceIds {
    int id;
    int32_t* field;
    int context;  // 0 ステージ, 1 コモン→配置, 2 ステージ→配置
};
}  // namespace

cDlgPrjOptionInherit::cDlgPrjOptionInherit(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlg(templateId, parent, kind, registry)
{
    cEdPrjOption& o = PrjOption;
    // This is a member and not a local because the descriptions below keep its address, so it must
    // live as long as the combos do. It is filled before any of them refers to it.
    m_vStageValues = {InheritSourceStageValues[0], InheritSourceStageValues[1]};
    // One row for each pair of kind and context. Unlike the flag boxes, each row carries its own
    // id and field, so the order of the rows does not affect what is bound.
    const cSourceIds sources[] = {
        {IDC_PI_BLOCK_SOURCE0, &o.m_nNewEntryInheritBlock, 0}, {IDC_PI_BLOCK_SOURCE1, &o.m_nCommonPutInheritBlock, 1},
        {IDC_PI_BLOCK_SOURCE2, &o.m_nStagePutInheritBlock, 2}, {IDC_PI_CHARA_SOURCE0, &o.m_nNewEntryInheritChara, 0},
        {IDC_PI_CHARA_SOURCE1, &o.m_nCommonPutInheritChara, 1}, {IDC_PI_CHARA_SOURCE2, &o.m_nStagePutInheritChara, 2},
        {IDC_PI_ITEM_SOURCE0, &o.m_nNewEntryInheritItem, 0},   {IDC_PI_ITEM_SOURCE1, &o.m_nCommonPutInheritItem, 1},
        {IDC_PI_ITEM_SOURCE2, &o.m_nStagePutInheritItem, 2},
    };
    for (const cSourceIds& s : sources) {
        if (s.context == 2) {
            // The second entry of a placement from the stage palette stands for that palette.
            cDescCombo<int> desc = ComboTableDesc(s.id, s.field, InheritSourceNamesStage, 0);
            // Only the combos of context 2 get this conversion table; the other six go without
            // one.
            desc.m_lpConv = &m_vStageValues;
            m_cgSources.emplace_back();
            m_cgSources.back().m_Desc = desc;
        } else {
            m_cgSources.emplace_back();
            m_cgSources.back().m_Desc = ComboTableDesc(s.id, s.field, InheritSourceNamesCommon, 0);
        }
    }
    // Box k binds flag j of its vector. The vectors hold their group counts (validated by
    // the sheet): At reports a table that outruns one instead of writing past it.
    int k = 0;
    // k runs on through all nine vectors and is never reset, so each group starts where the
    // previous one ended. With matching counts the chara boxes start at 3 x 11 = 33 and the item
    // boxes at 33 + 3 x 37 = 144.
    for (int kindIndex = 0; kindIndex < 3; kindIndex++) {
        for (int context = 0; context < 3; context++) {
            cVec<uint8_t>& flags = *FlagVectors(kindIndex, context);
            // Both ends limit the loop: the size of the vector keeps j valid, and the -1 mark
            // keeps k from running past the id table.
            for (int j = 0; j < flags.Size() && InheritFlagIds[k] != -1; j++, k++) {
                m_cgFlags.emplace_back();
                // The box is bound to the address of the element itself, so the flag vectors must
                // not be resized while this page exists, or the bindings would point to freed
                // memory.
                m_cgFlags.back().m_Desc = CheckDesc(InheritFlagIds[k], &flags.At(j));
            }
        }
    }
    // An id still waiting at k means that the vectors hold fewer flags than there are boxes. With
    // 180 flags, for example, k stops at 180, where the table still has a box id, and the error is
    // reported.
    if (InheritFlagIds[k] != -1 || k != m_cgFlags.Size()) {
        ErrorBoxText(kInheritCountText);
        Log("継承データの数が一致しません！");
        // The mismatch is treated as fatal, so the main window is destroyed if there is one. The
        // constructor itself still returns normally.
        if (MainWindowHandle) DestroyWindow(MainWindowHandle);
    }
}

void cDlgPrjOptionInherit::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    // Both groups must be attached before DataToCtrls, which fills the controls from the options.
    AddCtrls(m_cgSources);
    AddCtrls(m_cgFlags);
    DataToCtrls();
    m_bInit = 1;
}

void cDlgPrjOptionInherit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    // Sent for every command without looking at what changed, so even a notification that alters
    // no value marks the sheet as changed.
    if (m_hWnd) SendMessageA(GetParent(m_hWnd), PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT cDlgPrjOptionInherit::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // WndProc handles each message first, and its result stands unless a case below returns 1.
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CLOSE:
        End(0);
        return 1;
    case WM_NOTIFY:
        if (((const NMHDR*)lParam)->code == (UINT)PSN_SETACTIVE) {
            // The sheet reads this value as the page's answer, and 0 lets the page become active.
            // Other notifications fall through with the result of WndProc.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
            return 1;
        }
        break;
    }
    return result;
}
