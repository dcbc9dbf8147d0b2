// Every list instance of the database pages and the other editors, plugged into a dialog
// that holds its list box as its owner's template does: the descriptor, the command ids with
// their accelerator table and popup menu, the first line, and what its element editor gives
// the element dialog. The expected values are the instances' definitions, as numbers.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ElementDialogFixture.h"
#include "FrameworkFixture.h"
#include "ListSampleIds.h"
#include "ListTestSupport.h"
#include "listctrl/DatabaseLists.h"
#include "listctrl/EditorLists.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

namespace {

// A dialog with the list boxes of every instance; init runs in its initialisation.
class cDlgInstances : public cDlg {
public:
    explicit cDlgInstances(int templateId) : cDlg(templateId, nullptr, WndDialog, &WndRegistry)
    {
    }
    // Destroys the window while this class's overrides still apply; in the base destructor virtual
    // calls would no longer reach them.
    ~cDlgInstances() override { Destroy(); }
    // The hook attaches the list to its list box before DataToCtrls passes the data on, so the
    // lines can be read as soon as Create returns. The hook may be empty, as for the second window
    // in Check, and calling an empty std::function would throw.
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cDlg::OnInitDialog(wParam, lParam);
        if (m_fnInit) m_fnInit(*this);
        DataToCtrls();
        m_bInit = 1;
    }
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        return WndProc(hwnd, msg, wParam, lParam);
    }
    // Must be set before Create, which runs it through OnInitDialog.
    std::function<void(cDlgInstances&)> m_fnInit;
};

// One id for each list command, in the order of the control's own id arrays. A 0 is compared like
// any other entry: the control must hold 0 at that position too.
typedef std::vector<int> cIds;

// The expected definition of one list instance. Rows are filled by position and most fields are
// int, so a field added or moved in the middle shifts the later values without a compile error.
struct cInstanceRow {
    const char* name;
    int single;  // its list box is in the single-selection template
    int id, multi, number, min, max, offset;
    int accelTable;  // 0: none registered
    cIds accel, menu;
    int menuLoaded;
    const char* line0;
    // The element editor; template 0: none.
    int tpl, hideMode, context, ownerNo;
    // The anchors are the expected place of the dialog; the list is its parent if either the
    // anchor or the parent flag is set. With selectNext the end line is current after a confirmed
    // insert, otherwise the new element is.
    int editAnchor, editParent, insertAnchor, insertParent, insertNeedsLine, selectNext;
};

// Used by the two single-selection instances, which have these ids in the control although they
// register no accelerator table and load no menu.
const cIds DefaultAccel = {40009, 40001, 40007, 40002, 40033, 40008, 40032};
const cIds DefaultMenu = {40038, 40039, 40040, 0, 40042, 40041, 40043};
// The Type1 sets are the default ids with some positions emptied: Mode0 lacks positions 4 and 6,
// Mode1 lacks 3 and 5, and Own lacks 3, 4 and 5. In the menu lists position 3 is 0 already in the
// default.
const cIds Type1Mode0Accel = {40009, 40001, 40007, 40002, 0, 40008, 0};
const cIds Type1Mode0Menu = {40038, 40039, 40040, 0, 0, 40041, 0};
const cIds Type1Mode1Accel = {40009, 40001, 40007, 0, 40033, 0, 40032};
const cIds Type1Mode1Menu = {40038, 40039, 40040, 0, 40042, 0, 40043};
const cIds Type1OwnAccel = {40009, 40001, 40007, 0, 0, 0, 40032};
const cIds Type1OwnMenu = {40038, 40039, 40040, 0, 0, 0, 40043};

