// The sword page over its real template: the defaults of a new sword, the time taken from
// the sword type, sword types stored as the unsigned byte they are, the fields written back
// and the enabling rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CmdEditFixture.h"
#include "data/Database.h"
#include "editors/flow/DlgCmdSword.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"

namespace {

class SwordPageTest : public CmdEditTest {
protected:
    void SetUp() override
    {
        CmdEditTest::SetUp();
        Database.m_vSound.resize(2);
        Database.m_vSound[1].m_strName = "斬る";
        Database.m_vEffect.resize(2);
        Database.m_vEffect[1].m_strName = "火花";
    }
    // count sword types "剣0", "剣1"...; type i has positions whose times add up to times[i]
    // (10 for the others).
    static void SwordTypes(int count, const std::vector<std::vector<int>>& times)
    {
        Database.m_vSwordType.resize((size_t)count);
        for (int i = 0; i < count; i++) {
            cEdSwordType& type = Database.m_vSwordType[(size_t)i];
            type.m_strName = FormatStr("剣%d", i);
            const std::vector<int> own = i < (int)times.size() ? times[(size_t)i] : std::vector<int>{10};
            type.m_vPos.resize(own.size());
            for (size_t p = 0; p < own.size(); p++) type.m_vPos[p].m_nTime = own[p];
        }
    }
    static cEdCommand SwordCommand(int type, int time)
    {
        cEdCommand cmd;
        cmd.m_cKind = kCmdSword;
        cmd.m_sTime = (int16_t)time;
        CreateShared(cmd.m_pShot);
        cmd.m_pShot.Get()->m_cMoveType = (int8_t)type;
        return cmd;
    }
    int Run(cEdCommand& cmd, int isNew, const std::function<void(HWND)>& act)
    {
        cDialogScript script;
        script.Add([] { return PageOf(IDD_CMD_SWORD); }, act);
        return RunPage(kCmdSword, cmd, isNew);
    }
};

TEST_F(SwordPageTest, ANewSwordOpensWithItsDefaultsAndTheTimeOfSwordType0)
{
    SwordTypes(3, {{5, 7}, {20}});
    cEdCommand cmd;
    cmd.m_cKind = kCmdSword;
    ASSERT_EQ(1, Run(cmd, 1, [](HWND page) {
        EXPECT_EQ("00 剣0", ItemText(page, IDC_SWORD_TYPE));
        EXPECT_EQ("12", ItemText(page, IDC_CMD_TIME));
        EXPECT_EQ("10", ItemText(page, IDC_SHOT_POWER));
        EXPECT_EQ("3", ItemText(page, IDC_SHOT_Z));
        EXPECT_EQ("01 火花", ItemText(page, IDC_SHOT_EFFECT));
        EXPECT_EQ("01 歩き", ItemText(page, IDC_MOVE_ANIME));
        EXPECT_EQ("01 斬る", ItemText(page, IDC_CMD_SOUND));
        EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_FORCE));
        EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_FLOW_ID));
        EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_ITEM));
        PostClick(page, IDC_OK);
    }));
    const cEdShot& shot = *cmd.m_pShot.Get();
    EXPECT_EQ(12, cmd.m_sTime);
    EXPECT_EQ(0, shot.SwordType());
    EXPECT_EQ(10, shot.m_nPower);
    EXPECT_EQ(3, shot.m_cZ);
    EXPECT_EQ(1, shot.m_bPierceBlock);
    EXPECT_EQ(1, shot.m_bPierceChara);
    EXPECT_EQ(0, shot.m_bShotBreaks);
    EXPECT_EQ(1, cmd.m_sAnime);
    EXPECT_EQ(1, cmd.m_sSound);
    EXPECT_EQ(1, shot.m_sEffect);
}

// The time edit always starts as the sword type's total, held at 9999; each change of the
// type rewrites it, and a time typed afterwards is what OK stores.
TEST_F(SwordPageTest, TheTimeFollowsTheSwordType)
{
    SwordTypes(4, {{5, 7}, {20}, {9000, 900, 500}, {}});
    struct cCase {
        const char* name;
        int type, choose;  // stored type; the type chosen (-1: none)
        const char* typed;  // typed after the choice, or null
        const char* shownFirst;
        int time;
    };
    const cCase cases[] = {
        {"an edited time is replaced", 1, -1, nullptr, "20", 20},
        {"more than 9999 is held", 2, -1, nullptr, "9999", 9999},
        {"a type without positions gives the least time", 3, -1, nullptr, "1", 1},
        {"a new choice rewrites the time", 1, 0, nullptr, "20", 12},
        {"a time typed after the choice stays", 0, 2, "45", "12", 45},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd = SwordCommand(test.type, 77);
        ASSERT_EQ(1, Run(cmd, 0, [&](HWND page) {
            EXPECT_EQ(test.shownFirst, ItemText(page, IDC_CMD_TIME));
            if (test.choose >= 0) SelectItem(page, IDC_SWORD_TYPE, test.choose);
            if (test.typed) TypeText(page, IDC_CMD_TIME, test.typed);
            PostClick(page, IDC_OK);
        }));
        EXPECT_EQ(test.time, cmd.m_sTime);
        EXPECT_EQ(test.choose >= 0 ? test.choose : test.type, cmd.m_pShot.Get()->SwordType());
    }
}

