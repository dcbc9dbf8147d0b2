// The command page base: the parameters sized to the kind of either set, the time block, OK
// writing every bound control and Cancel none, and UpdateControls only after initialisation.
#include <gtest/gtest.h>

#include <vector>

#include "CmdEditFixture.h"
#include "data/CommandKinds.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "ui/WndRegistry.h"

namespace {

// The smallest page: the time block, counting its updates.
class cProbePage : public cDlgCmd {
public:
    cProbePage(const cCmdEditContext& context)
        : cDlgCmd(IDD_CMD_WAIT, nullptr, WndDialog, context, &WndRegistry, nullptr, 1)
    {
        UseTimeBlock();
    }
    void UpdateControls() override { m_nUpdates++; }
    int m_nUpdates = 0;

protected:
    void AddBindings() override {}
};

TEST_F(CmdEditTest, PageSizesTheParametersToTheKindOfItsSet)
{
    struct cCase {
        const char* name;
        int set, kind;
        std::vector<int32_t> before, after;
    };
    const std::vector<cCase> cases = {
        {"surplus dropped", kCmdSetChara, kCmdJump, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
        {"zeros appended", kCmdSetChara, kCmdJump, {9, 8}, {9, 8, 0, 0, 0}},
        {"no parameters", kCmdSetChara, kCmdMoveStraight, {1, 2, 3}, {}},
        // Item kind 3 stands for "ゲームウエイト" (one parameter), not for "地上折り返し移動".
        {"item set", kCmdSetItem, 3, {4, 5, 6}, {4}},
        {"item flow change", kCmdSetItem, kItemCmdFlowChange, {}, {0, 0}},
        {"kind outside the table", kCmdSetChara, 200, {1, 2}, {}},
        {"set outside the tables", 9, kCmdJump, {1, 2}, {}},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd;
        cmd.m_cSet = (int8_t)test.set;
        cmd.m_cKind = (int8_t)test.kind;
        for (int32_t v : test.before) cmd.m_vParam.push_back(v);
        cCmdEditContext context = {&cmd, 0};
        cProbePage page(context);
        EXPECT_EQ(test.after, std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
    }
}

TEST_F(CmdEditTest, PageWritesOnOkOnlyAndUpdatesOnlyAfterItsInitialisation)
{
    for (int ok = 0; ok < 2; ok++) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        cEdCommand cmd;
        cmd.m_cKind = kCmdWait;
        cmd.m_sTime = 12;
        cmd.m_sTimeAdd = -3;
        cCmdEditContext context = {&cmd, 0};
        cProbePage page(context);
        cDialogScript script;
        script.Add([&] { return page.m_bInit ? page.m_hWnd : nullptr; }, [&](HWND) {
            HWND hwnd = page.m_hWnd;
            // Filling the controls changed them, but only the initialisation's own call ran.
            EXPECT_EQ(1, page.m_nUpdates);
            EXPECT_EQ("12", ItemText(hwnd, IDC_CMD_TIME));
            EXPECT_EQ("-3", ItemText(hwnd, IDC_CMD_TIME_ADD));
            TypeText(hwnd, IDC_CMD_TIME, "250");
            EXPECT_GE(page.m_nUpdates, 2);
            int updates = page.m_nUpdates;
            SetBox(hwnd, IDC_CMD_PARALLEL, BST_CHECKED);
            EXPECT_EQ(updates + 1, page.m_nUpdates);
            TypeText(hwnd, IDC_CMD_TIME_ADD, "-900");  // shown within -500 to 500
            // Nothing is written before OK.
            EXPECT_EQ(12, cmd.m_sTime);
            EXPECT_EQ(0, cmd.m_bParallel);
            PostClick(hwnd, ok ? IDC_OK : IDC_CANCEL);
        });
        EXPECT_EQ(ok, (int)page.DoModal(0));
        EXPECT_EQ(ok ? 250 : 12, cmd.m_sTime);
        EXPECT_EQ(ok ? -500 : -3, cmd.m_sTimeAdd);
        EXPECT_EQ(ok ? 1 : 0, cmd.m_bParallel);
    }
}

}  // namespace
