// The stage editor's file and test-play commands: new, open and save of stages and stage
// palettes, stage options and test play. They come with the stage file commands; until then
// their ids reach this and do nothing.
#include "app/WndStageEdit.h"
#include "resources/StageEditIds.h"

int cWndStageEdit::OnFileCommand(int id)
{
    switch (id) {
    case IDM_ACC_NEW_STAGE:
    case IDM_NEW_STAGE:
    case IDM_ACC_OPEN_STAGE:
    case IDM_OPEN_STAGE:
    case IDM_ACC_SAVE:
    case IDM_SAVE_STAGE:
    case IDM_SAVE_STAGE_AS:
    case IDM_LOAD_STAGE_PALETTE:
    case IDM_SAVE_STAGE_PALETTE:
    case IDM_STAGE_OPTION:
    case IDM_ACC_TESTPLAY:
    case IDM_TESTPLAY:
    case IDM_TB_TESTPLAY:
    case IDM_ACC_TESTPLAY_F5:
    case IDM_TESTPLAY_GAME:
    case IDM_ACC_TESTPLAY_GAME:
    case IDM_TB_TESTPLAY_GAME:
        return 1;
    }
    return 0;
}
