// cSheetStageSetting: the modeless sheet "ステージの設定" with the basic page and the two
// advanced pages. The stage editor window holds it in m_lpSheetStageSetting; the registry
// deletes it once it has closed and clears that pointer.
#pragma once
#include "ui/Sheet.h"

class cDlgStageBasic;
class cDlgStageAdvanced;
class cDlgStageAdvanced2;

class cSheetStageSetting : public cSheet {
public:
    // ownerPtr: the owner's pointer to the sheet, which the registry clears.
    cSheetStageSetting(int modeless, cWnd* owner, cWndRegistry* registry, cSheetStageSetting** ownerPtr);
    ~cSheetStageSetting() override;

    // Makes the three pages and opens the sheet; 0 when it could not be opened.
    int CreatePages();
    // Writes the pages into the stage: the basic page with its resize, the advanced pages,
    // then every page once more (the resize lowers the scroll limits the edits then write
    // again). A page that was never opened writes nothing.
    void ApplyPages();

    cDlgStageBasic* m_lpBasic = nullptr;
    cDlgStageAdvanced* m_lpAdvanced = nullptr;
    cDlgStageAdvanced2* m_lpAdvanced2 = nullptr;
};
