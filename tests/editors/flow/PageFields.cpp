// Writing a page's fields and reading them back.
#include "PageFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/ProjectLoad.h"
#include "data/StatusTables.h"
#include "editors/flow/CondEditContext.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageSettingNames.h"
#include "resources/CommonIds.h"
#include "ui/InputDlg.h"

namespace {
// Gives the command page tests their common steps: named sample data, a run that writes fields and
// reads them back, and a run that checks which items are enabled. Each page run hands
// cDialogScript a step tied to the page's template, and the step works the controls while the
// dialog is open. WriteAndReadBack opens the page twice, ending with OK first and Cancel second,
// while CheckRules opens it once per case and cancels. InputOpened carries the answer from the
// CloseInput timer to ClickAsksNothing, which clears it before each click.
bool InputOpened = false;

// Runs as a thread timer, so the message loop active at the time dispatches it, including the
// modal loop of a dialog the click opened. It posts WM_CLOSE rather than sending it, so the dialog
// handles it after this callback has returned.
VOID CALLBACK CloseInput(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND input = StringInput()) {
        InputOpened = true;
        PostMessageA(input, WM_CLOSE, 0, 0);
    }
}

bool IsClass(HWND page, int id, const char* name)
{
    // The buffer starts empty, so a missing control compares unequal instead of reading stale
    // text.
    char buffer[64] = "";
    GetClassNameA(GetDlgItem(page, id), buffer, (int)sizeof(buffer));
    return _stricmp(buffer, name) == 0;
}
}  // namespace

void PageFieldTest::SetUp()
{
    CmdEditTest::SetUp();
    GValInfo.Reset(kVarNameCount);
    GValInfo[1].m_strName = "所持金";
    Stage.m_vVarName.Reset(kVarNameCount);
    Stage.m_vVarName[2].m_strName = "鍵";
    CommonPalette.m_vItem.Reset(3);
    CommonPalette.m_vItem[1].m_strName = "薬草";
    CommonPalette.m_vItem[2].m_strName = "剣";
    Stage.m_vItem.Reset(2);
    Stage.m_vItem[1].m_strName = "扉の鍵";
    BuildScrollTable(ScrollTable, ScrollModeNames);
    StageEditState.DataEditMode = kEditPlaced;
    SetCondOwner(CondOwnerNone);
    StageEditState.m_bStageModified = 0;
}

HWND StringInput()
{
    return InputStrDlg ? InputStrDlg->m_hWnd : nullptr;
}

bool ClickAsksNothing(HWND page, int button)
{
    InputOpened = false;
    // The click below may not return while a dialog is open, so the timer has to be running first;
    // it repeats about every 50 ms until killed.
    UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseInput);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 (LPARAM)GetDlgItem(page, button));
    KillTimer(nullptr, timer);
    return !InputOpened;
}

std::function<int(const cEdCommand&)> ParamOf(int i)
{
    return [i](const cEdCommand& cmd) {
        // An index past the end yields a marker value, so the comparison fails instead of reading
        // outside the parameters.
        return i < cmd.m_vParam.Size() ? (int)cmd.m_vParam[(size_t)i] : -1234567;
    };
}

void PageFieldTest::WriteAndReadBack(int kind, cEdCommand& cmd,
                                     const std::vector<cPageField>& fields,
                                     const std::function<void(HWND)>& prepare)
{
    {
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[kind]); }, [&](HWND) {
            HWND page = PageWnd();
            if (prepare) prepare(page);
            for (const cPageField& field : fields) {
                EXPECT_TRUE(ItemEnabled(page, field.id)) << field.id;
                if (field.typed)
                    TypeText(page, field.id, field.typed);
                else if (IsClass(page, field.id, "ComboBox"))
                    SelectItem(page, field.id, field.choice);
                else
                    SetBox(page, field.id, field.choice);
            }
            PostClick(page, IDC_OK);
        });
        // A page that was not confirmed ends the check here, since cmd would hold no result to
        // read.
        ASSERT_EQ(1, RunPage(kind, cmd, 0));
    }
    for (const cPageField& field : fields) EXPECT_EQ(field.expected, field.read(cmd)) << field.id;
    const cEdCommand stored = cmd;
    cDialogScript script;
    script.Add([&] { return PageOf(kPageTemplates[kind]); }, [&](HWND) {
        HWND page = PageWnd();
        for (const cPageField& field : fields) {
            // The text is compared with the stored value, not the typed one, so a number the page
            // limited must show its limited form.
            if (field.typed)
                EXPECT_EQ(std::to_string(field.expected), ItemText(page, field.id)) << field.id;
            else if (IsClass(page, field.id, "ComboBox"))
                EXPECT_EQ(field.choice, ItemChoice(page, field.id)) << field.id;
            else
                EXPECT_EQ(field.choice, ItemChecked(page, field.id)) << field.id;
            // Typed over, and not kept.
            if (field.typed) TypeText(page, field.id, "7");
        }
        PostClick(page, IDC_CANCEL);
    });
    EXPECT_EQ(0, RunPage(kind, cmd, 0));
    // Fails if one of the 7s typed above reached the command.
    EXPECT_TRUE(cmd == stored);
}

cEdCommand BlankCommand(int kind)
{
    cEdCommand cmd;
    cmd.m_cKind = (int8_t)kind;
    cmd.m_vParam.Reset(CmdParamCount(kCmdSetChara, kind));
    if (CmdUsesMove(kCmdSetChara, kind)) CreateShared(cmd.m_pMove);
    return cmd;
}

void PageFieldTest::CheckRules(const std::vector<cPageRule>& cases)
{
    for (const cPageRule& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd = BlankCommand(test.kind);
        test.setup(cmd);
        const cEdCommand before = cmd;
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND) {
            HWND page = PageWnd();
            test.act(page);
            for (int id : test.enabled) EXPECT_TRUE(ItemEnabled(page, id)) << id;
            for (int id : test.disabled) EXPECT_FALSE(ItemEnabled(page, id)) << id;
            if (test.check) test.check(page);
            PostClick(page, IDC_CANCEL);
        });
        EXPECT_EQ(0, RunPage(test.kind, cmd, 0));
        EXPECT_TRUE(cmd == before);
    }
}
