// The line texts of the list instances and their lookups at the edges of their tables, the
// distance-condition paste check, and the file list's additions.
#include <gtest/gtest.h>

#include <functional>

#include "FrameworkFixture.h"
#include "ListSampleDialog.h"
#include "ListSampleIds.h"
#include "ListTestSupport.h"
#include "listctrl/DatabaseLists.h"
#include "listctrl/EditorLists.h"
#include "ui/CtrlLookup.h"

namespace {

template <class T>
std::string Text(ListTextFn<T> fn, const T& element)
{
    // The starting text shows up in the result if fn appends to its output or leaves it untouched
    // instead of replacing it.
    cStr out = "stale";
    fn(&out, 0, &element);
    return out;
}

// Only the direction varies. The other numbers all differ from each other, so a text that mixes up
// two fields cannot match.
cEdSwordPos SwordPos(int dir)
{
    cEdSwordPos pos;
    pos.m_nDir = dir;
    pos.m_nOffsetX = -320;
    pos.m_nOffsetY = 240;
    pos.m_nWidth = 640;
    pos.m_nHeight = 480;
    pos.m_nTime = 999;
    return pos;
}

// Group and id are stored as int8_t, so the arguments must lie in -128 to 127; the cases go as far
// as 100 and -128.
cEdFlow Flow(int commands, int group, int id)
{
    cEdFlow flow;
    flow.m_vCommand.resize((size_t)commands);
    flow.m_cGroup = (int8_t)group;
    flow.m_cId = (int8_t)id;
    return flow;
}

}  // namespace

TEST(ListTextTest, LinesOfTheInstances)
{
    cEdAnime anime;
    anime.m_strName = "歩き";
    anime.m_vFrame.resize(4);
    cEdAnimeFrame frame;
    frame.m_nFrame = 3;
    frame.m_nTime = 10;
    // A copy of frame that differs only in its run flag, so the flag alone accounts for the "実行 "
    // prefix in the expected text.
    cEdAnimeFrame runFrame = frame;
    runFrame.m_bRunCommand = 1;
    cEdEffectFrame effectFrame;
    effectFrame.m_nFrame = 3;
    effectFrame.m_nTime = 10;
    cEdWorldEventPage page;
    page.m_nWorldNo = 3;
    cEdWorldEvent event;
    event.m_strName = "洞窟";
    cEdSound sound;
    sound.m_strName = "剣の音";
    // Each text is made inside a lambda, so the formatter runs in the loop under its case's
    // SCOPED_TRACE. The lambdas capture the locals above by reference. For the flow letters, 0
    // gives "-", 1 to 26 give a letter (group 2 is "b", id 1 is "A", 26 is "z" or "Z"), and
    // anything outside gives "?". Sword directions -1 and 4 lie just outside the table and give
    // "?" too.
    struct {
        const char* name;
        std::function<std::string()> text;
        std::string expected;
    } cases[] = {
        {"SetAnime", [&] { return Text(SetAnimeToText, anime); }, "歩き ×4"},
        {"Anime", [&] { return Text(AnimeToText, anime); }, "歩き"},
        {"Sound", [&] { return Text(SoundToText, sound); }, "剣の音"},
        {"AnimeFrame", [&] { return Text(AnimeFrameToText, frame); }, "3-10"},
        {"AnimeFrameRunning", [&] { return Text(AnimeFrameToText, runFrame); }, "実行 3-10"},
        {"EffectFrame", [&] { return Text(EffectFrameToText, effectFrame); }, "3-10"},
        {"SwordFront", [&] { return Text(SwordPosToText, SwordPos(0)); },
         "前(-320,240) 横640 縦480 時間999"},
        {"SwordDown", [&] { return Text(SwordPosToText, SwordPos(3)); },
         "下(-320,240) 横640 縦480 時間999"},
        {"SwordPastTheTable", [&] { return Text(SwordPosToText, SwordPos(4)); },
         "?(-320,240) 横640 縦480 時間999"},
        {"SwordBelowTheTable", [&] { return Text(SwordPosToText, SwordPos(-1)); },
         "?(-320,240) 横640 縦480 時間999"},
        {"FlowGroupAndId", [] { return Text(FlowToText, Flow(12, 2, 1)); }, "×12 b A"},
        {"FlowWithout", [] { return Text(FlowToText, Flow(12, 0, 0)); }, "×12 - -"},
        {"FlowLastLetters", [] { return Text(FlowToText, Flow(0, 26, 26)); }, "×0 z Z"},
        {"FlowPastTheLetters", [] { return Text(FlowToText, Flow(1, 27, 100)); }, "×1 ? ?"},
        {"FlowNegative", [] { return Text(FlowToText, Flow(1, -1, -128)); }, "×1 ? ?"},
        {"Event", [&] { return Text(EventToText, event); }, "洞窟"},
        {"EventPage", [&] { return Text(EventPageToText, page); }, "ワールド番号 3"},
        {"FileName", [] { return Text(FileNameToText, cStr("bmp\\木.bmp")); }, "bmp\\木.bmp"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.text());
    }
}

