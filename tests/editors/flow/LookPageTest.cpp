// The graphic change, anime set change, anime, effect, chara effect, screen effect, picture
// and screen colour pages over their real templates: the defaults of a new command, every
// field written and read back, Cancel, the enabling rules, the graphic ranges by sheet, and
// the previews at a chosen pixel.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "CmdEditFixture.h"
#include "data/Database.h"
#include "data/GraphicSlots.h"
#include "draw/CellDraw.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/DataPageHooks.h"
#include "editors/flow/DlgCmdEffect.h"
#include "editors/flow/DlgCmdGraphic.h"
#include "editors/flow/DlgCmdSelect.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "ui/WndRegistry.h"

namespace {

// Two clearly different colours, so that one pixel of a preview tells whether cell 1 of column 0
// or some other cell is drawn.
const COLORREF kSheetColour = RGB(10, 20, 30);
const COLORREF kCellOneColour = RGB(200, 100, 50);

// Reads four bytes per pixel in the order blue, green, red, and turns them into a COLORREF. The
// bitmap must be 32 bits deep and contain the point; nothing here checks that.
COLORREF Pixel(const cDib& dib, int x, int y)
{
    const uint8_t* p = dib.m_pBits + (size_t)y * dib.GetPitch() + (size_t)x * 4;
    return RGB(p[2], p[1], p[0]);
}

std::vector<std::string> ComboLines(HWND page, int id)
{
    std::vector<std::string> lines;
    HWND combo = GetDlgItem(page, id);
    const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        // CB_GETLBTEXT is given no buffer size, so an entry has to fit in these 256 bytes with its
        // terminating zero.
        char text[256] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
        lines.push_back(text);
    }
    return lines;
}

// Fills the global database and the chara sheet with small known contents on top of the base
// fixture. In the effect, chara effect, screen effect and picture tables entry 0 gets no name,
// since their lists use 0 for "none" or "erase"; the anime sets are named from 0 on.
class LookPageTest : public CmdEditTest {
protected:
    void SetUp() override
    {
        CmdEditTest::SetUp();
        Database.m_vAnimeSet.resize(3);
        const char* const sets[] = {"標準", "飛行", "水中"};
        for (int i = 0; i < 3; i++) Database.m_vAnimeSet[(size_t)i].m_strName = sets[i];
        Database.m_vEffect.resize(3);
        Database.m_vEffect[1].m_strName = "爆発";
        Database.m_vEffect[2].m_strName = "煙";
        Database.m_vCharaEffect.resize(2);
        Database.m_vCharaEffect[1].m_strName = "点滅";
        Database.m_vScrEffect.resize(3);
        Database.m_vScrEffect[1].m_strName = "揺れ";
        Database.m_vScrEffect[2].m_strName = "暗転";
        Database.m_vPicture.resize(3);
        Database.m_vPicture[1].m_strName = "タイトル";
        Database.m_vPicture[2].m_strName = "地図";
        // Entry 0 stands for no bitmap, so three entries leave cells 1 and 2 to choose from.
        Database.m_vBmpCharaExc.resize(3);
        // Chara sheet 0: every cell in one colour, cell 1 of column 0 in another.
        cDib& sheet = GraphicSlots[kSlotChara];
        // 40 columns by 15 rows of 32-pixel cells. Only the pixels of rows 32 to 63 in the first
        // 32 columns are repainted below, which is cell 1 of column 0.
        sheet.Create(32 * 40, 32 * 15, 32, 0);
        sheet.Fill(kSheetColour);
        for (int y = 32; y < 64; y++)
            for (int x = 0; x < 32; x++) {
                uint8_t* p = sheet.m_pBits + (size_t)y * sheet.GetPitch() + (size_t)x * 4;
                p[0] = GetBValue(kCellOneColour);
                p[1] = GetGValue(kCellOneColour);
                p[2] = GetRValue(kCellOneColour);
            }
        // Each test starts and ends without hooks; a test that wants a picker installs its own.
        SetDataPageHooks(nullptr);
    }
    void TearDown() override
    {
        // The slot is global, so the sheet is released here and not left to the next test. The
        // base fixture is taken down last, in the reverse order of SetUp.
        GraphicSlots[kSlotChara].Release();
        SetDataPageHooks(nullptr);
        CmdEditTest::TearDown();
    }
};

// The cast is unchecked: call this only while the graphic page is the open page, as the script
// steps below do.
cDlgCmdGraphic* GraphicPage()
{
    return static_cast<cDlgCmdGraphic*>(CmdPageDlg);
}

// As with GraphicPage, valid only while the screen colour page is open.
cDlgCmdScreenColor* ColorPage()
{
    return static_cast<cDlgCmdScreenColor*>(CmdPageDlg);
}