// The row of a numbered multiple-selection list with 1 to 999 elements and no element editor.
// Lists of this kind differ only in the arguments.
cInstanceRow Resource(const char* name, int id, int offset, const char* line0)
{
    return {name, 0, id, 1, 1, 1, 999, offset, 105, Type1Mode0Accel, Type1Mode0Menu, 1, line0,
            0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

// Makes two accelerator tables comparable by content, since handles say nothing about it. The set
// ignores the order of entries, and a null table gives an empty set. At most 64 entries are read,
// so differences beyond that would go unseen.
std::set<std::tuple<int, int, int>> TableContents(HACCEL table)
{
    std::set<std::tuple<int, int, int>> keys;
    ACCEL entries[64];
    int n = table ? CopyAcceleratorTableA(table, entries, 64) : 0;
    for (int i = 0; i < n; i++) keys.insert({entries[i].fVirt, entries[i].key, entries[i].cmd});
    return keys;
}

class ListInstanceTest : public FrameworkTest {
protected:
    // Plugs the kind into a dialog as its owner would and checks it against the row. vec is
    // the working vector; text the owner's line text, if the kind takes one.
    template <class T, class F = ListTextFn<T>>
    void Check(const cListKind<T>& kind, const cInstanceRow& row, cVec<T> vec, F text = nullptr)
    {
        // The steps build on each other: descriptor, control, edit, cancelled insert, insert
        // without a current line, confirmed insert, and last the edit with no dialogs installed.
        // The vector is a copy, so the element inserted here does not reach the caller's.
        SCOPED_TRACE(row.name);
        cRecordingDialogs dialogs;
        // Declared before the dialog, as is the target, so that on an early return from an ASSERT
        // the dialog is destroyed first and its list still exists.
        cgList<T> list;
        T target;
        // Without an owner's text the kind must fall back on its own text function, which is
        // checked further down.
        if (text)
            kind.Set(list, nullptr, &vec, &target, text);
        else
            kind.Set(list, nullptr, &vec, &target);
        const cDescList<T>& desc = list.m_Desc;
        EXPECT_EQ(row.id, desc.m_nId);
        EXPECT_EQ(row.multi, desc.m_bMulti);
        EXPECT_EQ(row.number, desc.m_bNumber);
        EXPECT_EQ(row.min, desc.m_nMin);
        EXPECT_EQ(row.max, desc.m_nMax);
        EXPECT_EQ(row.offset, desc.m_nOffset);
        EXPECT_EQ(1, desc.m_bEndLine || row.single);  // every multiple list has the end line
        EXPECT_EQ(0, desc.m_bAllowNone);
        EXPECT_EQ(&vec, desc.m_lpWorkVec);
        if (!text) {
            EXPECT_EQ(kind.m_lpfnText, desc.m_lpfnText);
        }

        cDlgInstances dlg(row.single ? IDD_LIST_INSTANCES_SINGLE : IDD_LIST_INSTANCES);
        // Runs inside Create, so the kind starts on a dialog whose list boxes exist.
        dlg.m_fnInit = [&](cDlgInstances& d) { kind.Start(d, list); };
        dlg.Create(0, 0);
        ASSERT_NE(nullptr, dlg.m_hWnd);
        cCtrlList<T>& ctrl = list.m_Ctrl;
        ASSERT_NE(nullptr, ctrl.m_hWnd);
        EXPECT_EQ(CtrlList, ctrl.m_nKind);
        EXPECT_EQ(0, ctrl.m_bAllowNone);
        EXPECT_EQ(row.accel, cIds(ctrl.m_AccelId, ctrl.m_AccelId + kListCmdCount));
        EXPECT_EQ(row.menu, cIds(ctrl.m_MenuId, ctrl.m_MenuId + kListCmdCount));
        EXPECT_EQ(row.menuLoaded, ctrl.GetPopup() != nullptr);
        // The accelerator table registered for the list box.
        int tables = 0;
        for (const cAccelEntry& entry : dlg.m_lAccel) {
            // Only the tables aimed at this list box count; the dialog may hold others.
            if (entry.m_hTarget != ctrl.m_hWnd) continue;
            tables++;
            HACCEL expected =
                LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(row.accelTable));
            EXPECT_EQ(TableContents(expected), TableContents(entry.m_hTable));
        }
        EXPECT_EQ(row.accelTable ? 1 : 0, tables);
        cStrings lines = Lines(ctrl.m_hWnd);
        // Stops here on an empty list, as the next line reads the first element.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(row.line0, lines[0]);

        // The element editor, on line 0.
        ctrl.SelectOnly(0, 1);
        cDlg* slot = nullptr;
        ElementScript.result = 1;
        // The scripted result 1 comes back as the return value. A kind without an element template
        // returns 0 and makes no dialog.
        EXPECT_EQ(row.tpl ? 1 : 0, kind.Edit(list, &slot));
        EXPECT_EQ(row.tpl ? 1 : 0, Made.count);
        if (row.tpl) {
            EXPECT_EQ(row.tpl, Made.templateId);
            EXPECT_EQ(&dlg, Made.owner);
            EXPECT_EQ(&WndRegistry, Made.registry);
            EXPECT_EQ(row.context, Made.context);
            if (row.context) {
                EXPECT_EQ(&vec.At(row.offset), Made.element);
                EXPECT_EQ(0, Made.insert);
                EXPECT_EQ(row.ownerNo, Made.ownerNo);
            }
            bool parent = row.editParent || row.editAnchor;
            EXPECT_EQ(parent ? &ctrl : nullptr, Made.parent);
            EXPECT_EQ(row.editAnchor, Made.place);
        }
        // Insert-and-edit, cancelled: the list is as it was. Another registered window
        // shows whether the registry's windows are disabled meanwhile.
        cDlgInstances other(IDD_LIST_ELEMENT);
        other.Create(0, 0);
        int size = vec.Size();
        // A full list must refuse before any dialog is made: SetAnime has a template, but its four
        // animes already meet its maximum of 4.
        bool canInsert = row.tpl && size < row.max;
        bool enabled = true;
        ElementScript.result = 0;
        ElementScript.onRun = [&] { enabled = IsWindowEnabled(other.m_hWnd) != 0; };
        // Forgets the dialog of the edit above, so the count and the arguments below belong to the
        // insert.
        Made = cMadeDialog();
        EXPECT_EQ(0, kind.InsertAndEdit(list, &slot));
        EXPECT_EQ(size, vec.Size());
        EXPECT_EQ(nullptr, slot);
        EXPECT_EQ(canInsert ? 1 : 0, Made.count);
        if (canInsert) {
            // The event list is the one instance that disables the other windows while its dialog
            // is open.
            EXPECT_EQ(row.hideMode != ListDisableAll, enabled);
            if (row.context) {
                EXPECT_EQ(1, Made.insert);
                EXPECT_EQ(row.ownerNo, Made.ownerNo);
            }
            // Insert has flags of its own, which can differ from those of edit: KeyCond edits
            // without a parent but inserts with the list as parent and place 1.
            bool parent = row.insertParent || row.insertAnchor;
            EXPECT_EQ(parent ? &ctrl : nullptr, Made.parent);
            EXPECT_EQ(row.insertAnchor, Made.place);
        }
        // The command lists' insert-and-edit needs a current line.
        if (row.insertNeedsLine) {
            // Selects nothing, which leaves the list without a current line.
            UserSelect(ctrl, {}, 0);
            Made = cMadeDialog();
            EXPECT_EQ(0, kind.InsertAndEdit(list, &slot));
            EXPECT_EQ(0, Made.count);
            EXPECT_EQ(size, vec.Size());
        }
        // Confirmed from the end line: appended, and the end line current again or not.
        if (canInsert) {
            ctrl.SelectOnly(ctrl.GetCount() - 1, 1);
            ElementScript.result = 1;
            EXPECT_EQ(1, kind.InsertAndEdit(list, &slot));
            dlg.RedrawList();
            EXPECT_EQ(size + 1, vec.Size());
            // Read again after the redraw, because the list is one line longer now.
            int endLine = ctrl.GetCount() - 1;
            EXPECT_EQ(row.selectNext ? endLine : endLine - 1, ctrl.GetCurSel());
        }
        // Without an installed dialog nothing opens.
        SetListElementDialogs(nullptr);
        ctrl.SelectOnly(0, 1);
        Made = cMadeDialog();
        EXPECT_EQ(0, kind.Edit(list, &slot));
        EXPECT_EQ(0, Made.count);
        other.Destroy();
        dlg.Destroy();
    }
};

// Builds records that have only their name set, for any type with an m_strName; all other members
// keep the values of a new record.
template <class T>
cVec<T> Named(std::initializer_list<const char*> names)
{
    cVec<T> vec;
    for (const char* name : names) {
        T record;
        record.m_strName = name;
        vec.push_back(record);
    }
    return vec;
}

// Writes the index as it comes, counted from 0. The condition lists are not numbered by the
// control, so the text has to bring its own number.
void OwnerCondText(cStr* out, int index, const cEdCond* cond)
{
    out->Format("条件%d 種類%d", index, cond->m_cKind);
}
// Differs in signature from the other owner texts, which is why Check takes the type of the text
// function as a template parameter.
void OwnerKeyCondText(cStr& out, int index, const cEdKeyCond&)  // the reference form
{
    out.Format("キー%d", index);
}
void OwnerCmdText(cStr* out, int index, const cEdCommand* cmd)
{
    out->Format("命令%d 種類%d", index, cmd->m_cKind);
}
// Leaves the index out because this list is numbered: the control puts the "1 " in front.
void OwnerBackText(cStr* out, int, const cEdStageBack* back)
{
    out->Format("%s 色番号%d", back->m_bShowAtStart ? "○" : "‐", back->m_nColor);
}

}  // namespace

