// The pages of the database window through their controls: every resource list, the fields
// each page binds, the sub-lists with their element dialogs, the effect kinds and the anime
// samples with the pattern dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Palette.h"
#include "data/AnimePreview.h"
#include "data/Database.h"
#include "editors/data/DlgGraphic.h"
#include "editors/project/DlgAnimePages.h"
#include "editors/project/DlgAnimePattern.h"
#include "editors/project/DlgEffect.h"
#include "editors/project/DlgFilePages.h"
#include "editors/project/DlgKindEffects.h"
#include "editors/project/DlgSwordType.h"
#include "resources/CommonIds.h"
#include "tests/editors/project/DatabaseFixture.h"
#include "tests/support/RealInput.h"

namespace {
// The lists are compared whole, so one check covers the number of entries, their order and their
// text at once, and a failure prints both lists.
typedef std::vector<std::string> cNames;

template <class T>
cNames Names(const cVec<T>& records, int from)
{
    cNames names;
    for (int i = from; i < records.Size(); i++) names.push_back(records[(size_t)i].m_strName);
    return names;
}

// Reads the pixel in column 16 of memory row 16 straight from the canvas bits. A pixel takes four
// bytes in the order blue, green, red, so p[2] is the red part that RGB wants first. With a pitch
// of 128 bytes the offset is 16 * 128 + 64 = 2112. The canvas must be at least 17 pixels wide and
// high.
COLORREF CanvasPixel(const cDib& canvas)
{
    // GDI may still hold drawing calls in its batch; without the flush the direct read below could
    // see the pixel as it was before the last drawing.
    GdiFlush();
    const uint8_t* p = canvas.m_pBits + (size_t)16 * canvas.GetPitch() + 16 * 4;
    return RGB(p[2], p[1], p[0]);
}

// Turns a palette entry into the form CanvasPixel returns. RGBQUAD starts with blue while COLORREF
// has red in its lowest byte, so the parts are passed by name and the four bytes are not copied as
// they lie.
COLORREF PaletteColour(int index)
{
    const RGBQUAD& c = EditorPalette[index];
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

// The ten resource lists: tab, list and the names of the entries they show.
struct cResourceRow {
    const char* name;
    int tab, listId;
    // Takes the sheet as an argument and looks the page up on each call, since the table outlives
    // the window of a single test and must not keep a pointer to one of its pages.
    std::function<cNames(cSheetDatabase&)> names;
};

// The table is built on the first call and then shared by the tests that loop over it. Anime sets
// and sword types list their records from number 0; the other eight rows start at 1, because their
// record 0 has no line. A wrong start here would shift the expected names against the line numbers
// the tests select.
const std::vector<cResourceRow>& ResourceRows()
{
    static const std::vector<cResourceRow> rows = {
        {"anime sets", TabAnimeSet, IDC_LIST_ANIME_SET,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgAnimeSet>(s)->m_vWork, 0); }},
        {"animes", TabAnime, IDC_LIST_ANIME,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgAnime>(s)->m_vWork, 1); }},
        {"dedicated bitmaps", TabBmpCharaExc, IDC_LIST_BMP_CHARA_EXC,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgBmpCharaExc>(s)->m_vWork, 1); }},
        {"sword types", TabSwordType, IDC_LIST_SWORD_TYPE,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgSwordType>(s)->m_vWork, 0); }},
        {"effects", TabEffect, IDC_LIST_EFFECT,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgEffect>(s)->m_vWork, 1); }},
        {"chara effects", TabCharaEffect, IDC_LIST_CHARA_EFFECT,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgCharaEffect>(s)->m_vWork, 1); }},
        {"screen effects", TabScrEffect, IDC_LIST_SCR_EFFECT,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgScrEffect>(s)->m_vWork, 1); }},
        {"pictures", TabPicture, IDC_LIST_PICTURE,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgPicture>(s)->m_vWork, 1); }},
        {"sound effects", TabSound, IDC_LIST_SOUND,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgSound>(s)->m_vWork, 1); }},
        {"music", TabBgm, IDC_LIST_BGM,
         [](cSheetDatabase& s) { return Names(PageOf<cDlgBgm>(s)->m_vWork, 1); }},
    };
    return rows;
}

// The lines a list box shows selected.
std::vector<int> SelectedLines(HWND list)
{
    std::vector<int> lines;
    const int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    // LB_GETSEL gives a positive value for a selected line, 0 for an unselected one and -1 on an
    // error, hence the test for more than 0. If the count itself fails it is -1 too, the loop does
    // not run and the result is empty.
    for (int i = 0; i < count; i++)
        if (SendMessageA(list, LB_GETSEL, (WPARAM)i, 0) > 0) lines.push_back(i);
    return lines;
}
}  // namespace