// A new command of each page: what the page shows, and what OK stores untouched.
TEST_F(LookPageTest, NewCommandsStartWithTheirDefaults)
{
    // check runs on the open page before anything is touched; params and parallel are what the
    // command must hold after OK.
    struct cCase {
        int kind;
        std::function<void(HWND)> check;
        std::vector<int32_t> params;
        int parallel;
    };
    const std::vector<cCase> cases = {
        {kCmdGraphic, [](HWND page) {
             EXPECT_EQ("キャラ", ItemText(page, IDC_GRAPHIC_SHEET));
             EXPECT_EQ("1", ItemText(page, IDC_GRAPHIC_CELL));
             EXPECT_EQ("0", ItemText(page, IDC_GRAPHIC_OFFSET));
             // Cell 1 at offset 0 is the one repainted cell, so the preview must already be drawn
             // when the page opens.
             EXPECT_EQ(kCellOneColour, Pixel(GraphicPage()->m_cgPreview.m_Ctrl.m_Canvas, 5, 5));
         }, {1, 1, 0}, 1},
        {kCmdAnimeSet, [](HWND page) {
             // The stored value is 0 though the label says 001: this list counts its labels from 1
             // but its values from 0.
             EXPECT_EQ("001 標準", ItemText(page, IDC_ANIME_SET_ENTRY));
         }, {0}, 1},
        {kCmdAnime, [](HWND page) {
             EXPECT_EQ("001 歩き", ItemText(page, IDC_ANIME_ENTRY));
         }, {1}, 1},
        {kCmdEffect, [](HWND page) {
             EXPECT_EQ("001 爆発", ItemText(page, IDC_EFFECT_ENTRY));
             EXPECT_EQ("画面中央に表示", ItemText(page, IDC_SHOW_POS));
             EXPECT_EQ("100", ItemText(page, IDC_SHOW_SCALE));
             EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_SHOW_PAUSE));
             // With the position choice at 0 the coordinates mean nothing, so their edits start
             // disabled.
             EXPECT_FALSE(ItemEnabled(page, IDC_SHOW_X));
             EXPECT_FALSE(ItemEnabled(page, IDC_SHOW_Y));
         }, {1, 0, 0, 0, 0, 0, 100, 0}, 1},
        {kCmdCharaEffect, [](HWND page) {
             EXPECT_EQ("001 点滅", ItemText(page, IDC_CHARA_EFFECT_ENTRY));
             EXPECT_EQ("通常実行", ItemText(page, IDC_EFFECT_PLAY_MODE));
         }, {1, 0, 0}, 1},
        {kCmdScrEffect, [](HWND page) {
             EXPECT_EQ("001 揺れ", ItemText(page, IDC_SCR_EFFECT_ENTRY));
         }, {1, 0, 0}, 1},
        // Shown until the key press: "一時停止" is ticked, so OK makes it not parallel.
        {kCmdPicture, [](HWND page) {
             EXPECT_EQ("001 タイトル", ItemText(page, IDC_PICTURE_ENTRY));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_PICTURE_FRONT));
             EXPECT_EQ("100", ItemText(page, IDC_SHOW_SCALE));
             EXPECT_EQ("10", ItemText(page, IDC_PICTURE_TIME));
             // Time and ID depend on other choices: the time needs the "for a time" ending and the
             // ID its check box. Their values are stored all the same, here 10 and 0.
             EXPECT_FALSE(ItemEnabled(page, IDC_PICTURE_TIME));
             EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_PICTURE_HAS_ID));
             EXPECT_FALSE(ItemEnabled(page, IDC_PICTURE_ID));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SHOW_PAUSE));
         }, {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 1, 0, 0, 0, 0}, 0},
        {kCmdScreenColor, [](HWND page) {
             EXPECT_EQ("0", ItemText(page, IDC_COLOR_RED_VALUE));
             EXPECT_EQ(RGB(0, 0, 0), Pixel(ColorPage()->m_cgPreview.m_Ctrl.m_Canvas, 3, 3));
         }, {0, 0, 0, 0, 0, 0, 0, 1}, 1},
    };
    for (const cCase& test : cases) {
        // Each page runs twice, first cancelled and then confirmed, on a fresh command each time.
        for (int ok = 0; ok < 2; ok++) {
            SCOPED_TRACE(testing::Message() << "kind " << test.kind << (ok ? " OK" : " cancel"));
            cEdCommand cmd;
            cmd.m_cKind = (int8_t)test.kind;
            // A time that differs from 0, to show that OK on a new command resets it while Cancel
            // leaves it alone.
            cmd.m_sTime = 5;
            const cEdCommand before = cmd;
            cDialogScript script;
            // The script has to exist before RunPage, which shows the page and comes back when it
            // closes. The first function finds the window of the step, the second acts on it; the
            // click that closes the page comes last.
            script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND page) {
                test.check(page);
                PostClick(page, ok ? IDC_OK : IDC_CANCEL);
            });
            // The last argument, 1, opens the page for a new command; the tests of existing
            // commands pass 0. The result is 1 after OK and 0 after Cancel.
            EXPECT_EQ(ok, RunPage(test.kind, cmd, 1));
            if (!ok) {
                EXPECT_TRUE(cmd == before);
                continue;
            }
            EXPECT_EQ(test.params, std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
            EXPECT_EQ(0, cmd.m_sTime);
            EXPECT_EQ(test.parallel, cmd.m_bParallel);
        }
    }
}

// One edit of an existing command: act works the controls of the page, and expected is compared
// only when ok is 1. After Cancel the whole command is compared with its copy instead.
struct cFieldCase {
    const char* name;
    int kind;
    std::vector<int32_t> params;  // of the existing command
    std::function<void(HWND)> act;
    int ok;
    std::vector<int32_t> expected;
    int parallel;  // after OK; the command starts with 0
};

