// The database window as the stage editor opens and closes it: the previews it stops, the
// files an apply writes, a save that fails, the apply button and the lists' drawing after
// each command, and the idle step's pacing of its samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "base/RecordFile.h"
#include "data/AnimePreview.h"
#include "data/Database.h"
#include "data/PathTable.h"
#include "editors/project/DatabasePageTable.h"
#include "editors/project/DlgAnimePages.h"
#include "editors/project/DlgFilePages.h"
#include "editors/project/ProjectEditorHooks.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "resources/CommonIds.h"
#include "sound/BgmManager.h"
#include "sound/MciSound.h"
#include "sound/SoundStart.h"
#include "sound/Vox.h"
#include "tests/editors/project/DatabaseFixture.h"
#include "tests/editors/stage/StageWindowOwner.h"
#include "tests/sound/DecoderProcesses.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/sound/HostileOgg.h"
#include "tests/sound/MainLog.h"
#include "tests/support/ChildProcess.h"
#include "ui/InputDlg.h"
#include "ui/WndRegistry.h"

namespace {
const int kDatabaseFiles[kDatabaseTabs] = {kPathAnimeSet, kPathAnime,       kPathBmpCharaExc,
                                           kPathSwordType, kPathEffect,     kPathCharaEffect,
                                           kPathScrEffect, kPathPicture,    kPathSound,
                                           kPathBgm};

// The bytes the ten lists of a database give as files, in tab order.
std::vector<std::vector<unsigned char>> SavedBytes(cEdDatabase db)
{
    db.Validate();
    CreateDirectoryA("expected", nullptr);
    const char* const names[kDatabaseTabs] = {"expected\\0", "expected\\1", "expected\\2",
                                              "expected\\3", "expected\\4", "expected\\5",
                                              "expected\\6", "expected\\7", "expected\\8",
                                              "expected\\9"};
    SaveVectorFile(db.m_vAnimeSet, names[0]);
    SaveVectorFile(db.m_vAnime, names[1]);
    SaveVectorFile(db.m_vBmpCharaExc, names[2]);
    SaveVectorFile(db.m_vSwordType, names[3]);
    SaveVectorFile(db.m_vEffect, names[4]);
    SaveVectorFile(db.m_vCharaEffect, names[5]);
    SaveVectorFile(db.m_vScrEffect, names[6]);
    SaveVectorFile(db.m_vPicture, names[7]);
    SaveVectorFile(db.m_vSound, names[8]);
    SaveVectorFile(db.m_vBgm, names[9]);
    std::vector<std::vector<unsigned char>> bytes;
    for (const char* name : names) bytes.push_back(ReadAll(name));
    return bytes;
}

std::vector<std::vector<unsigned char>> DatabaseFileBytes()
{
    std::vector<std::vector<unsigned char>> bytes;
    for (int path : kDatabaseFiles) bytes.push_back(ReadAll(PathTable.GetStr(path)));
    return bytes;
}
}  // namespace

