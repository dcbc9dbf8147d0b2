// The world map editor open when the program is closed: the main window's close asks the
// map's own question among the exit questions, and a cancelled one keeps the program and the
// editor.
#include <commctrl.h>

#include <string>
#include <vector>

#include "base/MainWindowHandle.h"
#include "base/MessageBoxes.h"
#include "data/LoadFailure.h"
#include "data/WorldMap.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/StageEditState.h"
#include "resources/WorldMapIds.h"
#include "tests/editors/project/WorldMapFixture.h"

// Closing the program with the editor open asks the map's own question after "終了しますか？":
// cancel, or a discard whose file cannot be read, keeps the program and the editor.
TEST_F(WorldMapEditorTest, ClosingTheProgramAsksAboutTheMap)
{
    const char* const path = "data\\WorldMap.dat";
    const cStr loadFailure = FormatStr(kLoadFailureFormat, path);
    struct Case {
        const char* name;
        int answer;
        int damaged;  // the file is cut short
        int ends;
        int modifiedAfter;
        const char* error;
    };
    const Case cases[] = {
        {"cancel", IDCANCEL, 0, 0, 1, nullptr},
        {"no with a file that cannot be read", IDNO, 1, 0, 1, loadFailure.GetStr()},
        {"yes", IDYES, 0, 1, 0, nullptr},
    };
    OpenEditor();
    StageEditState.m_bStageModified = 0;
    StageEditState.m_bCommonModified = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEdWorldMap file;
        file.m_strName = "ファイル";
        ASSERT_EQ(1, file.SaveFile(path));
        if (c.damaged) {
            std::vector<unsigned char> bytes = ReadAll(path);
            bytes.resize(bytes.size() / 2);
            ASSERT_TRUE(WriteAll(path, bytes));
        }
        WorldMap.m_strName = "編集中";
        WorldMapModified = 1;
        const size_t seen = m_Prompts.Seen().size();
        m_Prompts.AnswerMessage(IDYES);
        m_Prompts.AnswerMessage(c.answer);
        if (c.error) m_Prompts.AnswerMessage(IDOK);
        SendMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
        const std::vector<cSeenPrompt>& prompts = m_Prompts.Seen();
        ASSERT_EQ(seen + (c.error ? 3 : 2), prompts.size());
        EXPECT_EQ(kConfirmExitText, prompts[seen].text);
        EXPECT_EQ("ワールドマップが変更された可能性があります。\n保存しますか？", prompts[seen + 1].text);
        if (c.error) {
            EXPECT_EQ(c.error, prompts.back().text);
        }
        EXPECT_EQ(c.modifiedAfter, WorldMapModified);
        EXPECT_EQ(std::string("編集中"), WorldMap.m_strName.GetStr());
        EXPECT_EQ(!c.ends, IsWindow(MainWindowHandle) != 0);
        if (!c.ends) {
            ASSERT_NE(nullptr, WorldMapWindow);
            EXPECT_TRUE(IsWindowVisible(Editor().m_hWnd));
        }
    }
    EXPECT_EQ(nullptr, WorldMapWindow);
    cEdWorldMap saved;
    ASSERT_EQ(1, saved.LoadFile(path));
    EXPECT_EQ(std::string("編集中"), saved.m_strName.GetStr());
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// A later question cancelled after the map's own keeps the editor open. After No it shows the
// file's map, of another size here, and undo has nothing of the discarded edits; after Yes the
// edits are the file's and stay undoable.
TEST_F(WorldMapEditorTest, TheExitQuestionsCancelledLeaveAnUndoThatFitsTheMap)
{
    const char* const path = "data\\WorldMap.dat";
    struct Case {
        const char* name;
        int answer;
        int width;      // the map's width afterwards
        int canUndo;
        int cellAfterUndo;  // cell (1, 0) after Ctrl+Z
    };
    const Case cases[] = {
        {"no", IDNO, 20, 0, 0},
        {"yes", IDYES, 60, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEdWorldMap file;
        ASSERT_EQ(1, file.SaveFile(path));
        WorldMap = cEdWorldMap();
        ASSERT_EQ(1, WorldMap.SetSize(60, 40));
        OpenEditor();
        cDlgWorldMap& e = Editor();
        PickChip(1);
        ClickCell(0, 0);
        PickChip(2);
        ClickCell(1, 0);
        ASSERT_EQ(2, CellAt(1, 0));
        StageEditState.m_bStageModified = 1;
        const size_t seen = m_Prompts.Seen().size();
        m_Prompts.AnswerMessage(IDYES);
        m_Prompts.AnswerMessage(c.answer);
        m_Prompts.AnswerMessage(IDCANCEL);
        SendMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
        ASSERT_EQ(seen + 3, m_Prompts.Seen().size());
        EXPECT_EQ("ステージが変更された可能性があります。\n保存しますか？", m_Prompts.Seen().back().text);
        ASSERT_TRUE(IsWindow(MainWindowHandle));
        ASSERT_EQ(&e, WorldMapWindow);
        EXPECT_EQ(c.width, WorldMap.m_nWidth);
        EXPECT_EQ(c.canUndo, WorldMapEditState.CanUndo());
        EXPECT_EQ(!c.canUndo, MenuGrayed(e.m_hMenu, IDM_WM_UNDO));
        EXPECT_EQ(c.canUndo ? TBSTATE_ENABLED : 0, ButtonState(IDM_WM_UNDO) & TBSTATE_ENABLED);
        EXPECT_TRUE(MenuGrayed(e.m_hMenu, IDM_WM_REDO));
        EXPECT_EQ(0, WorldMapModified);

        const size_t cells = WorldMap.m_vCell.size();
        Command(IDM_WM_ACC_UNDO);
        EXPECT_EQ(c.width, WorldMap.m_nWidth);
        EXPECT_EQ(cells, WorldMap.m_vCell.size());
        EXPECT_EQ(c.cellAfterUndo, CellAt(1, 0));
        EXPECT_EQ(c.canUndo, WorldMapModified);
        Editor().OnDraw();
        ClickCell(19, 14);
        EXPECT_EQ(cells, WorldMap.m_vCell.size());

        WorldMapModified = 0;
        SendMessageA(e.m_hWnd, WM_CLOSE, 0, 0);
        EXPECT_EQ(nullptr, WorldMapWindow->m_hWnd);
        StageEditState.m_bStageModified = 0;
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}
