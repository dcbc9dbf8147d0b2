// The list instances outside the database pages and their line texts.
#include "listctrl/EditorLists.h"

#include "base/MessageBoxes.h"
#include "data/CommandOptionTables.h"
#include "resources/CmdEditIds.h"
#include "resources/DataEditIds.h"
#include "resources/FlowEditIds.h"
#include "resources/ListIds.h"
#include "resources/StageSettingIds.h"
#include "resources/WorldMapIds.h"

// Flow ids and groups: 0 none ("-"), 1 to 26 the letters.
static const int kFlowLetters = 26;

// Needs a table of kFlowLetters + 1 entries, because 0 is a valid index too: 26 gives the last
// letter, 27 or a negative value "?". The returned text belongs to the table.
static const char* FlowLetter(const cStr* table, int value)
{
    if (value < 0 || value > kFlowLetters) return "?";
    return table[value].GetStr();
}

void FlowToText(cStr* out, int, const cEdFlow* e)
{
    // The group stands before the ID: 3 commands with group 1 and ID 0 read "×3 a -".
    out->Format("×%d %s %s", e->m_vCommand.Size(), FlowLetter(FlowGroupTable, e->m_cGroup),
                FlowLetter(FlowIdTable, e->m_cId));
}

void EventToText(cStr* out, int, const cEdWorldEvent* e)
{
    *out = e->m_strName;
}

void EventPageToText(cStr* out, int, const cEdWorldEventPage* e)
{
    out->Format("ワールド番号 %d", e->m_nWorldNo);
}

void FileNameToText(cStr* out, int, const cStr* e)
{
    *out = *e;
}

int RefuseDistancePaste(const cCtrlList<cEdCond>& list, WPARAM wParam)
{
    // The high word of a WM_COMMAND wParam only tells a menu from an accelerator, so it is dropped
    // before comparing.
    int id = LOWORD(wParam);
    // A 0 in an id array means the list has no such command, so a zero id must not match.
    // Accelerator and popup menu keep separate paste ids, and either counts.
    if (!id || (id != list.m_AccelId[ListPaste] && id != list.m_MenuId[ListPaste])) return 0;
    // One distance condition anywhere in the clipboard refuses the whole paste; returning at the
    // first one shows the message once.
    for (const cEdCond& cond : list.m_vClip) {
        if (cond.m_cKind != kCondDistance) continue;
        ErrorBox("「距離条件」の貼り付けはできません！");
        return 1;
    }
    // Another command, or a clipboard without distance conditions: the page passes the command on
    // as usual.
    return 0;
}

