// cSheetSystem: the system settings window "システムの設定", a modeless property sheet of
// eight pages over SystemData, which applying writes to "data\System.dat".
#pragma once
#include "ui/Sheet.h"

class cDlgSystemPage;

class cSheetSystem : public cSheet {
public:
    static const int kPages = 8;

    // ownerPtr: the owner's variable that holds the sheet; the registry deletes the sheet
    // once its window has closed and clears that variable.
    cSheetSystem(int modeless, cWnd* owner, cWndRegistry* registry, cSheet** ownerPtr);
    ~cSheetSystem() override;

    // Makes the pages and opens the sheet; 0 when a page or the sheet could not be made.
    int CreatePages();
    // Writes the controls of every page that was made into SystemData and saves it; a
    // failed save is reported and returns 0.
    int ApplyAll();

    cDlgSystemPage* m_lpPages[kPages] = {};
};

extern const char* const kSystemSettingsTitle;  // "システムの設定"