// Runs one chain of edits on each list, where every step starts from the names the step before
// left. The checks read the pages' working copies, so an edit must arrive there at once, without
// the sheet's apply button.
TEST_F(DatabaseWindowTest, EveryResourceListIsEditedThroughItsButtonsAndKeys)
{
    OpenDatabase();
    for (const cResourceRow& row : ResourceRows()) {
        SCOPED_TRACE(row.name);
        ShowTab(row.tab);
        const cDlg& page = Page(row.tab);
        auto names = [&] { return row.names(Sheet()); };
        // The line numbers and expected names below count from a list with exactly one entry, so a
        // different start stops the test here instead of failing at each later step.
        ASSERT_EQ(1u, names().size());
        SelectLine(page, row.listId, 0);
        Type(page, IDC_DB_NAME, "あ");
        EXPECT_EQ(cNames({"あ"}), names());
        // The new entry goes behind the existing one and takes over the fields, so the text typed
        // next lands in the second entry and leaves the first alone.
        Click(page, IDC_DB_NEW);
        Type(page, IDC_DB_NAME, "い");
        EXPECT_EQ(cNames({"あ", "い"}), names());
        // The answer has to be arranged before the click: the click opens the value dialog and
        // does not return until that is closed. Going from 2 entries to 4 appends two with empty
        // names and keeps the first two.
        AnswerCount(4);
        Click(page, IDC_DB_COUNT);
        EXPECT_EQ(cNames({"あ", "い", "", ""}), names());
        EXPECT_EQ(5, LineCount(page, row.listId));  // and the end line
        SelectLine(page, row.listId, 0);
        ListCommand(page, row.listId, IDM_LIST1_CUT);
        EXPECT_EQ(cNames({"い", "", ""}), names());
        EXPECT_EQ("い", Text(page, IDC_DB_NAME));
        SelectLine(page, row.listId, 2);
        ListCommand(page, row.listId, IDM_LIST1_PASTE);
        EXPECT_EQ(cNames({"い", "", "あ", ""}), names());
        SelectLine(page, row.listId, 0);
        Click(page, IDC_DB_CLEAR);
        EXPECT_EQ(cNames({"", "", "あ", ""}), names());
        EXPECT_EQ("", Text(page, IDC_DB_NAME));
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// "新規" makes the new entry the one selected, alone: the fields show it, the next edit, clear
// and page change concern it, and the entry selected before is left as it was.
TEST_F(DatabaseWindowTest, NewSelectsTheNewEntryAlone)
{
    OpenDatabase();
    for (const cResourceRow& row : ResourceRows()) {
        SCOPED_TRACE(row.name);
        ShowTab(row.tab);
        const cDlg& page = Page(row.tab);
        auto names = [&] { return row.names(Sheet()); };
        SelectLine(page, row.listId, 0);
        Type(page, IDC_DB_NAME, "あ");
        Click(page, IDC_DB_NEW);
        EXPECT_EQ(std::vector<int>{1}, SelectedLines(Item(page, row.listId)));
        EXPECT_EQ("", Text(page, IDC_DB_NAME));
        Type(page, IDC_DB_NAME, "い");
        // Another tab and back: the page reloads the entry selected.
        ShowTab(row.tab == TabBgm ? TabSound : TabBgm);
        // The detour leads to the music tab, or to the sound tab when the row is the music page
        // itself, so that the page is really left. No line is selected after the return: う
        // replaces い only if the page still has the new entry as its current one.
        ShowTab(row.tab);
        Type(page, IDC_DB_NAME, "う");
        EXPECT_EQ(cNames({"あ", "う"}), names());
        Click(page, IDC_DB_CLEAR);
        EXPECT_EQ(cNames({"あ", ""}), names());
        // Once more from the end line.
        SelectLine(page, row.listId, 2);
        Click(page, IDC_DB_NEW);
        EXPECT_EQ(std::vector<int>{2}, SelectedLines(Item(page, row.listId)));
        Type(page, IDC_DB_NAME, "え");
        EXPECT_EQ(cNames({"あ", "", "え"}), names());
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// A right click on another entry's line makes it current as a click does: the fields show
// it, and the next edit goes into it, not into the entry shown before.
TEST_F(DatabaseWindowTest, ARightClickOnAnotherEntryShowsItsFields)
{
    OpenDatabase();
    // The context menu runs its own message loop inside the SendMessageA call below, so nothing
    // after that call runs until the menu is gone. The timer's callback closes it from within that
    // loop; without the timer the test would hang at the first row. It therefore starts before the
    // loop and serves all the rows. With no window given, the system chooses the id, which
    // KillTimer needs later.
    const UINT_PTR menuTimer = SetTimer(nullptr, 0, 20, CloseShownMenu);
    for (const cResourceRow& row : ResourceRows()) {
        SCOPED_TRACE(row.name);
        ShowTab(row.tab);
        const cDlg& page = Page(row.tab);
        auto names = [&] { return row.names(Sheet()); };
        SelectLine(page, row.listId, 0);
        Type(page, IDC_DB_NAME, "あ");
        Click(page, IDC_DB_NEW);
        Type(page, IDC_DB_NAME, "い");
        HWND list = Item(page, row.listId);
        RECT item = {};
        SendMessageA(list, LB_GETITEMRECT, 0, (LPARAM)&item);
        POINT pt = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ClientToScreen(list, &pt);
        // The message goes to the page with the list's handle in wParam, the way it arrives when a
        // child control passes a right click on to its parent. The call returns after the menu has
        // closed, so the checks that follow see the finished selection.
        SendMessageA(page.m_hWnd, WM_CONTEXTMENU, (WPARAM)list, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(std::vector<int>{0}, SelectedLines(list));
        EXPECT_EQ("あ", Text(page, IDC_DB_NAME));
        Type(page, IDC_DB_NAME, "う");
        EXPECT_EQ(cNames({"う", "い"}), names());
    }
    KillTimer(nullptr, menuTimer);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// Puts each row's input into its control, compares the working copy, moves to another entry and
// back, and compares again. Rows of one tab share the same entry and build on one another: the
// bitmap path must come before the name taken from it, the anime source before its picture number,
// and the ticked music box before the two music paths. Keep the rows of a tab together and in this
// order.
TEST_F(DatabaseWindowTest, EveryFieldIsWrittenIntoItsEntryAndShownAgain)
{
    // The dedicated bitmaps' picture numbers run to the number of entries less one.
    Database.m_vBmpCharaExc.Reset(3);
    // The pages edit copies of the records, so whatever a test changes in Database has to be in
    // place before the window opens. Three bitmap records mean a highest number of 2, which is why
    // the row that types 12 expects 2.
    OpenDatabase();
    enum { kText, kCheck, kCombo };
    const struct {
        const char* name;
        int tab, listId, ctrlId, kind;
        const char* input;  // the text, or the combo position
        const char* shown;  // what the control shows and the entry holds
        // Gives the stored value as text so that one comparison with shown serves all three kinds
        // of control. Where a combo position and the stored number differ, the lambda takes the
        // difference out again.
        std::function<std::string(cSheetDatabase&)> stored;
    } rows[] = {
        {"set name", TabAnimeSet, IDC_LIST_ANIME_SET, IDC_DB_NAME, kText, "勇者", "勇者",
         [](cSheetDatabase& s) { return PageOf<cDlgAnimeSet>(s)->m_vWork[0].m_strName; }},
        {"flight offset", TabAnimeSet, IDC_LIST_ANIME_SET, IDC_AS_FLY_SHIFT, kText, "3", "3",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgAnimeSet>(s)->m_vWork[0].m_nFlyShift); }},
        {"invincible offset", TabAnimeSet, IDC_LIST_ANIME_SET, IDC_AS_INVINCIBLE_SHIFT, kText,
         "1000", "999",
         [](cSheetDatabase& s) {
             // The typed 1000 lies above the range, and the entry holds 999: the limit applies to
             // what is stored, not just to what the edit shows.
             return std::to_string(PageOf<cDlgAnimeSet>(s)->m_vWork[0].m_nInvincibleShift);
         }},
        {"block offset", TabAnimeSet, IDC_LIST_ANIME_SET, IDC_AS_BLOCK_SHIFT, kText, "7", "7",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgAnimeSet>(s)->m_vWork[0].m_nBlockShift); }},
        {"set start cell", TabAnimeSet, IDC_LIST_ANIME_SET, IDC_SAMPLE_FRAME, kText, "25", "19",
         [](cSheetDatabase& s) {
             // The sample fields belong to the set's current anime, here its first one. The typed
             // 25 is cut to 19, while the anime page keeps 200 with source 4: the limit depends on
             // the graphic source and is not one fixed number.
             return std::to_string(PageOf<cDlgAnimeSet>(s)->m_vWork[0].m_vAnime[0].m_sSampleFrame);
         }},
        {"set picture", TabAnimeSet, IDC_LIST_ANIME_SET, IDC_SAMPLE_GRAPHIC, kText, "12", "12",
         [](cSheetDatabase& s) {
             return std::to_string(PageOf<cDlgAnimeSet>(s)->m_vWork[0].m_vAnime[0].m_sSampleGraphic);
         }},
        {"set source", TabAnimeSet, IDC_LIST_ANIME_SET, IDC_SAMPLE_KIND, kCombo, "2", "2",
         [](cSheetDatabase& s) {
             return std::to_string(PageOf<cDlgAnimeSet>(s)->m_vWork[0].m_vAnime[0].m_cSampleKind);
         }},
        {"anime name", TabAnime, IDC_LIST_ANIME, IDC_DB_NAME, kText, "歩き", "歩き",
         [](cSheetDatabase& s) { return PageOf<cDlgAnime>(s)->m_vWork[1].m_strName; }},
        {"anime source", TabAnime, IDC_LIST_ANIME, IDC_SAMPLE_KIND, kCombo, "4", "4",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgAnime>(s)->m_vWork[1].m_cSampleKind); }},
        {"anime bitmap", TabAnime, IDC_LIST_ANIME, IDC_SAMPLE_GRAPHIC, kText, "12", "2",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgAnime>(s)->m_vWork[1].m_sSampleGraphic); }},
        {"anime start cell", TabAnime, IDC_LIST_ANIME, IDC_SAMPLE_FRAME, kText, "200", "200",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgAnime>(s)->m_vWork[1].m_sSampleFrame); }},
        {"bitmap path", TabBmpCharaExc, IDC_LIST_BMP_CHARA_EXC, IDC_DB_PATH, kText,
         "bmp\\chara_sp\\竜.bmp", "bmp\\chara_sp\\竜.bmp",
         [](cSheetDatabase& s) { return PageOf<cDlgBmpCharaExc>(s)->m_vWork[1].m_strPath; }},
        {"giant", TabBmpCharaExc, IDC_LIST_BMP_CHARA_EXC, IDC_BCE_GIANT, kCheck, "", "1",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgBmpCharaExc>(s)->m_vWork[1].m_bGiant); }},
        {"giant size", TabBmpCharaExc, IDC_LIST_BMP_CHARA_EXC, IDC_BCE_SIZE, kCombo, "3", "3",
         [](cSheetDatabase& s) {
             // Position p of the size combo stands for the size p + 2. Choosing position 3 stores
             // 5, and 5 - 2 gives the expected 3.
             return std::to_string(PageOf<cDlgBmpCharaExc>(s)->m_vWork[1].m_nGiantSize - 2);
         }},
        {"name from the bitmap", TabBmpCharaExc, IDC_LIST_BMP_CHARA_EXC, IDC_DB_NAME_FROM_FILE,
         kCheck, "", "1",
         [](cSheetDatabase& s) {
             // Checks two things with one string: the flag is returned only if the name has become
             // 竜, the file part of the path typed two dedicated-bitmap checks earlier without its
             // extension. Otherwise the name itself is returned, so a failure shows what it was.
             const cEdBmpCharaExc& e = PageOf<cDlgBmpCharaExc>(s)->m_vWork[1];
             return std::string(e.m_strName) == "竜" ? std::to_string(e.m_bNameFromFile) : std::string(e.m_strName);
         }},
        {"left bitmap", TabSwordType, IDC_LIST_SWORD_TYPE, IDC_SWORD_LEFT_BMP, kText,
         "bmp\\sword\\l.bmp", "bmp\\sword\\l.bmp",
         [](cSheetDatabase& s) { return PageOf<cDlgSwordType>(s)->m_vWork[0].m_strLeftBmp; }},
        {"right bitmap", TabSwordType, IDC_LIST_SWORD_TYPE, IDC_SWORD_RIGHT_BMP, kText,
         "bmp\\sword\\r.bmp", "bmp\\sword\\r.bmp",
         [](cSheetDatabase& s) { return PageOf<cDlgSwordType>(s)->m_vWork[0].m_strRightBmp; }},
        {"sword named after its left bitmap", TabSwordType, IDC_LIST_SWORD_TYPE,
         IDC_DB_NAME_FROM_FILE, kCheck, "", "1",
         [](cSheetDatabase& s) {
             // The name must come from the left bitmap: l.bmp gives l. The right one, r.bmp, is
             // already set by then, so a mix-up would return r here and fail.
             const cEdSwordType& e = PageOf<cDlgSwordType>(s)->m_vWork[0];
             return std::string(e.m_strName) == "l" ? std::to_string(e.m_bNameFromFile) : std::string(e.m_strName);
         }},
        {"effect bitmap", TabEffect, IDC_LIST_EFFECT, IDC_DB_PATH, kText, "bmp\\effect\\e.bmp",
         "bmp\\effect\\e.bmp", [](cSheetDatabase& s) { return PageOf<cDlgEffect>(s)->m_vWork[1].m_strPath; }},
        {"cell width", TabEffect, IDC_LIST_EFFECT, IDC_EFFECT_WIDTH, kText, "64", "64",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgEffect>(s)->m_vWork[1].m_nWidth); }},
        {"cell height 0", TabEffect, IDC_LIST_EFFECT, IDC_EFFECT_HEIGHT, kText, "0", "1",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgEffect>(s)->m_vWork[1].m_nHeight); }},
        {"enlargement", TabEffect, IDC_LIST_EFFECT, IDC_EFFECT_ENLARGE, kCheck, "", "1",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgEffect>(s)->m_vWork[1].m_bEnlarge); }},
        {"chara effect time", TabCharaEffect, IDC_LIST_CHARA_EFFECT, IDC_KE_PARAM1, kText, "30",
         "30", [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgCharaEffect>(s)->m_vWork[1].m_nParam[0]); }},
        {"screen effect kind", TabScrEffect, IDC_LIST_SCR_EFFECT, IDC_KE_KIND, kCombo, "1", "1",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgScrEffect>(s)->m_vWork[1].m_nKind - 1); }},
        {"picture path", TabPicture, IDC_LIST_PICTURE, IDC_DB_PATH, kText, "bmp\\picture\\空.bmp",
         "bmp\\picture\\空.bmp", [](cSheetDatabase& s) { return PageOf<cDlgPicture>(s)->m_vWork[1].m_strPath; }},
        {"sound name", TabSound, IDC_LIST_SOUND, IDC_DB_NAME, kText, "ジャンプ", "ジャンプ",
         [](cSheetDatabase& s) { return PageOf<cDlgSound>(s)->m_vWork[1].m_strName; }},
        {"music named after its file", TabBgm, IDC_LIST_BGM, IDC_DB_NAME_FROM_FILE, kCheck, "", "1",
         [](cSheetDatabase& s) { return std::to_string(PageOf<cDlgBgm>(s)->m_vWork[1].m_bNameFromFile); }},
        {"music path", TabBgm, IDC_LIST_BGM, IDC_DB_PATH, kText, "bgm\\battle.ogg", "battle",
         [](cSheetDatabase& s) { return PageOf<cDlgBgm>(s)->m_vWork[1].m_strName; }},
        {"music path without an extension", TabBgm, IDC_LIST_BGM, IDC_DB_PATH, kText,
         "bgm\\march", "battle", [](cSheetDatabase& s) { return PageOf<cDlgBgm>(s)->m_vWork[1].m_strName; }},
    };
    // No tab has this number, so the first row also goes through the preparation of its tab.
    int tab = -1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.tab != tab) {
            tab = row.tab;
            ShowTab(tab);
            Click(Page(tab), IDC_DB_NEW);  // a second entry to move to and back from
            SelectLine(Page(tab), row.listId, 0);
        }
        const cDlg& page = Page(tab);
        if (row.kind == kText) Type(page, row.ctrlId, row.input);
        if (row.kind == kCheck) Click(page, row.ctrlId);
        if (row.kind == kCombo) ChooseEntry(page, row.ctrlId, std::stoi(row.input));
        EXPECT_EQ(row.shown, row.stored(Sheet()));
        SelectLine(page, row.listId, 1);
        SelectLine(page, row.listId, 0);
        EXPECT_EQ(row.shown, row.stored(Sheet()));
        if (row.kind == kCheck) {
            EXPECT_EQ(std::stoi(row.shown), Checked(page, row.ctrlId));
        }
        if (row.kind == kCombo) {
            EXPECT_EQ(std::stoi(row.shown),
                      (int)SendMessageA(Item(page, row.ctrlId), CB_GETCURSEL, 0, 0));
        }
        // The path edit is left out because the music rows type a path but expect a name:
        // bgm\battle.ogg gives battle. The second music path has no extension and leaves the name
        // at battle, so its edit would not match either.
        if (row.kind == kText && row.ctrlId != IDC_DB_PATH) {
            EXPECT_EQ(row.shown, Text(page, row.ctrlId));
        }
    }
    // "ファイル名と同じ" keeps the name edit disabled; the giant size combo follows its box.
    EXPECT_FALSE(IsWindowEnabled(Item(Page(TabBgm), IDC_DB_NAME)));
    EXPECT_TRUE(IsWindowEnabled(Item(Page(TabBmpCharaExc), IDC_BCE_SIZE)));
    // The box was ticked by its row, so this click clears it. The size combo is then disabled, but
    // the size chosen before, 5, stays in the entry.
    Click(Page(TabBmpCharaExc), IDC_BCE_GIANT);
    EXPECT_FALSE(IsWindowEnabled(Item(Page(TabBmpCharaExc), IDC_BCE_SIZE)));
    EXPECT_EQ(5, PageOf<cDlgBmpCharaExc>(Sheet())->m_vWork[1].m_nGiantSize);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