TEST_F(DatabaseWindowTest, ClosingByAnyPathStopsItsPreviewsAndHandsBack)
{
    cFakeWinmm winmm;
    // The MIDI player plays without the Ogg Vorbis library, which the tests do not have.
    m_Prompts.AnswerMessage(IDOK);
    StartBgmManager();
    ASSERT_EQ(std::vector<std::string>({"oggの初期化に失敗！"}), MessagesSeen(m_Prompts));
    ASSERT_EQ(1, StartMciSound());
    const struct {
        const char* name;
        std::function<void()> close;
        int handsBack;
    } paths[] = {
        {"OK", [&] { PressOk(); }, 1},
        {"cancel", [&] { PressCancel(); }, 1},
        {"close box", [&] { SendMessageA(SheetWnd(), WM_SYSCOMMAND, SC_CLOSE, 0); Pump(); }, 1},
        {"the stage editor going",
         [&] {
             DeleteStageWindow();
             StageWindow = nullptr;
             Pump();
         },
         0},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        OpenDatabase();
        ShowTab(TabSound);
        Type(Page(TabSound), IDC_DB_PATH, "wave\\free.wav");
        Click(Page(TabSound), IDC_DB_PLAY);
        ASSERT_EQ(0, MciSound.GetPlaying());
        ShowTab(TabBgm);
        Type(Page(TabBgm), IDC_DB_PATH, "bgm\\Free.mid");
        Click(Page(TabBgm), IDC_DB_PLAY);
        cMidiPlayer* music = BgmManager.GetMidiList().GetPlayer(0);
        ASSERT_NE(nullptr, music);
        ASSERT_EQ(1, music->GetState());
        path.close();
        EXPECT_EQ(-1, MciSound.GetPlaying());
        EXPECT_EQ(0, music->GetState());
        EXPECT_TRUE(WndRegistry.m_lSheet.empty());
        if (path.handsBack) {
            EXPECT_EQ(nullptr, DatabaseSheet(StageWindow->m_ProjectSlots));
            EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
            EXPECT_TRUE(IsWindowEnabled(StageWindow->m_hWnd));
        }
    }
    ReleaseMciSound();
    ReleaseBgmManager();
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

namespace {
// The pages the window opened by OpenInOrder has, in tab order.
std::vector<cDatabasePage> PageOrder;

// The stage editor's opening of the database window, over PageOrder.
int OpenInOrder(cWnd* owner, cProjectWindowSlots& slots)
{
    SafeDelete(slots.m_lpSheetDatabase);
    cSheetDatabase* sheet = new cSheetDatabase(1, owner, owner->m_lpRegistry, &slots.m_lpSheetDatabase);
    slots.m_lpSheetDatabase = sheet;
    if (sheet->CreatePages(PageOrder.data(), (int)PageOrder.size())) return 1;
    SafeDelete(slots.m_lpSheetDatabase);
    return 0;
}
}  // namespace

// The page table's order carries no duty: whichever page stands first, OK and Apply write the
// ten files, Cancel and the close box write none, and every close stops the music and gives
// the stage editor back.
TEST_F(DatabaseWindowTest, ApplyAndCloseDoTheirWorkWhateverTheOrderOfThePages)
{
    cFakeWinmm winmm;
    m_Prompts.AnswerMessage(IDOK);
    StartBgmManager();  // without the Ogg Vorbis library: "oggの初期化に失敗！"
    cProjectWindowHooks inOrder = *SetProjectWindowHooks(nullptr);
    inOrder.OpenDatabase = OpenInOrder;
    SetProjectWindowHooks(&inOrder);
    const std::vector<cDatabasePage> table(DatabasePageTable, DatabasePageTable + DatabasePageCount);
    std::vector<cDatabasePage> swapped = table;
    std::swap(swapped[0], swapped[1]);
    const struct {
        const char* name;
        std::vector<cDatabasePage> pages;
    } orders[] = {
        {"the table's order", table},
        {"the first two swapped", swapped},
        {"reversed", std::vector<cDatabasePage>(table.rbegin(), table.rend())},
    };
    const struct {
        const char* name;
        std::function<void()> close;
        int writes;
    } paths[] = {
        {"OK", [&] { PressOk(); }, 1},
        {"cancel", [&] { PressCancel(); }, 0},
        {"close box", [&] { SendMessageA(SheetWnd(), WM_SYSCOMMAND, SC_CLOSE, 0); Pump(); }, 0},
        {"apply, then cancel",
         [&] {
             PressApply();
             // The window stays, the stage editor behind it.
             EXPECT_NE(nullptr, DatabaseSheet(StageWindow->m_ProjectSlots));
             EXPECT_FALSE(IsWindowVisible(StageWindow->m_hWnd));
             EXPECT_TRUE(FileExists(PathTable.GetStr(kPathBgm)));
             PressCancel();
         },
         1},
    };
    for (const auto& order : orders) {
        for (const auto& path : paths) {
            SCOPED_TRACE(std::string(order.name) + ", " + path.name);
            for (int file : kDatabaseFiles) DeleteFileA(PathTable.GetStr(file));
            Database.m_vBgm[1].m_strName = "";
            PageOrder = order.pages;
            OpenDatabase();
            ASSERT_FALSE(IsWindowVisible(StageWindow->m_hWnd));
            int bgmTab = 0;
            while (!dynamic_cast<cDlgBgm*>(&Page(bgmTab))) bgmTab++;
            ShowTab(bgmTab);
            Type(Page(bgmTab), IDC_DB_NAME, "曲");
            BgmManager.SetFile(0, "bgm\\Free.mid");
            ASSERT_TRUE(BgmManager.Play(0, 0, 1, 0, 1));
            cMidiPlayer* music = BgmManager.GetMidiList().GetPlayer(0);
            ASSERT_EQ(1, music->GetState());
            path.close();
            EXPECT_EQ(nullptr, DatabaseSheet(StageWindow->m_ProjectSlots));
            EXPECT_TRUE(WndRegistry.m_lSheet.empty());
            EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
            EXPECT_TRUE(IsWindowEnabled(StageWindow->m_hWnd));
            EXPECT_EQ(0, music->GetState());
            for (int file : kDatabaseFiles) EXPECT_EQ(path.writes != 0, FileExists(PathTable.GetStr(file))) << file;
            EXPECT_EQ(path.writes ? "曲" : "", Database.m_vBgm[1].m_strName);
            if (path.writes) {
                cVec<cEdBgm> saved;
                ASSERT_EQ(1, LoadVectorFile(saved, PathTable.GetStr(kPathBgm)));
                ASSERT_LT(1, saved.Size());
                EXPECT_EQ("曲", saved[1].m_strName);
            }
        }
    }
    ReleaseBgmManager();
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

TEST_F(DatabaseWindowTest, ApplyWritesTheRecordsAndCancelWritesNothing)
{
    OpenDatabase();
    ShowTab(TabBgm);
    Type(Page(TabBgm), IDC_DB_NAME, "曲");
    PressCancel();
    for (int path : kDatabaseFiles) EXPECT_FALSE(FileExists(PathTable.GetStr(path))) << path;
    EXPECT_EQ("", Database.m_vBgm[1].m_strName);

    // The entries a page's list shows at least are made at the opening, applied or not.
    Database.m_vAnime.resize(1);
    cEdDatabase expected = Database;
    expected.m_vAnime.resize(2);
    OpenDatabase();
    EXPECT_EQ(2, Database.m_vAnime.Size());
    ShowTab(TabBgm);
    Type(Page(TabBgm), IDC_DB_NAME, "曲");
    Type(Page(TabBgm), IDC_DB_PATH, "bgm\\Free.mid");
    expected.m_vBgm[1].m_strName = "曲";
    expected.m_vBgm[1].m_strPath = "bgm\\Free.mid";
    ShowTab(TabSwordType);
    Type(Page(TabSwordType), IDC_DB_NAME, "剣");
    expected.m_vSwordType[0].m_strName = "剣";
    ShowTab(TabEffect);
    AnswerCount(3);
    Click(Page(TabEffect), IDC_DB_COUNT);
    expected.m_vEffect.resize(4);
    PressApply();
    EXPECT_TRUE(Database == expected);
    EXPECT_EQ(SavedBytes(expected), DatabaseFileBytes());

    // After apply the window stays, and its next apply stores the later edits.
    ASSERT_NE(nullptr, DatabaseSheet(StageWindow->m_ProjectSlots));
    ShowTab(TabBgm);
    Type(Page(TabBgm), IDC_DB_NAME, "終曲");
    EXPECT_EQ("曲", Database.m_vBgm[1].m_strName);
    PressOk();
    EXPECT_EQ(nullptr, DatabaseSheet(StageWindow->m_ProjectSlots));
    expected.m_vBgm[1].m_strName = "終曲";
    EXPECT_EQ(SavedBytes(expected), DatabaseFileBytes());
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

TEST_F(DatabaseWindowTest, AFailedSaveIsNamedOnceAndTheWindowKeepsItsCopies)
{
    const char* const sound = PathTable.GetStr(kPathSound);
    ASSERT_TRUE(CreateDirectoryA(sound, nullptr));  // the file cannot be written
    OpenDatabase();
    ShowTab(TabBmpCharaExc);
    Type(Page(TabBmpCharaExc), IDC_DB_PATH, "bmp\\chara_sp\\none.bmp");
    ShowTab(TabSound);
    Type(Page(TabSound), IDC_DB_NAME, "音");
    PressOk();
    // The bitmap's own message, the rebuild's two, the save's: each once.
    EXPECT_EQ(std::vector<std::string>({"bmp\\chara_sp\\none.bmp が読み込めません！",
                                        "bmp\\chara_sp\\none.bmp の読み込みに失敗！",
                                        "キャラの専用bmpの生成に失敗しました！",
                                        std::string(sound) + " の保存に失敗しました！"}),
              MessagesSeen(m_Prompts));
    // The window stays open with its working copies; the other files are written.
    ASSERT_NE(nullptr, DatabaseSheet(StageWindow->m_ProjectSlots));
    EXPECT_EQ(TabSound, Sheet().CurTab());
    EXPECT_EQ("音", PageOf<cDlgSound>(Sheet())->m_vWork[1].m_strName);
    EXPECT_EQ("bmp\\chara_sp\\none.bmp", PageOf<cDlgBmpCharaExc>(Sheet())->m_vWork[1].m_strPath);
    EXPECT_TRUE(FileExists(PathTable.GetStr(kPathAnimeSet)));
    EXPECT_TRUE(FileExists(PathTable.GetStr(kPathBgm)));

    // Once the file can be written the same OK saves and closes.
    ASSERT_TRUE(RemoveDirectoryA(sound));
    ShowTab(TabBmpCharaExc);
    Type(Page(TabBmpCharaExc), IDC_DB_PATH, "");
    PressOk();
    EXPECT_EQ(4u, MessagesSeen(m_Prompts).size());
    EXPECT_EQ(nullptr, DatabaseSheet(StageWindow->m_ProjectSlots));
    cVec<cEdSound> saved;
    ASSERT_EQ(1, LoadVectorFile(saved, sound));
    ASSERT_EQ(2, saved.Size());
    EXPECT_EQ("音", saved[1].m_strName);
}

namespace {
// What a spied list box was last told about its drawing (-1: nothing yet).
struct cRedrawSpy {
    HWND list = nullptr;
    WNDPROC original = nullptr;
    int redraw = -1;
};
cRedrawSpy RedrawSpies[2];

LRESULT CALLBACK SpyOnRedraw(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    for (cRedrawSpy& spy : RedrawSpies) {
        if (spy.list != hwnd) continue;
        if (msg == WM_SETREDRAW) spy.redraw = (int)wParam;
        return CallWindowProcA(spy.original, hwnd, msg, wParam, lParam);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Where the value dialog "データ数" stood against its button.
RECT CountDialogRect, CountButtonRect;
SIZE CountDialogClient, CountButtonClient;

SIZE ClientSize(HWND window)
{
    RECT rc = {};
    GetClientRect(window, &rc);
    return SIZE{rc.right, rc.bottom};
}
}  // namespace

// Every command lights the sheet's apply button but the two that end early: a failed BGM
// preview and a file chosen outside the project. Every command, those two as well, ends
// with the page's lists drawing again.
TEST_F(DatabaseWindowTest, EveryCommandLightsApplyAndEveryCommandDrawsTheListsAgain)
{
    cFakeWinmm winmm;
    m_Prompts.AnswerMessage(IDOK);
    StartBgmManager();  // without the Ogg Vorbis library: "oggの初期化に失敗！"
    ASSERT_EQ(1, StartMciSound());
    OpenDatabase();
    ShowTab(TabSound);
    ShowTab(TabBgm);
    HWND lists[2] = {PageOf<cDlgSound>(Sheet())->m_cgList.m_Ctrl.m_hWnd, PageOf<cDlgBgm>(Sheet())->m_cgList.m_Ctrl.m_hWnd};
    for (int i = 0; i < 2; i++) {
        RedrawSpies[i].list = lists[i];
        RedrawSpies[i].original = (WNDPROC)SetWindowLongPtrA(lists[i], GWLP_WNDPROC, (LONG_PTR)SpyOnRedraw);
    }
    HWND apply = GetDlgItem(SheetWnd(), 0x3021);
    ASSERT_NE(nullptr, apply);
    const std::string loadFailed = "読み込み失敗！";
    const std::string noMessage;
    struct Case {
        const char* name;
        int tab;
        std::function<void(const cDlg&)> before;  // runs before the apply button is put out
        std::function<void(const cDlg&)> act;
        int lit;
        std::string message;
    };
    auto none = [](const cDlg&) {};
    auto path = [this](const char* text) { return [this, text](const cDlg& page) { Type(page, IDC_DB_PATH, text); }; };
    auto click = [this](int id) { return [this, id](const cDlg& page) { Click(page, id); }; };
    const Case cases[] = {
        {"a selection", TabBgm, none, [this](const cDlg& page) { SelectLine(page, IDC_LIST_BGM, 0); }, 1, noMessage},
        {"新規", TabBgm, none, click(IDC_DB_NEW), 1, noMessage},
        {"クリア", TabBgm, none, click(IDC_DB_CLEAR), 1, noMessage},
        {"データ数", TabBgm, none,
         [this](const cDlg& page) {
             HWND button = Item(page, IDC_DB_COUNT);
             WhenOpen([] { return InputValDlg ? InputValDlg->m_hWnd : nullptr; },
                      [button](HWND dialog) {
                          GetWindowRect(dialog, &CountDialogRect);
                          GetWindowRect(button, &CountButtonRect);
                          CountDialogClient = ClientSize(dialog);
                          CountButtonClient = ClientSize(button);
                          PostMessageA(GetDlgItem(dialog, IDC_CANCEL), BM_CLICK, 0, 0);
                      });
             Click(page, IDC_DB_COUNT);
         },
         1, noMessage},
        {"a typed name", TabBgm, none, [this](const cDlg& page) { Type(page, IDC_DB_NAME, "曲"); }, 1, noMessage},
        {"a cancelled file choice", TabBgm,
         [this](const cDlg&) { m_Prompts.AnswerFile("", false); }, click(IDC_DB_BROWSE), 1, noMessage},
        {"a file outside the project", TabBgm,
         [this](const cDlg&) { m_Prompts.AnswerFile("\\\\server\\share\\x.ogg"); }, click(IDC_DB_BROWSE), 0,
         noMessage},
        {"再生 without a path", TabBgm, path(""), click(IDC_DB_PLAY), 1, noMessage},
        {"再生 of music that does not play", TabBgm, path("bgm\\none.mid"), click(IDC_DB_PLAY), 0, loadFailed},
        {"再生 of music that plays", TabBgm, path("bgm\\Free.mid"), click(IDC_DB_PLAY), 1, noMessage},
        {"the sound page's 再生 without a path", TabSound, path(""), click(IDC_DB_PLAY), 1, noMessage},
        {"the sound page's 再生 of a file that does not play", TabSound, path("wave\\free.txt"),
         click(IDC_DB_PLAY), 1, loadFailed},
        {"a file outside the project on the sound page", TabSound,
         [this](const cDlg&) { m_Prompts.AnswerFile("\\\\server\\share\\x.wav"); }, click(IDC_DB_BROWSE), 0,
         noMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowTab(c.tab);
        const cDlg& page = Page(c.tab);
        c.before(page);
        for (int tab = 0; tab < kDatabaseTabs; tab++)
            if (Page(tab).m_hWnd) SendMessageA(SheetWnd(), PSM_UNCHANGED, (WPARAM)Page(tab).m_hWnd, 0);
        ASSERT_FALSE(IsWindowEnabled(apply));
        for (cRedrawSpy& spy : RedrawSpies) spy.redraw = -1;
        const size_t seen = MessagesSeen(m_Prompts).size();
        if (!c.message.empty()) m_Prompts.AnswerMessage(IDOK);
        c.act(page);
        EXPECT_EQ(c.lit, IsWindowEnabled(apply) ? 1 : 0);
        const int spied = c.tab == TabSound ? 0 : 1;
        EXPECT_EQ(TRUE, RedrawSpies[spied].redraw);
        const std::vector<std::string> messages = MessagesSeen(m_Prompts);
        ASSERT_EQ(seen + (c.message.empty() ? 0 : 1), messages.size());
        if (!c.message.empty()) {
            EXPECT_EQ(c.message, messages.back());
        }
    }
    // The value dialog "データ数" stands centred on its button.
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const LONG width = CountDialogRect.right - CountDialogRect.left;
    const LONG height = CountDialogRect.bottom - CountDialogRect.top;
    const LONG x = CountButtonRect.left + CountButtonClient.cx / 2 - CountDialogClient.cx / 2;
    const LONG y = CountButtonRect.top + CountButtonClient.cy / 2 - CountDialogClient.cy / 2;
    EXPECT_EQ(std::clamp(x, 0L, work.right - width), CountDialogRect.left);
    EXPECT_EQ(std::clamp(y, 0L, work.bottom - height), CountDialogRect.top);
    EXPECT_NE(CountButtonRect.left, CountDialogRect.left);

    for (cRedrawSpy& spy : RedrawSpies) {
        SetWindowLongPtrA(spy.list, GWLP_WNDPROC, (LONG_PTR)spy.original);
        spy = cRedrawSpy();
    }
    PressCancel();
    ReleaseMciSound();
    ReleaseBgmManager();
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// The window answers which of its pages animate: the anime set and anime pages alone; a
// window that has closed answers none.
TEST_F(DatabaseWindowTest, TheAnimePagesAloneAnimate)
{
    OpenDatabase();
    for (int tab = 0; tab < kDatabaseTabs; tab++) {
        SCOPED_TRACE(tab);
        ShowTab(tab);
        EXPECT_EQ(tab == TabAnimeSet || tab == TabAnime ? 1 : 0, Sheet().CurPageAnimates());
    }
    // Until the registry deletes it, the closed sheet has no current page.
    SendMessageA(SheetWnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_EQ(-1, Sheet().CurPageAnimates());
    Pump();
    EXPECT_EQ(nullptr, DatabaseSheet(StageWindow->m_ProjectSlots));
}

namespace {
// Answers of the stage window to WM_NULL sent from a thread of its own, while it lives: the
// longest time the editor went without answering.
class cAnswerWatch {
public:
    explicit cAnswerWatch(HWND window)
    {
        m_Thread = std::thread([this, window] {
            DWORD last = GetTickCount();
            while (!m_bDone) {
                DWORD_PTR result = 0;
                if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 20, &result)) {
                    DWORD now = GetTickCount();
                    if (now - last > m_nLongest) m_nLongest = now - last;
                    last = now;
                    m_nAnswers++;
                }
                Sleep(5);
            }
        });
    }
    ~cAnswerWatch() { Finish(); }
    void Finish()
    {
        m_bDone = true;
        if (m_Thread.joinable()) m_Thread.join();
    }
    DWORD Longest() const { return m_nLongest; }
    int Answers() const { return m_nAnswers; }

private:
    std::thread m_Thread;
    std::atomic<bool> m_bDone{false};
    std::atomic<DWORD> m_nLongest{0};
    std::atomic<int> m_nAnswers{0};
};

// Pumps the thread's messages for ms.
void PumpFor(DWORD ms)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}
}  // namespace

// A BGM preview of a file whose decoder fails, or of a hostile file, with the real Ogg library
// (from a folder of its own: the other tests here run without it): the page shows
// 「読み込み失敗！」 within a preview's cap (4 s for the decoder, and the rest of the click), the
// main log says why, and the editor answers before and after, kept from it no longer than that;
// the window then closes as ever.
TEST_F(DatabaseWindowTest, AHostileBgmPreviewFailsAndTheEditorKeepsResponding)
{
    const DWORD kPreviewMs = 5500;
    std::string library = ThisProgram();
    library = library.substr(0, library.rfind('\\') + 1) + "vox\\Vox.dll";
    const char* previous = VoxLibraryName;
    VoxLibraryName = library.c_str();
    // A file of eight links, each with 64 residues whose class book of 65,536 entries makes four
    // million blocks (HostileOgg.h): the header budget refuses the book, and the log names the
    // bound. The editor is told of an output device, which the refusal never asks.
    ASSERT_TRUE(WriteAll("bgm\\Hostile.ogg", OggWithResidueBlocks(8)));
    const struct {
        const char* fault;
        const char* file;
        const char* line;
    } cases[] = {
        {"open:hang", "bgm\\Free.ogg", "Ogg bgm\\Free.ogg Load デコーダーが時間内に応答しない\n"},
        {"open:crash", "bgm\\Free.ogg", "Ogg bgm\\Free.ogg Load デコーダーが異常終了した\n"},
        {"open:flood", "bgm\\Free.ogg", nullptr},
        {"", "bgm\\Hostile.ogg", "Ogg bgm\\Hostile.ogg Load 上限を超えた：コードブックの項目数\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.fault);
        ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
        const size_t before = MessagesSeen(m_Prompts).size();
        std::unique_ptr<cFakeWinmm> device(c.fault[0] ? nullptr : new cFakeWinmm());
        {
            cDecoderFault fault(c.fault);
            StartBgmManager();
            // The player and its decoder process, as the editor makes them once it is drawn.
            MakeBgmPlayers();
            ASSERT_NE(0u, ReadyDecoderProcess(BgmManager.GetVox().GetPlayer(0)));
        }
        // The library loads: no "oggの初期化に失敗！".
        EXPECT_EQ(before, MessagesSeen(m_Prompts).size());
        OpenDatabase();
        ShowTab(TabBgm);
        Type(Page(TabBgm), IDC_DB_PATH, c.file);
        m_Prompts.AnswerMessage(IDOK);
        const size_t seen = MessagesSeen(m_Prompts).size();
        DWORD elapsed;
        {
            cAnswerWatch watch(StageWindow->m_hWnd);
            PumpFor(300);
            const DWORD start = GetTickCount();
            Click(Page(TabBgm), IDC_DB_PLAY);
            elapsed = GetTickCount() - start;
            PumpFor(300);
            // A refusal takes no time: on a busy machine the watch may not have asked yet.
            for (const DWORD asked = GetTickCount(); watch.Answers() == 0 && GetTickCount() - asked < 30000;)
                PumpFor(50);
            watch.Finish();
            EXPECT_GT(watch.Answers(), 0);
            EXPECT_LT(watch.Longest(), kPreviewMs);
        }
        EXPECT_LT(elapsed, kPreviewMs);
        const std::vector<std::string> messages = MessagesSeen(m_Prompts);
        ASSERT_EQ(seen + 1, messages.size());
        EXPECT_EQ("読み込み失敗！", messages.back());
        // A flood ends at the memory cap or the open's cap, whichever the machine reaches first.
        if (c.line) {
            EXPECT_EQ(c.line, MainLogText());
        } else {
            EXPECT_NE(std::string::npos, MainLogText().find("Ogg bgm\\Free.ogg Load デコーダー"));
        }
        PressCancel();
        EXPECT_EQ(nullptr, DatabaseSheet(StageWindow->m_ProjectSlots));
        EXPECT_TRUE(IsWindowEnabled(StageWindow->m_hWnd));
        ReleaseBgmManager();
    }
    VoxLibraryName = previous;
    EXPECT_EQ(0, m_Prompts.Unexpected());
}
