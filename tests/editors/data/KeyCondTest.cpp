// The key condition dialog over its real template: what OK writes, what Cancel and the close
// box leave, the longest press time kept at or above the shortest, and "1～∞".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/CommandOptionTables.h"
#include "editors/data/DlgKeyCond.h"
#include "resources/CommonIds.h"
#include "resources/FlowEditIds.h"
#include "tests/editors/data/DataEditorFixture.h"
#include "tests/editors/data/ElementDialogRuns.h"
#include "ui/WndRegistry.h"

namespace {

// Runs the key condition dialog once per case and compares the edited cEdKeyCond with an expected
// one built by hand. A case's act works the controls and ends the dialog, and its expect makes the
// same change on a second copy from Stored(). The script has to be filled before RunKeyCondDlg,
// which returns only once the dialog has ended; KeyCondWnd tells the script which window to act
// on. A second test ties each combo box to its key state by position.
HWND KeyCondWnd()
{
    // The pointer alone is not enough: until m_bInit is set the window is withheld, so no step
    // reads controls that are still being filled.
    return KeyCondDlg && KeyCondDlg->m_bInit ? KeyCondDlg->m_hWnd : nullptr;
}

// Gives a fresh copy on each call, so the dialog's key and the expected one start equal but
// separate, and a case states only what differs.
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

class KeyCondTest : public DataEditorTest {};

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
             SelectItem(dlg, IDC_KEY_Z, kKeyPressed);
             SelectItem(dlg, IDC_KEY_LEFT, kKeyIgnored);
             SelectItem(dlg, IDC_KEY_DIR_ANY, kKeyReleased);
             SelectItem(dlg, IDC_KEY_JUDGE, 2);
             SetBox(dlg, IDC_KEY_FORWARD_BACK, BST_CHECKED);
             TypeText(dlg, IDC_KEY_PRESS_MAX, "45");
             PostClick(dlg, IDC_OK);
         },
         1,
         [](cEdKeyCond& k) {
             // The entries match the controls set above: Z is 11, Left is 1 and the any-direction
             // box is 9. X and the shortest time of 10 were not touched and must survive.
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
             // Read before OK is pressed: 50 typed over a longest time of 30 must raise it while
             // typing, not only on saving.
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
             SetBox(dlg, IDC_KEY_PRESS_OPEN, BST_CHECKED);
             EXPECT_FALSE(ItemEnabled(dlg, IDC_KEY_PRESS_MIN));
             EXPECT_FALSE(ItemEnabled(dlg, IDC_KEY_PRESS_MAX));
             EXPECT_EQ("10", ItemText(dlg, IDC_KEY_PRESS_MIN));
             EXPECT_EQ("30", ItemText(dlg, IDC_KEY_PRESS_MAX));
             PostClick(dlg, IDC_OK);
         },
         1, [](cEdKeyCond& k) { k.m_bPressOpen = 1; }},
        {"cancel",
         [](HWND dlg) {
             // Something is changed first, so that an OK path taken by mistake would show up in
             // the comparison.
             SelectItem(dlg, IDC_KEY_F, kKeyPressed);
             TypeText(dlg, IDC_KEY_PRESS_MIN, "70");
             PostClick(dlg, IDC_CANCEL);
         },
         0, [](cEdKeyCond&) {}},
        {"close box",
         [](HWND dlg) {
             SetBox(dlg, IDC_KEY_PRESS_OPEN, BST_CHECKED);
             PostMessageA(dlg, WM_CLOSE, 0, 0);
         },
         0, [](cEdKeyCond&) {}},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdKeyCond key = Stored();
        cEdKeyCond expected = Stored();
        test.expect(expected);
        cDialogScript script;
        script.Add(KeyCondWnd, [&](HWND dlg) {
            // Checked before any act, so the disabling seen in the "1～∞" case is known to come
            // from its box.
            EXPECT_TRUE(ItemEnabled(dlg, IDC_KEY_PRESS_MIN));
            test.act(dlg);
        });
        cKeyCondEditContext context = {&key, 0};
        EXPECT_EQ(test.result, RunKeyCondDlg(&m_Owner, context, &WndRegistry, nullptr, 1));
        EXPECT_TRUE(key == expected);
        // The next case's KeyCondWnd reads this pointer, so it must not keep naming a closed
        // dialog.
        EXPECT_EQ(nullptr, KeyCondDlg);
    }
    // Without a key condition the call must return 0 by itself; no script is waiting to close a
    // window.
    cKeyCondEditContext none = {nullptr, 1};
    EXPECT_EQ(0, RunKeyCondDlg(&m_Owner, none, &WndRegistry, nullptr, 1));
}

// The nineteen combo boxes follow the order of the key states and show the three states.
TEST_F(KeyCondTest, EachKeyHasItsComboBox)
{
    cEdKeyCond key;
    // Neighbouring keys get different states (11 gets 2, 12 gets 0), so a combo box bound to the
    // key next to it is noticed.
    for (int i = 0; i < kKeyStateCount; i++) key.m_vKeyState[(size_t)i] = (int8_t)(i % 3);
    cDialogScript script;
    script.Add(KeyCondWnd, [](HWND dlg) {
        for (int i = 0; i < kKeyStateCount; i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(i % 3, ItemChoice(dlg, KeyCondComboIds[i]));
            EXPECT_EQ(3, (int)SendDlgItemMessageA(dlg, KeyCondComboIds[i], CB_GETCOUNT, 0, 0));
        }
        PostClick(dlg, IDC_CANCEL);
    });
    cKeyCondEditContext context = {&key, 1};
    EXPECT_EQ(0, RunKeyCondDlg(&m_Owner, context, &WndRegistry, nullptr, 1));
}

}  // namespace
