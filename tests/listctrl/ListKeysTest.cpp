// Keys, accelerator commands and popup commands in a modal dialog with two lists: each acts
// only in the list whose list box has the focus, once per key press. These tests need their
// dialog to keep the focus, so they run alone.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <utility>

#include "FrameworkFixture.h"
#include "ListSampleDialog.h"
#include "ListSampleIds.h"
#include "ListTestSupport.h"
#include "resources/ListIds.h"
#include "ui/Hook.h"
#include "ui/WndRegistry.h"

namespace {

enum eFocus { OnMulti, OnSingle, OnName };

struct cOutcome {
    std::vector<int> handled;
    cStrings multi, single, multiClip, singleClip;
};

// Runs the dialog modally; once it shows, every case starts from the same lists, runs and
// records what followed.
class cKeyRun {
public:
    explicit cKeyRun(cListIdChoice multiIds, cListIdChoice singleIds)
    {
        m_Dlg.m_MultiIds = multiIds;
        m_Dlg.m_SingleIds = singleIds;
        m_Dlg.m_fnScript = [this](cDlgListSample& d) {
            Running = this;
            SetTimer(d.m_hWnd, 5, 20, Start);
        };
    }
    std::vector<cOutcome> Run(const std::vector<std::function<void(cDlgListSample&)>>& cases)
    {
        m_vCases = cases;
        m_Dlg.DoModal(0);
        return m_vOutcome;
    }
    void Reset()
    {
        cDlgListSample& d = m_Dlg;
        d.m_vMulti = ToVec({"a", "b", "c", "d", "e"});
        d.m_vSingle = ToVec({"p", "q", "r"});
        d.m_cgMulti.m_Ctrl.m_vClip.clear();
        d.m_cgSingle.m_Ctrl.m_vClip.clear();
        d.m_cgMulti.m_Ctrl.Refresh();
        d.m_cgSingle.m_Ctrl.Refresh();
        UserSelect(d.m_cgMulti.m_Ctrl, {1}, 1);
        UserSelect(d.m_cgSingle.m_Ctrl, {}, 0);
        d.RedrawList();
        d.m_vHandled.clear();
    }

