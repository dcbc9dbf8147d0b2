// The database window's keys under real input: Enter on a page's focused "参照" presses it and
// keeps the window, Enter on an edit applies and closes it, Escape closes it without applying.
// Typed keys go to whichever window is in front: these run alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "data/Database.h"
#include "data/PathTable.h"
#include "editors/project/DlgFilePages.h"
#include "editors/project/ProjectEditorHooks.h"
#include "resources/CommonIds.h"
#include "tests/editors/project/DatabaseFixture.h"
#include "tests/support/RealInput.h"

namespace {
class RealInputDatabaseWindowTest : public DatabaseWindowTest {
protected:
    // Pumps the editor's loop until done() holds or five seconds have passed; done()'s result.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < 5000) {
            Pump();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        Pump();
        return done();
    }
    bool IsOpen() const { return DatabaseSheet(StageWindow->m_ProjectSlots) != nullptr; }
    // The focus on a control of the music page, the window in front, then the key.
    void TypeOn(int id, WORD key)
    {
        SetForegroundWindow(SheetWnd());
        SetFocus(Item(Page(TabBgm), id));
        Pump();
        TapKey(key);
    }
};

struct cKeyCase {
    const char* name;
    int focusId;
    WORD key;
    bool browses;  // the file choice was asked for
    bool closes;
    bool applies;
};

const cKeyCase KeyCases[] = {
    {"Enter on the focused browse button", IDC_DB_BROWSE, VK_RETURN, true, false, false},
    {"Space on the focused browse button", IDC_DB_BROWSE, VK_SPACE, true, false, false},
    {"Escape on the focused browse button", IDC_DB_BROWSE, VK_ESCAPE, false, true, false},
    {"Enter on the name", IDC_DB_NAME, VK_RETURN, false, true, true},
};
}  // namespace

TEST_F(RealInputDatabaseWindowTest, EnterPressesTheFocusedButtonElseAppliesAndCloses)
{
    for (const cKeyCase& c : KeyCases) {
        SCOPED_TRACE(c.name);
        const size_t seen = m_Prompts.Seen().size();
        Database.SetDefaults();
        Database.Validate();
        OpenDatabase();
        ShowTab(TabBgm);
        Type(Page(TabBgm), IDC_DB_NAME, "曲");
        if (c.browses) m_Prompts.AnswerFile(m_Folder.File("bgm\\Free.mid"));
        TypeOn(c.focusId, c.key);
        if (c.closes)
            EXPECT_TRUE(PumpUntil([&] { return !IsOpen(); }));
        else
            EXPECT_TRUE(PumpUntil([&] { return !IsOpen() || m_Prompts.Seen().size() > seen; }));
        EXPECT_EQ(c.closes, !IsOpen());
        EXPECT_EQ(seen + (c.browses ? 1 : 0), m_Prompts.Seen().size());
        EXPECT_EQ(c.applies ? "曲" : "", std::string(Database.m_vBgm[1].m_strName.GetStr()));
        EXPECT_EQ(c.applies, FileExists(PathTable.GetStr(kPathBgm)) != 0);
        if (!IsOpen()) continue;
        EXPECT_STREQ("BGMの選択", m_Prompts.Seen().back().ofn.lpstrTitle);
        EXPECT_EQ(".\\bgm\\Free.mid", PageOf<cDlgBgm>(Sheet())->m_vWork[1].m_strPath);
        // Enter on the name is the sheet's OK again: the choice and the name are applied.
        TypeOn(IDC_DB_NAME, VK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return !IsOpen(); }));
        EXPECT_EQ("曲", std::string(Database.m_vBgm[1].m_strName.GetStr()));
        EXPECT_EQ(".\\bgm\\Free.mid", std::string(Database.m_vBgm[1].m_strPath.GetStr()));
        DeleteFileA(PathTable.GetStr(kPathBgm));
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}
