// The edit of one element in an element dialog: when a dialog opens, what it is given, what
// the list looks like after OK and after cancel, and the registry's windows meanwhile.
#include <gtest/gtest.h>

#include "ElementDialogFixture.h"
#include "FrameworkFixture.h"
#include "ListSampleDialog.h"
#include "ListSampleIds.h"
#include "ListTestSupport.h"
#include "base/MessageBoxes.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

namespace {

// Which list call a row makes. InsertInContext goes to InsertAndEditInContext, which also takes an
// owner number.
enum eEdit { Edit, InsertAndEdit, InsertInContext };

// One edit, from the selection it starts on to everything it leaves behind. The rows are filled by
// position, so a new field must be added to every row at the same place.
struct cEditCase {
    const char* name;
    int max;
    std::vector<int> sel;
    int caret;
    eEdit op;
    int result;       // the dialog's
    bool maker;       // a maker is installed
    bool failMaking;  // it cannot make the dialog
    // What follows.
    int returned;
    // Counts attempts, so a dialog that could not be made still gives 1.
    int made;  // dialogs made
    cStrings vecAfter;
    std::vector<int> selAfter;
    int beeps;
};

const cStrings V5 = {"a", "b", "c", "d", "e"};

const cEditCase Cases[] = {
    {"EditConfirmed", 99, {1}, 1, Edit, 1, true, false,
     1, 1, {"a", "edited", "c", "d", "e"}, {1}, 0},
    {"EditCancelled", 99, {1}, 1, Edit, 0, true, false, 0, 1, V5, {1}, 0},
    {"EditAtTheEndLineOpensNothing", 99, {5}, 5, Edit, 1, true, false, 0, 0, V5, {5}, 0},
    {"EditWithoutADialogDoesNothing", 99, {1}, 1, Edit, 1, false, false, 0, 0, V5, {1}, 0},
    {"EditOfADialogThatCannotBeMade", 99, {1}, 1, Edit, 1, true, true, 0, 1, V5, {1}, 0},
    {"InsertAndEditFromTheEndLine", 99, {5}, 5, InsertAndEdit, 1, true, false,
     1, 1, {"a", "b", "c", "d", "e", "edited"}, {6}, 0},
    {"InsertAndEditCancelled", 99, {5}, 5, InsertAndEdit, 0, true, false, 0, 1, V5, {5}, 0},
    {"InsertAndEditBeforeAnElement", 99, {2}, 2, InsertAndEdit, 1, true, false,
     1, 1, {"a", "b", "edited", "c", "d", "e"}, {3}, 0},
    {"InsertAndEditWithoutADialog", 99, {2}, 2, InsertAndEdit, 1, false, false,
     0, 0, V5, {2}, 0},
    // A full list refuses with 0, so the owner does not store as after a success.
    {"InsertAndEditOnAFullList", 5, {5}, 5, InsertAndEdit, 1, true, false, 0, 0, V5, {5}, 1},
    {"CancelledInsertKeepsTheSelectedElements", 99, {1, 3}, 3, InsertInContext, 0, true, false,
     0, 1, V5, {3}, 0},
    {"ConfirmedInsertInContext", 99, {1, 3}, 3, InsertInContext, 1, true, false,
     1, 1, {"a", "b", "c", "edited", "d", "e"}, {4}, 0},
};

}  // namespace

using ListEditTest = FrameworkTest;