    cDlgListSample m_Dlg;

private:
    static void CALLBACK Start(HWND hwnd, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(hwnd, id);
        cKeyRun* run = Running;
        SetForegroundWindow(hwnd);
        for (auto& step : run->m_vCases) {
            run->Reset();
            step(run->m_Dlg);
            cDlgListSample& d = run->m_Dlg;
            run->m_vOutcome.push_back({d.m_vHandled, FromVec(d.m_vMulti), FromVec(d.m_vSingle),
                                       FromVec(d.m_cgMulti.m_Ctrl.m_vClip),
                                       FromVec(d.m_cgSingle.m_Ctrl.m_vClip)});
        }
        run->m_Dlg.End(1);
    }
    static cKeyRun* Running;
    std::vector<std::function<void(cDlgListSample&)>> m_vCases;
    std::vector<cOutcome> m_vOutcome;
};
cKeyRun* cKeyRun::Running = nullptr;

HWND FocusWindow(cDlgListSample& d, eFocus focus)
{
    switch (focus) {
    case OnMulti:
        return d.m_cgMulti.m_Ctrl.m_hWnd;
    case OnSingle:
        return d.m_cgSingle.m_Ctrl.m_hWnd;
    case OnName:
        return GetDlgItem(d.m_hWnd, IDC_LS_NAME);
    }
    return nullptr;
}

// A key as the keyboard hook hands it to a modal dialog.
std::function<void(cDlgListSample&)> Key(eFocus focus, int key, int ctrl)
{
    return [=](cDlgListSample& d) {
        SetFocus(FocusWindow(d, focus));
        HookCtrlDown = ctrl;
        SendMessageA(d.m_hWnd, WM_KEYDOWN, key, 0);
        HookCtrlDown = 0;
    };
}

// A right click on a line, then the popup item.
std::function<void(cDlgListSample&)> Popup(eFocus focus, int line, int id)
{
    return [=](cDlgListSample& d) {
        cCtrlListBase& list = focus == OnMulti ? (cCtrlListBase&)d.m_cgMulti.m_Ctrl
                                               : (cCtrlListBase&)d.m_cgSingle.m_Ctrl;
        if (line >= 0) {
            EXPECT_EQ(1, list.SelectAtPoint(LinePoint(list.m_hWnd, line)));
        }
        SendMessageA(d.m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    };
}

const cStrings Multi5 = {"a", "b", "c", "d", "e"};
const cStrings Single3 = {"p", "q", "r"};

}  // namespace

class FocusListKeysTest : public FrameworkTest {};

namespace {
// The sample dialog modeless, its lists of types 1 (mode 1) and 2 (mode 0) filled.
void OpenModeless(cDlgListSample& dlg)
{
    dlg.m_MultiIds = {IDR_LIST_ACCEL_T1M1, IDR_LIST_MENU_T1M1, 1, 1};
    dlg.m_SingleIds = {IDR_LIST_ACCEL_T2M0, IDR_LIST_MENU_T2M0, 0, 2};
    dlg.m_vMulti = ToVec(Multi5);
    dlg.m_vSingle = ToVec(Single3);
    dlg.Create(0, 1);
}
}  // namespace

TEST_F(FocusListKeysTest, KeysAndPopupCommandsActOnlyInTheFocusedList)
{
    // The multiple list inserts and deletes (type 1), the single one news and clears
    // (type 2).
    cKeyRun run({IDR_LIST_ACCEL_T1M1, IDR_LIST_MENU_T1M1, 1, 1},
                {IDR_LIST_ACCEL_T2M0, IDR_LIST_MENU_T2M0, 0, 2});
    struct {
        const char* name;
        std::function<void(cDlgListSample&)> step;
        cOutcome expected;
    } cases[] = {
        {"CtrlC", Key(OnMulti, 'C', 1), {{IDM_LIST1_COPY}, Multi5, Single3, {"b"}, {}}},
        {"CtrlX", Key(OnMulti, 'X', 1),
         {{IDM_LIST1_CUT}, {"a", "c", "d", "e"}, Single3, {"b"}, {}}},
        {"Delete", Key(OnMulti, VK_DELETE, 0),
         {{IDM_LIST1_DELETE}, {"a", "c", "d", "e"}, Single3, {}, {}}},
        {"CtrlDelete", Key(OnMulti, VK_DELETE, 1),
         {{IDM_LIST1_DELETE}, {"a", "c", "d", "e"}, Single3, {}, {}}},
        {"IWithoutCtrl", Key(OnMulti, 'I', 0), {{}, Multi5, Single3, {}, {}}},
        {"CtrlI", Key(OnMulti, 'I', 1),
         {{IDM_LIST1_INSERT}, {"a", "", "b", "c", "d", "e"}, Single3, {}, {}}},
        {"CtrlVOfAnEmptyClipboard", Key(OnMulti, 'V', 1),
         {{IDM_LIST1_PASTE}, Multi5, Single3, {}, {}}},
        {"SingleCtrlC", Key(OnSingle, 'C', 1), {{IDM_LIST2_COPY}, Multi5, Single3, {}, {"p"}}},
        {"SingleDeleteClears", Key(OnSingle, VK_DELETE, 0),
         {{IDM_LIST2_CLEAR}, Multi5, {"", "q", "r"}, {}, {}}},
        {"SingleCtrlIAppends", Key(OnSingle, 'I', 1),
         {{IDM_LIST2_NEW}, Multi5, {"p", "q", "r", ""}, {}, {}}},
        {"FocusOnAnEdit", Key(OnName, 'C', 1), {{}, Multi5, Single3, {}, {}}},
        {"PopupCopy", Popup(OnMulti, 2, IDM_POP1_COPY),
         {{IDM_POP1_COPY}, Multi5, Single3, {"c"}, {}}},
        {"PopupDelete", Popup(OnMulti, 3, IDM_POP1_DELETE),
         {{IDM_POP1_DELETE}, {"a", "b", "c", "e"}, Single3, {}, {}}},
        {"PopupOfTheOtherList", Popup(OnSingle, 1, IDM_POP1_COPY),
         {{}, Multi5, Single3, {}, {}}},
        {"SinglePopupCopy", Popup(OnSingle, 1, IDM_POP2_COPY),
         {{IDM_POP2_COPY}, Multi5, Single3, {}, {"q"}}},
        {"ZeroIdNeverRuns", Popup(OnMulti, 2, 0), {{}, Multi5, Single3, {}, {}}},
    };
    std::vector<std::function<void(cDlgListSample&)>> steps;
    for (auto& c : cases) steps.push_back(c.step);
    std::vector<cOutcome> outcomes = run.Run(steps);
    ASSERT_EQ(steps.size(), outcomes.size());
    for (size_t i = 0; i < outcomes.size(); i++) {
        SCOPED_TRACE(cases[i].name);
        const cOutcome& got = outcomes[i];
        const cOutcome& want = cases[i].expected;
        EXPECT_EQ(want.handled, got.handled);
        EXPECT_EQ(want.multi, got.multi);
        EXPECT_EQ(want.single, got.single);
        EXPECT_EQ(want.multiClip, got.multiClip);
        EXPECT_EQ(want.singleClip, got.singleClip);
    }
}

// With the constructor's ids both new and insert answer Ctrl+I, and both clear and delete
// answer Delete; both lists have the same ids: one key press still runs one command.
TEST_F(FocusListKeysTest, OneKeyPressRunsOneCommandWithTheDefaultIds)
{
    cKeyRun run({0, 0, 0, 0}, {0, 0, 0, 0});
    std::vector<cOutcome> outcomes =
        run.Run({Key(OnMulti, 'I', 1), Key(OnMulti, VK_DELETE, 0)});
    ASSERT_EQ(2u, outcomes.size());
    EXPECT_EQ(std::vector<int>({IDM_LIST1_NEW}), outcomes[0].handled);
    EXPECT_EQ(cStrings({"a", "b", "c", "d", "e", ""}), outcomes[0].multi);
    EXPECT_EQ(std::vector<int>({IDM_LIST1_CLEAR}), outcomes[1].handled);
    EXPECT_EQ(cStrings({"a", "", "c", "d", "e"}), outcomes[1].multi);
}

TEST_F(FocusListKeysTest, TheRealPopupMenuDeletesTheLineUnderTheClick)
{
    cKeyRun run({IDR_LIST_ACCEL_T1M1, IDR_LIST_MENU_T1M1, 1, 1}, {0, 0, 0, 0});
    std::vector<cOutcome> outcomes = run.Run({[](cDlgListSample& d) {
        cCtrlListBase& list = d.m_cgMulti.m_Ctrl;
        const POINT pt = LinePoint(list.m_hWnd, 3);
        EXPECT_TRUE(ChooseLastPopupItem(list.m_hOwner, [&] { EXPECT_EQ(1, list.PopupAt(pt)); }));
        MSG msg;  // the chosen item's command
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }});
    ASSERT_EQ(1u, outcomes.size());
    EXPECT_EQ(std::vector<int>({IDM_POP1_DELETE}), outcomes[0].handled);
    EXPECT_EQ(cStrings({"a", "b", "c", "e"}), outcomes[0].multi);
}

namespace {
// The context-menu key or Shift+F10 in a list as the system hands it on: WM_CONTEXTMENU from
// the list box without a point, with the mouse pointer over another line.
std::function<void(cDlgListSample&)> KeyboardPopup(eFocus focus, int current, int pointed)
{
    return [=](cDlgListSample& d) {
        cCtrlListBase& list = focus == OnMulti ? (cCtrlListBase&)d.m_cgMulti.m_Ctrl
                                               : (cCtrlListBase&)d.m_cgSingle.m_Ctrl;
        UserSelect(list, {current}, current);
        d.RedrawList();
        SetFocus(list.m_hWnd);
        const POINT pointer = LinePoint(list.m_hWnd, pointed);
        SetCursorPos(pointer.x, pointer.y);
        EXPECT_TRUE(ChooseLastPopupItem(list.m_hOwner, [&] {
            SetFocus(list.m_hWnd);
            SendMessageA(list.m_hWnd, WM_CONTEXTMENU, (WPARAM)list.m_hWnd, -1);
        }));
        MSG msg;  // the chosen item's command
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    };
}
}  // namespace

// The keyboard's popup acts on the current line of the list that has the keyboard, not on the
// line under the mouse pointer: its last item deletes (mode 1) or clears (mode 0) that line.
TEST_F(FocusListKeysTest, TheKeyboardsPopupActsOnTheCurrentLine)
{
    cKeyRun run({IDR_LIST_ACCEL_T1M1, IDR_LIST_MENU_T1M1, 1, 1},
                {IDR_LIST_ACCEL_T2M0, IDR_LIST_MENU_T2M0, 0, 2});
    const struct {
        const char* name;
        eFocus focus;
        int current, pointed;
        std::vector<int> handled;
        cStrings multi, single;
    } cases[] = {
        {"multiple selection, line 3", OnMulti, 3, 0, {IDM_POP1_DELETE}, {"a", "b", "c", "e"}, Single3},
        {"multiple selection, line 0", OnMulti, 0, 4, {IDM_POP1_DELETE}, {"b", "c", "d", "e"}, Single3},
        {"single selection, line 2", OnSingle, 2, 0, {IDM_POP2_CLEAR}, Multi5, {"p", "q", ""}},
    };
    std::vector<std::function<void(cDlgListSample&)>> steps;
    for (const auto& c : cases) steps.push_back(KeyboardPopup(c.focus, c.current, c.pointed));
    const std::vector<cOutcome> outcomes = run.Run(steps);
    ASSERT_EQ(std::size(cases), outcomes.size());
    for (size_t i = 0; i < outcomes.size(); i++) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(cases[i].handled, outcomes[i].handled);
        EXPECT_EQ(cases[i].multi, outcomes[i].multi);
        EXPECT_EQ(cases[i].single, outcomes[i].single);
    }
}

