// The lines and the selection of real list boxes: row numbers and the end line, attaching,
// the selection operations and their fallbacks, the load step, the right click, the edit
// target's controls, and what the control leaves behind when it goes.
#include <gtest/gtest.h>

#include <functional>

#include "FrameworkFixture.h"
#include "ListSampleDialog.h"
#include "ListSampleIds.h"
#include "ListTestSupport.h"
#include "ui/CtrlLookup.h"

namespace {

// Drives real list boxes inside the sample dialog and checks the lines, selection, edit target,
// notifications and window state they end with. Each test goes through Open, which runs a
// configure step on a new dialog and then creates it hidden; creation attaches the lists, so
// descriptors and vectors have to be ready by then. The fixture owns that one dialog until the
// next Open or TearDown, and a reference to it is good no longer than that. Selections come from
// UserSelect or plain list box messages, after which a control method runs and the outcome is
// compared.
const std::string EndLine(64, '-');

cStrings Numbered(int n)
{
    cStrings v;
    for (int i = 0; i < n; i++) v.push_back("s" + std::to_string(i));
    return v;
}

class ListDisplayTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        SafeDelete(m_lpDlg);
        FrameworkTest::TearDown();
    }
    // A hidden sample dialog; configure fills the descriptors and vectors first.
    cDlgListSample& Open(const std::function<void(cDlgListSample&)>& configure)
    {
        SafeDelete(m_lpDlg);
        m_lpDlg = new cDlgListSample;
        // Runs before Create because the lists read their descriptors and vectors while they
        // attach. A null configure leaves the dialog as its constructor made it.
        if (configure) configure(*m_lpDlg);
        m_lpDlg->Create(0, 0);
        // Not an ASSERT: those return nothing, and this function returns a reference.
        EXPECT_NE(nullptr, m_lpDlg->m_hWnd);
        return *m_lpDlg;
    }
    cDlgListSample* m_lpDlg = nullptr;
};

// The multiple list numbered, with the end line, over vec, first shown index offset.
void MultiOver(cDlgListSample& d, const cStrings& vec, int offset = 0, int min = 0)
{
    // The descriptor takes the vector's address, so the elements may be assigned after Set, as
    // long as both come before Create.
    d.m_cgMulti.m_Desc.Set(IDC_LS_MULTI, nullptr, &d.m_vMulti, &d.m_strTarget, 1, StrToText, 1,
                           min, 999, offset, 1, 0);
    d.m_vMulti = ToVec(vec);
}

}  // namespace

// Numbers start at 1 with the first shown element and are padded to the digits of the count: ten
// elements give "01" to "10", a thousand "0001" to "1000". With s0 hidden, s1 gets number 1.
TEST_F(ListDisplayTest, RowNumbersAreZeroPaddedToTheWidthOfTheCount)
{
    struct {
        int count, offset, number;
        std::string first, last;
    } cases[] = {
        {9, 0, 1, "1 s0", "9 s8"},          {10, 0, 1, "01 s0", "10 s9"},
        {1000, 0, 1, "0001 s0", "1000 s999"}, {4, 1, 1, "1 s1", "3 s3"},
        {3, 0, 0, "s0", "s2"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.count);
        cDlgListSample& d = Open([&](cDlgListSample& d) {
            MultiOver(d, Numbered(c.count), c.offset);
            d.m_cgMulti.m_Desc.m_bNumber = c.number;
        });
        cStrings lines = Lines(d.m_cgMulti.m_Ctrl.m_hWnd);
        // Four elements with one hidden give 4 - 1 + 1 = 4 lines. A failure has to stop the test,
        // since the checks below index from the end.
        ASSERT_EQ((size_t)(c.count - c.offset + 1), lines.size());
        EXPECT_EQ(c.first, lines.front());
        EXPECT_EQ(c.last, lines[lines.size() - 2]);
        EXPECT_EQ(EndLine, lines.back());  // never numbered
    }
}

