// The settings dialog and the event dialog of the world map editor, run modally from the
// editor and driven from a timer of their modal loops.
#include <commctrl.h>

#include <string>
#include <vector>

#include "base/FileDialog.h"
#include "base/Log.h"
#include "base/RecordFile.h"
#include "data/EdVarName.h"
#include "data/GraphicSlots.h"
#include "data/ProjectLoad.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldEvent.h"
#include "editors/project/DlgWorldMapSetting.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/CommonIds.h"
#include "resources/InputIds.h"
#include "resources/WorldMapIds.h"
#include "tests/editors/project/WorldMapFixture.h"
#include "tests/support/SaveFailureLog.h"
#include "ui/InputDlg.h"

namespace {
// Gives null until the settings dialog exists, so it can serve as the finder passed to Drive,
// which needs a window before it runs its callback. The same null tells a test afterwards that the
// dialog has gone.
HWND SettingDialog()
{
    return WorldMapWindow && WorldMapWindow->m_lpDlgWorldMapSetting
               ? WorldMapWindow->m_lpDlgWorldMapSetting->m_hWnd
               : nullptr;
}

HWND EventDialog()
{
    return WorldMapWindow && WorldMapWindow->m_lpDlgWorldEvent ? WorldMapWindow->m_lpDlgWorldEvent->m_hWnd
                                                                : nullptr;
}

// Reaches the dialog object itself, for what window messages can't give, such as its preview
// canvas. It dereferences without a check, so call it only while the event dialog is up, as inside
// a Drive callback.
cDlgWorldEvent& EventDlg()
{
    return static_cast<cDlgWorldEvent&>(*WorldMapWindow->m_lpDlgWorldEvent);
}

// Turns the BOOL into exactly 1 or 0, so it compares directly with the 1/0 columns of the tables.
// An id the dialog does not have also reads as 0, because IsWindowEnabled fails on a null window.
int Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0;
}

// A choice in a combo box as the user makes it.
void Choose(HWND dialog, int id, int position)
{
    HWND combo = GetDlgItem(dialog, id);
    // CB_SETCURSEL changes the line without notifying the parent, so the CBN_SELCHANGE that a real
    // choice causes is sent by hand. Without it the dialog would not react to the new choice.
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)position, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
}

void Check(HWND dialog, int id, int state)
{
    HWND box = GetDlgItem(dialog, id);
    // BM_SETCHECK likewise only changes the box. The BN_CLICKED sent after it is what lets the
    // dialog enable or disable the dependent controls, and it must come second so that the handler
    // reads the new state.
    SendMessageA(box, BM_SETCHECK, (WPARAM)state, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)box);
}

// CB_GETLBTEXT takes no buffer size, so the lines read here must stay under 256 bytes. A position
// past the end copies nothing and gives an empty string.
std::string ComboLine(HWND dialog, int id, int position)
{
    char text[256] = {};
    SendMessageA(GetDlgItem(dialog, id), CB_GETLBTEXT, (WPARAM)position, (LPARAM)text);
    return text;
}

// A fixed answer of 2^40 bytes for the memory probe, so that no result here depends on how much
// memory the machine has free. The ull suffix matters: shifting a plain int by 40 is undefined.
uint64_t PlentyOfMemory()
{
    return 1ull << 40;
}

class WorldMapDialogsTest : public WorldMapEditorTest {
public:
    // The base fixture is set up first; the variable table and the probe are then put in place for
    // each test, before OpenEditor is called.
    void SetUp() override
    {
        WorldMapEditorTest::SetUp();
        GValInfo.Reset(kVarNameCount);
        SetWorldFreeMemoryProbe(PlentyOfMemory);
    }
};
}  // namespace