// Typed keys go to whichever window is in front: run alone.
using RealInputListKeysTest = FocusListKeysTest;

TEST_F(RealInputListKeysTest, KeysTypedIntoAModalDialogReachTheFocusedListOnce)
{
    cKeyRun run({IDR_LIST_ACCEL_T1M1, IDR_LIST_MENU_T1M1, 1, 1},
                {IDR_LIST_ACCEL_T2M0, IDR_LIST_MENU_T2M0, 0, 2});
    auto type = [](cDlgListSample& d, std::vector<std::pair<WORD, bool>> keys, size_t wanted) {
        SetFocus(d.m_cgMulti.m_Ctrl.m_hWnd);
        for (auto& k : keys) SendKey(k.first, k.second ? KEYEVENTF_KEYUP : 0);
        DWORD start = GetTickCount();
        MSG msg;
        while (d.m_vHandled.size() < wanted && GetTickCount() - start < 5000) {
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!IsDialogMessageA(d.m_hWnd, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            }
            Sleep(5);
        }
        Sleep(50);  // a second command would come now
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    };
    std::vector<cOutcome> outcomes = run.Run({
        [&](cDlgListSample& d) {
            type(d, {{VK_CONTROL, false}, {'X', false}, {'X', true}, {VK_CONTROL, true}}, 1);
        },
        [&](cDlgListSample& d) { type(d, {{VK_DELETE, false}, {VK_DELETE, true}}, 1); },
    });
    ASSERT_EQ(2u, outcomes.size());
    EXPECT_EQ(std::vector<int>({IDM_LIST1_CUT}), outcomes[0].handled);
    EXPECT_EQ(cStrings({"a", "c", "d", "e"}), outcomes[0].multi);
    EXPECT_EQ(cStrings({"b"}), outcomes[0].multiClip);
    EXPECT_EQ(std::vector<int>({IDM_LIST1_DELETE}), outcomes[1].handled);
    EXPECT_EQ(cStrings({"a", "c", "d", "e"}), outcomes[1].multi);
    EXPECT_EQ(Single3, outcomes[1].single);
}

