// The event palette of the world map editor through its real window: the template list with
// insert, edit, delete and count, the selection that the pen places, and the copy that the
// editor's popup menu pastes.
#include <functional>
#include <string>
#include <vector>

#include "data/EdVarName.h"
#include "data/EditConfig.h"
#include "data/ProjectLoad.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldEventPalette.h"
#include "editors/project/ProjectEditorHooks.h"
#include "editors/project/WorldMapEditState.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/CommonIds.h"
#include "resources/InputIds.h"
#include "resources/ListIds.h"
#include "resources/WorldMapIds.h"
#include "tests/editors/project/WorldMapFixture.h"
#include "tests/support/RealInput.h"
#include "ui/InputDlg.h"

namespace {
HWND EventDialog()
{
    return WorldMapWindow && WorldMapWindow->m_lpDlgWorldEvent ? WorldMapWindow->m_lpDlgWorldEvent->m_hWnd
                                                                : nullptr;
}

HWND PaletteList()
{
    return GetDlgItem(WorldEventPalette->m_hWnd, IDC_WEP_LIST);
}

// A line made current alone, as a click on it does.
void SelectLine(int line)
{
    HWND list = PaletteList();
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, line);
    SendMessageA(list, LB_SETCARETINDEX, (WPARAM)line, 0);
    SendMessageA(WorldEventPalette->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WEP_LIST, LBN_SELCHANGE),
                 (LPARAM)list);
}

void ClickPalette(int id)
{
    HWND button = GetDlgItem(WorldEventPalette->m_hWnd, id);
    SendMessageA(WorldEventPalette->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
}

std::vector<std::string> TemplateNames()
{
    std::vector<std::string> names;
    for (const cEdWorldEvent& event : WorldMap.m_vEventPalette) names.push_back(event.m_strName.GetStr());
    return names;
}

cEdWorldEvent Template(const char* name)
{
    cEdWorldEvent event;
    event.m_strName = name;
    return event;
}

class WorldEventPaletteTest : public WorldMapEditorTest {
public:
    void SetUp() override
    {
        WorldMapEditorTest::SetUp();
        FillProjectEditorDialogs(m_Dialogs);
        m_lpPrevious = SetListElementDialogs(&m_Dialogs);
        GValInfo.Reset(kVarNameCount);
        WorldMap.m_vEventPalette.Reset(2);
        WorldMap.m_vEventPalette[0] = Template("城");
        WorldMap.m_vEventPalette[1] = Template("橋");
        EditConfig.m_bEventEditOnPut = 0;
        EditConfig.m_bEventAutoWorldNo = 0;
    }
    void TearDown() override
    {
        SetListElementDialogs(m_lpPrevious);
        WorldMapEditorTest::TearDown();
    }

    cListElementDialogs m_Dialogs = {};
    const cListElementDialogs* m_lpPrevious = nullptr;
};

// The list runs its keys and popup commands only while it has the focus.
using FocusWorldEventPaletteTest = WorldEventPaletteTest;
}  // namespace

