// The editing commands on real list boxes: each case is a list state, a selection made as
// the user makes it and a command, and what the vector, the selection, the clipboard, the
// edit target and the result are afterwards.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "ListSampleDialog.h"
#include "ListSampleIds.h"
#include "ListTestSupport.h"
#include "ui/CtrlLookup.h"

namespace {

// Runs the editing commands of a list against a real list box and compares the state they leave
// with a table of expected ones. Every row starts from a new dialog: the test fills the descriptor
// and the vector, creates the dialog, sets clipboard and selection, and RunCmd turns the row's
// command into a method call. Selections and carets are line numbers, which start at the first
// shown element, while the vectors hold the hidden ones too. The setup order matters, because
// creating the dialog is what attaches the list.
enum eCmd { New, Insert, Clear, Delete, DeleteCurOnly, Copy, Cut, Paste, SetCount };

const cStrings V5 = {"a", "b", "c", "d", "e"};

// The rows fill these fields by position, so a field added or moved in the middle shifts the
// values of every row.
struct cCmdCase {
    const char* name;
    // The list: multiple or single selection, first shown index, end line, limits.
    int multi, offset, endLine, min, max;
    cStrings vec;
    // Empty in the single selection rows, where the caret alone gives the line; in a multiple
    // list, empty means that no line is selected.
    std::vector<int> sel;
    int caret;
    cStrings clip;
    eCmd cmd;
    // Read by SetCount only; the other rows carry 0.
    int arg;
    // What follows.
    int result;
    // Each refused command beeps once and returns 0, and each accepted one is silent and returns
    // 1.
    int beeps;
    cStrings vecAfter;
    std::vector<int> selAfter;  // as the list box shows it
    // -1 when no line is selected, as in PasteRefusedWithoutACurrentLine.
    int curAfter;               // m_nCurSel
    cStrings clipAfter;
    const char* target;         // the edit target; null: not looked at
};

// The limits count the shown elements: NewCountsShownElementsOnly has z, a, b, c with offset 1, so
// 3 are shown, the maximum of 3 is reached and New is refused. CountWithHiddenElement asks for 4
// and gets a vector of 5, z included. A refusal leaves the vector alone but not always the
// clipboard: CutOnlyTheEndLine returns 0 and still empties it.
const cCmdCase Cases[] = {
    // New appends a default element and makes its line current.
    {"NewAtEndLine", 1, 0, 1, 0, 99, V5, {5}, 5, {}, New, 0,
     1, 0, {"a", "b", "c", "d", "e", ""}, {5}, 5, {}, ""},
    {"NewSelectsTheNewLineAlone", 1, 0, 1, 0, 99, V5, {1, 3}, 3, {}, New, 0,
     1, 0, {"a", "b", "c", "d", "e", ""}, {5}, 5, {}, ""},
    {"SingleNew", 0, 0, 1, 0, 99, V5, {}, 1, {}, New, 0,
     1, 0, {"a", "b", "c", "d", "e", ""}, {5}, 5, {}, ""},
    {"NewRefusedWhenFull", 1, 0, 1, 0, 5, V5, {5}, 5, {}, New, 0,
     0, 1, V5, {5}, 5, {}, "" },
    {"NewCountsShownElementsOnly", 1, 1, 1, 1, 3, {"z", "a", "b", "c"}, {3}, 3, {}, New, 0,
     0, 1, {"z", "a", "b", "c"}, {3}, 3, {}, nullptr},
    {"NewAfterTheHiddenElement", 1, 1, 1, 1, 999, {"z", "a", "b"}, {2}, 2, {}, New, 0,
     1, 0, {"z", "a", "b", ""}, {2}, 2, {}, ""},
    // Insert puts a default element before the current line, which stays current.
    {"InsertBeforeTheCurrentLine", 1, 0, 1, 0, 99, V5, {2}, 2, {}, Insert, 0,
     1, 0, {"a", "b", "", "c", "d", "e"}, {2}, 2, {}, ""},
    {"InsertAtTheEndLineAppends", 1, 0, 1, 0, 99, V5, {5}, 5, {}, Insert, 0,
     1, 0, {"a", "b", "c", "d", "e", ""}, {5}, 5, {}, ""},
    {"InsertRefusedWhenFull", 1, 0, 1, 0, 5, V5, {2}, 2, {}, Insert, 0,
     0, 1, V5, {2}, 2, {}, "c"},
    {"SingleInsert", 0, 0, 1, 0, 99, V5, {}, 0, {}, Insert, 0,
     1, 0, {"", "a", "b", "c", "d", "e"}, {0}, 0, {}, ""},
    // Clear resets the selected elements and keeps their number.
    {"ClearTheSelection", 1, 0, 1, 0, 99, V5, {1, 3}, 3, {}, Clear, 0,
     1, 0, {"a", "", "c", "", "e"}, {1, 3}, 3, {}, ""},
    {"ClearWithOnlyTheEndLine", 1, 0, 1, 0, 99, V5, {5}, 5, {}, Clear, 0,
     1, 0, V5, {5}, 5, {}, ""},
    {"SingleClear", 0, 0, 1, 0, 99, V5, {}, 2, {}, Clear, 0,
     1, 0, {"a", "b", "", "d", "e"}, {2}, 2, {}, ""},
    // Delete.
    {"DeleteTheSelection", 1, 0, 1, 0, 99, V5, {1, 3}, 3, {}, Delete, 0,
     1, 0, {"a", "c", "e"}, {2}, 2, {}, "e"},
    {"DeleteStopsAtTheMinimum", 1, 0, 1, 1, 99, V5, {0, 1, 2, 3, 4}, 0, {}, Delete, 0,
     1, 0, {"e"}, {0}, 0, {}, "e"},
    {"DeleteRefusedAtTheMinimum", 1, 0, 1, 1, 99, {"a"}, {0}, 0, {}, Delete, 0,
     0, 1, {"a"}, {0}, 0, {}, "a"},
    {"DeleteRefusedWithOnlyTheEndLine", 1, 0, 1, 0, 99, V5, {5}, 5, {}, Delete, 0,
     0, 1, V5, {5}, 5, {}, ""},
    {"DeleteTheLastLeavesTheEndLine", 1, 0, 1, 0, 99, V5, {4}, 4, {}, Delete, 0,
     1, 0, {"a", "b", "c", "d"}, {4}, 4, {}, ""},
    {"DeleteTheCurrentLineAlone", 1, 0, 1, 0, 99, V5, {1, 3}, 3, {}, DeleteCurOnly, 0,
     1, 0, {"a", "b", "c", "e"}, {3}, 3, {}, "e"},
    {"SingleDeleteTheLast", 0, 0, 1, 0, 99, V5, {}, 4, {}, Delete, 0,
     1, 0, {"a", "b", "c", "d"}, {3}, 3, {}, "d"},
    {"SingleDeleteAtTheEndLine", 0, 0, 1, 0, 99, V5, {}, 5, {}, Delete, 0,
     1, 0, V5, {5}, 5, {}, ""},
    {"SingleDeleteTheOnlyElement", 0, 0, 1, 0, 99, {"a"}, {}, 0, {}, Delete, 0,
     1, 0, {}, {0}, 0, {}, ""},
    {"SingleDeleteWithoutEndLine", 0, 0, 0, 0, 99, V5, {}, 4, {}, Delete, 0,
     1, 0, {"a", "b", "c", "d"}, {3}, 3, {}, "d"},
    {"DeleteWithHiddenElement", 1, 1, 1, 1, 999, {"z", "a", "b"}, {0}, 0, {}, Delete, 0,
     1, 0, {"z", "b"}, {0}, 0, {}, "b"},
    // Copy and cut fill the list's own clipboard.
    {"CopyTheSelection", 1, 0, 1, 0, 99, V5, {0, 2}, 2, {"x"}, Copy, 0,
     1, 0, V5, {0, 2}, 2, {"a", "c"}, nullptr},
    {"CopyOnlyTheEndLineEmptiesTheClipboard", 1, 0, 1, 0, 99, V5, {5}, 5, {"x"}, Copy, 0,
     1, 0, V5, {5}, 5, {}, nullptr},
    {"SingleCopyAtTheEndLineRefused", 0, 0, 1, 0, 99, V5, {}, 5, {"x"}, Copy, 0,
     0, 1, V5, {5}, 5, {"x"}, nullptr},
    {"SingleCopy", 0, 0, 1, 0, 99, V5, {}, 1, {"x"}, Copy, 0,
     1, 0, V5, {1}, 1, {"b"}, nullptr},
    {"CutTheSelection", 1, 0, 1, 0, 99, V5, {0, 1}, 1, {}, Cut, 0,
     1, 0, {"c", "d", "e"}, {0}, 0, {"a", "b"}, "c"},
    {"CutOnlyTheEndLine", 1, 0, 1, 0, 99, V5, {5}, 5, {"x"}, Cut, 0,
     0, 1, V5, {5}, 5, {}, nullptr},
    // Paste inserts the clipboard before the current line.
    {"PasteAtTheEndLineAppends", 1, 0, 1, 0, 99, V5, {5}, 5, {"x", "y"}, Paste, 0,
     1, 0, {"a", "b", "c", "d", "e", "x", "y"}, {5}, 5, {"x", "y"}, "x"},
    {"PasteBeforeTheCurrentElement", 1, 0, 1, 0, 99, V5, {1}, 1, {"x", "y"}, Paste, 0,
     1, 0, {"a", "x", "y", "b", "c", "d", "e"}, {1}, 1, {"x", "y"}, "x"},
    {"PasteThatWouldPassTheMaximumRefused", 1, 0, 1, 0, 6, V5, {5}, 5, {"x", "y", "z"}, Paste,
     0, 0, 1, V5, {5}, 5, {"x", "y", "z"}, ""},
    {"PasteThatFitsTheMaximum", 1, 0, 1, 0, 6, V5, {5}, 5, {"x"}, Paste, 0,
     1, 0, {"a", "b", "c", "d", "e", "x"}, {5}, 5, {"x"}, "x"},
    {"PasteOfAnEmptyClipboard", 1, 0, 1, 0, 99, V5, {2}, 2, {}, Paste, 0,
     1, 0, V5, {2}, 2, {}, "c"},
    {"PasteRefusedWhenFull", 1, 0, 1, 0, 5, V5, {2}, 2, {"x"}, Paste, 0,
     0, 1, V5, {2}, 2, {"x"}, "c"},
    {"PasteRefusedWithoutACurrentLine", 1, 0, 1, 0, 99, V5, {}, 2, {"x"}, Paste, 0,
     0, 1, V5, {}, -1, {"x"}, nullptr},
    {"PasteIntoAFullFileListRefused", 0, 0, 1, 0, 5, {"a", "b", "c", "d"}, {}, 4,
     {"x", "y"}, Paste, 0, 0, 1, {"a", "b", "c", "d"}, {4}, 4, {"x", "y"}, nullptr},
    // The count.
    {"CountBelowTheCurrentLine", 0, 0, 1, 0, 99, V5, {}, 4, {}, SetCount, 3,
     1, 0, {"a", "b", "c"}, {0}, 0, {}, "a"},
    {"CountFromTheEndLine", 0, 0, 1, 0, 99, V5, {}, 5, {}, SetCount, 7,
     1, 0, {"a", "b", "c", "d", "e", "", ""}, {5}, 5, {}, ""},
    {"CountZero", 0, 0, 1, 0, 99, V5, {}, 2, {}, SetCount, 0,
     1, 0, {}, {0}, 0, {}, ""},
    {"CountAboveTheMaximumRefused", 0, 0, 1, 1, 10, V5, {}, 2, {}, SetCount, 11,
     0, 1, V5, {2}, 2, {}, "c"},
    {"CountBelowTheMinimumRefused", 0, 0, 1, 1, 10, V5, {}, 2, {}, SetCount, 0,
     0, 1, V5, {2}, 2, {}, "c"},
    {"CountWithHiddenElement", 1, 1, 1, 1, 999, {"z", "a", "b"}, {0}, 0, {}, SetCount, 4,
     1, 0, {"z", "a", "b", "", ""}, {0}, 0, {}, "a"},
};

int RunCmd(cCtrlListBase& list, eCmd cmd, int arg)
{
    switch (cmd) {
    case New:
        return list.New();
    case Insert:
        return list.Insert();
    case Clear:
        return list.Clear();
    case Delete:
        return list.Delete(-1, 0);
    case DeleteCurOnly:
        return list.Delete(list.m_nCurSel, 1);
    case Copy:
        return list.Copy();
    case Cut:
        return list.Cut();
    case Paste:
        return list.Paste();
    case SetCount:
        return list.SetCount(arg);
    }
    // No row expects -1, so a command added to the enum without a branch here fails its row.
    return -1;
}

}  // namespace