// Every control reaches its parameter on OK; Cancel gives the command back as it was.
TEST_F(LookPageTest, EveryFieldIsWrittenOnOkAndNothingOnCancel)
{
    // The expected lists follow the parameter order of each command, so a control wired to the
    // wrong parameter shows up as a shifted value. Restoring the screen colour keeps colour,
    // strength, time and flash count but turns the flash parameter from 1 to 0.
    const std::vector<cFieldCase> cases = {
        {"graphic", kCmdGraphic, {1, 4, 2}, [](HWND page) {
             // Checked before any change, to see that the stored cell reached the page.
             EXPECT_EQ("4", ItemText(page, IDC_GRAPHIC_CELL));
             // The sheet is chosen first because the ranges of cell and offset depend on it: on
             // sheet 4 with three bitmaps cell 2 is the highest, and -200 is a valid offset.
             SelectItem(page, IDC_GRAPHIC_SHEET, 4);
             TypeText(page, IDC_GRAPHIC_CELL, "2");
             TypeText(page, IDC_GRAPHIC_OFFSET, "-200");
         }, 1, {4, 2, -200}, 0},
        {"graphic cancelled", kCmdGraphic, {1, 4, 2}, [](HWND page) {
             SelectItem(page, IDC_GRAPHIC_SHEET, 0);
             TypeText(page, IDC_GRAPHIC_CELL, "9");
         }, 0, {1, 4, 2}, 0},
        {"anime set", kCmdAnimeSet, {0}, [](HWND page) {
             SelectItem(page, IDC_ANIME_SET_ENTRY, 2);
             EXPECT_EQ("003 水中", ItemText(page, IDC_ANIME_SET_ENTRY));
         }, 1, {2}, 0},
        {"anime", kCmdAnime, {1}, [](HWND page) {
             // The list leaves anime 0 out, so the item at index 1 is anime 2, and 2 is stored.
             SelectItem(page, IDC_ANIME_ENTRY, 1);
             EXPECT_EQ("002 走り", ItemText(page, IDC_ANIME_ENTRY));
         }, 1, {2}, 0},
        {"effect at stage coordinates, pausing", kCmdEffect, {1, 0, 0, 0, 0, 0, 100, 0},
         [](HWND page) {
             SelectItem(page, IDC_EFFECT_ENTRY, 2);
             SelectItem(page, IDC_SHOW_POS, 4);
             TypeText(page, IDC_SHOW_X, "511");
             // 600 is above the range for stage coordinates and is stored as 511, the same as the
             // largest x typed above.
             TypeText(page, IDC_SHOW_Y, "600");
             TypeText(page, IDC_SHOW_SHIFT_X, "-999");
             TypeText(page, IDC_SHOW_SHIFT_Y, "12");
             TypeText(page, IDC_SHOW_SCALE, "1000");
             // The box is the last parameter, and being ticked it also keeps the command from
             // running in parallel.
             SetBox(page, IDC_SHOW_PAUSE, BST_CHECKED);
         }, 1, {2, 4, 511, 511, -999, 12, 1000, 1}, 0},
        {"effect erase keeps the rest", kCmdEffect, {2, 3, 7, 8, 9, 10, 50, 0}, [](HWND page) {
             // Choosing the erase entry changes just the first parameter; position, shifts and
             // scale keep their stored values though they no longer apply. With the pause box
             // clear, OK turns the parallel flag from 0 to 1.
             SelectItem(page, IDC_EFFECT_ENTRY, 0);
             EXPECT_EQ("エフェクトの消去", ItemText(page, IDC_EFFECT_ENTRY));
         }, 1, {0, 3, 7, 8, 9, 10, 50, 0}, 1},
        {"effect cancelled", kCmdEffect, {2, 3, 7, 8, 9, 10, 50, 1}, [](HWND page) {
             SetBox(page, IDC_SHOW_PAUSE, BST_UNCHECKED);
         }, 0, {2, 3, 7, 8, 9, 10, 50, 1}, 0},
        {"chara effect", kCmdCharaEffect, {1, 0, 0}, [](HWND page) {
             // Index 0 is "なし" and is stored as 0. The play mode and the loop box are still taken
             // over, and the parallel flag stays at 0.
             SelectItem(page, IDC_CHARA_EFFECT_ENTRY, 0);
             EXPECT_EQ("なし", ItemText(page, IDC_CHARA_EFFECT_ENTRY));
             SelectItem(page, IDC_EFFECT_PLAY_MODE, 2);
             SetBox(page, IDC_EFFECT_LOOP, BST_CHECKED);
         }, 1, {0, 2, 1}, 0},
        {"screen effect", kCmdScrEffect, {0, 2, 1}, [](HWND page) {
             SelectItem(page, IDC_SCR_EFFECT_ENTRY, 2);
             EXPECT_EQ("002 暗転", ItemText(page, IDC_SCR_EFFECT_ENTRY));
             SelectItem(page, IDC_EFFECT_PLAY_MODE, 1);
             SetBox(page, IDC_EFFECT_LOOP, BST_UNCHECKED);
         }, 1, {2, 1, 0}, 0},
        {"picture for a time, with an ID", kCmdPicture,
         {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 1, 0, 0, 0, 0}, [](HWND page) {
             SelectItem(page, IDC_PICTURE_ENTRY, 2);
             // Ticked before the ID is typed, since the ID edit is disabled without it.
             SetBox(page, IDC_PICTURE_HAS_ID, BST_CHECKED);
             TypeText(page, IDC_PICTURE_ID, "999");
             SelectItem(page, IDC_SHOW_POS, 3);
             TypeText(page, IDC_SHOW_X, "3");
             TypeText(page, IDC_SHOW_Y, "4");
             TypeText(page, IDC_SHOW_SHIFT_X, "5");
             TypeText(page, IDC_SHOW_SHIFT_Y, "-6");
             // A scale of 0 is raised to 1, as the eighth expected parameter shows.
             TypeText(page, IDC_SHOW_SCALE, "0");
             SetBox(page, IDC_PICTURE_FRONT, BST_UNCHECKED);
             // This choice comes before follow, time and pause because those controls are disabled
             // while the picture waits for a key press.
             SelectItem(page, IDC_PICTURE_UNTIL, 2);
             SetBox(page, IDC_PICTURE_FOLLOW, BST_CHECKED);
             TypeText(page, IDC_PICTURE_TIME, "250");
             SetBox(page, IDC_SHOW_PAUSE, BST_UNCHECKED);
         }, 1, {2, 3, 3, 4, 5, -6, 0, 1, 2, 250, 0, 1, 1, 999, 0}, 1},
        // Until the stage ends: "一時停止" is cleared, so the command runs in parallel.
        {"picture until the stage ends", kCmdPicture,
         {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 1, 0, 0, 0, 0}, [](HWND page) {
             // The choice itself clears the pause box; the test never touches it, yet the eleventh
             // parameter goes from 1 to 0 and the command becomes parallel.
             SelectItem(page, IDC_PICTURE_UNTIL, 1);
             EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_SHOW_PAUSE));
         }, 1, {1, 0, 0, 0, 0, 0, 1, 100, 1, 10, 0, 0, 0, 0, 0}, 1},
        {"picture, an instant one takes time 1", kCmdPicture,
         {1, 0, 0, 0, 0, 0, 1, 100, 2, 40, 0, 0, 0, 0, 0}, [](HWND page) {
             // The tick overwrites the time of 40 with 1 at once and locks the edit, and OK stores
             // both the 1 and the instant flag.
             SetBox(page, IDC_PICTURE_INSTANT, BST_CHECKED);
             EXPECT_EQ("1", ItemText(page, IDC_PICTURE_TIME));
             EXPECT_FALSE(ItemEnabled(page, IDC_PICTURE_TIME));
         }, 1, {1, 0, 0, 0, 0, 0, 1, 100, 2, 1, 0, 0, 0, 0, 1}, 1},
        {"screen colour", kCmdScreenColor, {0, 0, 0, 0, 0, 0, 0, 1}, [](HWND page) {
             // TBM_SETPOS moves a trackbar without sending the page a scroll message, so 128 and
             // 75 have to reach the command without one.
             SendMessageA(GetDlgItem(page, IDC_COLOR_GREEN), TBM_SETPOS, TRUE, 128);
             SendMessageA(GetDlgItem(page, IDC_COLOR_STRENGTH), TBM_SETPOS, TRUE, 75);
             TypeText(page, IDC_COLOR_TIME, "999");
             // The flash box must be ticked before the count is typed, as it enables that edit;
             // the 120 typed there is held at 99.
             SetBox(page, IDC_COLOR_FLASH, BST_CHECKED);
             TypeText(page, IDC_COLOR_FLASH_COUNT, "120");
         }, 1, {0, 128, 0, 75, 0, 999, 1, 99}, 0},
        {"screen colour back to normal", kCmdScreenColor, {9, 8, 7, 6, 0, 5, 1, 3},
         [](HWND page) { SetBox(page, IDC_COLOR_RESTORE, BST_CHECKED); }, 1,
         {9, 8, 7, 6, 1, 5, 0, 3}, 0},
    };
    for (const cFieldCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)test.kind;
        // An existing command keeps its time on OK, unlike a new one, whose time is reset to 0.
        cmd.m_sTime = 5;
        for (int32_t p : test.params) cmd.m_vParam.push_back(p);
        const cEdCommand before = cmd;
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND page) {
            test.act(page);
            PostClick(page, test.ok ? IDC_OK : IDC_CANCEL);
        });
        EXPECT_EQ(test.ok, RunPage(test.kind, cmd, 0));
        // After Cancel the command must equal its copy in full, including time and parallel flag,
        // so there is nothing more to compare.
        if (!test.ok) {
            EXPECT_TRUE(cmd == before);
            continue;
        }
        EXPECT_EQ(test.expected, std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
        EXPECT_EQ(5, cmd.m_sTime);
        EXPECT_EQ(test.parallel, cmd.m_bParallel);
    }
}