TEST_F(ListInstanceTest, DatabasePageLists)
{
    // Exactly as many as SetAnime may hold, which makes it the instance whose insert is refused
    // for being full.
    cVec<cEdAnime> animes = Named<cEdAnime>({"立ち", "歩き", "飛行", "飛行移動"});
    // The number of frames appears in the line, here as ×3.
    animes[0].m_vFrame.resize(3);
    cVec<cEdAnimeFrame> frames(1);
    frames[0].m_nFrame = 3;
    frames[0].m_nTime = 10;
    // Puts the 実行 in front of "3-10"; the effect frame below has the same numbers and no such
    // prefix.
    frames[0].m_bRunCommand = 1;
    cVec<cEdEffectFrame> effectFrames(1);
    effectFrames[0].m_nFrame = 3;
    effectFrames[0].m_nTime = 10;
    cVec<cEdSwordPos> positions(1);
    cEdSwordPos& pos = positions[0];
    // Direction 1 is shown as 後; the other values follow in the order offset, width, height and
    // time.
    pos.m_nDir = 1;
    pos.m_nOffsetX = 5;
    pos.m_nOffsetY = -3;
    pos.m_nWidth = 20;
    pos.m_nHeight = 30;
    pos.m_nTime = 7;

    Check(AnimeSetList, Resource("AnimeSet", 1159, 0, "1 勇者"),
          Named<cEdAnimeSet>({"勇者"}));
    Check(SetAnimeList,
          {"SetAnime", 1, 1160, 0, 0, 4, 4, 0, 0, DefaultAccel, DefaultMenu, 0, "立ち ×3",
           221, 0, 0, 0, 1, 0, 1, 0, 0, 1},
          animes);
    Check(AnimeList, Resource("Anime", 1160, 1, "1 歩き"), Named<cEdAnime>({"なし", "歩き"}));
    Check(PatternFrameList,
          {"PatternFrame", 0, 1206, 1, 0, 1, 99, 0, 108, Type1Mode1Accel, Type1Mode1Menu, 1,
           "実行 3-10", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          frames);
    Check(BgmList, Resource("Bgm", 1198, 1, "1 森の曲"), Named<cEdBgm>({"なし", "森の曲"}));
    Check(BmpCharaExcList, Resource("BmpCharaExc", 1054, 1, "1 巨人"),
          Named<cEdBmpCharaExc>({"なし", "巨人"}));
    Check(EffectList, Resource("Effect", 1158, 1, "1 爆発"), Named<cEdEffect>({"なし", "爆発"}));
    Check(EffectFrameList,
          {"EffectFrame", 0, 1206, 1, 0, 1, 99, 0, 108, Type1Mode1Accel, Type1Mode1Menu, 1,
           "3-10", 236, 0, 0, 0, 1, 0, 1, 0, 0, 1},
          effectFrames);
    Check(CharaEffectList, Resource("CharaEffect", 1157, 1, "1 毒"),
          Named<cEdCharaEffect>({"なし", "毒"}));
    Check(PictureList, Resource("Picture", 1232, 1, "1 地図"),
          Named<cEdPicture>({"なし", "地図"}));
    Check(ScrEffectList, Resource("ScrEffect", 1224, 1, "1 揺れ"),
          Named<cEdScrEffect>({"なし", "揺れ"}));
    Check(SoundList, Resource("Sound", 1057, 1, "1 足音"), Named<cEdSound>({"なし", "足音"}));
    Check(SwordTypeList, Resource("SwordType", 1207, 0, "1 剣"), Named<cEdSwordType>({"剣"}));
    Check(SwordPosList,
          {"SwordPos", 0, 1215, 1, 0, 1, 99, 0, 108, Type1Mode1Accel, Type1Mode1Menu, 1,
           "後(5,-3) 横20 縦30 時間7", 223, 0, 0, 0, 1, 0, 1, 0, 0, 1},
          positions);
}

TEST_F(ListInstanceTest, EditorLists)
{
    // Two elements, of which only the first has a kind, so a line text taken from the wrong one
    // would show 種類0.
    cVec<cEdCond> conds(2);
    conds[0].m_cKind = 7;
    cVec<cEdFlow> flows(1);
    // Gives "×12 b A": the number of commands, then group 2 as the second small letter and id 1 as
    // the first capital.
    flows[0].m_vCommand.resize(12);
    flows[0].m_cGroup = 2;
    flows[0].m_cId = 1;
    cVec<cEdCommand> cmds(1);
    cVec<cEdWorldEvent> events(1);
    events[0].m_strName = "村";
    cVec<cEdWorldEventPage> pages(1);
    pages[0].m_nWorldNo = 3;
    cVec<cEdStageBack> backs(1);
    // The ○ and the 16 in the expected line are values of a new record, as neither is set here.
    backs[0].m_bUseColor = 1;
    cVec<cStr> files = ToVec({"bmp\\a.bmp"});
    // The same positions are empty as in the Type1 Own lists, but the ids differ. Each type goes
    // with its own accelerator table: 110 for Type2, 109 for Type3 and 112 for Type4.
    const cIds Type2OwnAccel = {40019, 40012, 40017, 0, 0, 0, 40035};
    const cIds Type2OwnMenu = {40103, 40104, 40105, 0, 0, 0, 40107};
    const cIds Type3OwnAccel = {40029, 40022, 40027, 0, 0, 0, 40037};
    const cIds Type3OwnMenu = {40108, 40109, 40110, 0, 0, 0, 40112};
    const cIds Type4OwnAccel = {40098, 40091, 40096, 0, 0, 0, 40102};
    const cIds Type4OwnMenu = {40115, 40116, 40117, 0, 0, 0, 40120};

    Check(AppearanceCondList,
          {"AppearanceCond", 0, 1044, 1, 0, 0, 99, 0, 108, Type1OwnAccel, Type1OwnMenu, 1,
           "条件0 種類7", 170, 0, 1, 0, 1, 0, 1, 0, 0, 1},
          conds, OwnerCondText);
    Check(FlowList,
          {"Flow", 0, 1082, 1, 1, 1, 999, 0, 108, Type1Mode1Accel, Type1Mode1Menu, 1,
           "1 ×12 b A", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          flows);
    Check(BasicCondList,
          {"BasicCond", 0, 1086, 1, 0, 0, 99, 0, 110, Type2OwnAccel, Type2OwnMenu, 1,
           "条件0 種類7", 170, 0, 1, 1, 1, 0, 1, 0, 0, 1},
          conds, OwnerCondText);
    Check(KeyCondList,
          {"KeyCond", 0, 1094, 1, 0, 0, 99, 0, 109, Type3OwnAccel, Type3OwnMenu, 1, "キー0",
           204, 0, 1, 0, 0, 0, 1, 1, 0, 1},
          cVec<cEdKeyCond>(1), OwnerKeyCondText);
    // Shares the list box id, vector and text with ItemCmd below. They differ in the command ids,
    // the accelerator table, the template and the placement: this one inserts at place 0, ItemCmd
    // at place 1.
    Check(FlowCmdList,
          {"FlowCmd", 0, 1095, 1, 0, 0, 999, 0, 112, Type4OwnAccel, Type4OwnMenu, 1,
           "命令0 種類0", 205, 0, 1, 0, 1, 0, 0, 1, 1, 1},
          cmds, OwnerCmdText);
    Check(ItemCmdList,
          {"ItemCmd", 0, 1095, 1, 0, 0, 999, 0, 108, Type1OwnAccel, Type1OwnMenu, 1,
           "命令0 種類0", 216, 0, 1, 0, 1, 1, 1, 1, 1, 1},
          cmds, OwnerCmdText);
    // Differs from AppearanceCond only in the owner number, by which the dialog can tell its
    // callers apart: 0 there, 1 for BasicCond and 2 here.
    Check(FlowOpCondList,
          {"FlowOpCond", 0, 1044, 1, 0, 0, 99, 0, 108, Type1OwnAccel, Type1OwnMenu, 1,
           "条件0 種類7", 170, 0, 1, 2, 1, 0, 1, 0, 0, 1},
          conds, OwnerCondText);
    // The only row with an element editor where selectNext is 0, so the inserted event itself
    // stays current. Its dialog gets no parent and place 0.
    Check(EventList,
          {"Event", 0, 1241, 1, 1, 1, 99, 0, 108, Type1OwnAccel, Type1OwnMenu, 1, "1 村", 161,
           ListDisableAll, 1, 0, 0, 0, 0, 0, 0, 0},
          events);
    Check(EventPageList,
          {"EventPage", 0, 1254, 1, 1, 1, 99, 0, 108, Type1Mode1Accel, Type1Mode1Menu, 1,
           "1 ワールド番号 3", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          pages);
    Check(BackList,
          {"Back", 0, 1222, 1, 1, 0, 8, 0, 108, Type1Mode1Accel, Type1Mode1Menu, 1,
           "1 ○ 色番号16", 136, 0, 0, 0, 1, 0, 1, 0, 0, 1},
          backs, OwnerBackText);
    Check(ConvertFileList,
          {"ConvertFile", 1, 1328, 0, 0, 0, 1000, 0, 0, DefaultAccel, DefaultMenu, 0,
           "bmp\\a.bmp", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          files);
}
