// Texts that once showed cut off: each is measured in its control of the real template, in
// the control's own font, against the room the control gives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "CmdEditActionIds.h"
#include "CmdEditLookIds.h"
#include "DataEditIds.h"
#include "DatabaseIds.h"
#include "StageSettingIds.h"
#include "app/StageSettingNames.h"
#include "data/EntryOptionTables.h"

namespace {
INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

int TextWidth(HWND ctrl, const std::string& text)
{
    HDC dc = GetDC(ctrl);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(ctrl, WM_GETFONT, 0, 0));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
    SelectObject(dc, old);
    ReleaseDC(ctrl, dc);
    return size.cx;
}

std::vector<std::string> Names(const cStr* table)
{
    std::vector<std::string> names;
    for (; *table->GetStr(); table++) names.push_back(table->GetStr());
    return names;
}

// A drop-down list: each choice fits the box that shows the choice and the opened list.
void ExpectChoicesFit(HWND combo, const std::vector<std::string>& texts)
{
    for (const std::string& t : texts) SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)t.c_str());
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    const int shown = info.rcItem.right - info.rcItem.left;
    const int listed = (int)SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0);
    // The box and the list draw their text a few pixels in from the left.
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        EXPECT_LE(TextWidth(combo, t) + 4, shown);
        EXPECT_LE(TextWidth(combo, t) + 4, listed);
    }
}

// A check box: the box, a gap and the caption.
void ExpectCaptionFits(HWND check)
{
    char text[256] = "";
    GetWindowTextA(check, text, sizeof(text));
    RECT rc;
    GetClientRect(check, &rc);
    EXPECT_LE(GetSystemMetrics(SM_CXMENUCHECK) + 4 + TextWidth(check, text), rc.right) << text;
}

struct cFitCase {
    const char* name;
    int templateId;
    int ctrlId;
    std::vector<std::string> choices;  // none: a check box's caption
};
}  // namespace

TEST(TextFitTest, EachTextFitsItsControl)
{
    InitCommonControls();
    const cFitCase cases[] = {
        {"shot precision", IDD_STAGE_ADVANCED, IDC_SA_SHOT_PRECISION, Names(ShotPrecisionNames)},
        {"hit display", IDD_STAGE_ADVANCED2, IDC_SA2_SHOW_ITEM, Names(HitShowNames)},
        {"block type", IDD_BLOCK, IDC_BLOCK_TYPE, Names(BlockTypeNames)},
        {"block graphic kind", IDD_BLOCK, IDC_DATA_GRAPHIC_KIND, Names(BlockGraphicKindNames)},
        {"chara graphic kind", IDD_CHARA_GRAPHIC, IDC_DATA_GRAPHIC_KIND, Names(GraphicKindNames)},
        {"item graphic kind", IDD_ITEM_BASIC, IDC_DATA_GRAPHIC_KIND, Names(GraphicKindNames)},
        {"graphic command sheet", IDD_CMD_GRAPHIC, IDC_GRAPHIC_SHEET, Names(GraphicKindNames)},
        {"anime sample sheet", IDD_DB_ANIME_SET, IDC_SAMPLE_KIND, Names(GraphicKindNames)},
        {"shot kept at the end", IDD_CMD_SHOT, IDC_SHOT_KEEP_AT_END, {}},
    };
    // Pages are child windows: a hidden parent holds them.
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    for (const cFitCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.templateId),
                                         parent, PlainProc, 0);
        ASSERT_NE(nullptr, dialog);
        HWND ctrl = GetDlgItem(dialog, c.ctrlId);
        ASSERT_NE(nullptr, ctrl);
        if (c.choices.empty())
            ExpectCaptionFits(ctrl);
        else
            ExpectChoicesFit(ctrl, c.choices);
        DestroyWindow(dialog);
    }
    DestroyWindow(parent);
}