TEST(ListTextTest, DatabasePagesFillTheirVectorsUpToTheFirstShownElement)
{
    cVec<cEdEffect> effects;
    EffectList.FillFirst(effects);
    EXPECT_EQ(2, effects.Size());
    cVec<cEdAnimeSet> sets;
    AnimeSetList.FillFirst(sets);
    EXPECT_EQ(1, sets.Size());
    // Starts with more elements than the page needs: FillFirst may grow a vector, as it does the
    // two empty ones above, but must not shrink one.
    cVec<cEdSound> sounds(5);
    SoundList.FillFirst(sounds);
    EXPECT_EQ(5, sounds.Size());
}

using ListOwnerHelpersTest = FrameworkTest;

TEST_F(ListOwnerHelpersTest, APasteOfADistanceConditionIsRefusedWithAMessage)
{
    cgList<cEdCond> list;  // not attached: the check needs only the ids and the clipboard
    // The third id of each call is the paste command the cases use: 40007 from the accelerator,
    // 40040 from the menu.
    list.m_Ctrl.SetAccelIds(40009, 40001, 40007, 0, 0, 0, 40032);
    list.m_Ctrl.SetMenuIds(40038, 40039, 40040, 0, 0, 0, 40043);
    cEdCond distance, variable;
    distance.m_cKind = kCondDistance;
    variable.m_cKind = kCondCommonVar;
    // One distance condition anywhere in the clipboard is enough to refuse a paste. Another
    // command (40001), an empty clipboard or a clipboard without such a condition passes. Id 0
    // must pass as well, although unused commands are registered as 0 above.
    struct {
        std::vector<cEdCond> clip;
        int id;
        int refused;
    } cases[] = {
        {{variable, distance}, 40007, 1}, {{distance}, 40040, 1}, {{variable}, 40007, 0},
        {{distance}, 40001, 0},           {{}, 40007, 0},         {{distance}, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        list.m_Ctrl.m_vClip.assign(c.clip.begin(), c.clip.end());
        // The prompts pile up over the cases, so each case counts from what was there before it.
        size_t seen = m_Prompts.Seen().size();
        // The command id is the low word, as in WM_COMMAND; the high word 1 marks an accelerator.
        EXPECT_EQ(c.refused, RefuseDistancePaste(list.m_Ctrl, MAKEWPARAM(c.id, 1)));
        // An ASSERT, because back() below needs at least one prompt to exist.
        ASSERT_EQ(seen + (size_t)c.refused, m_Prompts.Seen().size());
        if (c.refused) {
            EXPECT_EQ("「距離条件」の貼り付けはできません！", m_Prompts.Seen().back().text);
            EXPECT_EQ("エラー", m_Prompts.Seen().back().caption);
        }
    }
}

TEST_F(ListOwnerHelpersTest, TheFileListAddsPathsUpToItsMaximum)
{
    cDlgListSample dlg;
    ConvertFileList.Set(dlg.m_cgSingle, nullptr, &dlg.m_vSingle, nullptr);
    dlg.m_cgSingle.m_Desc.m_nId = IDC_LS_SINGLE;  // the sample's list box
    dlg.Create(0, 0);
    cCtrlList<cStr>& list = dlg.m_cgSingle.m_Ctrl;
    // Read after Create, since the list box has no window before it.
    HWND hwnd = list.m_hWnd;
    const std::string end(64, '-');

    // The second argument 1 skips a path already listed, and 0 adds it regardless. The return
    // value tells whether the path was added.
    EXPECT_EQ(1, list.SetData("bmp\\a.bmp", 1));
    EXPECT_EQ(0, list.SetData("bmp\\a.bmp", 1));  // dropped twice, listed once
    EXPECT_EQ(1, list.SetData("bmp\\a.bmp", 0));
    EXPECT_EQ(cStrings({"bmp\\a.bmp", "bmp\\a.bmp", end}), Lines(hwnd));
    // With 1, paths are checked against the list and against those added earlier in the same call:
    // of b, a, b only the first b goes in, making three paths.
    EXPECT_EQ(1, list.SetStrings(ToVec({"bmp\\b.bmp", "bmp\\a.bmp", "bmp\\b.bmp"}), 1));
    EXPECT_EQ(cStrings({"bmp\\a.bmp", "bmp\\a.bmp", "bmp\\b.bmp"}), FromVec(dlg.m_vSingle));
    list.ResetStrings();
    EXPECT_EQ(cStrings({end}), Lines(hwnd));

    // At 1000 paths the list takes no more.
    cVec<cStr> many;
    // 998 paths leave room for exactly two more, as ResetStrings has emptied the vector as well as
    // the list box.
    for (int i = 0; i < 998; i++) many.push_back(FormatStr("bmp\\%03d.bmp", i));
    EXPECT_EQ(1, list.SetStrings(many, 0));
    list.m_nBeeps = 0;
    // x and y fill the places up to 1000 and z is dropped with a single beep. The call still
    // returns 1, so its result does not show that something was left out.
    EXPECT_EQ(1, list.SetStrings(ToVec({"x", "y", "z"}), 0));
    EXPECT_EQ(1000, dlg.m_vSingle.Size());
    EXPECT_EQ(1, list.m_nBeeps);
    // A single path on a full list does report the refusal, by returning 0.
    EXPECT_EQ(0, list.SetData("w", 0));
    EXPECT_EQ(1000, dlg.m_vSingle.Size());
    // The last element shows that the paths went in from the front of the batch until the list was
    // full.
    EXPECT_EQ("y", std::string(dlg.m_vSingle.back()));
    dlg.Destroy();
}
