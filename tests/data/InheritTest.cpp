// Palette inheritance: for every group of every type, which members come from the source and
// which stay; the source kinds and indexes; and setting a source with default flags.
#include <functional>
#include <set>
#include <string>

#include "base/Log.h"
#include "data/ChoiceTable.h"
#include "data/Inherit.h"
#include "tests/data/EntryTestSupport.h"
#include "tests/support/ScriptedPrompts.h"

namespace {
// One member of an entry type, reached by name. The setter takes an int and the getter returns
// text whatever the member's type, so one loop can fill and compare numbers, strings and lists
// alike. The name must match the spelling in the group tables below, since the two are joined by
// it.
template <class T>
struct cMember {
    std::string name;
    std::function<void(T&, int)> set;
    std::function<std::string(const T&)> get;
};

// The name is the member's own identifier turned into text, and the value is cast to the member's
// type.
#define NUM(T, m) \
    cMember<T>{#m, [](T& r, int v) { r.m = (decltype(r.m))v; }, [](const T& r) { return std::to_string((long long)r.m); }}
#define STR(T, m) \
    cMember<T>{#m, [](T& r, int v) { r.m = std::to_string(v).c_str(); }, [](const T& r) { return std::string(r.m); }}
// A list is represented by its size alone, from 1 to 4, so it is never empty; its contents are not
// compared. Values that differ by one always give different sizes: 3 gives 4 elements and 4 gives
// 1.
#define LIST(T, m) \
    cMember<T>{#m, [](T& r, int v) { r.m.resize((size_t)(v % 4 + 1)); }, [](const T& r) { return std::to_string(r.m.size()); }}

// Only members listed here are filled and compared, so a new member of the type needs a line here
// and, if it is inherited, a place in its group. m_sCellX and m_sCellY are in no group and must
// stay as they are under every flag.
std::vector<cMember<cEdBlock>> BlockMembers()
{
    typedef cEdBlock B;
    return {STR(B, m_strName), LIST(B, m_vCond), NUM(B, m_cCondJudge), NUM(B, m_bCondLatch), NUM(B, m_sGraphic),
            NUM(B, m_cGraphicKind), NUM(B, m_sFrame), NUM(B, m_bFront), NUM(B, m_bTransparent), NUM(B, m_cMarkMode),
            NUM(B, m_sMark), NUM(B, m_cBlockType), NUM(B, m_cImmuneForce), NUM(B, m_cAction), NUM(B, m_nActionX),
            NUM(B, m_cItemKind), NUM(B, m_sItemIndex), NUM(B, m_bNoSummon), NUM(B, m_sCellX), NUM(B, m_sCellY)};
}

// Besides the two cell members, m_nHeldItem belongs to no group and must never come from the
// source.
std::vector<cMember<cEdChara>> CharaMembers()
{
    typedef cEdChara C;
    return {STR(C, m_strName),       LIST(C, m_vCond),         NUM(C, m_cCondJudge),     NUM(C, m_bCondLatch),
            NUM(C, m_bFaceRight),    NUM(C, m_cClones),        NUM(C, m_sOffsetX),       NUM(C, m_sCloneStepX),
            NUM(C, m_sOffsetY),      NUM(C, m_sCloneStepY),    NUM(C, m_bMirrorX),       NUM(C, m_bMirrorY),
            NUM(C, m_sGraphic),      NUM(C, m_cGraphicKind),   NUM(C, m_sGraphicShift),  NUM(C, m_sAnimeSet),
            NUM(C, m_cZ),            NUM(C, m_bTransparent),   NUM(C, m_sStartEffect),   NUM(C, m_cStartEffectRun),
            NUM(C, m_bStartEffectLoop), NUM(C, m_sDeathEffect), NUM(C, m_cDeathEffectRun), NUM(C, m_cMarkMode),
            NUM(C, m_sMark),         NUM(C, m_cOperation),     NUM(C, m_cPlayerNo),      NUM(C, m_cForce),
            NUM(C, m_cCharaId),      NUM(C, m_cFlying),        NUM(C, m_bFixedDir),      NUM(C, m_cInvincible),
            NUM(C, m_cInvincibleFx), NUM(C, m_bBlock),         NUM(C, m_cGiant),         NUM(C, m_bScrollSync),
            NUM(C, m_cViewShape),    NUM(C, m_cViewRange),     NUM(C, m_nHP),            NUM(C, m_nSP),
            NUM(C, m_sStopEase),     NUM(C, m_cBodyHitRange),  NUM(C, m_nBodyPower),     NUM(C, m_cBodyImpact),
            NUM(C, m_sBodyEffect),   NUM(C, m_nDefence),       NUM(C, m_cImpactResist),  NUM(C, m_nScore),
            NUM(C, m_bHoldItem),     NUM(C, m_bGroup),         NUM(C, m_sGroup),         NUM(C, m_cActRange),
            NUM(C, m_cActJudge),     LIST(C, m_vFlow),         NUM(C, m_sCellX),         NUM(C, m_sCellY),
            NUM(C, m_nHeldItem)};
}

std::vector<cMember<cEdItem>> ItemMembers()
{
    typedef cEdItem I;
    return {STR(I, m_strName),  LIST(I, m_vCond),      NUM(I, m_cCondJudge),  NUM(I, m_bCondLatch),
            NUM(I, m_sOffsetX), NUM(I, m_sOffsetY),    NUM(I, m_sGraphic),    NUM(I, m_cGraphicKind),
            NUM(I, m_sFrame),   NUM(I, m_cZ),          NUM(I, m_bTransparent), NUM(I, m_cMarkMode),
            NUM(I, m_sMark),    NUM(I, m_cGetType),    NUM(I, m_bShowAbove),  NUM(I, m_cGiant),
            NUM(I, m_sSound),   LIST(I, m_vEffect),    NUM(I, m_sCellX),      NUM(I, m_sCellY)};
}

// The position in the outer vector is the group number, the same index that m_bbInherit uses, so
// the order of the lines matters. Members in one set are taken together under one flag.
typedef std::vector<std::set<std::string>> Groups;

const Groups kBlockGroups = {
    {"m_strName"},
    {"m_vCond", "m_cCondJudge", "m_bCondLatch"},
    {"m_cGraphicKind", "m_sGraphic", "m_sFrame"},
    {"m_bFront"},
    {"m_bTransparent"},
    {"m_cMarkMode", "m_sMark"},
    {"m_cBlockType"},
    {"m_cImmuneForce"},
    {"m_cAction", "m_nActionX"},
    {"m_cItemKind", "m_sItemIndex"},
    {"m_bNoSummon"},
};

// 37 groups, 0 to 36. The two offset groups each carry the clone step and the mirror flag of their
// own axis, and the flow list is the last group, which later tests flag as 36.
const Groups kCharaGroups = {
    {"m_strName"},
    {"m_cOperation", "m_cPlayerNo"},
    {"m_cForce"},
    {"m_cCharaId"},
    {"m_vCond", "m_cCondJudge", "m_bCondLatch"},
    {"m_bFaceRight"},
    {"m_cClones"},
    {"m_sOffsetX", "m_sCloneStepX", "m_bMirrorX"},
    {"m_sOffsetY", "m_sCloneStepY", "m_bMirrorY"},
    {"m_cGraphicKind", "m_sGraphic", "m_sGraphicShift"},
    {"m_sAnimeSet"},
    {"m_cZ"},
    {"m_bTransparent"},
    {"m_sStartEffect", "m_cStartEffectRun", "m_bStartEffectLoop"},
    {"m_sDeathEffect", "m_cDeathEffectRun"},
    {"m_cMarkMode", "m_sMark"},
    {"m_bFixedDir"},
    {"m_cFlying"},
    {"m_cInvincible", "m_cInvincibleFx"},
    {"m_bBlock"},
    {"m_cGiant"},
    {"m_bScrollSync"},
    {"m_cViewShape", "m_cViewRange"},
    {"m_nHP"},
    {"m_nSP"},
    {"m_cBodyHitRange"},
    {"m_nBodyPower"},
    {"m_cBodyImpact"},
    {"m_sBodyEffect"},
    {"m_nDefence"},
    {"m_cImpactResist"},
    {"m_sStopEase"},
    {"m_cActRange", "m_cActJudge"},
    {"m_sGroup", "m_bGroup"},
    {"m_nScore"},
    {"m_bHoldItem"},
    {"m_vFlow"},
};

// 13 groups, 0 to 12. Unlike the chara's, these offsets stand alone in their groups.
const Groups kItemGroups = {
    {"m_strName"},
    {"m_vCond", "m_cCondJudge", "m_bCondLatch"},
    {"m_sOffsetX"},
    {"m_sOffsetY"},
    {"m_cGraphicKind", "m_sGraphic", "m_sFrame"},
    {"m_cZ"},
    {"m_bTransparent"},
    {"m_cMarkMode", "m_sMark"},
    {"m_cGiant"},
    {"m_cGetType"},
    {"m_bShowAbove"},
    {"m_sSound"},
    {"m_vEffect"},
};

// Every member of the entry gets a value of its own, different for the two seeds.
template <class T>
T Filled(const std::vector<cMember<T>>& members, int seed)
{
    T r;
    // Member i gets seed + 2 * i: odd numbers for seed 1 and even ones for seed 2, so the same
    // member never gets the same number from both. The largest is 2 + 2 * 56 = 114, for the last
    // of the 57 chara members, which still fits a signed byte.
    for (size_t i = 0; i < members.size(); i++) members[i].set(r, seed + 2 * (int)i);
    return r;
}

// For each group: an entry taking only that group from a common palette entry ends with the
// source's values in the group's members and its own everywhere else.
template <class T>
void CheckGroups(cVec<T>& commonList, const std::vector<cMember<T>>& members, const Groups& groups)
{
    // Checked first because the loop below indexes the groups by every flag number.
    ASSERT_EQ((size_t)T::kInheritGroups, groups.size());
    // Index 0 names no source, so entry 1 is the first one that can be inherited from.
    commonList.resize(2);
    commonList[1] = Filled(members, 2);
    for (int g = 0; g < T::kInheritGroups; g++) {
        const T original = Filled(members, 1);
        T rec = original;
        // The source is set on the copy only; original keeps the values the entry had before and
        // serves as the reference for every member outside the group.
        rec.m_cInheritKind = kPaletteCommon;
        rec.m_sInheritIndex = 1;
        rec.m_bbInherit.assign((size_t)T::kInheritGroups, 0);
        rec.m_bbInherit[(size_t)g] = 1;
        rec.ApplyInherit();
        // Applying copies values but keeps the link to the source, so the entry can be applied
        // again when the palette changes.
        EXPECT_EQ(kPaletteCommon, rec.m_cInheritKind);
        EXPECT_EQ(1, rec.m_sInheritIndex);
        for (const auto& m : members) {
            // A member copied by mistake fails here just like one left out, because every member
            // is compared for every group.
            bool inherited = groups[(size_t)g].count(m.name) != 0;
            const T& want = inherited ? commonList[1] : original;
            EXPECT_EQ(m.get(want), m.get(rec)) << "group " << g << " member " << m.name;
        }
    }
}

class InheritTest : public EntryTest {};
}  // namespace

TEST_F(InheritTest, BlockGroupsCopyExactlyTheirMembers)
{
    // The list handed over must be the common palette's own, since CheckGroups sets kPaletteCommon
    // and ApplyInherit looks the source up there.
    CheckGroups(CommonPalette.m_vBlock, BlockMembers(), kBlockGroups);
}

TEST_F(InheritTest, CharaGroupsCopyExactlyTheirMembers)
{
    CheckGroups(CommonPalette.m_vChara, CharaMembers(), kCharaGroups);
}

TEST_F(InheritTest, ItemGroupsCopyExactlyTheirMembers)
{
    CheckGroups(CommonPalette.m_vItem, ItemMembers(), kItemGroups);
}

TEST_F(InheritTest, GroupLabelTablesHaveOneLabelPerGroup)
{
    EXPECT_EQ(cEdBlock::kInheritGroups, CountChoices(BlockInheritGroups));
    EXPECT_EQ(cEdChara::kInheritGroups, CountChoices(CharaInheritGroups));
    EXPECT_EQ(cEdItem::kInheritGroups, CountChoices(ItemInheritGroups));
    // The counts alone would miss two labels that changed places. These check that a label stands
    // at the number of its group, as with 16 and 17, which are m_bFixedDir and m_cFlying in
    // kCharaGroups.
    EXPECT_EQ(cStr("取得アイテム"), BlockInheritGroups[9]);
    EXPECT_EQ(cStr("向き固定"), CharaInheritGroups[16]);
    EXPECT_EQ(cStr("飛行"), CharaInheritGroups[17]);
    EXPECT_EQ(cStr("行動"), CharaInheritGroups[36]);
    EXPECT_EQ(cStr("効果"), ItemInheritGroups[12]);
}

TEST_F(InheritTest, SourceKindsAndIndexes)
{
    // With three entries, indexes 1 and 2 name a source and 3 is the first one past the end.
    CommonPalette.m_vBlock.resize(3);
    CommonPalette.m_vBlock[2].m_strName = "common";
    m_vStageBlock.resize(3);
    m_vStageBlock[2].m_strName = "stage";
    const struct {
        int kind, index;
        const char* wantName;
        int wantKind, wantIndex;
    } cases[] = {
        {1, 0, "own", 1, 0},   // index 0 names no source
        {0, 2, "own", 0, 2},   // no source
        {3, 2, "own", 3, 2},   // a kind no palette answers to copies nothing
        {1, 2, "common", 1, 2},
        {2, 2, "stage", 2, 2},
        {2, 3, "own", 0, 3},   // past the stage palette: the kind goes, the index stays
        {1, -1, "own", 0, -1},
    };
    // Only group 0, the name, is flagged, so the name shows which palette was read. An index past
    // the end or below 0 clears the kind, while index 0 or an unknown kind leaves both fields as
    // they were.
    for (const auto& c : cases) {
        cEdBlock b;
        b.m_strName = "own";
        b.m_cInheritKind = (int8_t)c.kind;
        b.m_sInheritIndex = (int16_t)c.index;
        b.m_bbInherit[0] = 1;
        b.ApplyInherit();
        EXPECT_EQ(cStr(c.wantName), b.m_strName) << c.kind << " " << c.index;
        EXPECT_EQ(c.wantKind, b.m_cInheritKind) << c.kind << " " << c.index;
        EXPECT_EQ(c.wantIndex, b.m_sInheritIndex) << c.kind << " " << c.index;
    }
}

// The source is valid and differs in every listed member, so only the flags can hold the copy
// back. They are those of a new entry, which must start clear, as Filled does not touch them.
TEST_F(InheritTest, NoFlagsKeepEveryValue)
{
    CommonPalette.m_vChara.resize(2);
    CommonPalette.m_vChara[1] = Filled(CharaMembers(), 2);
    cEdChara c = Filled(CharaMembers(), 1);
    c.m_cInheritKind = 1;
    c.m_sInheritIndex = 1;
    const cEdChara before = c;
    c.ApplyInherit();
    for (const auto& m : CharaMembers()) EXPECT_EQ(m.get(before), m.get(c)) << m.name;
}

// Source 1 is a new chara without flows, source 2 has three. Taking an empty list gives the entry
// one default flow instead of none.
TEST_F(InheritTest, TakingTheFlowsNeverLeavesACharaWithout)
{
    CommonPalette.m_vChara.resize(3);
    CommonPalette.m_vChara[2].m_vFlow.resize(3);
    CommonPalette.m_vChara[2].m_vFlow[1].m_strMemo = "second";
    for (int source : {1, 2}) {
        cEdChara c;
        // Five flows at the start, so neither expected size, 1 or 3, can be met by a list left
        // unchanged.
        c.m_vFlow.resize(5);
        c.m_cInheritKind = 1;
        c.m_sInheritIndex = (int16_t)source;
        c.m_bbInherit[36] = 1;
        c.ApplyInherit();
        if (source == 1) {
            ASSERT_EQ(1, c.m_vFlow.Size());
            EXPECT_TRUE(c.m_vFlow[0] == cEdFlow());
        } else {
            ASSERT_EQ(3, c.m_vFlow.Size());
            EXPECT_EQ(cStr("second"), c.m_vFlow[1].m_strMemo);
        }
    }
}

// Flags 37 to 39 have no group, and the vector may also be shorter than the group count: with one
// flag only group 0 is looked at.
TEST_F(InheritTest, FlagsPastTheLastGroupAreIgnored)
{
    CommonPalette.m_vChara.resize(2);
    CommonPalette.m_vChara[1].m_strName = "src";
    cEdChara c;
    c.m_cInheritKind = 1;
    c.m_sInheritIndex = 1;
    c.m_bbInherit.assign(40, 0);
    c.m_bbInherit[37] = c.m_bbInherit[38] = c.m_bbInherit[39] = 1;
    c.ApplyInherit();
    EXPECT_EQ(cStr(""), c.m_strName);
    c.m_bbInherit.assign(1, 1);  // a short vector takes only what it flags
    c.ApplyInherit();
    EXPECT_EQ(cStr("src"), c.m_strName);
}

// All 37 groups are flagged, including the flows. Taken from any other chara without flows, group
// 36 would leave one default flow; the list staying at 0 shows that nothing was applied.
TEST_F(InheritTest, AnEntryNamingItselfDoesNotChange)
{
    CommonPalette.m_vChara.resize(2);
    cEdChara& self = CommonPalette.m_vChara[1];
    self.m_cInheritKind = 1;
    self.m_sInheritIndex = 1;
    self.m_bbInherit.assign(37, 1);
    self.ApplyInherit();
    EXPECT_EQ(0, self.m_vFlow.Size());
}

// With two entries, index 2 is the first past the end. SetInheritSource then clears the kind, the
// index and all flags, though the defaults passed in are all 1; ApplyInherit on its own clears
// only the kind and keeps the index.
TEST_F(InheritTest, SetInheritSourcePastThePaletteClearsTheSource)
{
    m_vStageItem.resize(2);
    cEdItem item;
    item.m_strName = "own";
    item.m_bbInherit.assign(13, 1);
    SetInheritSource(&item, kEntryItem, kPaletteStage, 2, cVec<uint8_t>(13, 1));
    EXPECT_EQ(0, item.m_cInheritKind);
    EXPECT_EQ(0, item.m_sInheritIndex);
    EXPECT_EQ(cVec<uint8_t>(13, 0), item.m_bbInherit);
    EXPECT_EQ(cStr("own"), item.m_strName);
}

TEST_F(InheritTest, SetInheritSourceStoresTheDefaultsAndApplies)
{
    m_vStageBlock.resize(3);
    m_vStageBlock[2].m_strName = "stage";
    m_vStageBlock[2].m_sGraphic = 8;
    cVec<uint8_t> defaults(11, 0);
    defaults[0] = 1;

    // Without a palette the index and the default flags are still stored, but nothing is copied.
    cEdBlock none;
    SetInheritSource(&none, kEntryBlock, kPaletteNone, 2, defaults);
    EXPECT_EQ(0, none.m_cInheritKind);
    EXPECT_EQ(2, none.m_sInheritIndex);
    EXPECT_EQ(defaults, none.m_bbInherit);
    EXPECT_EQ(cStr(""), none.m_strName);

    // The same defaults with a real source: only group 0 is flagged, so the name comes over while
    // the source's graphic 8 does not.
    cEdBlock placed;
    SetInheritSource(&placed, kEntryBlock, kPaletteStage, 2, defaults);
    EXPECT_EQ(2, placed.m_cInheritKind);
    EXPECT_EQ(2, placed.m_sInheritIndex);
    EXPECT_EQ(cStr("stage"), placed.m_strName);
    EXPECT_EQ(0, placed.m_sGraphic);  // group 2 not flagged
}

TEST_F(InheritTest, SetInheritSourceWithDefaultsOfTheWrongLengthKeepsTheGroupCount)
{
    CommonPalette.m_vChara.resize(2);
    CommonPalette.m_vChara[1].m_strName = "src";
    cEdChara c;
    {
        // The internal report, seen only while the report log is on.
        cScriptedPrompts prompts;
        // The answer is queued before the call that brings up the message.
        prompts.AnswerMessage(IDOK);
        SetReportLog(1, "EC_Editor.txt");
        SetInheritSource(&c, kEntryChara, kPaletteCommon, 1, cVec<uint8_t>(36, 1));
        // Turned off before the ASSERT, which leaves the test at once on failure and would
        // otherwise leave the log on for later tests.
        SetReportLog(0, "EC_Editor.txt");
        ASSERT_EQ(1u, prompts.Seen().size());
        EXPECT_EQ("lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？",
                  prompts.Seen()[0].text);
        SetInheritSource(&c, kEntryChara, kPaletteCommon, 1, cVec<uint8_t>(37, 0));
        EXPECT_EQ(1u, prompts.Seen().size());
    }
    // 36 defaults for 37 groups: flags 0 to 35 are taken, flag 36 ends as 0 and the vector keeps
    // its 37 entries. The name is group 0, so it is copied.
    SetInheritSource(&c, kEntryChara, kPaletteCommon, 1, cVec<uint8_t>(36, 1));
    ASSERT_EQ(37, c.m_bbInherit.Size());
    EXPECT_EQ(1, c.m_bbInherit[35]);
    EXPECT_EQ(0, c.m_bbInherit[36]);
    EXPECT_EQ(cStr("src"), c.m_strName);
    // Defaults that are too long do not lengthen the vector either; the 13 beyond the last group
    // are dropped.
    SetInheritSource(&c, kEntryChara, kPaletteCommon, 1, cVec<uint8_t>(50, 1));
    EXPECT_EQ(37, c.m_bbInherit.Size());
}

// The placed item takes from stage entry 1, which itself takes from common entry 1.
TEST_F(InheritTest, AChainResolvesWhenTheStagePaletteIsAppliedFirst)
{
    CommonPalette.m_vItem.resize(2);
    CommonPalette.m_vItem[1].m_strName = "root";
    m_vStageItem.resize(2);
    m_vStageItem[1].m_cInheritKind = 1;
    m_vStageItem[1].m_sInheritIndex = 1;
    m_vStageItem[1].m_bbInherit[0] = 1;
    cEdItem placed;
    placed.m_cInheritKind = 2;
    placed.m_sInheritIndex = 1;
    placed.m_bbInherit[0] = 1;
    // The order matters: the stage entry must hold "root" before the placed item copies its name
    // from it. The result is checked for this order only.
    m_vStageItem[1].ApplyInherit();
    placed.ApplyInherit();
    EXPECT_EQ(cStr("root"), placed.m_strName);
}
