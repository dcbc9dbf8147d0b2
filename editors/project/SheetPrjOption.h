// cSheetPrjOption: the project options window "プロジェクトオプション", a modeless property
// sheet of two pages over PrjOption, which applying writes to "data\PrjOption.dat".
#pragma once
#include "ui/Sheet.h"

class cDlgPrjOptionGeneral;
class cDlgPrjOptionInherit;

class cSheetPrjOption : public cSheet {
public:
    // ownerPtr: the owner's variable that holds the sheet; the registry deletes the sheet
    // once its window has closed and clears that variable.
    cSheetPrjOption(int modeless, cWnd* owner, cWndRegistry* registry, cSheet** ownerPtr);
    ~cSheetPrjOption() override;

    // Makes the pages and opens the sheet; 0 when a page or the sheet could not be made.
    int CreatePages();
    // Writes both pages' controls into PrjOption and saves it; a failed save is reported
    // and returns 0.
    int Apply();

    cDlgPrjOptionGeneral* m_lpGeneral = nullptr;
    cDlgPrjOptionInherit* m_lpInherit = nullptr;
};

extern const char* const kPrjOptionTitle;  // "プロジェクトオプション"
