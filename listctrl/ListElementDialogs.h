// How a list reaches the element dialog that edits one of its elements: the subsystem that
// builds the dialog installs its maker here (the executable does it at start-up, as with the
// sound player hooks), so the lists open it without depending on it. A slot left null opens
// nothing: the edit returns 0 and an insert-and-edit takes its element back out.
#pragma once
#include "data/Database.h"
#include "data/EdCommand.h"
#include "data/EdCond.h"
#include "data/EdKeyCond.h"
#include "data/EdStageParts.h"
#include "data/WorldEvent.h"
#include "listctrl/CtrlList.h"

// The templates of the element dialogs.
enum {
    kStageBackTemplate = 136,
    kWorldEventTemplate = 161,
    kCondTemplate = 170,
    kKeyCondTemplate = 204,
    kCmdSelectTemplate = 205,
    kCmdSelectItemTemplate = 216,
    kAnimePatternTemplate = 221,
    kSwordPosTemplate = 223,
    kEffectFrameTemplate = 236
};

struct cListElementDialogs {
    // Database pages: these dialogs reach their element through the database window.
    ElementDlgMaker<cEdEffectFrame> EffectFrame;  // cDlgEffectFrame (236)
    ElementDlgMaker<cEdSwordPos> SwordPos;        // cDlgSwordPos (223)
    ElementDlgMaker<cEdAnime> AnimePattern;       // cDlgAnimePattern (221)
    // These reach their element through the context record.
    ElementDlgMaker<cEdCond> Cond;                // cDlgCond, the condition kind picker (170)
    ElementDlgMaker<cEdKeyCond> KeyCond;          // cDlgKeyCond (204)
    ElementDlgMaker<cEdCommand> CmdSelect;        // cDlgCmdSelect (205), chara flows
    ElementDlgMaker<cEdCommand> CmdSelectItem;    // cDlgCmdSelectItem (216), item effects
    ElementDlgMaker<cEdWorldEvent> WorldEvent;    // cDlgWorldEvent (161)
    // Through the stage settings page.
    ElementDlgMaker<cEdStageBack> StageBack;      // cDlgStageBack (136)
};

// Installs makers (null: none); returns the previous table.
const cListElementDialogs* SetListElementDialogs(const cListElementDialogs* dialogs);
// The installed table; every slot null while none is installed.
const cListElementDialogs& ListElementDialogs();
