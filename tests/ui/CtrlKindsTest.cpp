// Labels, buttons and sliders through a real dialog, one control of each kind in one dialog,
// and the change watches of pages.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "CommonIds.h"
#include "CtrlSampleDialog.h"
#include "CtrlSampleIds.h"
#include "FrameworkFixture.h"
#include "ui/Bindings.h"
#include "ui/CtrlLookup.h"
#include "ui/CtrlWatch.h"

namespace {

// Keeps one sample dialog per test, built by Open and deleted in TearDown ahead of the base
// fixture's clean-up.
class CtrlKindsTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        delete m_lpDlg;
        m_lpDlg = nullptr;
        FrameworkTest::TearDown();
    }
    void Open(std::function<void(cDlgCtrlSample&)> attach)
    {
        m_lpDlg = new cDlgCtrlSample(nullptr);
        // The callback runs during Create, and the tests' lambdas capture their bindings by
        // reference, so those must be declared before Open is called.
        m_lpDlg->m_fnAttach = attach;
        m_lpDlg->Create(0, 0);
        // ASSERT_NE may only stand in a function returning void, so Open hands back no item and
        // the tests fetch theirs with Item.
        ASSERT_NE(nullptr, m_lpDlg->m_hWnd);
    }
    cDlgCtrlSample* m_lpDlg = nullptr;
};

// A page with handlers for its watches.
class cWatchPage : public cDlgCtrlSample {
public:
    cWatchPage() : cDlgCtrlSample(nullptr) {}
    void OnButton() { m_vRun.push_back("button"); }
    void OnName() { m_vRun.push_back("name"); }
    void OnKind() { m_vRun.push_back("kind"); }
    // Names of the handlers in the order they ran, so a test can check which ones ran and in what
    // sequence.
    std::vector<std::string> m_vRun;
};

}  // namespace

TEST_F(CtrlKindsTest, LabelsAndButtonsAreReachedByTheirIds)
{
    cVec<cgLabel> labels;
    cVec<cgButton> buttons;
    SetBindings(labels, {IdDesc(IDC_CS_LABEL)});
    SetBindings(buttons, {IdDesc(IDC_CS_BUTTON), IdDesc(IDC_OK)});
    Open([&](cDlgCtrlSample& d) {
        d.AddCtrls(labels);
        d.AddCtrls(buttons);
    });
    cgLabel* label = FindCtrl(labels, IDC_CS_LABEL);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(CtrlLabel, label->m_Ctrl.m_nKind);
    label->m_Ctrl.SetText("読み込み中");
    EXPECT_EQ("読み込み中", ItemText(m_lpDlg->Item(IDC_CS_LABEL)));
    ShowCtrl(labels, IDC_CS_LABEL, 0);
    // The style bit tells about the label alone; IsWindowVisible would also be false whenever the
    // parent is hidden.
    EXPECT_FALSE(GetWindowLongPtrA(m_lpDlg->Item(IDC_CS_LABEL), GWL_STYLE) & WS_VISIBLE);
    EnableCtrl(buttons, IDC_CS_BUTTON, 0);
    EXPECT_FALSE(IsWindowEnabled(m_lpDlg->Item(IDC_CS_BUTTON)));
    // OK shares the table with the disabled button and must stay enabled, as only the entry with
    // the given id changes.
    EXPECT_TRUE(IsWindowEnabled(m_lpDlg->Item(IDC_OK)));
    EXPECT_EQ(CtrlButton, buttons[1].m_Ctrl.m_nKind);
}

TEST_F(CtrlKindsTest, ASliderMovesByPageAndLineAndItsEditFollows)
{
    int value = 100;
    cgSlider slider;
    // The range is 0 to 255 with a page step of 30 and a line step of 1; the last argument is the
    // edit that shows the position.
    slider.m_Desc.Set(IDC_CS_SLIDER, &value, 0, 255, 30, 1, IDC_CS_SLIDER_EDIT);
    Open([&](cDlgCtrlSample& d) { d.AddCtrl(slider); });
    HWND bar = m_lpDlg->Item(IDC_CS_SLIDER);
    HWND edit = m_lpDlg->Item(IDC_CS_SLIDER_EDIT);
    EXPECT_EQ(100, slider.m_Ctrl.GetPos());
    EXPECT_EQ("100", ItemText(edit));
    // Each step starts where the one before ended: 100 + 30 = 130, + 1 = 131, - 30 = 101, - 1 =
    // 100, and End jumps to the maximum 255.
    struct {
        WPARAM key;
        int pos;
    } steps[] = {{VK_NEXT, 130}, {VK_RIGHT, 131}, {VK_PRIOR, 101}, {VK_LEFT, 100}, {VK_END, 255}};
    for (auto& s : steps) {
        // SendMessageA returns once the bar has handled the key, so the position and the edit can
        // be checked without a message loop.
        SendMessageA(bar, WM_KEYDOWN, s.key, 0);
        SendMessageA(bar, WM_KEYUP, s.key, 0);
        EXPECT_EQ(s.pos, slider.m_Ctrl.GetPos()) << s.key;
        EXPECT_EQ(std::to_string(s.pos), ItemText(edit)) << s.key;
    }
    // The edit only shows the value: the slider is what is stored.
    SetWindowTextA(edit, "7");
    // The slider still stands at 255 from the End key, and that is stored rather than the 7 in the
    // edit.
    m_lpDlg->CtrlsToData();
    EXPECT_EQ(255, value);
    value = 40;
    m_lpDlg->DataToCtrls();
    EXPECT_EQ(40, slider.m_Ctrl.GetPos());
    EXPECT_EQ("40", ItemText(edit));
    // The edit belongs to the slider and is disabled along with it.
    slider.m_Ctrl.Enable(0);
    EXPECT_FALSE(IsWindowEnabled(bar));
    EXPECT_FALSE(IsWindowEnabled(edit));
}