// Sword types past 127 are chosen, shown and stored as the unsigned byte; a database of more
// types than the byte holds offers only the first 256; a stored type the database lacks shows
// nothing, keeps its time and stays.
TEST_F(SwordPageTest, SwordTypesAreUnsignedBytes)
{
    SwordTypes(300, {});
    Database.m_vSwordType[200].m_vPos[0].m_nTime = 33;
    Database.m_vSwordType[255].m_vPos[0].m_nTime = 44;
    cEdCommand cmd = SwordCommand(200, 5);
    ASSERT_EQ(1, Run(cmd, 0, [](HWND page) {
        EXPECT_EQ("200 剣200", ItemText(page, IDC_SWORD_TYPE));
        EXPECT_EQ("33", ItemText(page, IDC_CMD_TIME));
        EXPECT_EQ(256, (int)SendDlgItemMessageA(page, IDC_SWORD_TYPE, CB_GETCOUNT, 0, 0));
        SelectItem(page, IDC_SWORD_TYPE, 255);
        EXPECT_EQ("44", ItemText(page, IDC_CMD_TIME));
        PostClick(page, IDC_OK);
    }));
    EXPECT_EQ(255, cmd.m_pShot.Get()->SwordType());
    EXPECT_EQ(44, cmd.m_sTime);

    SwordTypes(3, {});
    cmd = SwordCommand(150, 60);
    ASSERT_EQ(1, Run(cmd, 0, [](HWND page) {
        EXPECT_EQ(-1, ItemChoice(page, IDC_SWORD_TYPE));
        EXPECT_EQ("60", ItemText(page, IDC_CMD_TIME));
        PostClick(page, IDC_OK);
    }));
    EXPECT_EQ(150, cmd.m_pShot.Get()->SwordType());
    EXPECT_EQ(60, cmd.m_sTime);
}

TEST_F(SwordPageTest, FieldsAreWrittenOnOkOnlyAndFollowTheirSwitches)
{
    SwordTypes(2, {});
    for (int ok = 0; ok < 2; ok++) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        cEdCommand cmd = SwordCommand(0, 10);
        const cEdCommand before = cmd;
        ASSERT_EQ(ok, Run(cmd, 0, [&](HWND page) {
            SetBox(page, IDC_SHOT_SAME_FORCE, BST_UNCHECKED);
            EXPECT_TRUE(ItemEnabled(page, IDC_SHOT_FORCE));
            TypeText(page, IDC_SHOT_FORCE, "5");
            SelectItem(page, IDC_SHOT_SCALE, 3);
            TypeText(page, IDC_SHOT_POWER, "1234567");
            TypeText(page, IDC_SHOT_IMPACT, "-3");
            SetBox(page, IDC_SHOT_ATTACK, BST_CHECKED);
            EXPECT_TRUE(ItemEnabled(page, IDC_SHOT_FLOW_ID));
            SelectItem(page, IDC_SHOT_FLOW_ID, 2);
            SetBox(page, IDC_SHOT_TRANSPARENT, BST_CHECKED);
            TypeText(page, IDC_SHOT_Z, "6");
            SetBox(page, IDC_CMD_PARALLEL, BST_CHECKED);
            SelectItem(page, IDC_SWORD_TYPE, 1);
            PostClick(page, ok ? IDC_OK : IDC_CANCEL);
        }));
        if (!ok) {
            EXPECT_TRUE(cmd == before);
            continue;
        }
        const cEdShot& shot = *cmd.m_pShot.Get();
        EXPECT_EQ(0, shot.m_bSameForce);
        EXPECT_EQ(5, shot.m_cForce);
        EXPECT_EQ(4, shot.m_cScale);
        EXPECT_EQ(999999, shot.m_nPower);
        EXPECT_EQ(-3, shot.m_cImpact);
        EXPECT_EQ(1, shot.m_bAttack);
        EXPECT_EQ(2, shot.m_cFlowId);
        EXPECT_EQ(1, shot.m_bTransparent);
        EXPECT_EQ(6, shot.m_cZ);
        EXPECT_EQ(1, cmd.m_bParallel);
        EXPECT_EQ(1, shot.SwordType());
    }
}

}  // namespace