// In a modeless dialog the keys come through the accelerator tables the lists registered,
// each acting only while its list box has the focus.
TEST_F(FocusListKeysTest, AListsAcceleratorTableActsOnlyForItsFocusedList)
{
    cDlgListSample dlg;
    OpenModeless(dlg);
    UserSelect(dlg.m_cgMulti.m_Ctrl, {1}, 1);
    struct {
        eFocus focus;
        std::vector<int> handled;
        cStrings multi, single;
    } cases[] = {
        {OnName, {}, Multi5, Single3},
        {OnMulti, {IDM_LIST1_DELETE}, {"a", "c", "d", "e"}, Single3},
        {OnSingle, {IDM_LIST2_CLEAR}, {"a", "c", "d", "e"}, {"", "q", "r"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.focus);
        Activate(dlg.m_hWnd);
        HWND focus = FocusWindow(dlg, c.focus);
        SetFocus(focus);
        SendMessageA(GetDlgItem(dlg.m_hWnd, IDC_LS_NAME), EM_SETSEL, 64, 64);  // nothing to delete
        dlg.m_vHandled.clear();
        MSG msg = {};
        msg.hwnd = focus;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_DELETE;
        msg.lParam = 1;
        WndRegistry.PreTranslate(&msg);
        EXPECT_EQ(c.handled, dlg.m_vHandled);
        EXPECT_EQ(c.multi, FromVec(dlg.m_vMulti));
        EXPECT_EQ(c.single, FromVec(dlg.m_vSingle));
    }
    dlg.Destroy();
}

// The context-menu key and Shift+F10 typed into a list of a modeless dialog open that list's
// popup for its current line, once, wherever the mouse pointer is.
TEST_F(RealInputListKeysTest, TheContextMenuKeysOpenThePopupOfTheCurrentLine)
{
    cDlgListSample dlg;
    OpenModeless(dlg);
    ASSERT_NE(nullptr, dlg.m_hWnd);
    typedef std::vector<std::pair<WORD, DWORD>> cKeys;
    const cKeys apps = {{VK_APPS, 0}, {VK_APPS, KEYEVENTF_KEYUP}};
    const cKeys shiftF10 = {
        {VK_SHIFT, 0}, {VK_F10, 0}, {VK_F10, KEYEVENTF_KEYUP}, {VK_SHIFT, KEYEVENTF_KEYUP}};
    const struct {
        const char* name;
        const cKeys* keys;
        cStrings multi;  // line 2 deleted each time
    } cases[] = {{"the context-menu key", &apps, {"a", "b", "d", "e"}},
                 {"Shift+F10", &shiftF10, {"a", "b", "e"}}};
    cCtrlListBase& list = dlg.m_cgMulti.m_Ctrl;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Activate(dlg.m_hWnd);
        UserSelect(list, {2}, 2);
        dlg.RedrawList();
        SetFocus(list.m_hWnd);
        const POINT pointer = LinePoint(list.m_hWnd, 0);
        SetCursorPos(pointer.x, pointer.y);
        dlg.m_vHandled.clear();
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, ChooseLastMenuItem);
        for (const auto& key : *c.keys) SendKey(key.first, key.second);
        // The program's loop; a little longer once the command came, for a second one.
        DWORD start = GetTickCount(), settled = 0;
        while (GetTickCount() - start < 30000) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (WndRegistry.PreTranslate(&msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            if (!dlg.m_vHandled.empty() && !settled) settled = GetTickCount();
            if (settled && GetTickCount() - settled > 300) break;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        KillTimer(nullptr, timer);
        EXPECT_EQ(std::vector<int>({IDM_POP1_DELETE}), dlg.m_vHandled);
        EXPECT_EQ(c.multi, FromVec(dlg.m_vMulti));
    }
    dlg.Destroy();
}