TEST_F(ListDisplayTest, AttachingSetsTheStateTheDescriptorAsks)
{
    struct {
        const char* name;
        int multi, min, endLine;
        cStrings vec;
        int allowNone;                 // after attaching
        std::vector<int> sel;
        const char* target;
    } cases[] = {
        {"MinimumZeroWithoutEndLineAllowsNone", 1, 0, 0, {"a"}, 1, {0}, "a"},
        {"MinimumZeroWithEndLineKeepsTheFlag", 1, 0, 1, {"a"}, 0, {0}, "a"},
        {"EmptyWithEndLineSelectsTheEndLine", 1, 0, 1, {}, 0, {0}, "keep"},
        {"EmptySingleWithEndLine", 0, 0, 1, {}, 0, {0}, "keep"},
        {"FirstLineCurrentAndLoaded", 0, 1, 1, {"a", "b"}, 0, {0}, "a"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        cDlgListSample& d = Open([&](cDlgListSample& d) {
            cgList<cStr>& list = c.multi ? d.m_cgMulti : d.m_cgSingle;
            cVec<cStr>& vec = c.multi ? d.m_vMulti : d.m_vSingle;
            list.m_Desc.Set(c.multi ? IDC_LS_MULTI : IDC_LS_SINGLE, nullptr, &vec,
                            &d.m_strTarget, c.multi, StrToText, 0, c.min, 99, 0, c.endLine, 0);
            vec = ToVec(c.vec);
            // A marker: it survives where attaching loads no element, as with an empty vector
            // whose only line is the end line.
            d.m_strTarget = "keep";
        });
        cCtrlList<cStr>& list = c.multi ? d.m_cgMulti.m_Ctrl : d.m_cgSingle.m_Ctrl;
        EXPECT_EQ(c.allowNone, list.m_bAllowNone);
        EXPECT_EQ(c.sel, SelectedLines(list.m_hWnd));
        EXPECT_EQ(c.target, std::string(d.m_strTarget));
        // Attaching again never subclasses twice.
        WNDPROC original = list.m_lpfnOrgProc;
        // A second subclassing would save the control's own procedure as the original one, and
        // passing a message on would then call itself without end.
        d.AttachCtrl(c.multi ? d.m_cgMulti : d.m_cgSingle);
        EXPECT_EQ(original, list.m_lpfnOrgProc);
        EXPECT_NE((LONG_PTR)original, GetWindowLongPtrA(list.m_hWnd, GWLP_WNDPROC));
    }
}

TEST_F(ListDisplayTest, SelectionOperationsAndTheirFallbacks)
{
    struct cStep {
        const char* name;
        std::function<void(cDlgListSample&)> configure;
        std::function<void(cDlgListSample&, cCtrlListBase& multi, cCtrlListBase& single)> check;
    };
    // The multiple list gets six lines, a to e and the end line at 5; the single list keeps the
    // sample's own descriptor and gets only elements.
    auto five = [](cDlgListSample& d) {
        MultiOver(d, {"a", "b", "c", "d", "e"});
        d.m_vSingle = ToVec({"p", "q", "r"});
    };
    cStep steps[] = {
        {"SinglePastTheLastLineIsNoneUntilRedraw", five,
         [](cDlgListSample&, cCtrlListBase&, cCtrlListBase& s) {
             s.Select(9, 0);
             EXPECT_EQ(-1, s.m_nCurSel);
             s.Redraw();
             EXPECT_EQ(0, s.m_nCurSel);
             EXPECT_EQ(std::vector<int>{0}, SelectedLines(s.m_hWnd));
         }},
        {"MultiplePastTheLastLineTakesTheLastFlag", five,
         [](cDlgListSample&, cCtrlListBase& m, cCtrlListBase&) {
             UserSelect(m, {1}, 1);
             m.Select(9, 0);
             EXPECT_EQ(5, m.m_nCurSel);
             EXPECT_EQ(std::vector<int>({1, 5}), SelectedLines(m.m_hWnd));
         }},
        {"SelectAddsSelectOnlyReplaces", five,
         [](cDlgListSample& d, cCtrlListBase& m, cCtrlListBase&) {
             UserSelect(m, {1}, 1);
             m.Select(3, 1);
             EXPECT_EQ(std::vector<int>({1, 3}), SelectedLines(m.m_hWnd));
             EXPECT_EQ("d", std::string(d.m_strTarget));
             m.SelectOnly(2, 1);
             EXPECT_EQ(std::vector<int>({2}), SelectedLines(m.m_hWnd));
             EXPECT_EQ("c", std::string(d.m_strTarget));
         }},
        {"TheEndLineGivesTheBlankElement", five,
         [](cDlgListSample& d, cCtrlListBase& m, cCtrlListBase&) {
             UserSelect(m, {2}, 2);
             EXPECT_EQ("c", std::string(d.m_strTarget));
             // An index of -1 with FALSE clears every line. LB_SETSEL sends no LBN_SELCHANGE, so
             // OnSelChange is called by hand once the caret is placed.
             SendMessageA(m.m_hWnd, LB_SETSEL, FALSE, -1);
             SendMessageA(m.m_hWnd, LB_SETSEL, TRUE, 5);
             SendMessageA(m.m_hWnd, LB_SETCARETINDEX, 5, 0);
             EXPECT_EQ(0, m.OnSelChange());
             EXPECT_EQ("", std::string(d.m_strTarget));
             // The end line is a line without an element: GetCurSel gives 5, GetCurIndex -1, and
             // StoreTarget writes nothing, so "lost" stays out of the vector.
             EXPECT_EQ(-1, m.GetCurIndex());
             EXPECT_EQ(5, m.GetCurSel());
             d.m_strTarget = "lost";
             EXPECT_EQ(0, m.StoreTarget());
             EXPECT_EQ(cStrings({"a", "b", "c", "d", "e"}), FromVec(d.m_vMulti));
         }},
        {"ADeselectedCaretGivesWayToTheFirstSelectedLine", five,
         [](cDlgListSample& d, cCtrlListBase& m, cCtrlListBase&) {
             UserSelect(m, {1, 3}, 4);
             EXPECT_EQ(1, m.m_nCurSel);
             EXPECT_EQ(1, m.GetCaretIndex());
             EXPECT_EQ("b", std::string(d.m_strTarget));
         }},
        {"StoreTargetWritesTheCurrentElement", five,
         [](cDlgListSample& d, cCtrlListBase& m, cCtrlListBase&) {
             UserSelect(m, {3}, 3);
             d.m_strTarget = "D";
             EXPECT_EQ(1, m.StoreTarget());
             EXPECT_EQ(cStrings({"a", "b", "c", "D", "e"}), FromVec(d.m_vMulti));
             EXPECT_EQ("4 D", Lines(m.m_hWnd)[3]);
         }},
        {"RedrawWithFlagsPastTheLinesSelectsLineZero", five,
         [](cDlgListSample&, cCtrlListBase& m, cCtrlListBase&) {
             m.m_bbSel.assign(9, 0);
             m.m_bbSel[8] = 1;
             m.Redraw();
             EXPECT_EQ(6, m.m_bbSel.Size());
             EXPECT_EQ(std::vector<int>({0}), SelectedLines(m.m_hWnd));
             EXPECT_EQ(0, m.m_nCurSel);
         }},
        {"LoadStepFromTheEndLineTakesTheLastElement", five,
         [](cDlgListSample& d, cCtrlListBase& m, cCtrlListBase&) {
             UserSelect(m, {5}, 5);
             m.DataToCtrl();
             EXPECT_EQ(std::vector<int>({4}), SelectedLines(m.m_hWnd));
             EXPECT_EQ("e", std::string(d.m_strTarget));
         }},
        {"LoadStepWithAHiddenElementKeepsTheEndLine",
         [](cDlgListSample& d) { MultiOver(d, {"z", "a", "b"}, 1); },
         [](cDlgListSample& d, cCtrlListBase& m, cCtrlListBase&) {
             UserSelect(m, {2}, 2);
             d.m_strTarget = "typed";
             m.DataToCtrl();
             EXPECT_EQ(std::vector<int>({2}), SelectedLines(m.m_hWnd));
             EXPECT_EQ("typed", std::string(d.m_strTarget));
         }},
        {"LoadStepCopiesTheSource",
         [](cDlgListSample& d) {
             MultiOver(d, {"a"});
             // The first vector is the source and the second the list's own; DataToCtrl copies
             // from the source and CtrlToData back to it.
             d.m_cgSingle.m_Desc.Set(IDC_LS_SINGLE, &d.m_vMulti, &d.m_vSingle, nullptr, 0,
                                     StrToText, 0, 0, 99, 0, 1, 0);
         },
         [](cDlgListSample& d, cCtrlListBase&, cCtrlListBase& s) {
             EXPECT_EQ(cStrings({"a"}), FromVec(d.m_vSingle));
             d.m_vMulti = ToVec({"x", "y"});
             UserSelect(s, {}, 1);
             s.DataToCtrl();  // no edit target: the current line stays
             EXPECT_EQ(cStrings({"x", "y"}), FromVec(d.m_vSingle));
             EXPECT_EQ(std::vector<int>({1}), SelectedLines(s.m_hWnd));
             d.m_vSingle.push_back("z");
             s.CtrlToData();
             EXPECT_EQ(cStrings({"x", "y", "z"}), FromVec(d.m_vMulti));
         }},
        {"AScrollIsKeptThroughTheRebuild",
         [](cDlgListSample& d) { MultiOver(d, Numbered(60)); },
         [](cDlgListSample&, cCtrlListBase& m, cCtrlListBase&) {
             // Sixty elements let the box scroll. The wanted line goes in the high word; the
             // control notes the new top in m_nTopIndex, and Refresh must end on the same top
             // after refilling the lines.
             SendMessageA(m.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0);
             SendMessageA(m.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
             int top = (int)SendMessageA(m.m_hWnd, LB_GETTOPINDEX, 0, 0);
             EXPECT_GT(top, 0);
             EXPECT_EQ(top, m.m_nTopIndex);
             m.Refresh();
             EXPECT_EQ(top, (int)SendMessageA(m.m_hWnd, LB_GETTOPINDEX, 0, 0));
         }},
        // An empty vector at attaching leaves no flags; a later load must not select every
        // line through LB_SETSEL with -1.
        {"AnEmptyVectorNeverSelectsEveryLine",
         [](cDlgListSample& d) {
             d.m_vSingle.clear();
             d.m_cgMulti.m_Desc.Set(IDC_LS_MULTI, &d.m_vSingle, &d.m_vMulti, &d.m_strTarget, 1,
                                    StrToText, 1, 1, 999, 1, 1, 0);
         },
         [](cDlgListSample& d, cCtrlListBase& m, cCtrlListBase&) {
             d.m_vSingle = ToVec({"z", "a", "b", "c"});
             m.DataToCtrl();
             EXPECT_EQ(4, m.GetCount());
             // The load brings elements but no flags, so the calls that follow work with a flag
             // table of size 0.
             EXPECT_EQ(0, m.m_bbSel.Size());
             m.SelectOnly(1, 1);
             // Three shown elements and the end line make four lines, so fewer than four selected
             // shows that they were not all selected at once.
             EXPECT_GT(4u, SelectedLines(m.m_hWnd).size());
             m.Redraw();
             EXPECT_GT(4u, SelectedLines(m.m_hWnd).size());
         }},
    };
    for (cStep& step : steps) {
        SCOPED_TRACE(step.name);
        cDlgListSample& d = Open(step.configure);
        step.check(d, d.m_cgMulti.m_Ctrl, d.m_cgSingle.m_Ctrl);
    }
}

TEST_F(ListDisplayTest, ARightClickSelectsTheLineUnderThePointer)
{
    cDlgListSample& d = Open([](cDlgListSample& d) { MultiOver(d, Numbered(12)); });
    cCtrlList<cStr>& m = d.m_cgMulti.m_Ctrl;
    HWND hwnd = m.m_hWnd;
    // A hit test with 12 built in would pass unnoticed if the lines were 12 pixels high, so the
    // check below rules that height out.
    int itemHeight = (int)SendMessageA(hwnd, LB_GETITEMHEIGHT, 0, 0);
    // The sample's font gives lines of another height than 12 pixels.
    ASSERT_NE(12, itemHeight);
    struct {
        std::vector<int> sel;
        int caret;
        int click;
        std::vector<int> selAfter;
        const char* target;
    } cases[] = {
        {{0}, 0, 0, {0}, "s0"},
        {{0}, 0, 7, {7}, "s7"},
        {{2, 4}, 4, 4, {2, 4}, "s4"},  // part of the selection: the selection stays
        {{2, 4}, 4, 3, {3}, "s3"},
        {{1}, 1, 12, {12}, ""},        // the end line
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.click);
        UserSelect(m, c.sel, c.caret);
        // Cleared after UserSelect has loaded it, so the "s0" of the first row can come only from
        // SelectAtPoint, which loads the target even when the click hits the line that is already
        // current.
        d.m_strTarget = "";
        EXPECT_EQ(1, m.SelectAtPoint(LinePoint(hwnd, c.click)));
        EXPECT_EQ(c.click, m.m_nCurSel);
        EXPECT_EQ(c.selAfter, SelectedLines(hwnd));
        EXPECT_EQ(c.target, std::string(d.m_strTarget));
    }
    // The top line and a scrolled list.
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(1, m.SelectAtPoint(POINT{rc.left + 10, rc.top + 1}));
    EXPECT_EQ(0, m.m_nCurSel);
    SendMessageA(hwnd, LB_SETTOPINDEX, 5, 0);
    EXPECT_EQ(1, m.SelectAtPoint(LinePoint(hwnd, 9)));
    EXPECT_EQ(9, m.m_nCurSel);
    // Outside the list box, and below the last line of a short list: nothing.
    UserSelect(m, {2}, 2);
    EXPECT_EQ(0, m.SelectAtPoint(POINT{rc.right + 5, rc.top + 5}));
    m.SetCount(2);
    m.Redraw();
    EXPECT_EQ(0, m.SelectAtPoint(POINT{rc.left + 10, rc.bottom - 4}));
    EXPECT_EQ(std::vector<int>({2}), SelectedLines(hwnd));
}

namespace {
// The LBN_SELCHANGE notifications the sample's window receives, by list id.
std::vector<int> SelChanges;
// The window's own procedure, kept while RecordSelChanges stands in for it, so that every message
// still reaches it.
WNDPROC SampleProc = nullptr;

LRESULT CALLBACK RecordSelChanges(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) SelChanges.push_back(LOWORD(wParam));
    return CallWindowProcA(SampleProc, hwnd, msg, wParam, lParam);
}
}  // namespace