// The cases run in order on one map, and each starts from the size and start the one before left.
// That is why the cancelled case expects 20 x 15 with the start at (19, 14), the result of the
// shrink. Moving or removing a case changes what the later ones must expect.
TEST_F(WorldMapDialogsTest, TheSettingsDialogResizesTheMapAndKeepsTheTypedImagePath)
{
    WorldMap.m_strBackImage = "bmp\\WorldBack.bmp";
    ASSERT_EQ(1, SetGraphicSlotPath(kSlotWorldBack, "bmp\\WorldBack.bmp"));
    // The dialog's input is kept as the text typed into it, the outcome as numbers. The slot's
    // path and the map's path have separate columns because they may differ: an empty typed path
    // clears the map's path but leaves the slot as it was.
    struct Case {
        const char* name;
        const char* width;
        const char* height;
        const char* startX;
        const char* startY;
        const char* image;
        int button;
        int widthAfter, heightAfter, startXAfter, startYAfter;
        const char* slotAfter;   // the background slot's path
        const char* imageAfter;  // the map's background path
        const char* error;
    };
    // In the shrink, the typed start (199, 149) lies outside the new 20 x 15 grid and is limited
    // to the last column and row: 20 - 1 = 19 and 15 - 1 = 14.
    const Case cases[] = {
        // An empty path keeps the image loaded before.
        {"grow", "40", "30", "35", "25", "", IDC_OK, 40, 30, 35, 25, "bmp\\WorldBack.bmp", "",
         nullptr},
        {"shrink: the start is pulled onto the map", "20", "15", "199", "149", "", IDC_OK, 20, 15,
         19, 14, "bmp\\WorldBack.bmp", "", nullptr},
        {"cancel leaves the map", "60", "60", "1", "1", "bmp\\Back.bmp", IDC_CANCEL, 20, 15, 19,
         14, "bmp\\WorldBack.bmp", "bmp\\WorldBack.bmp", nullptr},
        {"an image that loads is taken", "20", "15", "0", "0", "bmp\\Back.bmp", IDC_OK, 20, 15, 0,
         0, "bmp\\Back.bmp", "bmp\\Back.bmp", nullptr},
        // The typed path is stored; the picture shown so far stays.
        {"an image that cannot be loaded keeps the picture before", "20", "15", "0", "0",
         "bmp\\None.bmp", IDC_OK, 20, 15, 0, 0, "bmp\\None.bmp", "bmp\\None.bmp",
         "bmp\\None.bmp が読み込めません！"},
    };
    OpenEditor();
    cDlgWorldMap& e = Editor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the map's path back in step with the slot, since the empty path of an earlier case
        // leaves them apart. The cancelled case relies on this to find "bmp\\WorldBack.bmp" still
        // stored.
        WorldMap.m_strBackImage = GraphicSlotTable[kSlotWorldBack].path;
        // A marked cell that lies inside the smallest grid used, 20 x 15. It must still read 4 at
        // (3, 3) after each resize, which shows that cells keep their coordinates when the width
        // changes.
        CellAt(3, 3) = 4;
        // Gives the history something to lose; otherwise the CanUndo check after an OK would pass
        // without testing anything.
        e.PushUndo();
        // The answer has to be queued before the command, because the message box comes up while
        // Command is still running.
        if (c.error) m_Prompts.AnswerMessage(IDOK);
        const int runs = DriveRuns();
        // Registered before Command, which does not return until the modal dialog has closed. The
        // references captured here stay valid because the callback runs inside that call.
        Drive(SettingDialog, [&c, &e](HWND dialog) {
            // The editor and its palette are out of the way meanwhile.
            EXPECT_FALSE(IsWindowVisible(e.m_hWnd));
            EXPECT_FALSE(IsWindowEnabled(e.m_hWnd));
            SetDlgItemTextA(dialog, IDC_WS_WIDTH, c.width);
            SetDlgItemTextA(dialog, IDC_WS_HEIGHT, c.height);
            SetDlgItemTextA(dialog, IDC_WS_START_X, c.startX);
            SetDlgItemTextA(dialog, IDC_WS_START_Y, c.startY);
            SetDlgItemTextA(dialog, IDC_WS_BACK_IMAGE, c.image);
            PostClick(dialog, c.button);
        });
        Command(IDM_WM_SETTINGS);
        // Shows that the callback really ran. Without this, a dialog that never opened would
        // silently skip the expectations inside it.
        EXPECT_EQ(runs + 1, DriveRuns());
        EXPECT_TRUE(IsWindowVisible(e.m_hWnd));
        EXPECT_TRUE(IsWindowEnabled(e.m_hWnd));
        EXPECT_EQ(c.widthAfter, WorldMap.m_nWidth);
        EXPECT_EQ(c.heightAfter, WorldMap.m_nHeight);
        EXPECT_EQ(c.startXAfter, WorldMap.m_nStartX);
        EXPECT_EQ(c.startYAfter, WorldMap.m_nStartY);
        EXPECT_EQ(4, CellAt(3, 3));
        EXPECT_EQ(std::string(c.slotAfter), GraphicSlotTable[kSlotWorldBack].path);
        EXPECT_EQ(std::string(c.imageAfter), WorldMap.m_strBackImage.GetStr());
        // Holds for the failed load too: the slot then carries the path "bmp\\None.bmp" but still
        // has a picture.
        EXPECT_FALSE(GraphicSlots[kSlotWorldBack].IsEmpty());
        if (c.error) {
            ASSERT_FALSE(m_Prompts.Seen().empty());
            EXPECT_EQ(c.error, m_Prompts.Seen().back().text);
        }
        // An OK empties the history: the snapshots no longer fit the grid.
        EXPECT_EQ(c.button == IDC_CANCEL, WorldMapEditState.CanUndo());
        // The scroll range follows the new width at once. Columns count from 0, so a width of 40
        // gives a maximum of 39.
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE;
        GetScrollInfo(e.m_cgHScroll.m_Ctrl.m_hWnd, SB_CTL, &si);
        EXPECT_EQ(WorldMap.m_nWidth - 1, si.nMax);
        // Only an OK empties the history, so after a cancel the test does it, and the next case
        // starts with just its own snapshot.
        if (c.button == IDC_CANCEL) WorldMapEditState.ClearHistory();
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// The event edited here is a local one that is not on the map. The steps share one run of the
// dialog, which is cancelled at the end, so none of the choices may reach the event.
TEST_F(WorldMapDialogsTest, TheEventDialogFollowsTheEventTypeAndShowsTheMark)
{
    OpenEditor();
    cEdWorldEvent event;
    event.m_vPage[0].m_nWorldNo = 7;
    event.m_vPage[0].m_nGraphic = 2;
    Drive(EventDialog, [](HWND dialog) {
        struct Step {
            const char* name;
            int type;       // the event type chosen, -1 none
            int variation;  // -1 left as it is
            int condVar;    // the position chosen in the condition variable combo, -1 none
            int world;      // world-only controls enabled
            int varied;     // the variation's controls enabled
            int condition;  // the condition value and comparison enabled
            const char* number;
        };
        const Step steps[] = {
            {"a world", -1, -1, -1, 1, 0, 0, "7"},
            {"with variation", -1, 1, -1, 1, 1, 0, "7"},
            {"with a variable condition", -1, -1, 3, 1, 1, 1, "7"},
            {"a road loses its number", 1, -1, -1, 0, 0, 1, "0"},
            {"a wall", 2, -1, 0, 0, 0, 0, "0"},
            {"a world again", 0, -1, -1, 1, 1, 0, "0"},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            if (step.type >= 0) Choose(dialog, IDC_WE_TYPE, step.type);
            if (step.variation >= 0) Check(dialog, IDC_WE_VARIATION, step.variation);
            if (step.condVar >= 0) Choose(dialog, IDC_WE_COND_VAR, step.condVar);
            for (int id : {IDC_WE_WORLD_NO, IDC_WE_WORLD_NAME, IDC_WE_STAGE, IDC_WE_VARIATION,
                           IDC_WE_PASSABLE, IDC_WE_REPLAYABLE, IDC_WE_CLEAR_ACTION})
                EXPECT_EQ(step.world, Enabled(dialog, id)) << id;
            for (int id : {IDC_WE_SET_VAR, IDC_WE_SET_VAR_NAME, IDC_WE_SET_VALUE})
                EXPECT_EQ(step.varied, Enabled(dialog, id)) << id;
            EXPECT_EQ(step.condition, Enabled(dialog, IDC_WE_COND_VALUE));
            EXPECT_EQ(step.condition, Enabled(dialog, IDC_WE_COND_OP));
            EXPECT_EQ(std::string(step.number), ItemText(dialog, IDC_WE_WORLD_NO));
        }
        // The mark: the numbered column for a number, the plain one for 0.
        cDlgWorldEvent& d = EventDlg();
        const cDib& preview = d.m_cgPreview.m_Ctrl.m_Canvas;
        // Reads the pixel at column 16, row 16. A pixel takes 4 bytes, stored blue, green, red, so
        // the bytes are taken in reverse order for RGB. The canvas is read anew on each call, so
        // the lambda can be used before and after a redraw.
        auto centre = [&preview]() {
            const uint8_t* p = preview.m_pBits + (size_t)16 * preview.GetPitch() + 16 * 4;
            return RGB(p[2], p[1], p[0]);
        };
        // Drawn explicitly for the number 0 that the steps left. After "12" is typed below there
        // is no such call: the edit box's change notification alone must redraw the mark.
        d.DrawPreview();
        EXPECT_EQ(kPlainMarkColour, centre());
        SetDlgItemTextA(dialog, IDC_WE_WORLD_NO, "12");
        EXPECT_EQ(kNumberedMarkColour, centre());
        PostClick(dialog, IDC_CANCEL);
    });
    // Blocks until the callback above has cancelled the dialog; 0 means that nothing was taken
    // over.
    EXPECT_EQ(0, Editor().EditEvent(&event));
    EXPECT_EQ(1, DriveRuns());
    // Cancelled: the event is as it was.
    EXPECT_EQ(7, event.m_vPage[0].m_nWorldNo);
    EXPECT_EQ(0, event.m_vPage[0].m_nType);
}

namespace {
// The map's only event: "城" at (4, 5); no history, no change marked.
void PlaceOneCastle()
{
    WorldMapEditState.ClearHistory();
    WorldMapModified = 0;
    WorldMap.m_vEvent.Release();
    cEdWorldEvent placed;
    placed.m_strName = "城";
    WorldMap.PutEvent(placed, 4, 5);
}
}  // namespace

TEST_F(WorldMapDialogsTest, TheEventDialogWritesItsEventOnlyOnOk)
{
    OpenEditor();
    // A button of 0 stands for the close box, which is tested by WM_CLOSE instead of a click. The
    // snapshots column is the exact size of the undo history afterwards, as PlaceOneCastle empties
    // it before each case.
    struct Case {
        const char* name;
        int button;
        const char* nameAfter;
        const char* worldNameAfter;
        int snapshots;
    };
    const Case cases[] = {
        {"cancel", IDC_CANCEL, "城", "", 0},
        {"the close box", 0, "城", "", 0},
        {"OK", IDC_OK, "新しい城", "東の国", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceOneCastle();
        Drive(EventDialog, [&c](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_WE_NAME, "新しい城");
            SetDlgItemTextA(dialog, IDC_WE_WORLD_NAME, "東の国");
            // The close is posted, not sent, so the callback returns before the dialog's own loop
            // ends it.
            if (c.button)
                PostClick(dialog, c.button);
            else
                PostMessageA(dialog, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(c.button == IDC_OK, Editor().EditEvent(WorldMap.FindEvent(4, 5)));
        // Looked up again by cell instead of keeping the pointer passed to EditEvent, so the check
        // covers what the map holds now, including that the event is still found at (4, 5).
        const cEdWorldEvent* event = WorldMap.FindEvent(4, 5);
        ASSERT_NE(nullptr, event);
        EXPECT_EQ(std::string(c.nameAfter), event->m_strName.GetStr());
        EXPECT_EQ(std::string(c.worldNameAfter), event->m_vPage[0].m_strWorldName.GetStr());
        EXPECT_EQ(4, event->m_nX);
        EXPECT_EQ(5, event->m_nY);
        EXPECT_EQ(c.snapshots, WorldMapEditState.m_UndoCells.Size());
        EXPECT_EQ(c.button == IDC_OK, WorldMapModified);
    }
}

TEST_F(WorldMapDialogsTest, ARenamedVariableIsSavedAtOnceAndAFailedSaveIsShown)
{
    const char* const path = "data\\GValInfo.dat";
    // The log must be open before the failing case, which looks in it for the reason of the
    // failure.
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    OpenEditor();
    // The two lists count differently. The condition list has a line for no variable at the top,
    // so position 3 is variable 3. The variation list starts with variable 1, so position 4 is
    // variable 5.
    struct Case {
        const char* name;
        int comboId, buttonId;
        int position;   // the line chosen
        int variable;   // the variable it stands for, 0 none
        int saveFails;
    };
    const Case cases[] = {
        {"the condition variable", IDC_WE_COND_VAR, IDC_WE_COND_VAR_NAME, 3, 3, 0},
        {"the variation variable", IDC_WE_SET_VAR, IDC_WE_SET_VAR_NAME, 4, 5, 0},
        {"a failing save", IDC_WE_COND_VAR, IDC_WE_COND_VAR_NAME, 9, 9, 1},
        {"no variable chosen", IDC_WE_COND_VAR, IDC_WE_COND_VAR_NAME, 0, 0, 0},
    };
    // Shared by all cases, which works because each run ends in a cancel. The variation is ticked
    // so that the variation variable's list and name button are enabled.
    cEdWorldEvent event;
    event.m_vPage[0].m_bVariation = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case may have left a file or a folder under this name. Each call removes one
        // kind and simply fails on the other.
        DeleteFileA(path);
        RemoveDirectoryA(path);
        // A folder with the file's name makes opening it for writing fail with access denied,
        // which gives a reliable save failure. The answer to the error message is queued in
        // advance.
        if (c.saveFails) {
            ASSERT_TRUE(CreateDirectoryA(path, nullptr));
            m_Prompts.AnswerMessage(IDOK);
        }
        const std::string newName = std::string("変数") + std::to_string(c.variable);
        const int runs = DriveRuns();
        // With a variable chosen, three callbacks run in a chain: this one, one in the name input,
        // and one back here. Each registers the next before it causes the window change the next
        // one waits for.
        Drive(EventDialog, [this, &c, newName](HWND dialog) {
            Choose(dialog, c.comboId, c.position);
            if (c.variable)
                Drive([] { return InputStrDlg ? InputStrDlg->m_hWnd : nullptr; },
                      [this, &c, newName](HWND input) {
                          SetDlgItemTextA(input, IDC_INPUT_EDIT, newName.c_str());
                          PostClick(input, IDC_OK);
                          // Back in the event dialog once the input has gone.
                          Drive([] { return InputStrDlg ? nullptr : EventDialog(); },
                                [&c, newName](HWND event) {
                                    // Both lists show the new name at once.
                                    char number[8];
                                    snprintf(number, sizeof(number), "%03d ", c.variable);
                                    const std::string line = number + newName;
                                    EXPECT_EQ(line, ComboLine(event, IDC_WE_COND_VAR, c.variable));
                                    EXPECT_EQ(line, ComboLine(event, IDC_WE_SET_VAR, c.variable - 1));
                                    PostClick(event, IDC_CANCEL);
                                });
                      });
            PostClick(dialog, c.buttonId);
            // With no variable the name button opens no input, so no later callback would close
            // the dialog; it is cancelled here, and only one run is counted.
            if (!c.variable) PostClick(dialog, IDC_CANCEL);
        });
        Editor().EditEvent(&event);
        EXPECT_EQ(c.variable ? runs + 3 : runs + 1, DriveRuns());
        if (!c.variable) continue;
        // The name in memory changes even when the save fails; only the file is left without it.
        EXPECT_EQ(newName, GValInfo[(size_t)c.variable].m_strName.GetStr());
        if (c.saveFails) {
            ASSERT_FALSE(m_Prompts.Seen().empty());
            EXPECT_EQ("data\\GValInfo.dat の保存に失敗しました！", m_Prompts.Seen().back().text);
            // The main log says why: a folder stands in the file's place.
            EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", path, ERROR_ACCESS_DENIED))
                << LogText("Report_Editor.txt");
            continue;
        }
        // Saved although the dialog was cancelled.
        cVec<cEdVarName> saved;
        // Reads the names back from disk rather than from memory. The size is checked before the
        // index, so a file cut short fails the test instead of reading past the end.
        ASSERT_EQ(1, LoadVectorFile(saved, path));
        ASSERT_GT(saved.Size(), c.variable);
        EXPECT_EQ(newName, saved[(size_t)c.variable].m_strName.GetStr());
    }
    // The failing case's folder must not stay behind, or later saves to this path would fail.
    RemoveDirectoryA(path);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

TEST_F(WorldMapDialogsTest, AStageFileIsTakenRelativeToTheProject)
{
    OpenEditor();
    // The editor treats the current directory as the project folder, so the expected paths are
    // built from it.
    char here[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, here);
    struct Case {
        const char* name;
        std::string chosen;
        int confirm;
        const char* shown;
    };
    // The current directory at the front of the chosen path is replaced by ".". No relative path
    // leads to another drive, so that choice is dropped and the field stays empty, just as after a
    // cancelled file dialog.
    const Case cases[] = {
        {"inside the project", std::string(here) + "\\data\\stg4\\a.stg4_772", 1,
         ".\\data\\stg4\\a.stg4_772"},
        {"on another drive", "Q:\\games\\b.stg4_772", 1, ""},
        {"cancelled", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Prompts.AnswerFile(c.chosen, c.confirm);
        std::string shown;
        Drive(EventDialog, [&shown](HWND dialog) {
            // Sent, not posted, so the file prompt has been answered and the field filled before
            // it is read on the next line.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_WE_STAGE_BROWSE, BN_CLICKED),
                         (LPARAM)GetDlgItem(dialog, IDC_WE_STAGE_BROWSE));
            shown = ItemText(dialog, IDC_WE_STAGE);
            PostClick(dialog, IDC_CANCEL);
        });
        cEdWorldEvent event;
        Editor().EditEvent(&event);
        EXPECT_EQ(std::string(c.shown), shown);
        ASSERT_FALSE(m_Prompts.Seen().empty());
        const cSeenPrompt& seen = m_Prompts.Seen().back();
        EXPECT_EQ("open", seen.kind);
        EXPECT_EQ(std::string("ステージファイルの選択"), seen.ofn.lpstrTitle);
        EXPECT_EQ(std::string("data\\stg4"), seen.ofn.lpstrInitialDir);
        EXPECT_EQ(kNumberedOpenDialogFlags, seen.ofn.Flags);  // the typed names' hook, resizable
    }
}

TEST_F(WorldMapDialogsTest, TheBackgroundImageIsChosenRelativeToTheProject)
{
    OpenEditor();
    char here[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, here);
    struct Case {
        const char* name;
        std::string chosen;
        int confirm;
        const char* shown;
    };
    const Case cases[] = {
        {"inside the project", std::string(here) + "\\bmp\\Back.bmp", 1, ".\\bmp\\Back.bmp"},
        {"on another drive", "Q:\\pictures\\b.bmp", 1, "bmp\\WorldBack.bmp"},
        {"cancelled", "", 0, "bmp\\WorldBack.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round ends with OK, which stores the shown path in the map, so the starting path is
        // set again. The two choices that are not taken must then show it unchanged.
        WorldMap.m_strBackImage = "bmp\\WorldBack.bmp";
        m_Prompts.AnswerFile(c.chosen, c.confirm);
        std::string shown;
        Drive(SettingDialog, [&shown](HWND dialog) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_WS_BACK_IMAGE_BROWSE, BN_CLICKED),
                         (LPARAM)GetDlgItem(dialog, IDC_WS_BACK_IMAGE_BROWSE));
            shown = ItemText(dialog, IDC_WS_BACK_IMAGE);
            PostClick(dialog, IDC_OK);
        });
        Command(IDM_WM_SETTINGS);
        EXPECT_EQ(std::string(c.shown), shown);
        EXPECT_EQ(std::string(c.shown), WorldMap.m_strBackImage.GetStr());
        ASSERT_FALSE(m_Prompts.Seen().empty());
        const cSeenPrompt& seen = m_Prompts.Seen().back();
        EXPECT_EQ("open", seen.kind);
        EXPECT_EQ(std::string("背景画像の選択"), seen.ofn.lpstrTitle);
        EXPECT_EQ(std::string("bmp\\"), seen.ofn.lpstrInitialDir);
        // The filter holds embedded NULs, so both strings are built with a length. The 27 bytes
        // are 20 for the label, 5 for the pattern and a NUL after each; comparing without a length
        // would stop at the label.
        EXPECT_EQ(std::string("BitmapFile ( *.bmp )\0*.bmp\0", 27), std::string(seen.ofn.lpstrFilter, 27));
        EXPECT_EQ(std::string("bmp"), seen.ofn.lpstrDefExt);
    }
}

TEST_F(WorldMapDialogsTest, TheEventDialogEditsItsPages)
{
    OpenEditor();
    cEdWorldEvent event;
    event.m_vPage[0].m_nWorldNo = 3;
    Drive(EventDialog, [](HWND dialog) {
        HWND pages = GetDlgItem(dialog, IDC_WE_PAGES);
        // The old selection is cleared first so that a single line is selected, then the caret is
        // moved to it. These messages do not notify the dialog, so LBN_SELCHANGE is sent by hand
        // to make it load the page.
        auto select = [dialog, pages](int line) {
            SendMessageA(pages, LB_SETSEL, FALSE, -1);
            SendMessageA(pages, LB_SETSEL, TRUE, line);
            SendMessageA(pages, LB_SETCARETINDEX, (WPARAM)line, 0);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_WE_PAGES, LBN_SELCHANGE), (LPARAM)pages);
        };
        auto click = [dialog](int id) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
        };
        auto line = [pages](int n) {
            char text[256] = {};
            SendMessageA(pages, LB_GETTEXT, (WPARAM)n, (LPARAM)text);
            return std::string(text);
        };
        // A null number means that no page is current, and the number field is then not checked.
        // The list has one line more than the pages, the end line, which is why its count is
        // compared with size + 1.
        struct Step {
            const char* name;
            std::function<void()> act;
            std::vector<std::string> lines;  // the page lines, the end line not counted
            const char* shown;               // the world number the controls show
            int editable;                    // the page's controls enabled
        };
        const Step steps[] = {
            {"the first page is current", [] {}, {"1 ワールド番号 3"}, "3", 1},
            {"an insert makes a default page current", [&] { click(IDC_WE_INSERT); },
             {"1 ワールド番号 0", "2 ワールド番号 3"}, "0", 1},
            {"a value typed goes into the line",
             [&] { SetDlgItemTextA(dialog, IDC_WE_WORLD_NO, "8"); },
             {"1 ワールド番号 8", "2 ワールド番号 3"}, "8", 1},
            {"another line loads its page", [&] { select(1); },
             {"1 ワールド番号 8", "2 ワールド番号 3"}, "3", 1},
            {"the end line edits nothing", [&] { select(2); },
             {"1 ワールド番号 8", "2 ワールド番号 3"}, nullptr, 0},
            {"a delete leaves the end line current", [&] {
                 select(1);
                 click(IDC_WE_DELETE);
             },
             {"1 ワールド番号 8"}, nullptr, 0},
            {"the last page stays", [&] {
                 select(0);
                 click(IDC_WE_DELETE);
             },
             {"1 ワールド番号 8"}, "8", 1},
            {"a second page for OK", [&] {
                 select(1);
                 click(IDC_WE_INSERT);
                 SetDlgItemTextA(dialog, IDC_WE_WORLD_NO, "9");
             },
             {"1 ワールド番号 8", "2 ワールド番号 9"}, "9", 1},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act();
            ASSERT_EQ(step.lines.size() + 1, (size_t)SendMessageA(pages, LB_GETCOUNT, 0, 0));
            for (size_t i = 0; i < step.lines.size(); i++) EXPECT_EQ(step.lines[i], line((int)i));
            if (step.shown) {
                EXPECT_EQ(std::string(step.shown), ItemText(dialog, IDC_WE_WORLD_NO));
            }
            for (int id : {IDC_WE_TYPE, IDC_WE_GRAPHIC, IDC_WE_NEED_WORLD, IDC_WE_WORLD_NO})
                EXPECT_EQ(step.editable, Enabled(dialog, id)) << id;
        }
        PostClick(dialog, IDC_OK);
    });
    EXPECT_EQ(1, Editor().EditEvent(&event));
    EXPECT_EQ(1, DriveRuns());
    // Stops the test before the second page is indexed if OK did not write both pages back.
    ASSERT_EQ(2, event.m_vPage.Size());
    EXPECT_EQ(8, event.m_vPage[0].m_nWorldNo);
    EXPECT_EQ(9, event.m_vPage[1].m_nWorldNo);
    // A new page changes common variable 1 when it is a variation.
    EXPECT_EQ(1, event.m_vPage[1].m_nSetVar);
}