// After act, the controls in enabled and disabled must be in those states. A control in neither
// list is not checked, so a case names just the ones its rule is about.
struct cRuleCase {
    const char* name;
    int kind;
    std::vector<int32_t> params;
    std::function<void(HWND)> act;
    std::vector<int> enabled;
    std::vector<int> disabled;
    std::function<void(HWND)> check;  // more, before Cancel
};

TEST_F(LookPageTest, PagesEnableTheirControlsByTheirChoices)
{
    // The effect controls that depend on the chosen effect: the erase entry switches all of them
    // off, while the effect list itself stays usable.
    const std::vector<int> effectPlace = {IDC_SHOW_POS, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_SHIFT_X,
                                          IDC_SHOW_SHIFT_Y, IDC_SHOW_SCALE, IDC_SHOW_PAUSE};
    const std::vector<int> sliders = {IDC_COLOR_RED,         IDC_COLOR_RED_VALUE,
                                      IDC_COLOR_GREEN,       IDC_COLOR_GREEN_VALUE,
                                      IDC_COLOR_BLUE,        IDC_COLOR_BLUE_VALUE,
                                      IDC_COLOR_STRENGTH,    IDC_COLOR_STRENGTH_VALUE};
    const std::vector<int32_t> picture = {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 1, 0, 0, 0, 0};
    // For cases whose rule must already hold when the page opens with the stored parameters.
    auto nothing = [](HWND) {};
    // The two colour lists differ in the last control: without flashes the time is enabled, and
    // after restoring the flash count is disabled. The time stays out of colourOff because a
    // restore still takes time.
    std::vector<int> colourOn = sliders;
    colourOn.push_back(IDC_COLOR_FLASH);
    colourOn.push_back(IDC_COLOR_TIME);
    std::vector<int> colourOff = sliders;
    colourOff.push_back(IDC_COLOR_FLASH);
    colourOff.push_back(IDC_COLOR_FLASH_COUNT);
    const std::vector<cRuleCase> cases = {
        {"effect erase disables the rest", kCmdEffect, {2, 4, 0, 0, 0, 0, 100, 0},
         [](HWND page) { SelectItem(page, IDC_EFFECT_ENTRY, 0); }, {IDC_EFFECT_ENTRY},
         effectPlace, nullptr},
        {"effect at screen coordinates", kCmdEffect, {0, 0, 0, 0, 0, 0, 100, 0},
         [](HWND page) {
             // The command starts as an erase with the place controls disabled. Choosing an effect
             // has to bring them back before the position can be chosen, and position 3 then adds
             // the coordinates.
             SelectItem(page, IDC_EFFECT_ENTRY, 1);
             SelectItem(page, IDC_SHOW_POS, 3);
         },
         effectPlace, {}, nullptr},
        {"effect at the chara", kCmdEffect, {1, 3, 0, 0, 0, 0, 100, 0},
         [](HWND page) { SelectItem(page, IDC_SHOW_POS, 1); },
         {IDC_SHOW_POS, IDC_SHOW_SHIFT_X, IDC_SHOW_SHIFT_Y, IDC_SHOW_SCALE, IDC_SHOW_PAUSE},
         {IDC_SHOW_X, IDC_SHOW_Y}, nullptr},
        {"picture erase", kCmdPicture, {0, 4, 0, 0, 0, 0, 1, 100, 2, 10, 0, 0, 1, 0, 0}, nothing,
         {IDC_PICTURE_ENTRY, IDC_PICTURE_HAS_ID, IDC_PICTURE_ID},
         {IDC_SHOW_POS, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_SHIFT_X, IDC_SHOW_SHIFT_Y,
          IDC_PICTURE_FRONT, IDC_PICTURE_FOLLOW, IDC_SHOW_SCALE, IDC_PICTURE_UNTIL,
          IDC_PICTURE_TIME, IDC_PICTURE_INSTANT, IDC_SHOW_PAUSE},
         nullptr},
        {"picture until the key press", kCmdPicture, picture, nothing,
         {IDC_SHOW_POS, IDC_SHOW_SHIFT_X, IDC_SHOW_SHIFT_Y, IDC_PICTURE_FRONT, IDC_SHOW_SCALE,
          IDC_PICTURE_UNTIL},
         {IDC_SHOW_X, IDC_SHOW_Y, IDC_PICTURE_FOLLOW, IDC_PICTURE_TIME, IDC_PICTURE_INSTANT,
          IDC_SHOW_PAUSE, IDC_PICTURE_ID},
         [](HWND page) { EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SHOW_PAUSE)); }},
        {"picture until the stage ends, at the stage coordinates", kCmdPicture, picture,
         [](HWND page) {
             SelectItem(page, IDC_PICTURE_UNTIL, 1);
             // Position 4 uses coordinates just as position 3 does, so both edits open up; the ID
             // follows its own box, independent of the ending.
             SelectItem(page, IDC_SHOW_POS, 4);
             SetBox(page, IDC_PICTURE_HAS_ID, BST_CHECKED);
         },
         {IDC_PICTURE_FOLLOW, IDC_SHOW_X, IDC_SHOW_Y, IDC_PICTURE_ID},
         {IDC_PICTURE_TIME, IDC_PICTURE_INSTANT, IDC_SHOW_PAUSE},
         [](HWND page) { EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_SHOW_PAUSE)); }},
        {"picture for a time", kCmdPicture, picture,
         [](HWND page) { SelectItem(page, IDC_PICTURE_UNTIL, 2); },
         {IDC_PICTURE_FOLLOW, IDC_PICTURE_TIME, IDC_PICTURE_INSTANT, IDC_SHOW_PAUSE}, {},
         [](HWND page) { EXPECT_EQ("10", ItemText(page, IDC_PICTURE_TIME)); }},
        {"screen colour", kCmdScreenColor, {0, 0, 0, 0, 0, 0, 0, 1},
         [](HWND page) { SetBox(page, IDC_COLOR_FLASH, BST_CHECKED); },
         {IDC_COLOR_RED, IDC_COLOR_RED_VALUE, IDC_COLOR_FLASH, IDC_COLOR_FLASH_COUNT}, {},
         nullptr},
        {"screen colour without flashes", kCmdScreenColor, {0, 0, 0, 0, 0, 0, 0, 1}, nothing,
         colourOn, {IDC_COLOR_FLASH_COUNT}, nullptr},
        {"screen colour restored clears the flash", kCmdScreenColor, {0, 0, 0, 0, 0, 0, 1, 1},
         [](HWND page) { SetBox(page, IDC_COLOR_RESTORE, BST_CHECKED); },
         {IDC_COLOR_RESTORE, IDC_COLOR_TIME}, colourOff,
         [](HWND page) { EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_COLOR_FLASH)); }},
    };
    for (const cRuleCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)test.kind;
        for (int32_t p : test.params) cmd.m_vParam.push_back(p);
        const cEdCommand before = cmd;
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND page) {
            test.act(page);
            for (int id : test.enabled) EXPECT_TRUE(ItemEnabled(page, id)) << id;
            for (int id : test.disabled) EXPECT_FALSE(ItemEnabled(page, id)) << id;
            // Optional: an empty std::function throws when called, so the cases with nullptr must
            // be skipped.
            if (test.check) test.check(page);
            // Cancel proves in addition that switching controls on and off, or clearing boxes on
            // the way, does not write to the command.
            PostClick(page, IDC_CANCEL);
        });
        EXPECT_EQ(0, RunPage(test.kind, cmd, 0));
        EXPECT_TRUE(cmd == before);
    }
}

