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

struct cListElementDialogs {
    // Database pages: these dialogs reach their element through the database window.
    ElementDlgMaker<cEdEffectFrame> EffectFrame;  // cDlgEffectFrame (IDD_EFFECT_FRAME)
    ElementDlgMaker<cEdSwordPos> SwordPos;        // cDlgSwordPos (IDD_SWORD_POS)
    ElementDlgMaker<cEdAnime> AnimePattern;       // cDlgAnimePattern (IDD_ANIME_PATTERN)
    // These reach their element through the context record.
    ElementDlgMaker<cEdCond> Cond;                // cDlgCond, the condition kind picker (IDD_COND_KIND)
    ElementDlgMaker<cEdKeyCond> KeyCond;          // cDlgKeyCond (IDD_KEY_COND)
    ElementDlgMaker<cEdCommand> CmdSelect;        // cDlgCmdSelect (IDD_CMD_SELECT), chara flows
    ElementDlgMaker<cEdCommand> CmdSelectItem;    // cDlgCmdSelectItem (IDD_CMD_SELECT_ITEM), item effects
    ElementDlgMaker<cEdWorldEvent> WorldEvent;    // cDlgWorldEvent (IDD_WORLD_EVENT)
    // Through the stage settings page.
    ElementDlgMaker<cEdStageBack> StageBack;      // cDlgStageBack (IDD_STAGE_BACK)
};

// Installs makers (null: none); returns the previous table.
const cListElementDialogs* SetListElementDialogs(const cListElementDialogs* dialogs);
// The installed table; every slot null while none is installed.
const cListElementDialogs& ListElementDialogs();
