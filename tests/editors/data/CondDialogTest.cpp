// The condition kind picker and the seven condition dialogs through real windows: what each
// dialog shows, what its controls write on OK and that Cancel writes nothing; which kinds the
// picker offers; the renames of variables.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "base/RecordFile.h"
#include "data/CondTables.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "editors/data/DlgCond.h"
#include "editors/data/DlgCondEdit.h"
#include "editors/flow/CondLine.h"
#include "editors/stage/StageEditState.h"
#include "resources/CommonIds.h"
#include "resources/DataEditIds.h"
#include "resources/InputIds.h"
#include "tests/editors/data/DataEditorFixture.h"
#include "tests/editors/data/ElementDialogRuns.h"
#include "ui/InputDlg.h"
#include "ui/WndRegistry.h"

namespace {
// Handed to the script as a function, not a window, because the steps are queued before the picker
// exists. Gives null while there is no picker.
HWND Picker()
{
    return CondPickerDlg ? CondPickerDlg->m_hWnd : nullptr;
}

// One accessor serves the dialogs of every kind, since they share CondEditDlg. A test that must
// know which kind opened checks the title, the controls or the stored m_cKind.
HWND CondDialog()
{
    return CondEditDlg ? CondEditDlg->m_hWnd : nullptr;
}

// The name box that a rename button opens while the kind's dialog stays up.
HWND StringInput()
{
    return InputStrDlg ? InputStrDlg->m_hWnd : nullptr;
}

// Fills in fields of a condition that already exists, so one type serves both for building a start
// value and for describing a change to it.
typedef std::function<void(cEdCond&)> CondSetter;

// Starts from a default cEdCond, so a setter names only the fields that matter. A null setter
// gives the untouched default, which the cases for new conditions start from.
cEdCond Make(const CondSetter& set)
{
    cEdCond cond;
    // Calling an empty std::function throws, and the table holds nullptr setters.
    if (set) set(cond);
    return cond;
}

// Text for a failed comparison: the editor's own line for the condition, then the raw fields, so
// that a mismatch can be traced to one field.
std::string Describe(const cEdCond& c)
{
    cStr line;
    CondToText(&line, 0, &c);
    char fields[256];
    // snprintf cuts the text at the buffer's size and still ends it with a zero, so long numbers
    // can only shorten the message.
    snprintf(fields, sizeof(fields),
             " [kind %d value %d rand %d..%d subj %d item %d left %d scope %d var %d right %d "
             "rsubj %d ritem %d rscope %d rvar %d cmp %d pct %d dir %d]",
             c.m_cKind, c.m_nValue, c.m_nRandMin, c.m_nRandMax, c.m_cSubject, c.m_cItem,
             c.m_cLeftType, c.m_cVarType, c.m_sVar, c.m_cRightType, c.m_cRightSubject,
             c.m_cRightItem, c.m_cRightVarType, c.m_sRightVar, c.m_cCompare, c.m_bPercent,
             c.m_cDistDir);
    return std::string(line.GetStr()) + fields;
}

// One edit: the condition as it stands, the button the picker is given for a new one, what
// is done in the kind's dialog (ending with OK or Cancel), and what the condition becomes.
struct cDialogCase {
    const char* name;
    CondSetter start;
    // 1 starts in the picker and needs kindButton. 0 goes straight to the dialog of the stored
    // kind, and kindButton is then not read.
    int isNew;
    int kindButton;
    std::function<void(HWND)> act;
    // What RunCondPicker has to return: 1 after OK, 0 after Cancel.
    int result;
    // Null means that the condition must come out exactly as it went in, which is how the
    // cancelled cases are written.
    CondSetter expect;  // applied to the starting condition
};

// Most cases change just a few controls. The fields that expect does not set must keep their
// starting values, so a dialog that writes too much fails as well.
const cDialogCase DialogCases[] = {
    {"new common variable", nullptr, 1, IDC_COND_KIND_COMMON_VAR,
     [](HWND d) {
         EXPECT_EQ("コモン変数条件", WindowText(d));
         EXPECT_EQ("001 one", ItemText(d, IDC_COND_COMMON_VAR));
         // Rows count from 0 and variables from 1: row 4 is variable 5, the m_sVar expected below.
         // The row of the comparison list is stored as it is.
         SelectItem(d, IDC_COND_COMMON_VAR, 4);
         TypeText(d, IDC_COND_VALUE, "42");
         SelectItem(d, IDC_COND_COMPARE, 2);
         PostClick(d, IDC_OK);
     },
     1, [](cEdCond& c) { c.m_cKind = 1, c.m_sVar = 5, c.m_nValue = 42, c.m_cCompare = 2; }},
    {"new common variable as shown", nullptr, 1, IDC_COND_KIND_COMMON_VAR,
     [](HWND d) { PostClick(d, IDC_OK); }, 1, [](cEdCond& c) { c.m_cKind = 1, c.m_sVar = 1; }},
    {"stage variable cancelled",
     [](cEdCond& c) { c.m_cKind = 2, c.m_sVar = 3, c.m_nValue = 1; }, 0, 0,
     [](HWND d) {
         EXPECT_EQ("ステージ変数条件", WindowText(d));
         EXPECT_EQ("003 gate", ItemText(d, IDC_COND_STAGE_VAR));
         TypeText(d, IDC_COND_VALUE, "-7");
         // Would be variable 9. Both this and the -7 are dropped by Cancel, so variable 3 and
         // value 1 must remain.
         SelectItem(d, IDC_COND_STAGE_VAR, 8);
         PostClick(d, IDC_CANCEL);
     },
     0, nullptr},
    {"stage variable", [](cEdCond& c) { c.m_cKind = 2, c.m_sVar = 3, c.m_nValue = 1; }, 0, 0,
     [](HWND d) {
         // Negative constants are allowed. The variable list is not touched here, so OK must write
         // back variable 3.
         TypeText(d, IDC_COND_VALUE, "-7");
         SelectItem(d, IDC_COND_COMPARE, 6);
         PostClick(d, IDC_OK);
     },
     1, [](cEdCond& c) { c.m_nValue = -7, c.m_cCompare = 6; }},
    {"new chara variable", nullptr, 1, IDC_COND_KIND_CHARA_VAR,
     [](HWND d) {
         EXPECT_EQ("1 キャラ変数-1", ItemText(d, IDC_COND_CHARA_VAR));
         SelectItem(d, IDC_COND_CHARA_VAR, 7);
         // Eight nines are cut to 999999 while typing, before OK: the next line reads the limited
         // text from the control itself.
         TypeText(d, IDC_COND_VALUE, "99999999");
         EXPECT_EQ("999999", ItemText(d, IDC_COND_VALUE));
         PostClick(d, IDC_OK);
     },
     1, [](cEdCond& c) { c.m_cKind = 3, c.m_sVar = 8, c.m_nValue = 999999; }},
    {"new status: Z limits the constant", nullptr, 1, IDC_COND_KIND_STATUS,
     [](HWND d) {
         EXPECT_EQ("ステータス", ItemText(d, IDC_STATUS_LEFT_KIND));
         EXPECT_EQ("自分", ItemText(d, IDC_STATUS_TARGET));
         EXPECT_EQ("キャラ変数", ItemText(d, IDC_STATUS_PARAM));
         EXPECT_EQ("1 キャラ変数-1", ItemText(d, IDC_STATUS_INDEX));
         EXPECT_EQ("定数", ItemText(d, IDC_STATUS_RIGHT_KIND));
         EXPECT_EQ("0", ItemText(d, IDC_STATUS_VALUE));
         // The kinds of the two sides decide what can be used. With a status on the left and a
         // constant on the right, the left scope and rename, the random range and the right target
         // are off. The index list is on only because the status shown is a chara variable.
         EXPECT_TRUE(ItemEnabled(d, IDC_STATUS_INDEX));
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_RENAME_LEFT));
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_LEFT_SCOPE));
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_RAND_LOW));
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_RIGHT_TARGET));
         // Row 6 is not a variable, so the index list goes off. Its disabled first row is still
         // written: the expected condition has m_sVar at 1.
         SelectItem(d, IDC_STATUS_PARAM, 6);
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_INDEX));
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_PERCENT));
         // The limit follows the selected status: 50 becomes 8 at once, and 8 is what OK stores.
         TypeText(d, IDC_STATUS_VALUE, "50");
         EXPECT_EQ("8", ItemText(d, IDC_STATUS_VALUE));
         PostClick(d, IDC_OK);
     },
     1,
     [](cEdCond& c) { c.m_cKind = 4, c.m_cItem = 6, c.m_sVar = 1, c.m_sRightVar = 1, c.m_nValue = 8; }},
    {"status: percent only where the status allows it",
     [](cEdCond& c) { c.m_cKind = 4, c.m_cItem = 1, c.m_nValue = 50, c.m_bPercent = 1, c.m_sVar = 1; },
     0, 0,
     [](HWND d) {
         EXPECT_EQ("HP", ItemText(d, IDC_STATUS_PARAM));
         EXPECT_TRUE(ItemEnabled(d, IDC_STATUS_PERCENT));
         EXPECT_EQ(BST_CHECKED, ItemChecked(d, IDC_STATUS_PERCENT));
         // Choosing a status without percent both disables the box and clears it, so OK writes
         // m_bPercent as 0. The constant 50 is not touched by the change of status.
         SelectItem(d, IDC_STATUS_PARAM, 3);
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_PERCENT));
         EXPECT_EQ(BST_UNCHECKED, ItemChecked(d, IDC_STATUS_PERCENT));
         PostClick(d, IDC_OK);
     },
     1, [](cEdCond& c) { c.m_cItem = 3, c.m_bPercent = 0; }},
    {"status: the system's time", [](cEdCond& c) { c.m_cKind = 4, c.m_cItem = 1, c.m_sVar = 1; }, 0, 0,
     [](HWND d) {
         SelectItem(d, IDC_STATUS_TARGET, 5);
         EXPECT_EQ("システム", ItemText(d, IDC_STATUS_TARGET));
         // The system has its own list of parameters, so the row is picked again after the target.
         // Row 0 is the time here, while for the target 自分 it is the chara variable.
         SelectItem(d, IDC_STATUS_PARAM, 0);
         EXPECT_EQ("時間", ItemText(d, IDC_STATUS_PARAM));
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_PERCENT));
         // The time has a limit of its own: 5000 becomes 999.
         TypeText(d, IDC_STATUS_VALUE, "5000");
         EXPECT_EQ("999", ItemText(d, IDC_STATUS_VALUE));
         PostClick(d, IDC_OK);
     },
     1, [](cEdCond& c) { c.m_cSubject = 5, c.m_cItem = 0, c.m_nValue = 999; }},
    {"status: a stored common variable on the right shows cancelled",
     [](cEdCond& c) {
         // Item 0 makes the left side chara variable 2. Right type 3 is a variable, and with the
         // scope left at its default the number 500 is looked up among the common names.
         c.m_cKind = 4, c.m_cItem = 0, c.m_sVar = 2, c.m_cRightType = 3, c.m_sRightVar = 500;
     },
     0, 0,
     [](HWND d) {
         EXPECT_EQ("2 キャラ変数-2", ItemText(d, IDC_STATUS_INDEX));
         EXPECT_EQ("500 ボス", ItemText(d, IDC_STATUS_RIGHT_INDEX));
         EXPECT_TRUE(ItemEnabled(d, IDC_STATUS_RENAME_RIGHT));
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_VALUE));
         // Back to a constant of 12, which only Cancel keeps from being stored: the right side
         // must still be common variable 500.
         SelectItem(d, IDC_STATUS_RIGHT_KIND, 0);
         TypeText(d, IDC_STATUS_VALUE, "12");
         PostClick(d, IDC_CANCEL);
     },
     0, nullptr},
    {"status: a random range from a stage variable",
     [](cEdCond& c) { c.m_cKind = 4, c.m_sVar = 1, c.m_sRightVar = 1; }, 0, 0,
     [](HWND d) {
         // Left kind 1 is a variable instead of a status: the target has no use then, and the
         // rename button gets one.
         SelectItem(d, IDC_STATUS_LEFT_KIND, 1);
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_TARGET));
         EXPECT_TRUE(ItemEnabled(d, IDC_STATUS_RENAME_LEFT));
         // The scope must be set before the index, because it decides which names the index list
         // holds. Row 11 is then stage variable 12, named door in SetUp.
         SelectItem(d, IDC_STATUS_LEFT_SCOPE, 1);
         SelectItem(d, IDC_STATUS_INDEX, 11);
         EXPECT_EQ("012 door", ItemText(d, IDC_STATUS_INDEX));
         // Right kind 1 is the random range, which takes over from the constant: its two fields go
         // on and the constant's field goes off.
         SelectItem(d, IDC_STATUS_RIGHT_KIND, 1);
         EXPECT_TRUE(ItemEnabled(d, IDC_STATUS_RAND_HIGH));
         EXPECT_FALSE(ItemEnabled(d, IDC_STATUS_VALUE));
         TypeText(d, IDC_STATUS_RAND_LOW, "1");
         TypeText(d, IDC_STATUS_RAND_HIGH, "6");
         PostClick(d, IDC_OK);
     },
     1,
     [](cEdCond& c) {
         // Only the left variable, the right kind and the range change. The right variable stays 1
         // although the right side no longer uses one.
         c.m_cLeftType = 1, c.m_cVarType = 1, c.m_sVar = 12, c.m_cRightType = 1;
         c.m_nRandMin = 1, c.m_nRandMax = 6;
     }},
    {"new state: the scroll of the system", nullptr, 1, IDC_COND_KIND_STATUS2,
     [](HWND d) {
         EXPECT_EQ("透明", ItemText(d, IDC_STATE_PARAM));
         EXPECT_EQ("OFF", ItemText(d, IDC_STATE_VALUE));
         // The system has other states than a character, so this refills the parameter list, and
         // the value list follows the parameter. The order target, parameter, value is therefore
         // needed.
         SelectItem(d, IDC_STATE_TARGET, 5);
         EXPECT_EQ("横スクロール", ItemText(d, IDC_STATE_PARAM));
         SelectItem(d, IDC_STATE_PARAM, 1);
         // The value of this parameter counts from 0: row 1 is stored as m_sVar 1.
         SelectItem(d, IDC_STATE_VALUE, 1);
         EXPECT_EQ("オートスクロール", ItemText(d, IDC_STATE_VALUE));
         PostClick(d, IDC_OK);
     },
     1, [](cEdCond& c) { c.m_cKind = 5, c.m_cSubject = 5, c.m_cItem = 1, c.m_sVar = 1; }},
    {"state: the giant sizes count from 1",
     [](cEdCond& c) { c.m_cKind = 5, c.m_cItem = 5, c.m_sVar = 3; }, 0, 0,
     [](HWND d) {
         // The sizes count from 1, so the stored 3 is the third row.
         EXPECT_EQ("×9", ItemText(d, IDC_STATE_VALUE));
         // Off to the system and back: the values shown are always the state's shown.
         SelectItem(d, IDC_STATE_TARGET, 5);
         EXPECT_EQ("横スクロール", ItemText(d, IDC_STATE_PARAM));
         EXPECT_EQ("主人公の位置に合わせてスクロール", ItemText(d, IDC_STATE_VALUE));
         SelectItem(d, IDC_STATE_TARGET, 0);
         EXPECT_EQ("透明", ItemText(d, IDC_STATE_PARAM));
         EXPECT_EQ("OFF", ItemText(d, IDC_STATE_VALUE));
         // Row 4 of this list is item 5: the expected condition changes only m_sVar, so m_cItem
         // must come back as the 5 it started with. Rows and item numbers are not the same here.
         SelectItem(d, IDC_STATE_PARAM, 4);
         // Row 0 is stored as 1, unlike the scroll above, where the row itself is stored.
         SelectItem(d, IDC_STATE_VALUE, 0);
         EXPECT_EQ("しない", ItemText(d, IDC_STATE_VALUE));
         PostClick(d, IDC_OK);
     },
     1, [](cEdCond& c) { c.m_sVar = 1; }},
    {"state: a new first value written only on OK",
     [](cEdCond& c) { c.m_cKind = 5, c.m_cItem = 1, c.m_sVar = 0; }, 0, 0,
     [](HWND d) {
         // The first row of this parameter stands for 1, while the condition holds 0 for item 1.
         // Showing the new row must not write that 1 before OK.
         SelectItem(d, IDC_STATE_PARAM, 4);
         EXPECT_EQ("しない", ItemText(d, IDC_STATE_VALUE));
         PostClick(d, IDC_CANCEL);
     },
     0, nullptr},
    {"new flag", nullptr, 1, IDC_COND_KIND_STATUS3,
     [](HWND d) {
         EXPECT_EQ("自分", ItemText(d, IDC_STATE_TARGET));
         // The flag dialog shares the target and parameter ids with the state dialog. Target 2,
         // parameter 1 and comparison 1 are all stored as their rows.
         SelectItem(d, IDC_STATE_TARGET, 2);
         SelectItem(d, IDC_STATE_PARAM, 1);
         SelectItem(d, IDC_COND_COMPARE, 1);
         PostClick(d, IDC_OK);
     },
     1, [](cEdCond& c) { c.m_cKind = 6, c.m_cSubject = 2, c.m_cItem = 1, c.m_cCompare = 1; }},
    {"new distance", nullptr, 1, IDC_COND_KIND_DISTANCE,
     [](HWND d) {
         EXPECT_EQ("10", ItemText(d, IDC_DIST_BLOCKS));
         EXPECT_EQ("0", ItemText(d, IDC_DIST_DOTS));
         EXPECT_EQ("表示しない", ItemText(d, IDC_DIST_SHOW));
         // While nothing is shown, the colour and the boxes are off, yet the boxes already hold
         // their ticks for when showing is turned on.
         EXPECT_FALSE(ItemEnabled(d, IDC_DIST_COLOR));
         EXPECT_FALSE(ItemEnabled(d, IDC_DIST_SHOW_UNBORN));
         EXPECT_EQ(BST_CHECKED, ItemChecked(d, IDC_DIST_SHOW_UNBORN));
         EXPECT_EQ(BST_CHECKED, ItemChecked(d, IDC_DIST_SHOW_TRANSPARENT));
         SelectItem(d, IDC_DIST_SHOW, 2);
         EXPECT_TRUE(ItemEnabled(d, IDC_DIST_COLOR));
         EXPECT_TRUE(ItemEnabled(d, IDC_DIST_SHOW_TRANSPARENT));
         SelectItem(d, IDC_DIST_COLOR, 7);
         SetBox(d, IDC_DIST_SHOW_TRANSPARENT, BST_UNCHECKED);
         // Both fields are limited: 55 blocks are stored as 40 and -20 dots as -15.
         TypeText(d, IDC_DIST_BLOCKS, "55");
         TypeText(d, IDC_DIST_DOTS, "-20");
         SelectItem(d, IDC_DIST_DIR, 6);
         PostClick(d, IDC_OK);
     },
     1,
     [](cEdCond& c) {
         // The distance has no fields of its own apart from the direction. The blocks go to
         // m_nValue, the dots to m_sRightVar, the way of showing to m_cLeftType, the colour to
         // m_cItem, and the two boxes to m_cRightType and m_cRightSubject.
         c.m_cKind = 7, c.m_nValue = 40, c.m_sRightVar = -15, c.m_cLeftType = 2, c.m_cItem = 7;
         c.m_cRightType = 1, c.m_cRightSubject = 0, c.m_cDistDir = 6;
     }},
};