// A right click that changes the current line or the selection tells the owner once, as a
// click does, in a multiple and in a single selection list; the owner then shows the line
// clicked. A right click on the current line, or on the caret of a selection it keeps, tells
// nothing.
TEST_F(ListDisplayTest, ARightClickThatChangesTheSelectionTellsTheOwnerOnce)
{
    cDlgListSample& d = Open([](cDlgListSample& d) {
        MultiOver(d, Numbered(8));
        d.m_vSingle = ToVec(Numbered(8));
    });
    cCtrlListBase& multi = d.m_cgMulti.m_Ctrl;
    cCtrlListBase& single = d.m_cgSingle.m_Ctrl;
    const struct {
        const char* name;
        cCtrlListBase& list;
        std::vector<int> sel;
        int caret;
        int click;
        bool told;
        const char* target;  // the multiple list's target after the click
    } cases[] = {
        {"multiple: another line", multi, {0}, 0, 5, true, "s5"},
        {"multiple: the current line", multi, {5}, 5, 5, false, "s5"},
        {"multiple: another line of the selection", multi, {2, 4}, 4, 2, true, "s2"},
        {"multiple: the caret of the selection", multi, {2, 4}, 4, 4, false, "s4"},
        {"multiple: a line beside the selection's caret", multi, {2, 4}, 4, 3, true, "s3"},
        {"multiple: the end line", multi, {1}, 1, 8, true, ""},
        {"single: another line", single, {}, 1, 6, true, nullptr},
        {"single: the current line", single, {}, 6, 6, false, nullptr},
    };
    // A list box sends its notifications to its parent as WM_COMMAND, so the dialog window is
    // hooked, not the lists.
    SampleProc = (WNDPROC)SetWindowLongPtrA(d.m_hWnd, GWLP_WNDPROC, (LONG_PTR)RecordSelChanges);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserSelect(c.list, c.sel, c.caret);
        d.m_strTarget = "-";
        // Cleared after UserSelect, so only what the click itself sends is counted.
        SelChanges.clear();
        EXPECT_EQ(1, c.list.SelectAtPoint(LinePoint(c.list.m_hWnd, c.click)));
        // Comparing the whole vector catches a second notification as well as a missing one or one
        // from the other list.
        EXPECT_EQ(c.told ? std::vector<int>{c.list.m_nId} : std::vector<int>{}, SelChanges);
        EXPECT_EQ(c.click, c.list.m_nCurSel);
        if (c.target) {
            EXPECT_EQ(c.target, std::string(d.m_strTarget.GetStr()));
        }
    }
    // Put back before the fixture deletes the dialog.
    SetWindowLongPtrA(d.m_hWnd, GWLP_WNDPROC, (LONG_PTR)SampleProc);
}