TEST_F(CtrlKindsTest, WatchesReportOnlyTheChangeNotificationOfTheirKind)
{
    // BN_CLICKED is itself 0, so the rows with code 0 send what a button or check box would take
    // for a click. Kinds without a change notification must not answer to it.
    struct {
        int kind;
        WORD code;
        int changed;
    } cases[] = {
        {CtrlButton, BN_CLICKED, 1},     {CtrlButton, BN_DOUBLECLICKED, 0},
        {CtrlEditVal, EN_CHANGE, 1},     {CtrlEditVal, EN_UPDATE, 0},
        {CtrlEditStr, EN_CHANGE, 1},     {CtrlEditStr, EN_KILLFOCUS, 0},
        {CtrlCheck, BN_CLICKED, 1},      {CtrlCombo, CBN_SELCHANGE, 1},
        {CtrlCombo, CBN_DROPDOWN, 0},    {CtrlList, LBN_SELCHANGE, 1},
        {CtrlPicture, 0, 0},             {CtrlLabel, 0, 0},
        {CtrlSlider, 0, 0},              {CtrlScroll, 0, 0},
        {CtrlSpin, 0, 0},                {6, 0, 0},
    };
    for (auto& c : cases) {
        cCtrlWatch watch = Watch(c.kind, IDC_CS_BUTTON, &cWatchPage::OnButton);
        EXPECT_EQ(c.changed, watch.IsChanged(MAKEWPARAM(IDC_CS_BUTTON, c.code)))
            << c.kind << "/" << c.code;
        // The low word of the parameter holds the item id and the high word the code, so the same
        // code from another item must not match.
        EXPECT_EQ(0, watch.IsChanged(MAKEWPARAM(IDC_CS_NAME, c.code)));
    }

    cWatchPage page;
    const cCtrlWatch watches[] = {
        Watch(CtrlButton, IDC_CS_BUTTON, &cWatchPage::OnButton),
        Watch(CtrlEditStr, IDC_CS_NAME, &cWatchPage::OnName),
        Watch(CtrlCombo, IDC_CS_COMBO, &cWatchPage::OnKind),
        Watch(CtrlCheck, IDC_CS_NAME, &cWatchPage::OnButton),
    };
    // The result is 1 when a watch matched and its handler ran, and 0 when none did.
    EXPECT_EQ(1, RunChangedWatches(&page, watches, 4, MAKEWPARAM(IDC_CS_COMBO, CBN_SELCHANGE)));
    EXPECT_EQ(0, RunChangedWatches(&page, watches, 4, MAKEWPARAM(IDC_CS_COMBO, CBN_DROPDOWN)));
    // The id alone does not decide: IDC_CS_NAME is also watched as a check box with OnButton, but
    // that one waits for BN_CLICKED, so EN_CHANGE runs OnName only.
    EXPECT_EQ(1, RunChangedWatches(&page, watches, 4, MAKEWPARAM(IDC_CS_NAME, EN_CHANGE)));
    EXPECT_EQ(1, RunChangedWatches(&page, watches, 4, MAKEWPARAM(IDC_CS_BUTTON, BN_CLICKED)));
    // The CBN_DROPDOWN call left no entry, so just the three matching calls appear, in the order
    // they were made.
    EXPECT_EQ((std::vector<std::string>{"kind", "name", "button"}), page.m_vRun);
}

