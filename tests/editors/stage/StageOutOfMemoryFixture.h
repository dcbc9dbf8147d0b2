// The fixture of the stage editor's tests when memory runs out: a stage with a history, and
// the out-of-memory message told once.
#pragma once
#include <gtest/gtest.h>

#include "base/MessageBoxes.h"
#include "data/EdStage.h"
#include "editors/stage/StageEditState.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageToolsFixture.h"

class StageOutOfMemoryTest : public StageToolsTest {
protected:
    // A stage with cells on every layer, an undo step and a redo step.
    void OpenWithHistory()
    {
        for (int x = 0; x < 20; x++) {
            Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, 2)].m_sGraphic = 3;
            Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, 4)].m_sGraphic = 4;
            Stage.m_vItemLayer[(size_t)Stage.CellIndex(x, 6)].m_sGraphic = 5;
        }
        Open();
        BlockBrush(1, 1, 8);
        for (int x : {1, 2}) {
            Mouse(WM_LBUTTONDOWN, x, 9, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, x, 9);
        }
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
        ASSERT_EQ(1, StageEditState.m_nUndoCount);
        ASSERT_EQ(1, StageEditState.m_nRedoCount);
    }
    // The same stage, then a clear of every layer: the layers hold blank cells.
    void OpenCleared()
    {
        OpenWithHistory();
        m_Prompts.AnswerMessage(IDYES);
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_CLEAR_ALL, 0);
        ASSERT_TRUE(Stage.m_vBlockLayer.IsBlank() && Stage.m_vCharaLayer.IsBlank() && Stage.m_vItemLayer.IsBlank());
    }
    // Answers the out-of-memory message to come; the prompts seen so far.
    size_t AwaitOutOfMemory()
    {
        m_Prompts.AnswerMessage(IDOK);
        return m_Prompts.Seen().size();
    }
    // The one prompt since `seen` is the out-of-memory message.
    void ExpectOutOfMemoryToldOnce(size_t seen)
    {
        ForgetCloseRequest();
        ASSERT_EQ(seen + 1, m_Prompts.Seen().size());
        EXPECT_EQ(kOutOfMemoryText, m_Prompts.Seen().back().text);
    }
};