class CondDialogTest : public DataEditorTest {
protected:
    void SetUp() override
    {
        DataEditorTest::SetUp();
        // The tables are indexed by the variable's number, not by the list's row: entry 1 is
        // listed first, as "001 one".
        GValInfo[1].m_strName = "one";
        GValInfo[500].m_strName = "ボス";
        Stage.m_vVarName[3].m_strName = "gate";
        Stage.m_vVarName[12].m_strName = "door";
    }
    // Returns only after the dialogs have closed, so a script must be queued before the call. The
    // context points at the caller's condition, which therefore holds the outcome afterwards. A
    // chara other than 0 allows the distance kind.
    int Run(cEdCond& cond, int isNew, int chara, cCtrl* list = nullptr)
    {
        cCondEditContext context = {&cond, isNew, chara};
        return RunCondPicker(&m_Owner, context, &WndRegistry, list, 1);
    }
};
}  // namespace

TEST_F(CondDialogTest, EachDialogWritesItsControlsOnOkAndNothingOnCancel)
{
    for (const cDialogCase& c : DialogCases) {
        SCOPED_TRACE(c.name);
        cEdCond cond = Make(c.start);
        // A copy of the start, so that every field expect leaves alone is compared too.
        cEdCond expected = cond;
        if (c.expect) c.expect(expected);
        // Matches neither expected result.
        int result = -1;
        {
            cDialogScript script;
            if (c.isNew) {
                script.Add(Picker, [&](HWND picker) {
                    // Opening the picker alone must not give the condition a kind.
                    EXPECT_EQ(0, cond.m_cKind);
                    PostClick(picker, c.kindButton);
                });
            }
            script.Add(CondDialog, [&](HWND dialog) {
                // Without its list the dialog stands centred on the picker.
                RECT rc, picker;
                GetWindowRect(dialog, &rc);
                // The picker's window is there for stored conditions too, although no step of the
                // script deals with it then.
                GetWindowRect(CondPickerDlg->m_hWnd, &picker);
                // Compares only the horizontal centres, with 20 pixels of play: for a picker from
                // 100 to 500 the dialog's centre may lie from 280 to 320.
                EXPECT_NEAR((picker.left + picker.right) / 2, (rc.left + rc.right) / 2, 20);
                c.act(dialog);
            });
            result = Run(cond, c.isNew, 1);
        }
        EXPECT_EQ(c.result, result);
        EXPECT_TRUE(expected == cond) << "expected " << Describe(expected) << "\n     got "
                                      << Describe(cond);
    }
}

