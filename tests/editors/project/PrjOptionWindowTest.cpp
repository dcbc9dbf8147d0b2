// The project options window through the stage editor's command: both pages' fields written
// by apply and shown again, the file byte-exact, cancel writing nothing, a failed save kept
// open, inheritance vectors of any stored length, and the default entries' data windows.
#include <gtest/gtest.h>

#include <commctrl.h>

#include "PrjOptionIds.h"
#include "StageEditIds.h"
#include "base/Log.h"
#include "base/MainWindowHandle.h"
#include "data/EntryOptionTables.h"
#include "data/PrjOption.h"
#include "draw/CellDraw.h"
#include "editors/project/DlgPrjOptionGeneral.h"
#include "editors/project/DlgPrjOptionInherit.h"
#include "editors/project/ProjectEditorHooks.h"
#include "editors/project/SheetPrjOption.h"
#include "editors/stage/DataWindowHooks.h"
#include "editors/stage/StageEditState.h"
#include "tests/editors/project/ProjectWindowFixture.h"
#include "tests/support/SaveFailureLog.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

namespace {
typedef std::vector<uint8_t> Bytes;
const char* const kOptionFile = "data\\PrjOption.dat";

class PrjOptionWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PrjOption.SetDefaults();
    }
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        // The hooks and PrjOption outlive the test, so both go back before the next one starts.
        SetDataWindowHooks(nullptr);
        PrjOption.SetDefaults();
    }
    cSheetPrjOption* Open()
    {
        Command(IDM_PROJECT_OPTION);
        cSheetPrjOption* sheet = PrjOptionSheet(StageWindow->m_ProjectSlots);
        EXPECT_NE(nullptr, sheet);
        return sheet;
    }
    // A property sheet creates a page's window when the page is first shown, so the page is
    // selected before its handle is read.
    HWND General()
    {
        Select(0);
        return PrjOptionSheet(StageWindow->m_ProjectSlots)->m_lpGeneral->m_hWnd;
    }
    HWND Inherit()
    {
        Select(1);
        return PrjOptionSheet(StageWindow->m_ProjectSlots)->m_lpInherit->m_hWnd;
    }
    void Select(int index)
    {
        cSheetPrjOption* sheet = PrjOptionSheet(StageWindow->m_ProjectSlots);
        if (sheet->GetCurPage() == index) return;
        sheet->SelectPage(index);
        Pump();
    }
    void Press(int button) { PressSheetButton(PrjOptionSheet(StageWindow->m_ProjectSlots), button); }
    // Closing a modeless sheet takes further messages; this pumps until its slot is null. A test
    // waits for it before it reopens the sheet or checks the stage window.
    bool Closed()
    {
        return PumpUntil([] { return PrjOptionSheet(StageWindow->m_ProjectSlots) == nullptr; });
    }
    Bytes Saved() { return SavedBytes(PrjOption); }
};

// A data window that stands in for the data editors': it records how it was opened, edits
// the default entry as an apply of the real window would and registers a sheet without a
// window in the slot it was given.
struct cOpened {
    int kind;
    cWnd* parent;
    cSheet** slot;
    int mode;
    void* target;
    int sheetEnabled;  // the options sheet while the data window opens
};
std::vector<cOpened> Opened;
int StandInsDeleted = 0;

class cStandInSheet : public cSheet {
public:
    cStandInSheet(cWnd* parent, cSheet** slot) : cSheet(1, parent, &WndRegistry)
    {
        // Having no window, the sheet has no handle to be registered under and uses its own
        // address as the key.
        m_lpRegKey = this;
        WndRegistry.AddSheet(this, slot);
    }
    ~cStandInSheet() override { StandInsDeleted++; }
};