TEST_F(CtrlKindsTest, OneOfEachKindRunsInOneDialog)
{
    // The whole sample as a page would declare it: tables of bindings, attached on
    // initialisation, filled, edited and read back through OK.
    static const cStr kinds[] = {"なし", "炎", "氷", ""};
    // The descriptions below take the addresses of these members, so record has to stay in place
    // until the dialog has written its values back.
    struct {
        int value = 12;
        cStr name = "勇者";
        cStr text = "はじめまして";
        int kind = 2;
        int check = 1;
        int light = 128;
    } record;
    cVec<cgLabel> labels;
    cVec<cgButton> buttons;
    cVec<cgEditVal<int>> values;
    cVec<cgEditStr> strings;
    cVec<cgCombo<int>> combos;
    cVec<cgCheck<int>> checks;
    cgSlider slider;
    cgPicture picture;
    cgScroll scroll;
    SetBindings(labels, {IdDesc(IDC_CS_LABEL)});
    SetBindings(buttons, {IdDesc(IDC_CS_BUTTON)});
    SetBindings(values, {EditValDesc(IDC_CS_VALUE, &record.value, 0, 99, IDC_CS_VALUE_SPIN, 1)});
    SetBindings(strings, {EditStrDesc(IDC_CS_NAME, &record.name, 8, 1),
                          EditLinesDesc(IDC_CS_TEXT, &record.text, 1, 16, 3)});
    SetBindings(combos, {ComboTableDesc(IDC_CS_COMBO, &record.kind, kinds, 0)});
    SetBindings(checks, {CheckDesc(IDC_CS_CHECK, &record.check)});
    slider.m_Desc = SliderDesc(IDC_CS_SLIDER, &record.light, 0, 255, 30, 1, IDC_CS_SLIDER_EDIT);
    picture.m_Desc.Set(IDC_CS_PICTURE, 0, 0);
    scroll.m_Desc = cDescScroll{IDC_CS_SCROLL, nullptr, SB_HORZ, 0, 0, 20, 5, 1};
    // SetBindings keeps the order of its list, so the multi-line text is the second entry, in the
    // same table as the single-line name.
    ASSERT_EQ(2u, strings.size());
    EXPECT_EQ(IDC_CS_TEXT, strings[1].m_Desc.m_nId);

    std::vector<std::string> shown;
    cDlgCtrlSample dlg(nullptr);
    dlg.m_fnAttach = [&](cDlgCtrlSample& d) {
        d.AddCtrls(labels);
        d.AddCtrls(buttons);
        d.AddCtrls(values);
        d.AddCtrls(strings);
        d.AddCtrls(combos);
        d.AddCtrls(checks);
        d.AddCtrl(slider);
        d.AddCtrl(picture);
        d.AddCtrl(scroll);
    };
    // DoModal does not return until the dialog closes, so the whole session of the user has to be
    // played from this callback.
    dlg.m_fnScript = [&](cDlgCtrlSample& d) {
        // Taken before the edits below, so shown holds what the record filled in; kind 2 appears
        // as the third text of kinds.
        for (int id : {IDC_CS_VALUE, IDC_CS_NAME, IDC_CS_TEXT, IDC_CS_COMBO, IDC_CS_SLIDER_EDIT})
            shown.push_back(ItemText(d.Item(id)));
        // Emptied first, so that the typed digits replace the 12 instead of joining it. 150 is
        // above the maximum 99, and 99 is what gets stored.
        SetWindowTextA(d.Item(IDC_CS_VALUE), "");
        TypeChars(d.Item(IDC_CS_VALUE), "150");
        // Each of the two characters takes two bytes, so byte 4 is the end of the name and the
        // paste appends to it.
        PutCaretAtByte(d.Item(IDC_CS_NAME), 4);
        Paste(d.Item(IDC_CS_NAME), "様");
        SendMessageA(d.Item(IDC_CS_CHECK), BM_CLICK, 0, 0);
        // Neither CB_SETCURSEL nor TBM_SETPOS notifies the dialog, so OK has to read the controls
        // themselves to store 1 and 200.
        SendMessageA(d.Item(IDC_CS_COMBO), CB_SETCURSEL, 1, 0);
        SendMessageA(d.Item(IDC_CS_SLIDER), TBM_SETPOS, TRUE, 200);
        // Posted rather than sent, so the script returns first and the click that closes the
        // dialog is handled by its message loop.
        PostMessageA(GetDlgItem(d.m_hWnd, IDC_OK), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(1, dlg.DoModal(0));
    EXPECT_EQ((std::vector<std::string>{"12", "勇者", "はじめまして", "氷", "128"}), shown);
    EXPECT_EQ(99, record.value);
    EXPECT_EQ("勇者様", record.name);
    EXPECT_EQ("はじめまして", record.text);
    EXPECT_EQ(1, record.kind);
    EXPECT_EQ(0, record.check);
    EXPECT_EQ(200, record.light);
}