TEST_F(CondDialogTest, TheDistanceConditionIsOfferedOnlyForTheConditionsOfACharaWhateverTheLayer)
{
    for (int chara = 0; chara < 2; chara++) {
        // The layer being edited must make no difference, so each value of chara is tried on all
        // three.
        for (int layer = 0; layer < 3; layer++) {
            SCOPED_TRACE("chara " + std::to_string(chara) + " layer " + std::to_string(layer));
            StageEditState.m_nLayer = layer;
            cEdCond cond;
            cDialogScript script;
            script.Add(Picker, [&](HWND picker) {
                EXPECT_EQ(chara != 0, ItemEnabled(picker, IDC_COND_KIND_DISTANCE));
                EXPECT_EQ("距離条件", ItemText(picker, IDC_COND_KIND_DISTANCE));
                EXPECT_EQ("コモン変数条件", ItemText(picker, IDC_COND_KIND_COMMON_VAR));
                PostMessageA(picker, WM_CLOSE, 0, 0);
            });
            EXPECT_EQ(0, Run(cond, 1, chara));
            EXPECT_EQ(0, cond.m_cKind);
        }
    }
    // A stored distance condition outside a chara does not open its dialog: the picker
    // waits for another kind, whose dialog, cancelled, leaves the condition as it was.
    cEdCond cond = Make([](cEdCond& c) { c.m_cKind = 7, c.m_nValue = 5; });
    const cEdCond stored = cond;
    {
        cDialogScript script;
        script.Add(Picker, [&](HWND picker) {
            // The command of a disabled button changes nothing either.
            SendMessageA(picker, WM_COMMAND, MAKEWPARAM(IDC_COND_KIND_DISTANCE, BN_CLICKED), 0);
            EXPECT_EQ(nullptr, CondEditDlg);
            PostClick(picker, IDC_COND_KIND_STATUS3);
        });
        script.Add(CondDialog, [](HWND dialog) { PostClick(dialog, IDC_CANCEL); });
        EXPECT_EQ(0, Run(cond, 0, 0));
    }
    // Still kind 7: the dialog of the other kind was open, but its kind is written only on OK.
    EXPECT_TRUE(stored == cond) << Describe(cond);
    {
        cDialogScript script;
        script.Add(CondDialog, [](HWND dialog) { PostClick(dialog, IDC_OK); });
        // The same condition inside a chara opens its dialog without a picker step, and OK on
        // untouched controls must write back equal values.
        EXPECT_EQ(1, Run(cond, 0, 1));
    }
    EXPECT_TRUE(stored == cond);
    // The state is global and the loop leaves layer 2 behind.
    StageEditState.m_nLayer = 0;
}