TEST_F(WorldEventPaletteTest, TheTemplateListEditsTheTemplatesThatThePenPlaces)
{
    OpenEditor();
    EXPECT_EQ(0, WorldMapModified);
    Command(IDM_WM_LAYER_EVENT);
    ASSERT_NE(nullptr, WorldEventPalette);
    // Opening the palette takes its line as the template; that counts as a possible change.
    EXPECT_EQ(1, WorldMapModified);
    EXPECT_EQ(0, WorldMapEditState.m_nSelIndex);
    EXPECT_EQ(3, (int)SendMessageA(PaletteList(), LB_GETCOUNT, 0, 0));

    struct Step {
        const char* name;
        std::function<void(WorldEventPaletteTest&)> act;
        std::vector<std::string> names;  // the templates afterwards
        int selIndex;                    // the template the pen places, -1 none
        const char* placed;              // the event a click on the map puts, "" none
    };
    const Step steps[] = {
        {"a click on the second line", [](WorldEventPaletteTest&) { SelectLine(1); },
         {"城", "橋"}, 1, "橋"},
        {"an insert whose edit is cancelled",
         [](WorldEventPaletteTest& t) {
             t.Drive(EventDialog, [](HWND dialog) { PostClick(dialog, IDC_CANCEL); });
             ClickPalette(IDC_WEP_INSERT);
         },
         {"城", "橋"}, 1, "橋"},
        {"an insert confirmed",
         [](WorldEventPaletteTest& t) {
             t.Drive(EventDialog, [](HWND dialog) {
                 SetDlgItemTextA(dialog, IDC_WE_NAME, "塔");
                 PostClick(dialog, IDC_OK);
             });
             ClickPalette(IDC_WEP_INSERT);
         },
         {"城", "塔", "橋"}, 1, "塔"},
        {"an edit of the first template",
         [](WorldEventPaletteTest& t) {
             SelectLine(0);
             t.Drive(EventDialog, [](HWND dialog) {
                 SetDlgItemTextA(dialog, IDC_WE_NAME, "砦");
                 PostClick(dialog, IDC_OK);
             });
             ClickPalette(IDC_WEP_EDIT);
         },
         {"砦", "塔", "橋"}, 0, "砦"},
        {"a cancelled edit from a double click",
         [](WorldEventPaletteTest& t) {
             t.Drive(EventDialog, [](HWND dialog) {
                 SetDlgItemTextA(dialog, IDC_WE_NAME, "無");
                 PostClick(dialog, IDC_CANCEL);
             });
             SendMessageA(WorldEventPalette->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WEP_LIST, LBN_DBLCLK),
                          (LPARAM)PaletteList());
         },
         {"砦", "塔", "橋"}, 0, "砦"},
        {"the end line places nothing", [](WorldEventPaletteTest&) { SelectLine(3); },
         {"砦", "塔", "橋"}, -1, ""},
        {"a delete of the second template",
         [](WorldEventPaletteTest&) {
             SelectLine(1);
             ClickPalette(IDC_WEP_DELETE);
         },
         {"砦", "橋"}, 1, "橋"},
        {"the count raised appends default templates",
         [](WorldEventPaletteTest& t) {
             t.Drive([] { return InputValDlg ? InputValDlg->m_hWnd : nullptr; }, [](HWND input) {
                 EXPECT_EQ("2", ItemText(input, IDC_INPUT_EDIT));
                 SetDlgItemTextA(input, IDC_INPUT_EDIT, "4");
                 PostClick(input, IDC_OK);
             });
             ClickPalette(IDC_WEP_COUNT);
         },
         {"砦", "橋", "", ""}, 1, "橋"},
        {"the count lowered cuts from the end",
         [](WorldEventPaletteTest& t) {
             t.Drive([] { return InputValDlg ? InputValDlg->m_hWnd : nullptr; }, [](HWND input) {
                 SetDlgItemTextA(input, IDC_INPUT_EDIT, "1");
                 PostClick(input, IDC_OK);
             });
             SelectLine(0);
             ClickPalette(IDC_WEP_COUNT);
         },
         {"砦"}, 0, "砦"},
        {"the last template is never deleted",
         [](WorldEventPaletteTest&) {
             SelectLine(0);
             ClickPalette(IDC_WEP_DELETE);
         },
         {"砦"}, 0, "砦"},
        {"Ctrl+I inserts nothing and opens no dialog",
         [](WorldEventPaletteTest& t) {
             t.Drive(EventDialog, [](HWND dialog) { PostClick(dialog, IDC_CANCEL); });
             SetFocus(PaletteList());
             SendMessageA(WorldEventPalette->m_hWnd, WM_COMMAND, MAKEWPARAM(IDM_LIST1_INSERT, 1), 0);
         },
         {"砦"}, 0, "砦"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*this);
        Pump();
        EXPECT_EQ(step.names, TemplateNames());
        EXPECT_EQ((int)step.names.size() + 1, (int)SendMessageA(PaletteList(), LB_GETCOUNT, 0, 0));
        EXPECT_EQ(step.selIndex, WorldMapEditState.m_nSelIndex);
        EXPECT_EQ(step.selIndex == -1 ? 0 : 1, WorldMapEditState.m_nBrushW);
        // The pen places the selected template.
        WorldMap.m_vEvent.Release();
        ClickCell(2, 2);
        const cEdWorldEvent* event = WorldMap.FindEvent(2, 2);
        if (!*step.placed) {
            EXPECT_EQ(nullptr, event);
        } else {
            ASSERT_NE(nullptr, event);
            EXPECT_EQ(std::string(step.placed), event->m_strName.GetStr());
        }
        // The editor and palette are enabled again after every dialog.
        EXPECT_TRUE(IsWindowEnabled(Editor().m_hWnd));
        EXPECT_TRUE(IsWindowEnabled(WorldEventPalette->m_hWnd));
    }
    // Every dialog the steps expected has run, and the one Ctrl+I must not open has not.
    EXPECT_EQ(6, DriveRuns());
}