TEST_F(ListDisplayTest, TheTargetsControlsTakeInputOnlyWhileAnElementIsCurrent)
{
    cDlgListSample& d = Open([](cDlgListSample& d) {
        MultiOver(d, {"a", "b"});
        d.m_bLockTarget = 1;
    });
    cCtrlList<cStr>& m = d.m_cgMulti.m_Ctrl;
    HWND name = GetDlgItem(d.m_hWnd, IDC_LS_NAME);
    EXPECT_TRUE(IsWindowEnabled(name));
    UserSelect(m, {2}, 2);  // the end line
    EXPECT_FALSE(IsWindowEnabled(name));
    SendMessageA(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LS_NEW, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindowEnabled(name));
    SendMessageA(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LS_DELETE, BN_CLICKED), 0);
    UserSelect(m, {1}, 1);
    SendMessageA(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LS_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(std::vector<int>({1}), SelectedLines(m.m_hWnd));  // the end line
    EXPECT_FALSE(IsWindowEnabled(name));
    EXPECT_EQ(1, m.SelectAtPoint(LinePoint(m.m_hWnd, 0)));
    EXPECT_TRUE(IsWindowEnabled(name));
}

TEST_F(ListDisplayTest, TheControlTakesItsMenuAndItsSubclassWithIt)
{
    cDlgListSample& d = Open([](cDlgListSample& d) {
        MultiOver(d, {"a"});
        d.m_MultiIds = {108, 115, 1, 1};
    });
    HMENU first = d.m_cgMulti.m_Ctrl.GetPopup();
    ASSERT_TRUE(IsMenu(first));
    d.m_cgMulti.m_Ctrl.SetCommandIds(106, 113, 0, 2);
    HMENU second = d.m_cgMulti.m_Ctrl.GetPopup();
    EXPECT_FALSE(IsMenu(first));
    EXPECT_TRUE(IsMenu(second));

    // A control that goes before its list box.
    HWND box = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | LBS_NOTIFY, 0, 0, 50, 50, d.m_hWnd,
                               (HMENU)(INT_PTR)1899, GetModuleHandleA(nullptr), nullptr);
    WNDPROC original = (WNDPROC)GetWindowLongPtrA(box, GWLP_WNDPROC);
    // On the heap so that it can be deleted while its list box is still there.
    cgList<cStr>* extra = new cgList<cStr>;
    cVec<cStr> vec = ToVec({"x"});
    extra->m_Desc.Set(1899, nullptr, &vec, nullptr, 0, StrToText, 0, 0, 9, 0, 1, 0);
    d.AttachCtrl(*extra);
    extra->m_Ctrl.SetCommandIds(108, 115, 1, 1);
    HMENU extraMenu = extra->m_Ctrl.GetPopup();
    EXPECT_NE((LONG_PTR)original, GetWindowLongPtrA(box, GWLP_WNDPROC));
    delete extra;
    // The box outlives the control, so it must have its first procedure back; messages would
    // otherwise still go through the subclass of an object that is gone.
    EXPECT_EQ((LONG_PTR)original, GetWindowLongPtrA(box, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, GetPropA(box, kCtrlListProp));
    EXPECT_FALSE(IsMenu(extraMenu));
    SendMessageA(box, WM_VSCROLL, SB_LINEDOWN, 0);  // reaches no dead object

    // Deleted here and not left to TearDown, so the end of the second menu can be checked; d is
    // dead from here on.
    SafeDelete(m_lpDlg);
    EXPECT_FALSE(IsMenu(second));
}