TEST_F(CondDialogTest, RenamesChangeTheNameAtOnceAndSaveWhereTheirScopeSaves)
{
    // Twelve double-byte characters: the longest name.
    const char* const longName = "あいうえおかきくけこさし";
    struct cRenameCase {
        const char* name;
        CondSetter start;
        int button;
        int scope;
        int index;
        // Whether the file of common names must exist afterwards. Of the two renames of a common
        // variable, only the one from its own dialog writes it; from the status dialog the name
        // changes in memory alone.
        int fileWritten;
        int stageModified;
    };
    const cRenameCase cases[] = {
        {"common, from its own dialog", [](cEdCond& c) { c.m_cKind = 1, c.m_sVar = 5; },
         IDC_COND_RENAME, 0, 5, 1, 0},
        {"stage", [](cEdCond& c) { c.m_cKind = 2, c.m_sVar = 7; }, IDC_COND_RENAME, 1, 7, 0, 1},
        {"common, from the status dialog",
         [](cEdCond& c) { c.m_cKind = 4, c.m_cLeftType = 1, c.m_sVar = 5; }, IDC_STATUS_RENAME_LEFT,
         0, 5, 0, 0},
        {"stage, from the status dialog's right side",
         [](cEdCond& c) {
             // The left variable is 1 and the right one 9, so a rename that took the wrong side
             // would show up.
             c.m_cKind = 4, c.m_sVar = 1, c.m_cRightType = 3, c.m_cRightVarType = 1, c.m_sRightVar = 9;
         },
         IDC_STATUS_RENAME_RIGHT, 1, 9, 0, 1},
    };
    const std::string file = m_Folder.File("data\\GValInfo.dat");
    for (const cRenameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for each case, so that finding the file later proves that this rename wrote it.
        DeleteFileA(file.c_str());
        StageEditState.m_bStageModified = 0;
        cEdCond cond = Make(c.start);
        const cEdCond stored = cond;
        {
            cDialogScript script;
            // Three steps for two windows: the rename button, the name box, then the same dialog
            // again once the box has closed.
            script.Add(CondDialog, [&](HWND dialog) { PostClick(dialog, c.button); });
            script.Add(StringInput, [&](HWND input) {
                EXPECT_EQ("変数名の入力", WindowText(input));
                TypeText(input, IDC_INPUT_EDIT, longName);
                PostClick(input, IDC_OK);
            });
            script.Add(CondDialog, [&](HWND dialog) {
                // The list shows the new name; the dialog itself is cancelled.
                const int combo = c.button == IDC_STATUS_RENAME_RIGHT ? IDC_STATUS_RIGHT_INDEX
                                  : c.button == IDC_STATUS_RENAME_LEFT ? IDC_STATUS_INDEX
                                  : c.scope ? IDC_COND_STAGE_VAR : IDC_COND_COMMON_VAR;
                char number[8];
                // Builds the list's prefix, for example "005 " for variable 5.
                snprintf(number, sizeof(number), "%03d ", c.index);
                EXPECT_EQ(number + std::string(longName), ItemText(dialog, combo));
                // Cancel gives up the condition's edit, not the rename: the name is checked in the
                // table after this.
                PostClick(dialog, IDC_CANCEL);
            });
            EXPECT_EQ(0, Run(cond, 0, 1));
        }
        EXPECT_TRUE(stored == cond);
        const cVec<cEdVarName>& names = c.scope ? Stage.m_vVarName : GValInfo;
        EXPECT_EQ(longName, names[(size_t)c.index].m_strName);
        EXPECT_EQ(c.fileWritten, FileExists(file) ? 1 : 0);
        EXPECT_EQ(c.stageModified, StageEditState.m_bStageModified);
        if (c.fileWritten) {
            cVec<cEdVarName> read;
            ASSERT_EQ(1, LoadVectorFile(read, file.c_str()));
            // Stops here on a wrong size, since the next line indexes the vector. The whole table
            // is saved, not just the renamed entry.
            ASSERT_EQ(kVarNameCount, read.Size());
            EXPECT_EQ(longName, read[(size_t)c.index].m_strName);
        }
        // A rename that works shows no message.
        EXPECT_EQ(0, (int)m_Prompts.Seen().size());
    }
}