TEST_F(WorldMapDialogsTest, EscapeInTheSettingsDialogLeavesTheMapAsItsCloseBoxDoes)
{
    OpenEditor();
    // The width is noted before the dialog opens, so the test needs no fixed map size. Typing "60"
    // first means that a dialog which applied its fields on Escape would be noticed.
    const int width = WorldMap.m_nWidth;
    {
        cDialogScript script;
        script.Add(SettingDialog, [](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_WS_WIDTH, "60");
            // The key goes to the edit box, where the focus is while typing, so the test covers
            // Escape pressed in a control and not only in the dialog window.
            PressKey(dialog, IDC_WS_WIDTH, VK_ESCAPE);
        });
        Command(IDM_WM_SETTINGS);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(nullptr, SettingDialog());
    EXPECT_EQ(width, WorldMap.m_nWidth);
    EXPECT_TRUE(IsWindowEnabled(Editor().m_hWnd));
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

TEST_F(WorldMapDialogsTest, EscapeInTheEventDialogLeavesTheEventAsItsCloseBoxDoes)
{
    OpenEditor();
    PlaceOneCastle();
    {
        cDialogScript script;
        script.Add(EventDialog, [](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_WE_NAME, "新しい城");
            PressKey(dialog, IDC_WE_NAME, VK_ESCAPE);
        });
        // The script must be filled before this call, which returns only after Escape has closed
        // the dialog. Done then confirms that its step ran.
        EXPECT_EQ(0, Editor().EditEvent(WorldMap.FindEvent(4, 5)));
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(nullptr, EventDialog());
    const cEdWorldEvent* event = WorldMap.FindEvent(4, 5);
    ASSERT_NE(nullptr, event);
    EXPECT_EQ(std::string("城"), event->m_strName.GetStr());
    EXPECT_EQ(0, WorldMapEditState.m_UndoCells.Size());
    EXPECT_EQ(0, WorldMapModified);
    EXPECT_TRUE(IsWindowEnabled(Editor().m_hWnd));
    // The stage editor window stays disabled under the world map the dialog ran over.
    EXPECT_FALSE(IsWindowEnabled(StageWindow->m_hWnd));
}