using ListCommandTest = FrameworkTest;

TEST_F(ListCommandTest, EachCommandLeavesTheListAsExpected)
{
    for (const cCmdCase& c : Cases) {
        SCOPED_TRACE(c.name);
        cDlgListSample* dlg = new cDlgListSample;
        cgList<cStr>& binding = c.multi ? dlg->m_cgMulti : dlg->m_cgSingle;
        cVec<cStr>& vec = c.multi ? dlg->m_vMulti : dlg->m_vSingle;
        // Set before Create, which attaches the list from this descriptor. The row's multi serves
        // twice, as the selection mode and as the switch for row numbers; the numbers do not
        // matter here, since only the count of lines is compared.
        binding.m_Desc.Set(c.multi ? IDC_LS_MULTI : IDC_LS_SINGLE, nullptr, &vec,
                           &dlg->m_strTarget, c.multi, StrToText, c.multi, c.min, c.max,
                           c.offset, c.endLine, 0);
        vec = ToVec(c.vec);
        dlg->Create(0, 0);
        ASSERT_NE(nullptr, dlg->m_hWnd);
        cCtrlList<cStr>& list = binding.m_Ctrl;
        list.m_vClip = ToVec(c.clip);
        UserSelect(list, c.sel, c.caret);  // which loads the edit target
        // Zeroed after the selection is made, so only the command's own beeps are counted.
        list.m_nBeeps = 0;

        EXPECT_EQ(c.result, RunCmd(list, c.cmd, c.arg));
        EXPECT_EQ(c.beeps, list.m_nBeeps);
        EXPECT_EQ(c.vecAfter, FromVec(vec));
        EXPECT_EQ(c.selAfter, SelectedLines(list.m_hWnd));
        EXPECT_EQ(c.curAfter, list.m_nCurSel);
        EXPECT_EQ(c.clipAfter, FromVec(list.m_vClip));
        if (c.target) {
            EXPECT_EQ(c.target, std::string(dlg->m_strTarget));
        }
        // The lines always show the vector from the first shown index on.
        cStrings lines = Lines(list.m_hWnd);
        // The end line adds one and the hidden elements take theirs away: CountWithHiddenElement
        // gives 5 - 1 + 1 = 5 lines, SingleDeleteWithoutEndLine 4 - 0 + 0 = 4.
        ASSERT_EQ(c.vecAfter.size() - (size_t)c.offset + (size_t)c.endLine, lines.size());
        // binding, vec and list refer into the dialog, so nothing may use them after this.
        SafeDelete(dlg);
    }
}