TEST_F(CondDialogTest, AFailedSaveOfTheCommonNamesIsShown)
{
    // "data" is a file: the names cannot be written.
    RemoveDirectoryA("data");
    ASSERT_TRUE(WriteAll(m_Folder.File("data"), {1, 2, 3}));
    cEdCond cond = Make([](cEdCond& c) { c.m_cKind = 1, c.m_sVar = 2; });
    {
        cDialogScript script;
        script.Add(CondDialog, [](HWND dialog) { PostClick(dialog, IDC_COND_RENAME); });
        script.Add(StringInput, [](HWND input) {
            TypeText(input, IDC_INPUT_EDIT, "key");
            PostClick(input, IDC_OK);
        });
        // The failed save does not end the edit: the dialog is still there and takes OK.
        script.Add(CondDialog, [](HWND dialog) { PostClick(dialog, IDC_OK); });
        EXPECT_EQ(1, Run(cond, 0, 1));
    }
    // The new name stays in memory although it did not reach the file.
    EXPECT_EQ("key", GValInfo[2].m_strName);
    // Exactly one message, and a stop otherwise, because the lines below read the first entry.
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("data\\GValInfo.dat の保存に失敗しました！", m_Prompts.Seen()[0].text);
    EXPECT_EQ("エラー", m_Prompts.Seen()[0].caption);
}