// A list box made to sort its lines shows them in vector order once the control is attached:
// the lines the control adds, the end line too, stand where their elements stand.
TEST_F(ListDisplayTest, AListBoxMadeToSortKeepsTheVectorOrder)
{
    cDlgListSample& d = Open(nullptr);
    HWND box = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | LBS_SORT | LBS_NOTIFY, 0, 0, 50, 50,
                               d.m_hWnd, (HMENU)(INT_PTR)1899, GetModuleHandleA(nullptr), nullptr);
    // Made so, the box sorts what it is given.
    SendMessageA(box, LB_ADDSTRING, 0, (LPARAM) "z");
    SendMessageA(box, LB_ADDSTRING, 0, (LPARAM) "y");
    // Proves that the box does sort, so the vector order found after attaching is the control's
    // doing.
    ASSERT_EQ(cStrings({"y", "z"}), Lines(box));
    cgList<cStr> list;
    cVec<cStr> vec = ToVec({"c", "a", "b"});
    list.m_Desc.Set(1899, nullptr, &vec, nullptr, 0, StrToText, 0, 0, 9, 0, 1, 0);
    d.AttachCtrl(list);
    EXPECT_EQ(0, GetWindowLongPtrA(box, GWL_STYLE) & LBS_SORT);
    // Attaching also drops the lines y and z that the box held before.
    EXPECT_EQ(cStrings({"c", "a", "b", EndLine}), Lines(box));
    // A change to the vector does not reach the box by itself; Refresh fills the lines again.
    vec.Insert(0, cStr("d"));
    list.m_Ctrl.Refresh();
    EXPECT_EQ(cStrings({"d", "c", "a", "b", EndLine}), Lines(box));
}