namespace {

// Cut, copy, paste and delete of one type: new and insert come from the owner.
constexpr cListIds Type1Own = ListIdsWithoutInsertOf(IDR_LIST_ACCEL_T1M1, IDR_LIST_MENU_T1M1, 1);
// Types 2 to 4 serve the sub-lists that share a page with FlowList, which has type 1, so each of
// the four lists has its own command set.
constexpr cListIds Type2Own = ListIdsWithoutInsertOf(IDR_LIST_ACCEL_T2M1, IDR_LIST_MENU_T2M1, 2);
constexpr cListIds Type3Own = ListIdsWithoutInsertOf(IDR_LIST_ACCEL_T3M1, IDR_LIST_MENU_T3M1, 3);
constexpr cListIds Type4Own = ListIdsWithoutInsertOf(IDR_LIST_ACCEL_T4M1, IDR_LIST_MENU_T4M1, 4);
constexpr cListIds InsertDeleteIds = ListIdsOf(IDR_LIST_ACCEL_T1M1, IDR_LIST_MENU_T1M1, 1, 1);
constexpr cListEditor NoEditor = {};

// Fields of cListEditor: template, hide mode, context, owner number, Edit anchor and parent,
// insert-and-edit anchor and parent, insert needs a line, select next after insert.
constexpr cListEditor CondEditor(int ownerNo)
{
    // The owner number reaches the element dialog through its context, so one editor description
    // serves all three condition lists.
    return cListEditor{IDD_COND_KIND, ListHideNone, 1, ownerNo, 1, 0, 1, 0, 0, 1};
}
constexpr cListEditor KeyCondEditor = {IDD_KEY_COND, ListHideNone, 1, 0, 0, 0, 1, 1, 0, 1};
// Inserting a command needs a current line, which may be the end line, and afterwards the
// selection moves on to the next line.
constexpr cListEditor FlowCmdEditor = {IDD_CMD_SELECT, ListHideNone, 1, 0, 1, 0, 0, 1, 1, 1};
constexpr cListEditor ItemCmdEditor = {IDD_CMD_SELECT_ITEM, ListHideNone, 1, 0, 1, 1, 1, 1, 1,
                                       1};
// The only editor here that disables the registry's windows while its dialog runs; it has no
// anchor and leaves the selection alone after an insert.
constexpr cListEditor EventEditor = {IDD_WORLD_EVENT, ListDisableAll, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr cListEditor BackEditor = {IDD_STAGE_BACK, ListHideNone, 0, 0, 1, 0, 1, 0, 0, 1};

// Every list here has the end line, first shown index 0 and never no current line.
constexpr cListInstance EditorList(const char* name, int id, int multi, int number, int min,
                                   int max, int selectFirst, cListIds ids, cListEditor editor)
{
    // The fixed 0 and 1 are the offset and the end line. AttachList forces m_bAllowNone for a
    // minimum of 0 without an end line; with it, an empty list still has a line to stand on.
    return cListInstance{name, (uint16_t)id, multi, number, min, max, 0, 1, selectFirst, ids,
                         editor};
}

}  // namespace

// The text function is null because the owner passes its own when it sets the list; the same holds
// for the other lists here with a null text.
const cListKind<cEdCond> AppearanceCondList = {
    EditorList("AppearanceCond", IDC_LIST_COND, 1, 0, 0, 99, 1, Type1Own,
               CondEditor(CondListDataPage)),
    nullptr, &cListElementDialogs::Cond};
const cListKind<cEdFlow> FlowList = {
    EditorList("Flow", IDC_LIST_FLOW, 1, 1, 1, 999, 1, InsertDeleteIds, NoEditor), FlowToText,
    nullptr};
const cListKind<cEdCond> BasicCondList = {
    EditorList("BasicCond", IDC_LIST_BASIC_COND, 1, 0, 0, 99, 1, Type2Own,
               CondEditor(CondListFlowPage)),
    nullptr, &cListElementDialogs::Cond};
const cListKind<cEdKeyCond> KeyCondList = {
    EditorList("KeyCond", IDC_LIST_KEY_COND, 1, 0, 0, 99, 1, Type3Own, KeyCondEditor), nullptr,
    &cListElementDialogs::KeyCond};
const cListKind<cEdCommand> FlowCmdList = {
    EditorList("FlowCmd", IDC_LIST_COMMAND, 1, 0, 0, 999, 1, Type4Own, FlowCmdEditor), nullptr,
    &cListElementDialogs::CmdSelect};
// Shares its control id with FlowCmdList, but the two belong to different dialogs. As the only
// list of its page it can use type 1.
const cListKind<cEdCommand> ItemCmdList = {
    EditorList("ItemCmd", IDC_LIST_COMMAND, 1, 0, 0, 999, 1, Type1Own, ItemCmdEditor), nullptr,
    &cListElementDialogs::CmdSelectItem};
const cListKind<cEdCond> FlowOpCondList = {
    EditorList("FlowOpCond", IDC_LIST_COND, 1, 0, 0, 99, 1, Type1Own,
               CondEditor(CondListFlowOp)),
    nullptr, &cListElementDialogs::Cond};
// At least one template must remain, and selectFirst is 0 because the palette chooses the current
// line itself.
const cListKind<cEdWorldEvent> EventList = {
    EditorList("Event", IDC_LIST_EVENT, 1, 1, 1, 99, 0, Type1Own, EventEditor), EventToText,
    &cListElementDialogs::WorldEvent};
const cListKind<cEdWorldEventPage> EventPageList = {
    EditorList("EventPage", IDC_LIST_EVENT_PAGE, 1, 1, 1, 99, 1, InsertDeleteIds, NoEditor),
    EventPageToText, nullptr};
// The limits of 0 and 8 count elements, so a full list shows nine lines with the end line.
const cListKind<cEdStageBack> BackList = {
    EditorList("Back", IDC_LIST_BACK, 1, 1, 0, 8, 1, InsertDeleteIds, BackEditor), nullptr,
    &cListElementDialogs::StageBack};
// Single selection, so AttachList leaves m_bbSel unfilled; without command ids, the paths change
// only through the owner's calls.
const cListKind<cStr> ConvertFileList = {
    EditorList("ConvertFile", IDC_LIST_CONVERT_FILE, 0, 0, 0, 1000, 0, NoListIds(), NoEditor),
    FileNameToText, nullptr};