TEST_F(CondDialogTest, ARenameWithoutAVariableAsksNothing)
{
    // A status condition whose left variable is 0 shows none selected.
    cEdCond cond = Make([](cEdCond& c) { c.m_cKind = 4, c.m_cLeftType = 1, c.m_sVar = 0; });
    const cEdCond stored = cond;
    {
        cDialogScript script;
        script.Add(CondDialog, [](HWND dialog) {
            EXPECT_EQ("", ItemText(dialog, IDC_STATUS_INDEX));
            // Sent with the button's handle as a real click would be, and handled before the call
            // returns, so a name box would already be open at the next check.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_STATUS_RENAME_LEFT, BN_CLICKED),
                         (LPARAM)GetDlgItem(dialog, IDC_STATUS_RENAME_LEFT));
            EXPECT_EQ(nullptr, InputStrDlg);
            PostClick(dialog, IDC_OK);
        });
        EXPECT_EQ(1, Run(cond, 0, 1));
    }
    // Nothing selected is no choice: the stored variable stays.
    EXPECT_TRUE(stored == cond) << Describe(cond);
}

TEST_F(CondDialogTest, EscapeClosesThePickerAsItsCloseBoxDoes)
{
    cEdCond cond;
    {
        cDialogScript script;
        script.Add(Picker, [](HWND picker) { PressKey(picker, IDC_COND_KIND_COMMON_VAR, VK_ESCAPE); });
        EXPECT_EQ(0, Run(cond, 1, 1));
        // Shows that the step really ran, so the 0 above comes from Escape.
        EXPECT_TRUE(script.Done());
    }
    // Both pointers must be cleared on closing, because the accessors above take a non-null one
    // for an open window.
    EXPECT_EQ(nullptr, CondPickerDlg);
    EXPECT_EQ(nullptr, CondEditDlg);
    EXPECT_EQ(0, cond.m_cKind);
}

// Enter presses the kind button with the focus, also where the dialog manager put the focus
// without making the button the default one: the dialog of that kind opens. The focus holds
// only while the picker stays active: run alone.
using FocusCondDialogTest = CondDialogTest;

TEST_F(FocusCondDialogTest, EnterPressesTheKindButtonWithTheFocus)
{
    cEdCond cond;
    {
        cDialogScript script;
        script.Add(Picker, [](HWND picker) {
            // SetFocus moves the focus without making the button the default one, which is the
            // state to be tested. It works only on windows of the calling thread.
            SetFocus(GetDlgItem(picker, IDC_COND_KIND_STAGE_VAR));
            PressKey(picker, IDC_COND_KIND_STAGE_VAR, VK_RETURN);
        });
        script.Add(CondDialog, [](HWND dialog) { PostClick(dialog, IDC_OK); });
        EXPECT_EQ(1, Run(cond, 1, 1));
        EXPECT_TRUE(script.Done());
    }
    // The dialog was accepted unchanged, so the stored kind tells which button Enter pressed.
    EXPECT_EQ(kCondStageVar, cond.m_cKind);
}