TEST_F(ListEditTest, TheElementDialogEditsTheCurrentElement)
{
    for (const cEditCase& c : Cases) {
        SCOPED_TRACE(c.name);
        cRecordingDialogs dialogs;
        cDlgListSample* dlg = new cDlgListSample;
        // Only the row with a limit of 5 is full, since V5 already holds five elements.
        dlg->m_cgMulti.m_Desc.m_nMax = c.max;
        dlg->m_vMulti = ToVec(V5);
        dlg->Create(0, 0);
        cCtrlList<cStr>& list = dlg->m_cgMulti.m_Ctrl;
        UserSelect(list, c.sel, c.caret);
        // Cleared after the selection is made, so that only beeps of the edit itself are counted.
        list.m_nBeeps = 0;
        list.m_lpfnMakeDlg = c.maker ? RecordingMaker<cStr> : nullptr;
        ElementScript.result = c.result;
        ElementScript.failMaking = c.failMaking;
        cDlg* slot = nullptr;
        cDlg* slotWhileOpen = nullptr;
        // The dialog writes the element it edits (its context, or the list's current one).
        ElementScript.onRun = [&] {
            slotWhileOpen = slot;
            // By the time the dialog runs, an insert has already made its new element current, so
            // the text lands there and not in the element it was inserted before. A cancelled
            // dialog writes nothing, and the list must take the new element out again to get back
            // to V5.
            if (c.result) dlg->m_vMulti.At(list.GetCurIndex()) = "edited";
        };
        size_t prompts = m_Prompts.Seen().size();
        // Neither 0 nor 1, so it cannot pass for a result of the list.
        int returned = -1;
        switch (c.op) {
        case Edit:
            returned = list.Edit(&slot, 555, nullptr, &WndRegistry, 0, 1);
            break;
        case InsertAndEdit:
            returned = list.InsertAndEdit(&slot, 555, nullptr, &WndRegistry, 0, 1);
            break;
        case InsertInContext:
            returned =
                list.InsertAndEditInContext(&slot, 555, 2, &WndRegistry, 0, 1, nullptr, 0, 1);
            break;
        }
        dlg->RedrawList();  // as the owner's command handler ends
        EXPECT_EQ(c.returned, returned);
        EXPECT_EQ(c.made, Made.count);
        EXPECT_EQ(c.vecAfter, FromVec(dlg->m_vMulti));
        EXPECT_EQ(c.selAfter, SelectedLines(list.m_hWnd));
        EXPECT_EQ(c.beeps, list.m_nBeeps);
        // The slot points to the dialog only while it runs; slotWhileOpen keeps what it held then.
        EXPECT_EQ(nullptr, slot);
        if (Made.count && !c.failMaking) {
            EXPECT_NE(nullptr, slotWhileOpen);
            EXPECT_EQ(555, Made.templateId);
            EXPECT_EQ(dlg, Made.owner);
            // No parent was passed for Edit: the anchor of 1 alone makes the list the parent.
            EXPECT_EQ(&list, Made.parent);
            EXPECT_EQ(1, Made.place);
        }
        // Exactly one new prompt with this text. The size is compared first, so back() is not
        // reached on an empty list.
        bool outOfMemory = m_Prompts.Seen().size() == prompts + 1 &&
                           m_Prompts.Seen().back().text == kOutOfMemoryText;
        EXPECT_EQ(c.failMaking, outOfMemory);
        if (c.op == InsertInContext && Made.count) {
            EXPECT_EQ(1, Made.insert);
            EXPECT_EQ(2, Made.ownerNo);
        }
        SafeDelete(dlg);
    }
}

TEST_F(ListEditTest, PlacementAndTheRegistrysWindowsFollowTheArguments)
{
    cRecordingDialogs dialogs;
    cDlgListSample owner, other;
    owner.m_vMulti = ToVec(V5);
    owner.Create(0, 0);
    other.Create(0, 0);  // a registered window that is not the element dialog's owner
    cCtrlList<cStr>& list = owner.m_cgMulti.m_Ctrl;
    list.m_lpfnMakeDlg = RecordingMaker<cStr>;
    UserSelect(list, {2}, 2);
    // The list becomes the parent when either the anchor or the parent argument asks for it, while
    // the place follows the anchor alone: anchor 0 with a parent gives the list and place 0.
    struct {
        int hideMode, anchor;
        bool parentGiven;
        cCtrlListBase* parent;
        int place;
        bool enabledMeanwhile;
    } cases[] = {
        {ListHideNone, 1, false, &list, 1, true},
        {ListHideNone, 0, false, nullptr, 0, true},
        {ListHideNone, 0, true, &list, 0, true},
        {ListDisableAll, 1, true, &list, 1, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hideMode << "/" << c.anchor << "/" << c.parentGiven);
        // Starts false, so a row that expects true also proves that the dialog ran.
        bool enabled = false;
        ElementScript.onRun = [&] { enabled = IsWindowEnabled(other.m_hWnd) != 0; };
        // Starts the record afresh, or the count would include the dialogs of the rows before.
        Made = cMadeDialog();
        list.Edit(nullptr, 555, nullptr, &WndRegistry, c.hideMode, c.anchor,
                  c.parentGiven ? &list : nullptr);
        EXPECT_EQ(1, Made.count);
        EXPECT_EQ(c.parent, Made.parent);
        EXPECT_EQ(c.place, Made.place);
        EXPECT_EQ(c.enabledMeanwhile, enabled);
        EXPECT_TRUE(IsWindowEnabled(other.m_hWnd));
    }
    // Under a disable of its owner's (the world map's, say) the edit gives back only what it
    // took itself.
    WndRegistry.EnableAll(0);
    list.Edit(nullptr, 555, nullptr, &WndRegistry, ListDisableAll, 1, &list);
    // An edit that simply enabled every window at its end would fail here.
    EXPECT_FALSE(IsWindowEnabled(other.m_hWnd));
    WndRegistry.EnableAll(1);
    // One enable is enough, so the edit left no disable of its own behind.
    EXPECT_TRUE(IsWindowEnabled(other.m_hWnd));
    other.Destroy();
    owner.Destroy();
}