cSheet* OpenStandIn(int kind, cWnd* parent, cSheet** slot)
{
    // A kind other than block or chara counts as item. The targets come from StageEditState, where
    // the options page has put the default entry to edit.
    void* target = kind == kEntryBlock ? (void*)StageEditState.m_lpEditBlock
                   : kind == kEntryChara ? (void*)StageEditState.m_lpEditChara
                                             : (void*)StageEditState.m_lpEditItem;
    HWND options = PrjOptionSheet(StageWindow->m_ProjectSlots)->m_hWnd;
    // Recorded while the window opens, because the sheet is enabled again once the data window is
    // done.
    Opened.push_back({kind, parent, slot, StageEditState.DataEditMode, target, IsWindowEnabled(options) ? 1 : 0});
    // Writes through the edit pointer, so the name lands in the default chara itself and needs no
    // apply to be in memory.
    if (kind == kEntryChara) StageEditState.m_lpEditChara->m_strName = "デフォルトキャラ";
    *slot = new cStandInSheet(parent, slot);
    return *slot;
}

const cDataWindowHooks StandInWindows = {OpenStandIn, nullptr};
}  // namespace

TEST_F(PrjOptionWindowTest, BothPagesStoreTheirFieldsOnApplyAndShowThemAgain)
{
    const cEdPrjOption before = PrjOption;
    cSheetPrjOption* sheet = Open();
    ASSERT_NE(nullptr, sheet);
    char title[64] = "";
    GetWindowTextA(sheet->m_hWnd, title, sizeof(title));
    EXPECT_STREQ("プロジェクトオプション", title);
    // The stage window hides while the options are open and comes back once they close.
    EXPECT_FALSE(IsWindowVisible(StageWindow->m_hWnd));

    // The path edit follows "自動で取得".
    HWND general = General();
    EXPECT_TRUE(ItemChecked(general, IDC_PO_AUTO_GAME));
    EXPECT_FALSE(ItemEnabled(general, IDC_PO_GAME_PATH));
    Click(general, IDC_PO_AUTO_GAME);
    EXPECT_TRUE(ItemEnabled(general, IDC_PO_GAME_PATH));
    TypeText(general, IDC_PO_GAME_PATH, "game\\遊ぶ.exe");
    EXPECT_EQ(3, (int)SendDlgItemMessageA(general, IDC_PO_OLD_STAGE, CB_GETCOUNT, 0, 0));
    SelectItem(general, IDC_PO_OLD_STAGE, 2);

    // The sources: the ステージ→配置 lists offer two entries, the second standing for 2.
    HWND inherit = Inherit();
    for (int id : {IDC_PI_BLOCK_SOURCE2, IDC_PI_CHARA_SOURCE2, IDC_PI_ITEM_SOURCE2}) {
        EXPECT_EQ(2, (int)SendDlgItemMessageA(inherit, id, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(1, ItemChoice(inherit, id));
    }
    char text[64] = "";
    SendDlgItemMessageA(inherit, IDC_PI_CHARA_SOURCE2, CB_GETLBTEXT, 1, (LPARAM)text);
    EXPECT_STREQ("ステージパレット", text);
    // One source changes per kind, each in a different context; the block source of the last
    // context is left alone and must still be stored as 2.
    SelectItem(inherit, IDC_PI_BLOCK_SOURCE0, 1);
    SelectItem(inherit, IDC_PI_CHARA_SOURCE1, 0);
    SelectItem(inherit, IDC_PI_ITEM_SOURCE2, 0);
    // A box in each kind and context, first and last rows among them.
    struct Flag {
        int id;
        cVec<uint8_t>* vec;
        // The number that ends the control's name. The vectors hold 11 block, 37 chara and 13 item
        // flags, so 10, 36 and 12 are the last rows.
        int index;
    } flags[] = {
        {IDC_PI_BLOCK_STAGE0, &PrjOption.m_bbNewEntryInheritBlock, 0},
        {IDC_PI_BLOCK_COMMON_PUT1, &PrjOption.m_bbCommonPutInheritBlock, 1},
        {IDC_PI_BLOCK_STAGE_PUT10, &PrjOption.m_bbStagePutInheritBlock, 10},
        {IDC_PI_CHARA_STAGE36, &PrjOption.m_bbNewEntryInheritChara, 36},
        {IDC_PI_CHARA_COMMON_PUT20, &PrjOption.m_bbCommonPutInheritChara, 20},
        {IDC_PI_CHARA_STAGE_PUT33, &PrjOption.m_bbStagePutInheritChara, 33},
        {IDC_PI_ITEM_STAGE12, &PrjOption.m_bbNewEntryInheritItem, 12},
        {IDC_PI_ITEM_COMMON_PUT5, &PrjOption.m_bbCommonPutInheritItem, 5},
        {IDC_PI_ITEM_STAGE_PUT0, &PrjOption.m_bbStagePutInheritItem, 0},
    };
    std::vector<int> flipped;
    for (const Flag& f : flags) {
        // The expected value is taken from PrjOption before the click, which changes the box only.
        // The list serves again after the sheet is reopened.
        flipped.push_back(!(*f.vec)[(size_t)f.index]);
        Click(inherit, f.id);
    }
    EXPECT_TRUE(PrjOption == before);  // nothing before apply

    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(0, PrjOption.m_bAutoGameExe);
    EXPECT_EQ(cStr("game\\遊ぶ.exe"), PrjOption.m_strGameExe);
    EXPECT_EQ(2, PrjOption.m_nOldStage);
    EXPECT_EQ(1, PrjOption.m_nNewEntryInheritBlock);
    EXPECT_EQ(0, PrjOption.m_nCommonPutInheritChara);
    EXPECT_EQ(0, PrjOption.m_nStagePutInheritItem);
    // Left at its default choice: list index 1 is stored as 2, while index 0 is stored as 0.
    EXPECT_EQ(2, PrjOption.m_nStagePutInheritBlock);
    for (size_t i = 0; i < flipped.size(); i++) EXPECT_EQ(flipped[i], (*flags[i].vec)[(size_t)flags[i].index]) << i;
    EXPECT_EQ(Saved(), ReadAll(kOptionFile));
    // Apply once more after choosing the stage palette again: it stores 2.
    SelectItem(inherit, IDC_PI_ITEM_SOURCE2, 1);
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(2, PrjOption.m_nStagePutInheritItem);
    EXPECT_TRUE(m_Prompts.Seen().empty());

    Press(PSBTN_OK);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(StageWindow->m_hWnd));
    ASSERT_NE(nullptr, Open());
    // The first opening's windows are gone, so both page handles are fetched again.
    general = General();
    EXPECT_FALSE(ItemChecked(general, IDC_PO_AUTO_GAME));
    EXPECT_EQ("game\\遊ぶ.exe", ItemText(general, IDC_PO_GAME_PATH));
    EXPECT_EQ(2, ItemChoice(general, IDC_PO_OLD_STAGE));
    inherit = Inherit();
    EXPECT_EQ(1, ItemChoice(inherit, IDC_PI_BLOCK_SOURCE0));
    EXPECT_EQ(0, ItemChoice(inherit, IDC_PI_CHARA_SOURCE1));
    for (size_t i = 0; i < flipped.size(); i++) EXPECT_EQ(flipped[i], ItemChecked(inherit, flags[i].id)) << i;
    Press(PSBTN_CANCEL);
    EXPECT_TRUE(Closed());
}

TEST_F(PrjOptionWindowTest, CancelWritesNothingAndAFailedSaveKeepsTheWindowOpen)
{
    const cEdPrjOption before = PrjOption;
    Open();
    Click(General(), IDC_PO_AUTO_GAME);
    Click(Inherit(), IDC_PI_CHARA_STAGE3);
    Press(PSBTN_CANCEL);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(PrjOption == before);
    EXPECT_FALSE(FileExists(kOptionFile));

    // The save failure is read from this log later, so it must be open before the save.
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    ASSERT_TRUE(WriteAll(kOptionFile, Bytes(12, 3)));
    // A read-only file makes the save fail with access denied; the twelve old bytes show whether a
    // failed save damaged it.
    SetFileAttributesA(kOptionFile, FILE_ATTRIBUTE_READONLY);
    Open();
    SelectItem(General(), IDC_PO_OLD_STAGE, 1);
    m_Prompts.AnswerMessage(IDOK);
    Press(PSBTN_OK);
    Pump();
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("data\\PrjOption.dat の保存に失敗しました！", m_Prompts.Seen()[0].text);
    // The main log says why.
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", "data\\PrjOption.dat", ERROR_ACCESS_DENIED))
        << LogText("Report_Editor.txt");
    EXPECT_EQ(Bytes(12, 3), ReadAll(kOptionFile));
    ASSERT_NE(nullptr, PrjOptionSheet(StageWindow->m_ProjectSlots));
    // The choice survives the failed save, so a second OK can store it without new input.
    EXPECT_EQ(1, ItemChoice(General(), IDC_PO_OLD_STAGE));
    EXPECT_FALSE(IsWindowVisible(StageWindow->m_hWnd));
    SetFileAttributesA(kOptionFile, FILE_ATTRIBUTE_NORMAL);
    Press(PSBTN_OK);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(1, PrjOption.m_nOldStage);
    EXPECT_EQ(Saved(), ReadAll(kOptionFile));
}

TEST_F(PrjOptionWindowTest, BrowseTakesAGameProgramWithARelativePathOnly)
{
    Open();
    HWND general = General();
    Click(general, IDC_PO_AUTO_GAME);
    TypeText(general, IDC_PO_GAME_PATH, "before.exe");
    CreateDirectoryA("game", nullptr);
    char full[MAX_PATH];
    GetFullPathNameA("game\\g.exe", MAX_PATH, full, nullptr);
    // A program on another drive has no relative path and a declined dialog gives none, so both
    // leave before.exe in place.
    m_Prompts.AnswerFile("Z:\\tmp\\g.exe");
    Click(general, IDC_PO_GAME_BROWSE);
    m_Prompts.AnswerFile("", false);
    Click(general, IDC_PO_GAME_BROWSE);
    EXPECT_EQ("before.exe", ItemText(general, IDC_PO_GAME_PATH));
    m_Prompts.AnswerFile(full);
    Click(general, IDC_PO_GAME_BROWSE);
    EXPECT_EQ(".\\game\\g.exe", ItemText(general, IDC_PO_GAME_PATH));
    ASSERT_EQ(3u, m_Prompts.Seen().size());
    const cSeenPrompt& seen = m_Prompts.Seen()[0];
    EXPECT_EQ("open", seen.kind);
    EXPECT_EQ("ゲームプログラムの選択", seen.caption);
    EXPECT_STREQ(".\\", seen.ofn.lpstrInitialDir);
    EXPECT_STREQ("exe", seen.ofn.lpstrDefExt);
    // The 25 characters take in the literal's own terminator, so the double null that ends the
    // filter list is compared too.
    EXPECT_EQ(std::string("ExeFile ( *.exe )\0*.exe\0", 25), std::string(seen.ofn.lpstrFilter, 25));
    Press(PSBTN_OK);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(cStr(".\\game\\g.exe"), PrjOption.m_strGameExe);
}

TEST_F(PrjOptionWindowTest, InheritanceVectorsOfAnyStoredLengthAreSizedBeforeTheBoxesBindThem)
{
    // One vector too short, one too long and one empty: 5 of 37, 20 of 13 and 0 of 11.
    PrjOption.m_bbCommonPutInheritChara.resize(5);
    PrjOption.m_bbNewEntryInheritItem.resize(20, 1);
    PrjOption.m_bbStagePutInheritBlock.clear();
    Open();
    HWND inherit = Inherit();
    EXPECT_TRUE(m_Prompts.Seen().empty());
    EXPECT_TRUE(IsWindow(MainWindowHandle));
    // Three contexts with 11 block, 37 chara and 13 item flags each: 3 * 61 = 183.
    EXPECT_EQ(183, PrjOptionSheet(StageWindow->m_ProjectSlots)->m_lpInherit->m_cgFlags.Size());
    // Groups the file lacked are off; a stored group keeps its flag.
    EXPECT_FALSE(ItemChecked(inherit, IDC_PI_CHARA_COMMON_PUT36));
    // Index 0 is within the five flags that were kept, index 36 lies beyond them.
    EXPECT_TRUE(ItemChecked(inherit, IDC_PI_CHARA_COMMON_PUT0));
    EXPECT_FALSE(ItemChecked(inherit, IDC_PI_BLOCK_STAGE_PUT0));
    Click(inherit, IDC_PI_CHARA_COMMON_PUT36);
    Press(PSBTN_OK);
    ASSERT_TRUE(Closed());
    // The box at 36 has a place to store into only once the vector is grown to 37. The overlong
    // item vector is cut to 13, and the empty block one grows to 11.
    EXPECT_EQ(37, PrjOption.m_bbCommonPutInheritChara.Size());
    EXPECT_EQ(1, PrjOption.m_bbCommonPutInheritChara[36]);
    EXPECT_EQ(13, PrjOption.m_bbNewEntryInheritItem.Size());
    EXPECT_EQ(11, PrjOption.m_bbStagePutInheritBlock.Size());
    EXPECT_EQ(Saved(), ReadAll(kOptionFile));
}

TEST_F(PrjOptionWindowTest, TheDefaultEntriesOpenInTheirDataWindowsWhenTheDataEditorsAreThere)
{
    Opened.clear();
    StandInsDeleted = 0;
    Open();
    HWND general = General();
    cDlgPrjOptionGeneral* page = PrjOptionSheet(StageWindow->m_ProjectSlots)->m_lpGeneral;
    // Without the data editors the buttons open nothing and take nothing out of reach.
    StageEditState.DataEditMode = kEditStagePalette;
    Click(general, IDC_PO_DEFAULT_BLOCK);
    // The mode was set to something other than kEditDefaultData, so a button that changed it would
    // show.
    EXPECT_EQ(kEditStagePalette, StageEditState.DataEditMode);
    EXPECT_TRUE(IsWindowEnabled(PrjOptionSheet(StageWindow->m_ProjectSlots)->m_hWnd));
    EXPECT_EQ(nullptr, page->m_DataSlots.m_lpSheet[kEntryBlock]);

    SetDataWindowHooks(&StandInWindows);
    cSheet** slots = page->m_DataSlots.m_lpSheet;
    struct Case {
        int button;
        int kind;
        void* target;
        cSheet** slot;
    } cases[] = {
        {IDC_PO_DEFAULT_BLOCK, kEntryBlock, &PrjOption.m_DefaultBlock, &slots[kEntryBlock]},
        {IDC_PO_DEFAULT_CHARA, kEntryChara, &PrjOption.m_DefaultChara, &slots[kEntryChara]},
        {IDC_PO_DEFAULT_ITEM, kEntryItem, &PrjOption.m_DefaultItem, &slots[kEntryItem]},
        {IDC_PO_DEFAULT_CHARA, kEntryChara, &PrjOption.m_DefaultChara, &slots[kEntryChara]},
    };
    // Chara is opened twice: the fourth round finds its slot still filled by the second.
    for (size_t i = 0; i < 4; i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        Click(general, c.button);
        ASSERT_EQ(i + 1, Opened.size());
        const cOpened& o = Opened.back();
        EXPECT_EQ(c.kind, o.kind);
        EXPECT_EQ(page, o.parent);
        EXPECT_EQ(c.slot, o.slot);
        EXPECT_EQ(kEditDefaultData, o.mode);
        EXPECT_EQ(c.target, o.target);
        EXPECT_EQ(0, o.sheetEnabled);  // every registered window is out of reach
        EXPECT_NE(nullptr, *c.slot);
        // Skipping this would leave the options sheet disabled, and the check for 0 in the next
        // round would prove nothing.
        EnableAfterDataWindow();  // as the data window does when it closes
    }
    EXPECT_EQ(1, StandInsDeleted);  // the second chara window replaced the first

    // The default chara edited in its window reaches the file at the next apply.
    Press(PSBTN_APPLYNOW);
    // Loaded into a separate object, so the name is proved to be in the file and not just in
    // PrjOption.
    cEdPrjOption stored;
    ASSERT_EQ(1, stored.LoadFile("data\\PrjOption.dat"));
    EXPECT_EQ(cStr("デフォルトキャラ"), stored.m_DefaultChara.m_strName);
    // Closing the options deletes the windows the page still holds.
    Press(PSBTN_OK);
    ASSERT_TRUE(Closed());
    // Four were opened; one went when it was replaced, and the remaining block, chara and item
    // windows go with the page: 1 + 3 = 4.
    EXPECT_EQ(4, StandInsDeleted);
}