TEST_F(DatabaseWindowTest, AChosenFileIsStoredRelativeToTheProject)
{
    OpenDatabase();
    ShowTab(TabBgm);
    const cDlg& page = Page(TabBgm);
    // Ticked before the choice, so that one file answer has to fill both the path and the name.
    Click(page, IDC_DB_NAME_FROM_FILE);
    m_Prompts.AnswerFile(m_Folder.File("bgm\\Free.mid"));
    Click(page, IDC_DB_BROWSE);
    const cEdBgm& entry = PageOf<cDlgBgm>(Sheet())->m_vWork[1];
    EXPECT_EQ(".\\bgm\\Free.mid", entry.m_strPath);
    EXPECT_EQ("Free", entry.m_strName);
    // The next two lines read the first prompt seen, so the test must stop here if the click asked
    // for none.
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_STREQ("BGMの選択", m_Prompts.Seen()[0].ofn.lpstrTitle);
    EXPECT_STREQ("bgm\\", m_Prompts.Seen()[0].ofn.lpstrInitialDir);
    // A file that has no path relative to the project folder changes nothing; a cancel
    // neither.
    m_Prompts.AnswerFile("\\\\server\\share\\x.ogg");
    Click(page, IDC_DB_BROWSE);
    m_Prompts.AnswerFile("", false);
    Click(page, IDC_DB_BROWSE);
    // The entry still has the first choice after both refused answers, so neither of them has
    // emptied or replaced the path.
    EXPECT_EQ(".\\bgm\\Free.mid", PageOf<cDlgBgm>(Sheet())->m_vWork[1].m_strPath);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

namespace {
// The records of a working copy, as the file record they are.
template <class T>
std::vector<const cEdMediaFile*> Records(const cVec<T>& work)
{
    // The pointers lead into the working copy itself. Adding an entry may move the records, so the
    // list must be fetched again after that and not used further.
    std::vector<const cEdMediaFile*> records;
    for (const T& record : work) records.push_back(&record);
    return records;
}
}  // namespace

// "参照" on the sound and the music page alike: the chosen file goes into the path, and the
// "ファイル名と同じ" box stays as the entry has it; the name follows the file only while the box
// is ticked, also on a new entry made after a ticked one.
TEST_F(DatabaseWindowTest, TheSoundAndMusicPagesChooseAFileAlike)
{
    OpenDatabase();
    const struct {
        const char* name;
        int tab, listId;
        const char* file;
        const char* shown;  // the file part without its extension
        std::function<std::vector<const cEdMediaFile*>(cSheetDatabase&)> entries;
    } pages[] = {
        {"sound effects", TabSound, IDC_LIST_SOUND, "wave\\jump.wav", "jump",
         [](cSheetDatabase& s) { return Records(PageOf<cDlgSound>(s)->m_vWork); }},
        {"music", TabBgm, IDC_LIST_BGM, "bgm\\field.ogg", "field",
         [](cSheetDatabase& s) { return Records(PageOf<cDlgBgm>(s)->m_vWork); }},
    };
    for (const auto& row : pages) {
        SCOPED_TRACE(row.name);
        ShowTab(row.tab);
        const cDlg& page = Page(row.tab);
        SelectLine(page, row.listId, 0);
        // A name that matches neither file shows afterwards whether the file choice has touched
        // it.
        Type(page, IDC_DB_NAME, "元");
        // The box clear: the name stays.
        m_Prompts.AnswerFile(m_Folder.File(row.file));
        Click(page, IDC_DB_BROWSE);
        EXPECT_EQ(BST_UNCHECKED, Checked(page, IDC_DB_NAME_FROM_FILE));
        EXPECT_EQ("元", Text(page, IDC_DB_NAME));
        std::vector<const cEdMediaFile*> entries = row.entries(Sheet());
        EXPECT_EQ(std::string(".\\") + row.file, entries[1]->m_strPath.GetStr());
        EXPECT_EQ(0, entries[1]->m_bNameFromFile);
        // Ticked: the name follows the file chosen.
        Click(page, IDC_DB_NAME_FROM_FILE);
        // Ticking the box with a path present can already set the name. Emptying the path first
        // means that the name checked below has to come from the new choice.
        Type(page, IDC_DB_PATH, "");
        m_Prompts.AnswerFile(m_Folder.File(row.file));
        Click(page, IDC_DB_BROWSE);
        EXPECT_EQ(BST_CHECKED, Checked(page, IDC_DB_NAME_FROM_FILE));
        EXPECT_EQ(row.shown, Text(page, IDC_DB_NAME));
        // A new entry after the ticked one keeps its own clear box through a file choice.
        Click(page, IDC_DB_NEW);
        // The box must show the new entry's own flag. A box left as the previous entry had it
        // would make the next choice rename the new entry.
        EXPECT_EQ(BST_UNCHECKED, Checked(page, IDC_DB_NAME_FROM_FILE));
        m_Prompts.AnswerFile(m_Folder.File(row.file));
        Click(page, IDC_DB_BROWSE);
        // Leaving the tab and coming back reloads the controls from the entry, so a flag that
        // differs between screen and record would show up now. The name typed afterwards also
        // needs the box clear, since a ticked one keeps the name edit disabled.
        ShowTab(row.tab == TabSound ? TabBgm : TabSound);
        ShowTab(row.tab);
        Type(page, IDC_DB_NAME, "新");
        EXPECT_EQ(BST_UNCHECKED, Checked(page, IDC_DB_NAME_FROM_FILE));
        // Fetched again because the new entry has enlarged the working copy. The three records are
        // the unlisted one, the ticked one and the new one; the ticked one must still have its
        // flag and the name from its file.
        entries = row.entries(Sheet());
        ASSERT_EQ(3u, entries.size());
        EXPECT_EQ(1, entries[1]->m_bNameFromFile);
        EXPECT_EQ(row.shown, std::string(entries[1]->m_strName.GetStr()));
        EXPECT_EQ(0, entries[2]->m_bNameFromFile);
        EXPECT_EQ("新", std::string(entries[2]->m_strName.GetStr()));
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// Steps through the kinds of one page and checks the combo, the five values, which edits are
// enabled and the labels each time. The steps depend on one another: a step that changes the kind
// works on the entry the last selected line made current, with the values the step before left.
TEST_F(DatabaseWindowTest, TheEffectKindsSetLabelsRangesAndDefaults)
{
    // Gives every index its own colour, so that a pixel tells which entry was used. The first
    // field of RGBQUAD is blue, the third red: index 16 becomes red 7, green 239, blue 16, and
    // index 200 becomes red 7, green 55, blue 200.
    for (int i = 0; i < 256; i++) EditorPalette[i] = RGBQUAD{(BYTE)i, (BYTE)(255 - i), 7, 0};
    Database.m_vCharaEffect.resize(3);
    Database.m_vCharaEffect[1].m_nKind = 1;
    Database.m_vCharaEffect[1].m_nParam[0] = 5;
    Database.m_vCharaEffect[1].m_nParam[2] = 32;
    // A wave whose roughness lies beyond its kind's range 1..4.
    Database.m_vCharaEffect[2].m_nKind = 4;
    const int stored[kEffectParamCount] = {7, 1, 2, 3, 9};
    for (int p = 0; p < kEffectParamCount; p++) Database.m_vCharaEffect[2].m_nParam[p] = stored[p];
    OpenDatabase();
    // In the order of m_nParam, so element p of the two lists below belongs to parameter p.
    const int params[kEffectParamCount] = {IDC_KE_PARAM1, IDC_KE_PARAM2, IDC_KE_PARAM3,
                                           IDC_KE_PARAM4, IDC_KE_PARAM5};
    auto shown = [&](const cDlg& page) {
        std::vector<int> values;
        // std::stoi throws on an empty text, so this also demands that a disabled edit shows a
        // number; for a parameter the kind does not use, that is 0.
        for (int id : params) values.push_back(std::stoi(Text(page, id)));
        return values;
    };
    auto enabled = [&](const cDlg& page) {
        std::vector<int> flags;
        // IsWindowEnabled promises nonzero and not exactly 1, so its result is reduced to 1 or 0
        // before the lists are compared.
        for (int id : params) flags.push_back(IsWindowEnabled(Item(page, id)) ? 1 : 0);
        return flags;
    };
    ShowTab(TabCharaEffect);
    const cDlgCharaEffect& chara = *PageOf<cDlgCharaEffect>(Sheet());
    const cDlg& page = chara;
    const struct {
        const char* name;
        int line;      // -1: the kind combo is changed instead
        int position;  // of the kind combo
        std::vector<int> values, flags;
        const char* label1;
    } steps[] = {
        {"破裂 as loaded", 0, 0, {5, 0, 32, 0, 0}, {1, 1, 1, 0, 0}, "実行時間(1/10s)"},
        {"to 波（横）: its defaults", -1, 3, {5, 0, 32, 2, 2}, {1, 1, 1, 1, 1}, "実行時間(1/10s)"},
        {"back to 破裂: unused ones 0", -1, 0, {5, 0, 32, 0, 0}, {1, 1, 1, 0, 0}, "実行時間(1/10s)"},
        {"another entry: stored values, clamped", 1, 3, {7, 1, 2, 3, 4}, {1, 1, 1, 1, 1},
         "実行時間(1/10s)"},
        {"to 色変化: the swatch's colour", -1, 12, {10, 1, 1, 16, 0}, {1, 1, 1, 1, 0},
         "実行時間(1/10s)"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.line >= 0)
            SelectLine(page, IDC_LIST_CHARA_EFFECT, step.line);
        else
            ChooseEntry(page, IDC_KE_KIND, step.position);
        // Checked after a selected line too, where it shows that loading an entry sets the combo:
        // kind 4 of the second entry must appear as position 3.
        EXPECT_EQ(step.position, (int)SendMessageA(Item(page, IDC_KE_KIND), CB_GETCURSEL, 0, 0));
        EXPECT_EQ(step.values, shown(page));
        EXPECT_EQ(step.flags, enabled(page));
        EXPECT_EQ(step.label1, Text(page, IDC_KE_PARAM1_LABEL));
        // A position of 0 means that the note begins with this text. A note without it gives npos,
        // which is not 0 and fails as well.
        EXPECT_EQ(0u, Text(page, IDC_KE_NOTE).find("Direct3D有効時："));
        // Loading showed the wave's roughness within its range but left it stored.
        if (step.line == 1) {
            // The edit shows 4, the top of the kind's range, while the record still has 9. Merely
            // looking at an entry must not change it; a user's own input does, as the 500 typed on
            // the screen page shows.
            EXPECT_EQ(9, chara.m_vWork[2].m_nParam[4]);
        }
    }
    // Position 12 is kind 13. The values set by the change of kind must be in the record as well
    // as in the edits, here the 16 of parameter 4.
    EXPECT_EQ(13, chara.m_vWork[2].m_nKind);
    EXPECT_EQ(16, chara.m_vWork[2].m_nParam[3]);
    EXPECT_EQ("色", Text(page, IDC_KE_PARAM4_LABEL));
    // The swatch shows the colour of parameter 4 and follows what is typed.
    HWND swatch = Item(page, IDC_KE_SWATCH);
    EXPECT_TRUE(IsWindowVisible(swatch));
    const cDib& canvas = chara.m_cgPicture[0].m_Ctrl.m_Canvas;
    // The canvas is redrawn explicitly before its pixel is read, so the result does not depend on
    // when the window would next redraw by itself.
    Sheet().RedrawPreview(1);
    EXPECT_EQ(PaletteColour(16), CanvasPixel(canvas));
    Type(page, IDC_KE_PARAM4, "200");
    Sheet().RedrawPreview(1);
    EXPECT_EQ(PaletteColour(200), CanvasPixel(canvas));
    // A clear makes the entry a new 破裂: its labels and ranges come with it.
    Click(page, IDC_DB_CLEAR);
    // Kind 1 is position 0. The colour kind's swatch, its label and its fourth edit must go with
    // it, and the first parameter comes back as 1 while the others are 0.
    EXPECT_EQ(1, chara.m_vWork[2].m_nKind);
    EXPECT_FALSE(IsWindowVisible(swatch));
    EXPECT_EQ("", Text(page, IDC_KE_PARAM4_LABEL));
    EXPECT_EQ(std::vector<int>({1, 1, 1, 0, 0}), enabled(page));
    EXPECT_EQ(std::vector<int>({1, 0, 0, 0, 0}), shown(page));

    // The screen page has no swatch; its kinds have their own ranges.
    ShowTab(TabScrEffect);
    const cDlg& screen = Page(TabScrEffect);
    // GetDlgItem gives null for an id the dialog does not have, so the control is absent here and
    // not just hidden.
    EXPECT_EQ(nullptr, Item(screen, IDC_KE_SWATCH));
    ChooseEntry(screen, IDC_KE_KIND, 12);
    EXPECT_EQ(std::vector<int>({10, 1, 60, 0, 0}), shown(screen));
    EXPECT_EQ("開始強度", Text(screen, IDC_KE_PARAM2_LABEL));
    // A typed value is held to the range both on screen and in the record: 500 becomes 240 in the
    // edit and in m_nParam[2].
    Type(screen, IDC_KE_PARAM3, "500");
    EXPECT_EQ("240", Text(screen, IDC_KE_PARAM3));
    EXPECT_EQ(240, PageOf<cDlgScrEffect>(Sheet())->m_vWork[1].m_nParam[2]);
    // Entry 0 stands for no effect: not listed, its kind 0.
    EXPECT_EQ(2, LineCount(screen, IDC_LIST_SCR_EFFECT));
    EXPECT_EQ(0, PageOf<cDlgScrEffect>(Sheet())->m_vWork[0].m_nKind);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

namespace {
// Builds an anime that takes its graphic from picture 1 of the chara sheet, with one frame for
// each number in cells. A frame's number counts from the start cell: start 2 and frame 1 draw cell
// 3. The names, times and flags keep their defaults.
cEdAnime SampleAnime(int startCell, std::vector<int> cells)
{
    cEdAnime anime;
    anime.m_cSampleKind = 1;  // the chara sheet
    anime.m_sSampleGraphic = 1;
    anime.m_sSampleFrame = (int16_t)startCell;
    anime.m_vFrame.Reset((int)cells.size());
    for (size_t i = 0; i < cells.size(); i++) anime.m_vFrame[i].m_nFrame = cells[i];
    return anime;
}

// Null until the dialog exists. WhenOpen asks this again and again and runs its script once there
// is a window, so it must not fail while the pointer is still null.
HWND PatternWindow()
{
    return AnimePatternDlg ? AnimePatternDlg->m_hWnd : nullptr;
}
}  // namespace

// Checks which start cell and offset the sample and the pattern dialog add up, by comparing the
// drawn pixel with the colour of the expected cell. The set page comes first and is left on its
// flying anime, so that the anime page would show it if the offset leaked over.
TEST_F(DatabaseWindowTest, TheSamplesAndThePatternDialogUseTheSetsOffsetOnlyForItsFlyingAnimes)
{
    cEdAnimeSet& set = Database.m_vAnimeSet[0];
    set.m_nFlyShift = 3;
    // The set's graphic is that of its first anime, with start cell 2. The flying one in slot 2
    // has start cell 0, so a sample using its own start would draw 0 + 3 + 1 = 4 and not the
    // expected 6.
    set.m_vAnime[0] = SampleAnime(2, {0});
    set.m_vAnime[2] = SampleAnime(0, {1});
    set.m_vAnime[2].m_strName = "飛行";
    Database.m_vAnime[1] = SampleAnime(2, {1});
    OpenDatabase();
    cDlgAnimeSet& setPage = *PageOf<cDlgAnimeSet>(Sheet());
    const cDib& setCanvas = setPage.m_Sample.m_cgPicture[0].m_Ctrl.m_Canvas;

    // The flying anime of the set: the set's graphic from its start cell, the flight offset
    // and the frame's cell.
    SelectLine(setPage, IDC_LIST_ANIME, 2);
    Sheet().RedrawPreview(0);
    EXPECT_EQ(CellColour(2 + 3 + 1), CanvasPixel(setCanvas));

    // The start values can occur in no expected result, so a script that never ran does not pass
    // for one that saw the right state.
    struct cSeen {
        int slot = -2, runEnabled = -1;
        COLORREF sample = 0;
    } seen;
    // Copies what the test needs while the dialog is open, because AnimePatternDlg may not be used
    // after it has closed. The dialog is drawn directly before its pixel is read.
    auto look = [&seen](HWND dialog) {
        seen.slot = AnimePatternDlg->m_nSlot;
        seen.runEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_PAT_RUN_COMMAND)) ? 1 : 0;
        AnimePatternDlg->OnDraw();
        seen.sample = CanvasPixel(AnimePatternDlg->m_cgPicture[0].m_Ctrl.m_Canvas);
    };
    // From the set page: its slot, no run-command flag; cancelled, the anime still takes the
    // set's graphic.
    WhenOpen(PatternWindow, [&](HWND dialog) {
        look(dialog);
        // The closing click is posted, not sent: the script returns first, and the dialog then
        // closes from its own message loop.
        PostMessageA(GetDlgItem(dialog, IDC_CANCEL), BM_CLICK, 0, 0);
    });
    // Returns when the dialog has closed, so seen is filled by the time the next line reads it.
    Click(setPage, IDC_AS_EDIT_PATTERN);
    EXPECT_EQ(2, seen.slot);
    EXPECT_EQ(0, seen.runEnabled);
    EXPECT_EQ(CellColour(2 + 1 + 3), seen.sample);
    // The anime had start cell 0 and now has the set's 2 although the dialog was cancelled, while
    // its frame is still 1. Taking over the set's graphic does not depend on OK.
    EXPECT_EQ(2, setPage.m_Target.m_vAnime[2].m_sSampleFrame);
    EXPECT_EQ(1, setPage.m_Target.m_vAnime[2].m_vFrame[0].m_nFrame);

    // From the anime page, with the set page still on its flying anime: no slot, no offset.
    ShowTab(TabAnime);
    cDlgAnime& animePage = *PageOf<cDlgAnime>(Sheet());
    Sheet().RedrawPreview(0);
    EXPECT_EQ(CellColour(2 + 1), CanvasPixel(animePage.m_Sample.m_cgPicture[0].m_Ctrl.m_Canvas));
    WhenOpen(PatternWindow, [&](HWND dialog) {
        look(dialog);
        SetWindowTextA(GetDlgItem(dialog, IDC_PAT_FRAME), "5");
        PostMessageA(GetDlgItem(dialog, IDC_OK), BM_CLICK, 0, 0);
    });
    Click(animePage, IDC_ANIME_EDIT_PATTERN);
    // Slot -1 means that no set is involved. The run-command box is usable here, and the sample
    // leaves out the offset 3: 2 + 1 = cell 3.
    EXPECT_EQ(-1, seen.slot);
    EXPECT_EQ(1, seen.runEnabled);
    EXPECT_EQ(CellColour(2 + 1), seen.sample);
    EXPECT_EQ(5, animePage.m_vWork[1].m_vFrame[0].m_nFrame);
    // The dialog left the hidden stage editor disabled.
    EXPECT_FALSE(IsWindowEnabled(StageWindow->m_hWnd));
    // The sample restarts with the new frames: cell 5 from start cell 2.
    Sheet().RedrawPreview(0);
    EXPECT_EQ(CellColour(2 + 5), CanvasPixel(animePage.m_Sample.m_cgPicture[0].m_Ctrl.m_Canvas));

    // An entry is shown within the ranges of its own graphic source: a picture number the
    // previous entry's source would not allow shows as stored; one beyond its own range
    // shows clamped and stays stored, also after the idle step.
    Click(animePage, IDC_DB_NEW);
    ChooseEntry(animePage, IDC_SAMPLE_KIND, 4);
    Click(animePage, IDC_DB_NEW);
    Type(animePage, IDC_SAMPLE_GRAPHIC, "50");
    // Written into the record directly, since typing 7 into the edit would store the clamped
    // number. There is one listed bitmap, so 1 is the highest number and the edit has to show 1.
    animePage.m_vWork[2].m_sSampleGraphic = 7;
    SelectLine(animePage, IDC_LIST_ANIME, 1);
    SelectLine(animePage, IDC_LIST_ANIME, 2);
    EXPECT_EQ("50", Text(animePage, IDC_SAMPLE_GRAPHIC));
    SelectLine(animePage, IDC_LIST_ANIME, 1);
    EXPECT_EQ("1", Text(animePage, IDC_SAMPLE_GRAPHIC));
    // The idle step could copy the clamped 1 from the edit into the record; the stored 7 below
    // shows that it does not.
    animePage.OnIdle();
    EXPECT_EQ("1", Text(animePage, IDC_SAMPLE_GRAPHIC));
    EXPECT_EQ(7, animePage.m_vWork[2].m_sSampleGraphic);

    // "一覧" picks the picture number from the sheet of the source shown (none for the
    // dedicated bitmaps), on both pages; the chosen chip is stored.
    EXPECT_FALSE(IsWindowEnabled(Item(animePage, IDC_SAMPLE_CHIPS)));
    const struct {
        const char* name;
        // The sheet number serves twice: as the position chosen in the source combo and as the
        // sheet the picture window is expected to open with.
        int tab, listId, line, sheet;
        std::function<int()> stored;
    } pickers[] = {
        {"anime", TabAnime, IDC_LIST_ANIME, 0, ChipSheetChara,
         [&] { return (int)animePage.m_vWork[1].m_sSampleGraphic; }},
        {"anime set", TabAnimeSet, IDC_LIST_ANIME_SET, 0, ChipSheetItem,
         [&] { return (int)setPage.m_vWork[0].m_vAnime[0].m_sSampleGraphic; }},
    };
    for (const auto& picker : pickers) {
        SCOPED_TRACE(picker.name);
        ShowTab(picker.tab);
        cDlg& page = Page(picker.tab);
        SelectLine(page, picker.listId, picker.line);
        ChooseEntry(page, IDC_SAMPLE_KIND, picker.sheet);
        // No sheet has this number, so the comparison below fails if the window never opened.
        int sheet = -1;
        WhenOpen([] { return GraphicDlg ? GraphicDlg->m_hWnd : nullptr; }, [&](HWND window) {
            sheet = GraphicDlg->m_nSheet;
            // The click on the chip ends the choice by itself, with no OK to press. The point (40,
            // 70) picks picture 17, which must reach both the edit and the record.
            SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 70));
        });
        Click(page, IDC_SAMPLE_CHIPS);
        EXPECT_EQ(picker.sheet, sheet);
        EXPECT_EQ("17", Text(page, IDC_SAMPLE_GRAPHIC));
        EXPECT_EQ(17, picker.stored());
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// Takes both sub-lists through insert, cancelled insert, cancelled edit and delete. The dialogs
// are modal, so each script is arranged with WhenOpen directly before the click that opens its
// dialog.
TEST_F(DatabaseWindowTest, TheSubListsEditTheirElementsInTheirDialogs)
{
    OpenDatabase();
    const struct {
        const char* name;
        int tab, listId, insertId, editId, deleteId;
        HWND (*dialog)();
        std::function<void(HWND)> fill;  // the dialog's fields for the inserted element
        const char* inserted;            // its line
        const char* fresh;               // the line of the element that was there
        // Counts the elements in the working copy, so that the number of records is checked apart
        // from the lines the list shows.
        std::function<int(cSheetDatabase&)> count;
    } rows[] = {
        {"sword positions", TabSwordType, IDC_LIST_SWORD_POS, IDC_SWORD_POS_INSERT,
         IDC_SWORD_POS_EDIT, IDC_SWORD_POS_DELETE,
         [] { return SwordPosDlg ? SwordPosDlg->m_hWnd : nullptr; },
         [](HWND d) {
             // CB_SETCURSEL sends the dialog no selection message, so the direction has to be read
             // from the combo later. The expected line proves that it is: position 1 appears as 後.
             SendMessageA(GetDlgItem(d, IDC_SP_DIR), CB_SETCURSEL, 1, 0);
             SetWindowTextA(GetDlgItem(d, IDC_SP_OFFSET_X), "-5");
             // Lies beyond the range: the element's line shows 640.
             SetWindowTextA(GetDlgItem(d, IDC_SP_WIDTH), "700");
             SetWindowTextA(GetDlgItem(d, IDC_SP_TIME), "3");
         },
         "後(-5,0) 横640 縦0 時間3", "前(0,0) 横0 縦0 時間1",
         [](cSheetDatabase& s) { return PageOf<cDlgSwordType>(s)->m_vWork[0].m_vPos.Size(); }},
        {"effect frames", TabEffect, IDC_LIST_FRAME, IDC_EFFECT_FRAME_INSERT,
         IDC_EFFECT_FRAME_EDIT, IDC_EFFECT_FRAME_DELETE,
         [] { return EffectFrameDlg ? EffectFrameDlg->m_hWnd : nullptr; },
         [](HWND d) {
             SetWindowTextA(GetDlgItem(d, IDC_EF_FRAME), "7");
             // A time of 0 is accepted for an effect frame and shown as 7-0, whereas the pattern
             // dialog turns a typed 0 into 1.
             SetWindowTextA(GetDlgItem(d, IDC_EF_TIME), "0");
         },
         "7-0", "0-1", [](cSheetDatabase& s) { return PageOf<cDlgEffect>(s)->m_vWork[1].m_vFrame.Size(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ShowTab(row.tab);
        const cDlg& page = Page(row.tab);
        // A new effect has no frame yet: the first insert gives it one.
        if (row.count(Sheet()) == 0) {
            // Confirms the dialog untouched, so the first frame has the default values, shown as
            // 0-1.
            WhenOpen(row.dialog, [](HWND d) { PostMessageA(GetDlgItem(d, IDC_OK), BM_CLICK, 0, 0); });
            Click(page, row.insertId);
        }
        ASSERT_EQ(1, row.count(Sheet()));
        EXPECT_EQ(row.fresh, Line(page, row.listId, 0));
        SelectLine(page, row.listId, 0);
        WhenOpen(row.dialog, [&](HWND d) {
            row.fill(d);
            PostMessageA(GetDlgItem(d, IDC_OK), BM_CLICK, 0, 0);
        });
        Click(page, row.insertId);
        EXPECT_EQ(2, row.count(Sheet()));
        EXPECT_EQ(row.inserted, Line(page, row.listId, 0));
        EXPECT_EQ(row.fresh, Line(page, row.listId, 1));
        // A cancelled insert takes its element out again; a cancelled edit changes nothing.
        SelectLine(page, row.listId, 0);
        WhenOpen(row.dialog, [](HWND d) { PostMessageA(d, WM_CLOSE, 0, 0); });
        Click(page, row.insertId);
        SelectLine(page, row.listId, 0);
        WhenOpen(row.dialog, [&](HWND d) {
            row.fill(d);
            // After the same input as before, one field gets a different value. Without it, a
            // cancelled edit that was stored by mistake would give the very same line and go
            // unnoticed.
            SetWindowTextA(GetDlgItem(d, row.tab == TabEffect ? IDC_EF_FRAME : IDC_SP_OFFSET_X), "1");
            PostMessageA(GetDlgItem(d, IDC_CANCEL), BM_CLICK, 0, 0);
        });
        Click(page, row.editId);
        // Still two elements, which covers the cancelled insert as well as the cancelled edit.
        EXPECT_EQ(2, row.count(Sheet()));
        EXPECT_EQ(row.inserted, Line(page, row.listId, 0));
        // Deleting stops at one element.
        Click(page, row.deleteId);
        EXPECT_EQ(1, row.count(Sheet()));
        EXPECT_EQ(row.fresh, Line(page, row.listId, 0));
        SelectLine(page, row.listId, 0);
        Click(page, row.deleteId);
        EXPECT_EQ(1, row.count(Sheet()));
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// Opens the dialog three times on the same anime: cancelled, confirmed after an insert, and
// confirmed after a cut. Each run begins with the frames the one before left. A last part counts
// the ticks of the preview.
TEST_F(DatabaseWindowTest, ThePatternDialogEditsFramesOnlyOnOk)
{
    Database.m_vAnime[1] = SampleAnime(0, {3});
    Database.m_vAnime[1].m_vFrame[0].m_nTime = 10;
    Database.m_vAnime[1].m_vFrame[0].m_bRunCommand = 1;
    OpenDatabase();
    ShowTab(TabAnime);
    cDlgAnime& page = *PageOf<cDlgAnime>(Sheet());
    std::vector<std::string> lines;
    // Collects the lines while the dialog is open, as its list is gone afterwards. LB_GETTEXT is
    // not told the size of the buffer, so every line, the row of dashes included, must stay below
    // 64 bytes.
    auto frameLines = [&lines](HWND d) {
        lines.clear();
        HWND list = GetDlgItem(d, IDC_LIST_FRAME);
        for (int i = 0; i < (int)SendMessageA(list, LB_GETCOUNT, 0, 0); i++) {
            char text[64] = "";
            SendMessageA(list, LB_GETTEXT, i, (LPARAM)text);
            lines.push_back(text);
        }
    };
    // Sent, so the dialog has handled the click when the next statement runs. The click that
    // closes the dialog is posted instead.
    auto click = [](HWND d, int id) { SendMessageA(GetDlgItem(d, id), BM_CLICK, 0, 0); };
    // Inserts and deletes, then cancel: the anime keeps its frame.
    WhenOpen(PatternWindow, [&](HWND d) {
        click(d, IDC_PAT_INSERT);
        click(d, IDC_PAT_INSERT);
        frameLines(d);
        click(d, IDC_PAT_DELETE);
        click(d, IDC_PAT_DELETE);
        click(d, IDC_PAT_DELETE);  // the last frame stays
        PostMessageA(GetDlgItem(d, IDC_CANCEL), BM_CLICK, 0, 0);
    });
    Click(page, IDC_ANIME_EDIT_PATTERN);
    const std::string end(kEndLineLength, '-');
    // Taken before the deletes: the two inserts stand in front of the old frame. A line has the
    // run-command mark if set, then cell and time, so cell 3 with time 10 and the flag reads 実行
    // 3-10.
    EXPECT_EQ(std::vector<std::string>({"0-1", "0-1", "実行 3-10", end}), lines);
    ASSERT_EQ(1, page.m_vWork[1].m_vFrame.Size());
    EXPECT_EQ(3, page.m_vWork[1].m_vFrame[0].m_nFrame);
    // OK keeps an inserted frame, edited after the insert.
    WhenOpen(PatternWindow, [&](HWND d) {
        click(d, IDC_PAT_INSERT);
        // The insert has made the new frame the current one, so the edits below belong to it. The
        // typed 0 is raised to 1, the shortest time, as the line 実行 0-1 shows.
        SetWindowTextA(GetDlgItem(d, IDC_PAT_TIME), "0");
        click(d, IDC_PAT_RUN_COMMAND);
        frameLines(d);
        PostMessageA(GetDlgItem(d, IDC_OK), BM_CLICK, 0, 0);
    });
    Click(page, IDC_ANIME_EDIT_PATTERN);
    EXPECT_EQ(std::vector<std::string>({"実行 0-1", "実行 3-10", end}), lines);
    ASSERT_EQ(2, page.m_vWork[1].m_vFrame.Size());
    EXPECT_EQ(1, page.m_vWork[1].m_vFrame[0].m_nTime);
    EXPECT_EQ(1, page.m_vWork[1].m_vFrame[0].m_bRunCommand);
    // After a cut the edits show the frame that is current now, and edit that one.
    WhenOpen(PatternWindow, [&](HWND d) {
        HWND list = GetDlgItem(d, IDC_LIST_FRAME);
        // Clears the whole selection first, because the list allows several selected lines. A
        // selection made by messages sends no notice to the dialog, so the LBN_SELCHANGE after it
        // is sent by hand; without it the dialog would not learn of its current frame.
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, 0);
        SendMessageA(list, LB_SETCARETINDEX, 0, 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_LIST_FRAME, LBN_SELCHANGE), (LPARAM)list);
        // The cut is a command of the list that has the focus, so the focus has to be there before
        // the command is sent.
        SetFocus(list);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDM_LIST1_CUT, 1), 0);
        // Frame 0-1 has been cut, so the 20 must go into the old frame: 実行 3-10 becomes 実行 3-20.
        // If the edits still belonged to the cut frame, the line would stay at 10.
        SetWindowTextA(GetDlgItem(d, IDC_PAT_TIME), "20");
        frameLines(d);
        PostMessageA(GetDlgItem(d, IDC_OK), BM_CLICK, 0, 0);
    });
    Click(page, IDC_ANIME_EDIT_PATTERN);
    EXPECT_EQ(std::vector<std::string>({"実行 3-20", end}), lines);
    // The preview runs a display time of 1 for 6 ticks, then loops to the first frame.
    cEdAnime twoFrames = SampleAnime(0, {0, 3});
    // The first frame keeps the default time 1, which gives 1 * 6 = 6 ticks, and this one gets 10
    // * 6 = 60.
    twoFrames.m_vFrame[1].m_nTime = 10;
    BuildAnimePreview(twoFrames);
    // The first cell is read before any tick, so 66 ticks give 67 entries: 0 to 5 show cell 0, 6
    // to 65 show cell 3, and entry 66 is the first frame again.
    std::vector<int> cells = {AnimePreview.GetCell()};
    for (int i = 0; i < 6 + 60; i++) cells.push_back(AnimePreview.Tick());
    EXPECT_EQ(std::vector<int>(6, 0), std::vector<int>(cells.begin(), cells.begin() + 6));
    EXPECT_EQ(std::vector<int>(60, 3), std::vector<int>(cells.begin() + 6, cells.begin() + 66));
    EXPECT_EQ(0, cells[66]);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}
