// The key condition dialog over its real template: what OK writes, what Cancel and the close
// box leave, the longest press time kept at or above the shortest, and "1～∞".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "data/CommandOptionTables.h"
#include "editors/data/DlgKeyCond.h"
#include "resources/CommonIds.h"
#include "resources/FlowEditIds.h"
#include "tests/support/ModalScript.h"
#include "ui/WndRegistry.h"

namespace {

bool KeyCondOpen()
{
    return KeyCondDlg && KeyCondDlg->m_hWnd && KeyCondDlg->m_bInit &&
           IsWindowVisible(KeyCondDlg->m_hWnd);
}

void EndKeyCond()
{
    if (KeyCondDlg) KeyCondDlg->End(0);
}

cEdKeyCond Stored()
{
    cEdKeyCond key;
    key.m_vKeyState[1] = kKeyPressed;    // ←
    key.m_vKeyState[12] = kKeyReleased;  // X
    key.m_sPressMin = 10;
    key.m_sPressMax = 30;
    key.m_cJudge = 1;
    return key;
}

class KeyCondTest : public FrameworkTest {};

TEST_F(KeyCondTest, OkWritesTheControlsAndCancelOrCloseLeaveTheKeyCondition)
{
    struct cCase {
        const char* name;
        std::function<void(HWND)> act;  // ends the dialog
        int result;
        std::function<void(cEdKeyCond&)> expect;  // on the stored key condition
    };
    const std::vector<cCase> cases = {
        {"keys, box, judge and times",
         [](HWND dlg) {
             EXPECT_EQ(kKeyPressed, ItemChoice(dlg, IDC_KEY_LEFT));
             EXPECT_EQ(kKeyReleased, ItemChoice(dlg, IDC_KEY_X));
             EXPECT_EQ("10", ItemText(dlg, IDC_KEY_PRESS_MIN));
             ChooseItem(dlg, IDC_KEY_Z, kKeyPressed);
             ChooseItem(dlg, IDC_KEY_LEFT, kKeyIgnored);
             ChooseItem(dlg, IDC_KEY_DIR_ANY, kKeyReleased);
             ChooseItem(dlg, IDC_KEY_JUDGE, 2);
             ClickCheck(dlg, IDC_KEY_FORWARD_BACK);
             TypeText(dlg, IDC_KEY_PRESS_MAX, "45");
             PostClick(dlg, IDC_OK);
         },
         1,
         [](cEdKeyCond& k) {
             k.m_vKeyState[11] = kKeyPressed;
             k.m_vKeyState[1] = kKeyIgnored;
             k.m_vKeyState[9] = kKeyReleased;
             k.m_cJudge = 2;
             k.m_bForwardBack = 1;
             k.m_sPressMax = 45;
         }},
        {"shortest above the longest raises the longest",
         [](HWND dlg) {
             TypeText(dlg, IDC_KEY_PRESS_MIN, "50");
             EXPECT_EQ("50", ItemText(dlg, IDC_KEY_PRESS_MAX));
             PostClick(dlg, IDC_OK);
         },
         1,
         [](cEdKeyCond& k) {
             k.m_sPressMin = 50;
             k.m_sPressMax = 50;
         }},
        {"1～∞ disables both times, which keep their values",
         [](HWND dlg) {
             ClickCheck(dlg, IDC_KEY_PRESS_OPEN);
             EXPECT_FALSE(IsEnabledItem(dlg, IDC_KEY_PRESS_MIN));
             EXPECT_FALSE(IsEnabledItem(dlg, IDC_KEY_PRESS_MAX));
             EXPECT_EQ("10", ItemText(dlg, IDC_KEY_PRESS_MIN));
             EXPECT_EQ("30", ItemText(dlg, IDC_KEY_PRESS_MAX));
             PostClick(dlg, IDC_OK);
         },
         1, [](cEdKeyCond& k) { k.m_bPressOpen = 1; }},
        {"cancel",
         [](HWND dlg) {
             ChooseItem(dlg, IDC_KEY_F, kKeyPressed);
             TypeText(dlg, IDC_KEY_PRESS_MIN, "70");
             PostClick(dlg, IDC_CANCEL);
         },
         0, [](cEdKeyCond&) {}},
        {"close box",
         [](HWND dlg) {
             ClickCheck(dlg, IDC_KEY_PRESS_OPEN);
             PostMessageA(dlg, WM_CLOSE, 0, 0);
         },
         0, [](cEdKeyCond&) {}},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdKeyCond key = Stored();
        cEdKeyCond expected = Stored();
        test.expect(expected);
        cModalScript script;
        script.Then("the dialog", KeyCondOpen, [&] {
            EXPECT_TRUE(IsEnabledItem(KeyCondDlg->m_hWnd, IDC_KEY_PRESS_MIN));
            test.act(KeyCondDlg->m_hWnd);
        });
        script.Start(EndKeyCond);
        cKeyCondEditContext context = {&key, 0};
        EXPECT_EQ(test.result, RunKeyCondDlg(nullptr, context, &WndRegistry, nullptr, 1));
        EXPECT_TRUE(script.Done()) << script.Pending();
        EXPECT_TRUE(key == expected);
        EXPECT_EQ(nullptr, KeyCondDlg);
    }
    cKeyCondEditContext none = {nullptr, 1};
    EXPECT_EQ(0, RunKeyCondDlg(nullptr, none, &WndRegistry, nullptr, 1));
}

// The nineteen combo boxes follow the order of the key states and show the three states.
TEST_F(KeyCondTest, EachKeyHasItsComboBox)
{
    cEdKeyCond key;
    for (int i = 0; i < kKeyStateCount; i++) key.m_vKeyState[(size_t)i] = (int8_t)(i % 3);
    cModalScript script;
    script.Then("the dialog", KeyCondOpen, [] {
        HWND dlg = KeyCondDlg->m_hWnd;
        for (int i = 0; i < kKeyStateCount; i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(i % 3, ItemChoice(dlg, KeyCondComboIds[i]));
            EXPECT_EQ(3, (int)SendDlgItemMessageA(dlg, KeyCondComboIds[i], CB_GETCOUNT, 0, 0));
        }
        PostClick(dlg, IDC_CANCEL);
    });
    script.Start(EndKeyCond);
    cKeyCondEditContext context = {&key, 1};
    EXPECT_EQ(0, RunKeyCondDlg(nullptr, context, &WndRegistry, nullptr, 1));
    EXPECT_TRUE(script.Done()) << script.Pending();
}

}  // namespace