// The cell and offset ranges, "一覧" and the preview by sheet, with 1, 2 and 3 entries of
// dedicated chara bitmaps (entry 0 is none): with nothing beyond entry 0 the cell edit is
// disabled, keeps what it shows and the preview stays empty.
TEST_F(LookPageTest, GraphicPageFollowsTheSheet)
{
    // A null cell or offset means nothing is typed, so the value the command came with must
    // survive the change of sheet. stored is compared after OK and matches the shown values.
    struct cCase {
        const char* name;
        int bitmaps;
        int sheet;
        const char* cell;    // typed after the sheet is chosen
        const char* offset;  // typed after the cell
        bool cellEnabled, offsetEnabled, listEnabled;
        const char* cellShown;
        const char* offsetShown;
        std::vector<int32_t> stored;
    };
    // The rows probe both ends of the ranges: cell 150 becomes 119 and 0 becomes 1, while
    // dedicated bitmaps stop at the last entry, 2 of three or 1 of two. Offsets are held at -19 on
    // the chara sheet and -239 on the bitmaps. On the block sheet the offset edit is disabled, but
    // the 5 put into it is still shown and stored.
    const cCase cases[] = {
        {"blocks", 3, 0, "119", "5", true, false, true, "119", "5", {0, 119, 5}},
        {"charas", 3, 1, "150", "-25", true, true, true, "119", "-19", {1, 119, -19}},
        {"items", 3, 2, "0", nullptr, true, false, true, "1", "3", {2, 1, 3}},
        {"shots", 3, 3, "7", nullptr, true, false, true, "7", "3", {3, 7, 3}},
        {"three bitmaps", 3, 4, "119", "-300", true, true, false, "2", "-239", {4, 2, -239}},
        {"two bitmaps", 2, 4, "119", "239", true, true, false, "1", "239", {4, 1, 239}},
        {"only entry 0", 1, 4, nullptr, "9", false, true, false, "6", "9", {4, 6, 9}},
        {"no entry at all", 0, 4, nullptr, nullptr, false, true, false, "6", "3", {4, 6, 3}},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Resized before the page opens, as the number of bitmaps decides the cell range and
        // whether the cell edit is enabled. SetUp brings the size back to 3 for the next test.
        Database.m_vBmpCharaExc.resize((size_t)test.bitmaps);
        cEdCommand cmd;
        cmd.m_cKind = kCmdGraphic;
        // Cell 6 and offset 3 appear again in the rows that type nothing.
        cmd.m_vParam = {1, 6, 3};
        cDialogScript script;
        script.Add([&] { return PageOf(IDD_CMD_GRAPHIC); }, [&](HWND page) {
            SelectItem(page, IDC_GRAPHIC_SHEET, test.sheet);
            if (test.cell) TypeText(page, IDC_GRAPHIC_CELL, test.cell);
            if (test.offset) TypeText(page, IDC_GRAPHIC_OFFSET, test.offset);
            EXPECT_EQ(test.cellEnabled, ItemEnabled(page, IDC_GRAPHIC_CELL));
            EXPECT_EQ(test.offsetEnabled, ItemEnabled(page, IDC_GRAPHIC_OFFSET));
            EXPECT_EQ(test.listEnabled, ItemEnabled(page, IDC_GRAPHIC_LIST));
            EXPECT_EQ(test.cellShown, ItemText(page, IDC_GRAPHIC_CELL));
            EXPECT_EQ(test.offsetShown, ItemText(page, IDC_GRAPHIC_OFFSET));
            // A disabled cell edit means there is no bitmap to draw, so the preview must be black
            // and not keep the cell of the former sheet.
            if (!test.cellEnabled) {
                EXPECT_EQ(RGB(0, 0, 0), Pixel(GraphicPage()->m_cgPreview.m_Ctrl.m_Canvas, 5, 5));
            }
            PostClick(page, IDC_OK);
        });
        EXPECT_EQ(1, RunPage(kCmdGraphic, cmd, 0));
        EXPECT_EQ(test.stored, std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
    }
}

// The hook is a plain function pointer and cannot capture, so the test passes its wishes to the
// picker, and reads back what it saw, through these globals.
int PickedCell = 0;
int PickerResult = 0;
int PickerSource = -1;
int PickerCalls = 0;
// Stands in for the chip picker: returns PickerResult, and writes the cell only if that is not 0,
// as after a confirmed choice.
int FakePicker(int* result, int source, cWnd*, cCtrl* anchor)
{
    PickerCalls++;
    PickerSource = source;
    EXPECT_NE(nullptr, anchor);
    if (PickerResult) *result = PickedCell;
    return PickerResult;
}

// The preview shows the cell the edit shows, at once; a cell picked in the chip picker
// reaches the edit and the preview, a cancelled pick changes nothing.
TEST_F(LookPageTest, GraphicPreviewFollowsTheCellAndThePicker)
{
    // Static, because the hooks are handed over by address and stay installed until TearDown
    // clears them.
    static const cDataPageHooks hooks = {nullptr, FakePicker};
    SetDataPageHooks(&hooks);
    // The count drives the later script steps, so a value left from an earlier run would let them
    // start too soon.
    PickerCalls = 0;
    cEdCommand cmd;
    cmd.m_cKind = kCmdGraphic;
    cmd.m_vParam = {1, 2, 0};
    auto preview = [] { return Pixel(GraphicPage()->m_cgPreview.m_Ctrl.m_Canvas, 16, 16); };
    cDialogScript script;
    script.Add([] { return PageOf(IDD_CMD_GRAPHIC); }, [&](HWND page) {
        // Cell 2 is not the repainted one, so the preview starts in the plain sheet colour.
        EXPECT_EQ(kSheetColour, preview());
        TypeText(page, IDC_GRAPHIC_CELL, "1");
        EXPECT_EQ(kCellOneColour, preview());
        // Offset 1 takes the next column of the sheet.
        TypeText(page, IDC_GRAPHIC_OFFSET, "1");
        EXPECT_EQ(kSheetColour, preview());
        TypeText(page, IDC_GRAPHIC_OFFSET, "0");
        // The cancelled pick comes first. PickedCell is already 5, but with a result of 0 the
        // picker does not hand it out, so cell 1 must remain.
        PickerResult = 0;
        PickedCell = 5;
        PostClick(page, IDC_GRAPHIC_LIST);
    });
    // The same page serves all three steps; waiting for the picker's call count keeps this step
    // from running before the click has been handled.
    script.Add([] { return PickerCalls == 1 ? PageOf(IDD_CMD_GRAPHIC) : nullptr; },
               [&](HWND page) {
                   // The picker is asked for source 1, the sheet the command has chosen.
                   EXPECT_EQ(1, PickerSource);
                   EXPECT_EQ("1", ItemText(page, IDC_GRAPHIC_CELL));
                   EXPECT_EQ(kCellOneColour, preview());
                   PickerResult = 1;
                   PostClick(page, IDC_GRAPHIC_LIST);
               });
    script.Add([] { return PickerCalls == 2 ? PageOf(IDD_CMD_GRAPHIC) : nullptr; },
               [&](HWND page) {
                   // Cell 5 lies outside the repainted area, so the preview must change back to
                   // the sheet colour together with the edit.
                   EXPECT_EQ("5", ItemText(page, IDC_GRAPHIC_CELL));
                   EXPECT_EQ(kSheetColour, preview());
                   PostClick(page, IDC_OK);
               });
    EXPECT_EQ(1, RunPage(kCmdGraphic, cmd, 0));
    EXPECT_EQ(5, cmd.m_vParam[1]);
}

// The colour square takes the red, green and blue sliders' positions as they move (the
// trackbar's own keys); the strength and "元の色に戻す" leave it.
TEST_F(LookPageTest, ScreenColourPreviewFollowsTheSliders)
{
    cEdCommand cmd;
    cmd.m_cKind = kCmdScreenColor;
    // Red 0, green 60, blue 255 and strength 50, followed by restore, time, flash and flash count.
    cmd.m_vParam = {0, 60, 255, 50, 0, 0, 0, 1};
    auto preview = [] { return Pixel(ColorPage()->m_cgPreview.m_Ctrl.m_Canvas, 20, 7); };
    cDialogScript script;
    script.Add([] { return PageOf(IDD_CMD_SCREEN_COLOR); }, [&](HWND page) {
        EXPECT_EQ(RGB(0, 60, 255), preview());
        EXPECT_EQ("60", ItemText(page, IDC_COLOR_GREEN_VALUE));
        // Keys make the trackbar move and notify the page itself, as a user would; setting the
        // position by message would not test that path.
        HWND red = GetDlgItem(page, IDC_COLOR_RED);
        SendMessageA(red, WM_KEYDOWN, VK_NEXT, 0);  // a page: 30
        SendMessageA(red, WM_KEYUP, VK_NEXT, 0);
        EXPECT_EQ("30", ItemText(page, IDC_COLOR_RED_VALUE));
        EXPECT_EQ(RGB(30, 60, 255), preview());
        SendMessageA(red, WM_KEYDOWN, VK_RIGHT, 0);  // a line: 1
        SendMessageA(red, WM_KEYUP, VK_RIGHT, 0);
        EXPECT_EQ("31", ItemText(page, IDC_COLOR_RED_VALUE));
        EXPECT_EQ(RGB(31, 60, 255), preview());
        HWND strength = GetDlgItem(page, IDC_COLOR_STRENGTH);
        SendMessageA(strength, WM_KEYDOWN, VK_NEXT, 0);
        SendMessageA(strength, WM_KEYUP, VK_NEXT, 0);
        // One page takes the strength from 50 to 60. The square is compared after the next step,
        // so one check covers both the strength and the restore box.
        EXPECT_EQ("60", ItemText(page, IDC_COLOR_STRENGTH_VALUE));
        SetBox(page, IDC_COLOR_RESTORE, BST_CHECKED);
        EXPECT_EQ(RGB(31, 60, 255), preview());
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunPage(kCmdScreenColor, cmd, 0));
    // The moved sliders are stored as 31 and 60. Restoring sets the fifth parameter and leaves the
    // colour values in place.
    EXPECT_EQ((std::vector<int32_t>{31, 60, 255, 60, 1, 0, 0, 1}),
              std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
}

// The anime set list starts at set 0 and numbers it 001; the anime list leaves anime 0 out;
// the chara and screen effect lists offer "なし" as 0.
TEST_F(LookPageTest, NameListsNumberTheirEntries)
{
    // lines is the complete list in order, so a missing, extra or misplaced entry fails as well as
    // a wrong number.
    struct cCase {
        int kind, combo;
        std::vector<std::string> lines;
    };
    const cCase cases[] = {
        {kCmdAnimeSet, IDC_ANIME_SET_ENTRY, {"001 標準", "002 飛行", "003 水中"}},
        {kCmdAnime, IDC_ANIME_ENTRY, {"001 歩き", "002 走り"}},
        {kCmdCharaEffect, IDC_CHARA_EFFECT_ENTRY, {"なし", "001 点滅"}},
        {kCmdScrEffect, IDC_SCR_EFFECT_ENTRY, {"なし", "001 揺れ", "002 暗転"}},
        {kCmdEffect, IDC_EFFECT_ENTRY, {"エフェクトの消去", "001 爆発", "002 煙"}},
        {kCmdPicture, IDC_PICTURE_ENTRY,
         {"ピクチャーの消去(ID非設定なら全消去)", "001 タイトル", "002 地図"}},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.kind);
        cEdCommand cmd;
        // No parameters are set: the page is opened for a new command and fills in its own
        // defaults.
        cmd.m_cKind = (int8_t)test.kind;
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND page) {
            EXPECT_EQ(test.lines, ComboLines(page, test.combo));
            PostClick(page, IDC_CANCEL);
        });
        EXPECT_EQ(0, RunPage(test.kind, cmd, 1));
    }
}