TEST_F(FocusWorldEventPaletteTest, ACopiedTemplateIsPastedByTheEditorsPopupMenu)
{
    OpenEditor();
    Command(IDM_WM_LAYER_EVENT);
    ASSERT_NE(nullptr, WorldEventPalette);
    cDlgWorldMap& e = Editor();
    cWorldMapEditState& s = WorldMapEditState;
    struct Case {
        const char* name;
        int line, command;  // the palette's line and its copy or cut
        const char* pasted;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"copy from the popup menu", 1, IDM_POP1_COPY, "橋", {"城", "橋"}},
        {"copy from Ctrl+C", 0, IDM_LIST1_COPY, "城", {"城", "橋"}},
        {"cut from the popup menu", 0, IDM_POP1_CUT, "城", {"橋"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldMap.m_vEvent.Release();
        SelectLine(c.line);
        SetFocus(PaletteList());
        SendMessageA(WorldEventPalette->m_hWnd, WM_COMMAND, (WPARAM)c.command, 0);
        EXPECT_EQ(1, s.m_bEventClip);
        EXPECT_EQ(c.names, TemplateNames());
        Mouse(WM_MOUSEMOVE, 0, 4 * 32 + 16, 1 * 32 + 16);
        e.PreparePopup();
        EXPECT_EQ(0, (int)(GetMenuState(e.m_hPopup, IDM_WM_POP_PASTE, MF_BYCOMMAND) & MF_GRAYED));
        Command(IDM_WM_POP_PASTE);
        const cEdWorldEvent* event = WorldMap.FindEvent(4, 1);
        ASSERT_NE(nullptr, event);
        EXPECT_EQ(std::string(c.pasted), event->m_strName.GetStr());
    }

    // An event the editor copied becomes the palette list's clipboard: a paste there inserts it.
    WorldMap.m_vEvent.Release();
    WorldMap.PutEvent(Template("村"), 6, 6);
    Mouse(WM_MOUSEMOVE, 0, 6 * 32 + 16, 6 * 32 + 16);
    e.PreparePopup();
    Command(IDM_WM_POP_COPY);
    SelectLine(0);
    SetFocus(PaletteList());
    SendMessageA(WorldEventPalette->m_hWnd, WM_COMMAND, (WPARAM)IDM_POP1_PASTE, 0);
    EXPECT_EQ((std::vector<std::string>{"村", "橋"}), TemplateNames());
}

// The context-menu key (or Shift+F10) in the template list opens its popup for the current
// template, not for the line under the mouse pointer.
TEST_F(FocusWorldEventPaletteTest, TheKeyboardsPopupActsOnTheCurrentTemplate)
{
    OpenEditor();
    Command(IDM_WM_LAYER_EVENT);
    ASSERT_NE(nullptr, WorldEventPalette);
    const struct {
        int current, pointed;
        std::vector<std::string> names;
    } cases[] = {{1, 0, {"城"}}, {0, 1, {"橋"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        WorldMap.m_vEventPalette.Reset(2);
        WorldMap.m_vEventPalette[0] = Template("城");
        WorldMap.m_vEventPalette[1] = Template("橋");
        WorldEventPalette->DataToCtrls();
        SelectLine(c.current);
        Pump();  // what the layer change left to do, before the keyboard goes to the list
        HWND list = PaletteList();
        SetFocus(list);
        ASSERT_EQ(list, GetFocus());
        RECT item = {};
        SendMessageA(list, LB_GETITEMRECT, (WPARAM)c.pointed, (LPARAM)&item);
        POINT pointer = {item.left + 20, (item.top + item.bottom) / 2};
        ClientToScreen(list, &pointer);
        SetCursorPos(pointer.x, pointer.y);
        // The layer change moved the activation to the palette and back to the editor, and
        // SetFocus moved it to the palette again: the display's focus events of those moves may
        // come while the menu shows and cancel it.
        ASSERT_TRUE(ChooseLastPopupItem(WorldEventPalette->m_hWnd, [list] {
            SetFocus(list);
            SendMessageA(list, WM_CONTEXTMENU, (WPARAM)list, -1);
        }));
        Pump();
        EXPECT_EQ(c.names, TemplateNames());
    }
}

TEST_F(WorldEventPaletteTest, TheOptionBoxesShowAndWriteTheirOptions)
{
    EditConfig.m_bEventEditPlaced = 1;
    EditConfig.m_bEventEditOnPut = 0;
    EditConfig.m_bEventAutoWorldNo = 1;
    OpenEditor();
    Command(IDM_WM_LAYER_EVENT);
    ASSERT_NE(nullptr, WorldEventPalette);
    struct Case {
        int id;
        int32_t* option;
    };
    const Case cases[] = {{IDC_WEP_EDIT_PLACED, &EditConfig.m_bEventEditPlaced},
                          {IDC_WEP_EDIT_BEFORE, &EditConfig.m_bEventEditOnPut},
                          {IDC_WEP_AUTO_NUMBER, &EditConfig.m_bEventAutoWorldNo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND box = GetDlgItem(WorldEventPalette->m_hWnd, c.id);
        const int before = *c.option;
        EXPECT_EQ(before ? BST_CHECKED : BST_UNCHECKED, (int)SendMessageA(box, BM_GETCHECK, 0, 0));
        SendMessageA(box, BM_CLICK, 0, 0);
        EXPECT_EQ(!before, *c.option);
        SendMessageA(box, BM_CLICK, 0, 0);
        EXPECT_EQ(before, *c.option);
    }
    // "配置直前に編集" ticked: the pen's next placing opens the event dialog first.
    SendMessageA(GetDlgItem(WorldEventPalette->m_hWnd, IDC_WEP_EDIT_BEFORE), BM_CLICK, 0, 0);
    const int runs = DriveRuns();
    Drive(EventDialog, [](HWND dialog) { PostClick(dialog, IDC_CANCEL); });
    ClickCell(4, 4);
    EXPECT_EQ(runs + 1, DriveRuns());
    EXPECT_EQ(nullptr, WorldMap.FindEvent(4, 4));
}
