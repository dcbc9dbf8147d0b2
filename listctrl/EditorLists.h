// The lists of the chara, block and item pages, the flow command pages, the world map, the
// stage settings and the bitmap conversion tool. Each is a cListKind (ListInstance.h) that
// its owner plugs in; the owner passes the line text where it is the owner's own:
//   conditions     CondToText     (AppearanceCondList, BasicCondList, FlowOpCondList)
//   key conditions KeyCondToText  (KeyCondList)
//   commands       CharaCmdToText, ItemCmdToText (editors/flow/CmdDescribe.h)
//   background     cDlgStageBasic::BackLineText
// e.g. FlowCmdList.Set(m_cgCmdList, nullptr, &m_Flow.m_vCommand, nullptr, CharaCmdToText);
// a text function may take its output and element by pointer or by reference.
//
// The lists with a context record (conditions, key conditions, commands, event templates)
// open their element dialog through Edit and InsertAndEdit of the kind, which build the
// record; the owner then runs its own follow-up (StoreTarget of the flow list, the world
// map's event).
#pragma once
#include "data/EdCommand.h"
#include "data/EdCond.h"
#include "data/EdFlow.h"
#include "data/EdKeyCond.h"
#include "data/EdStageParts.h"
#include "data/WorldEvent.h"
#include "listctrl/ListInstance.h"

// "×%d %s %s": the number of commands, the group letter ("-", "a" to "z") and the ID letter
// ("-", "A" to "Z"); a byte outside its table shows "?".
void FlowToText(cStr* out, int index, const cEdFlow* element);
// "%s": the event's name.
void EventToText(cStr* out, int index, const cEdWorldEvent* element);
// "ワールド番号 %d": the page's world number.
void EventPageToText(cStr* out, int index, const cEdWorldEventPage* element);
// "%s": the path.
void FileNameToText(cStr* out, int index, const cStr* element);

// The owner numbers the condition lists give their element dialog's context: the flow
// operation page's conditions are always a chara's, so its picker offers every kind.
enum eCondListOwner { CondListDataPage = 0, CondListFlowPage = 1, CondListFlowOp = 2 };

// The block and item pages' check before a paste into their conditions: when wParam is the
// list's paste command and its clipboard holds a distance condition, the user is told
// "「距離条件」の貼り付けはできません！" and the page passes the command to no list. 1 then.
int RefuseDistancePaste(const cCtrlList<cEdCond>& list, WPARAM wParam);

// cDlgBlock (137), cDlgCharaBasic (140), cDlgItemBasic (202): the conditions of the page's
// working block, chara or item (direct list, 0 to 99).
extern const cListKind<cEdCond> AppearanceCondList;
// cDlgCharaFlow (201): the flow list (source the page's copy of the flows, the page's
// working copy and flow record) and its sub-lists over the flow record's vectors.
extern const cListKind<cEdFlow> FlowList;
extern const cListKind<cEdCond> BasicCondList;
extern const cListKind<cEdKeyCond> KeyCondList;
extern const cListKind<cEdCommand> FlowCmdList;
// cDlgItemEffect (203): the commands of the page's working item.
extern const cListKind<cEdCommand> ItemCmdList;
// cDlgCmdFlowOp (225): source the command's condition list, the page's working copy.
extern const cListKind<cEdCond> FlowOpCondList;
// cDlgWorldEventPalette (158): the world map's event templates (direct). Start does not
// select: the palette makes the line the world map editor took last current (SelectOnly).
extern const cListKind<cEdWorldEvent> EventList;
// cDlgWorldEvent (161): the pages of the dialog's working event.
extern const cListKind<cEdWorldEventPage> EventPageList;
// cDlgStageBasic (144): the stage's background layers (source), the page's working copy.
extern const cListKind<cEdStageBack> BackList;
// cDlgBmpConvert (188): the tool's paths (direct, 0 to 1000); no commands, no popup, and
// Start does not select. SetData, SetStrings and ResetStrings add and clear.
extern const cListKind<cStr> ConvertFileList;