// From the chooser of each set, each kind's button opens that kind's own page on a new
// command: the chara set by kind, the item set's kinds from 2 by the chara kind they stand
// for.
TEST_F(LookPageTest, EveryKindOfBothSetsOpensItsOwnPageFromTheChooser)
{
    for (int set : {kCmdSetChara, kCmdSetItem}) {
        const int count = set == kCmdSetChara ? kCharaKindCount : kItemKindCount;
        for (int kind = 1; kind < count; kind++) {
            // The chara kind selects the template. The flow change of the item set has no chara
            // kind and gets its template by name; another kind without one would end up with 0 and
            // stop at the assertion below.
            const int charaKind = CharaKindOf(set, kind);
            const int templateId = charaKind > 0 ? kPageTemplates[charaKind]
                                                 : (kind == kItemCmdFlowChange ? IDD_CMD_FLOW_CHANGE : 0);
            SCOPED_TRACE(testing::Message() << "set " << set << " kind " << kind);
            // Every kind of both sets has its page, registered and in the templates' table.
            EXPECT_NE(nullptr, FindCmdPage(set, kind));
            // Fatal on purpose: with template 0 the script would have no page to wait for.
            ASSERT_NE(0, templateId);
            cEdCommand cmd;
            cmd.m_cSet = (int8_t)set;
            // Copied after the set is stored but before a kind is chosen, which is the state
            // Cancel has to bring back.
            const cEdCommand inserted = cmd;
            cDialogScript script;
            // The first step presses the button of the kind in the chooser; the second waits for
            // the page that the press opens.
            script.Add(ChooserWnd, [&](HWND chooser) { PostClick(chooser, CmdKindButtonId(kind)); });
            script.Add([&] { return PageOf(templateId); }, [&](HWND page) {
                // While the page is open the command already carries the chosen kind and its full
                // number of parameters, so the Cancel below has real changes to undo.
                EXPECT_EQ(set, cmd.m_cSet);
                EXPECT_EQ(kind, cmd.m_cKind);
                EXPECT_EQ(CmdParamCount(set, kind), cmd.m_vParam.Size());
                PostClick(page, IDC_CANCEL);
            });
            // The 1 marks the command as new, like the last argument of RunPage.
            cCmdEditContext context = {&cmd, 1};
            EXPECT_EQ(0, RunCmdSelect(m_lpOwner, context, &WndRegistry, &m_lpOwner->m_cgList.m_Ctrl,
                                      0, set));
            // The checks on the page sit inside the script, so without this a page that never
            // opened would go unnoticed.
            EXPECT_TRUE(script.Done());
            EXPECT_TRUE(cmd == inserted);
        }
    }
}

}  // namespace
