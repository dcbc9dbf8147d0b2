// The project windows for a look at them: "bmp" shows the bitmap conversion tool with a few
// files listed, "system N" the system settings on page N, "option N" the project options on
// page N. It stays open until it is ended.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "BmpConvertIds.h"
#include "data/Database.h"
#include "data/EdSystem.h"
#include "editors/project/DlgBmpConvert.h"
#include "editors/project/SheetPrjOption.h"
#include "editors/project/SheetSystem.h"
#include "resources/CommonIds.h"
#include "ui/WndRegistry.h"

namespace {
void RunLoop()
{
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR args, int)
{
    InitCommonControls();
    SetScrollCtrlIds(IDC_VIEW_HSCROLL, IDC_VIEW_VSCROLL);
    char what[32] = "";
    int page = 1;
    sscanf(args, "%31s %d", what, &page);
    Database.m_vBgm.resize(3);
    Database.m_vBgm[1].m_strName = "タイトル曲";
    Database.m_vBgm[2].m_strName = "草原のテーマ";
    if (strcmp(what, "bmp") == 0) {
        cDlgBmpConvert tool(IDD_BMP_CONVERT, nullptr, WndDialog, &WndRegistry);
        tool.Create(0, 1);
        tool.m_cgFiles.m_Ctrl.SetStrings({".\\bmp\\キャラ1.bmp", ".\\bmp\\ブロック.bmp", ".\\bmp\\背景\\空.bmp"}, 1);
        RunLoop();
        return 0;
    }
    if (strcmp(what, "system") == 0) {
        cSheetSystem* sheet = nullptr;
        sheet = new cSheetSystem(1, nullptr, &WndRegistry, &sheet);
        sheet->CreatePages();
        sheet->SelectPage(page - 1);
        RunLoop();
        return 0;
    }
    if (strcmp(what, "option") == 0) {
        cSheetPrjOption* sheet = nullptr;
        sheet = new cSheetPrjOption(1, nullptr, &WndRegistry, &sheet);
        sheet->CreatePages();
        sheet->SelectPage(page - 1);
        RunLoop();
        return 0;
    }
    return 1;
}
