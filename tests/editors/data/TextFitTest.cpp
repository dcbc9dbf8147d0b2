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
#include "data/CondTables.h"
#include "data/EntryOptionTables.h"
#include "editors/stage/StageSettingNames.h"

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

// The template of a dialog with the face of its font replaced: the dialog's units, and so the
// sizes of its controls, and its texts then come from that face.
std::vector<BYTE> TemplateWithFace(int templateId, const wchar_t* face)
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(templateId), (LPCSTR)RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const BYTE* p = loaded ? (const BYTE*)LockResource(loaded) : nullptr;
    if (!p) return {};
    const size_t size = SizeofResource(nullptr, found);
    auto word = [&](size_t at) { return *(const WORD*)(p + at); };
    auto skipString = [&](size_t at) {
        while (word(at)) at += 2;
        return at + 2;
    };
    // A menu or class: none, an ordinal or a string.
    auto skipNameOrOrdinal = [&](size_t at) {
        if (word(at) == 0) return at + 2;
        if (word(at) == 0xFFFF) return at + 4;
        return skipString(at);
    };
    // DLGTEMPLATEEX: version 1 and signature 0xFFFF, help id, extended style, style, item
    // count, x, y, cx, cy; then menu, class, title and the font's size, weight, italic,
    // charset and face; the items start at the next DWORD.
    if (word(0) != 1 || word(2) != 0xFFFF) return {};
    size_t at = skipNameOrOrdinal(26);
    at = skipNameOrOrdinal(at);
    at = skipString(at) + 6;
    const size_t faceAt = at;
    const size_t itemsAt = (skipString(at) + 3) & ~(size_t)3;
    std::vector<BYTE> out(p, p + faceAt);
    for (const wchar_t* c = face;; c++) {
        out.push_back((BYTE)(*c & 0xFF));
        out.push_back((BYTE)(*c >> 8));
        if (!*c) break;
    }
    while (out.size() % 4) out.push_back(0);
    out.insert(out.end(), p + itemsAt, p + size);
    return out;
}

struct cFitCase {
    const char* name;
    int templateId;
    int ctrlId;
    std::vector<std::string> choices;  // none: a check box's caption
    bool monospaced;  // checked in the monospaced face too
};
}  // namespace

TEST(TextFitTest, EachTextFitsItsControl)
{
    InitCommonControls();
    const cFitCase cases[] = {
        {"shot precision", IDD_STAGE_ADVANCED, IDC_SA_SHOT_PRECISION, Names(ShotPrecisionNames),
         false},
        {"hit display", IDD_STAGE_ADVANCED2, IDC_SA2_SHOW_ITEM, Names(HitShowNames), false},
        {"block type", IDD_BLOCK, IDC_BLOCK_TYPE, Names(BlockTypeNames), true},
        {"block graphic kind", IDD_BLOCK, IDC_DATA_GRAPHIC_KIND, Names(BlockGraphicKindNames),
         true},
        {"block action", IDD_BLOCK, IDC_BLOCK_ACTION, Names(BlockActionNames), true},
        {"block mark", IDD_BLOCK, IDC_DATA_MARK_MODE, Names(MarkModeNames), true},
        {"block faction", IDD_BLOCK, IDC_BLOCK_FORCE, Names(ImmuneForceNames), true},
        {"block transparency", IDD_BLOCK, IDC_DATA_TRANSPARENT, Names(OffOnNames), true},
        {"block obtained item", IDD_BLOCK, IDC_BLOCK_ITEM_KIND, Names(ItemSourceNamesFor(0)), true},
        {"block condition rule", IDD_BLOCK, IDC_DATA_COND_JUDGE, Names(CondRuleTable), true},
        {"block source", IDD_BLOCK, IDC_DATA_INHERIT_KIND, Names(InheritSourceNamesFor(0)), true},
        {"chara graphic kind", IDD_CHARA_GRAPHIC, IDC_DATA_GRAPHIC_KIND, Names(GraphicKindNames),
         true},
        {"item graphic kind", IDD_ITEM_BASIC, IDC_DATA_GRAPHIC_KIND, Names(GraphicKindNames), true},
        {"graphic command sheet", IDD_CMD_GRAPHIC, IDC_GRAPHIC_SHEET, Names(GraphicKindNames),
         false},
        {"anime sample sheet", IDD_DB_ANIME_SET, IDC_SAMPLE_KIND, Names(GraphicKindNames), false},
        {"shot kept at the end", IDD_CMD_SHOT, IDC_SHOT_KEEP_AT_END, {}, false},
    };
    // Pages are child windows: a hidden parent holds them.
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    // The templates' own face, which the prefix draws with a proportional font, and for the
    // data windows the monospaced one that stands in for it elsewhere: its narrower units make
    // the controls smaller while its Japanese text stays as wide.
    for (const wchar_t* face : {L"", L"IPAGothic"}) {
        for (const cFitCase& c : cases) {
            if (*face && !c.monospaced) continue;
            SCOPED_TRACE(testing::Message() << c.name << (*face ? " in IPAGothic" : ""));
            HWND dialog = nullptr;
            if (*face) {
                const std::vector<BYTE> data = TemplateWithFace(c.templateId, face);
                ASSERT_FALSE(data.empty());
                dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                                    (LPCDLGTEMPLATEA)data.data(), parent,
                                                    PlainProc, 0);
            } else {
                dialog = CreateDialogParamA(GetModuleHandleA(nullptr),
                                            MAKEINTRESOURCEA(c.templateId), parent, PlainProc, 0);
            }
            ASSERT_NE(nullptr, dialog);
            HWND ctrl = GetDlgItem(dialog, c.ctrlId);
            ASSERT_NE(nullptr, ctrl);
            if (c.choices.empty())
                ExpectCaptionFits(ctrl);
            else
                ExpectChoicesFit(ctrl, c.choices);
            DestroyWindow(dialog);
        }
    }
    DestroyWindow(parent);
}
