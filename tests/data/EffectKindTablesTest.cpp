// The chara-effect and screen-effect kind tables.
#include <gtest/gtest.h>

#include "data/EffectKindTables.h"

// Checks the lookup functions for effect kinds against the tables behind them. Kinds count from 1,
// but the two sorts of table are indexed differently: names and notes put kind k at k - 1 and end
// in an empty entry, while the parameter tables use k itself and keep row 0 empty. The tests go
// from single entries to rules that hold across the kinds, then to chosen ranges and defaults.
TEST(EffectKindTables, NamesAndNotesByKind)
{
    EXPECT_EQ(cStr("破裂"), CharaEffectKindName(1));
    EXPECT_EQ(cStr("ぼかし"), CharaEffectKindName(16));
    EXPECT_EQ(CharaEffectKindNotes[15], CharaEffectKindNote(16));
    EXPECT_EQ(cStr("Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上でのみ有効。遅い"),
              CharaEffectKindNote(16));
    EXPECT_EQ(cStr(""), CharaEffectKindNames[16]);
    EXPECT_EQ(cStr(""), CharaEffectKindNotes[16]);
    EXPECT_EQ(cStr("移動"), ScrEffectKindName(1));
    EXPECT_EQ(cStr("モザイク"), ScrEffectKindName(13));
    EXPECT_EQ(cStr(""), ScrEffectKindNames[13]);
    EXPECT_EQ(cStr("Direct3D有効時：\nDirect3D無効時：遅い"), ScrEffectKindNote(9));
    for (int k = 1; k <= kCharaEffectKindCount; k++) {
        EXPECT_FALSE(CharaEffectKindName(k).empty()) << k;
        // A find result of 0 means the note begins with this text; merely containing it would not
        // be enough.
        EXPECT_EQ(0u, CharaEffectKindNote(k).find("Direct3D有効時：")) << k;
        EXPECT_NE(std::string::npos, CharaEffectKindNote(k).find("\nDirect3D無効時：")) << k;
    }
    for (int k = 1; k <= kScrEffectKindCount; k++) {
        EXPECT_FALSE(ScrEffectKindName(k).empty()) << k;
        EXPECT_EQ(0u, ScrEffectKindNote(k).find("Direct3D有効時：")) << k;
    }
}

TEST(EffectKindTables, KindsOutsideTheTablesGiveNothing)
{
    for (int bad : {0, -1, 17, 1000}) {
        EXPECT_EQ(cStr(""), CharaEffectKindName(bad)) << bad;
        EXPECT_EQ(cStr(""), CharaEffectKindNote(bad)) << bad;
        // Kind 0 has a real row in the parameter table, which RowZeroIsEmpty examines, so -1 is
        // asked for in its place.
        EXPECT_FALSE(CharaEffectParam(bad == 0 ? -1 : bad, 0).IsUsed()) << bad;
    }
    EXPECT_EQ(cStr(""), ScrEffectKindName(14));
    EXPECT_FALSE(ScrEffectParam(14, 0).IsUsed());
    // Screen kind 1 uses five parameters, 0 to 4, so 5 is the first index past them.
    EXPECT_FALSE(ScrEffectParam(1, 5).IsUsed());
}

TEST(EffectKindTables, RowZeroIsEmpty)
{
    for (int p = 0; p < kEffectParamCount; p++) {
        for (const cParamDesc* d : {&CharaEffectParams[0][p], &ScrEffectParams[0][p]}) {
            EXPECT_TRUE(d->m_strLabel.empty());
            EXPECT_EQ(0, d->m_sMin);
            EXPECT_EQ(0, d->m_sMax);
            EXPECT_EQ(0, d->m_sDefault);
        }
    }
}

TEST(EffectKindTables, UsedParametersComeFirstWithinTheirRanges)
{
    // The entry for kind k is at k - 1: chara kind 4 uses charaUsed[3], which is 5 parameters.
    const int charaUsed[] = {3, 4, 4, 5, 5, 2, 3, 3, 3, 4, 3, 5, 4, 2, 3, 3};
    const int screenUsed[] = {5, 3, 3, 4, 4, 5, 5, 2, 3, 4, 3, 5, 3};
    auto check = [](const cParamDesc& (*param)(int, int), int kinds, const int* used) {
        for (int k = 1; k <= kinds; k++) {
            // n becomes the length of the unbroken run of used parameters from 0. The limit is
            // tested before the lookup, so a kind that uses all of them ends the count there.
            int n = 0;
            while (n < kEffectParamCount && param(k, n).IsUsed()) n++;
            EXPECT_EQ(used[k - 1], n) << k;
            for (int p = 0; p < kEffectParamCount; p++) {
                const cParamDesc& d = param(k, p);
                // A used parameter behind the run would mean a gap, which the count alone would
                // miss.
                if (p >= n) {
                    EXPECT_FALSE(d.IsUsed()) << k << " " << p;
                }
                EXPECT_LE(d.m_sMin, d.m_sDefault) << k << " " << p;
                EXPECT_LE(d.m_sDefault, d.m_sMax) << k << " " << p;
            }
            EXPECT_EQ(cStr("実行時間(1/10s)"), param(k, 0).m_strLabel) << k;
            // The label gives the unit as a tenth of a second, so the longest run time is 999.9
            // seconds.
            EXPECT_EQ(9999, param(k, 0).m_sMax) << k;
        }
    };
    check(CharaEffectParam, kCharaEffectKindCount, charaUsed);
    check(ScrEffectParam, kScrEffectKindCount, screenUsed);
}

TEST(EffectKindTables, ChosenDescriptors)
{
    const struct {
        // A reference to the table entry itself. The first index is the kind and the second the
        // parameter from 0, so [4][4] is the fifth and last parameter of kind 4.
        const cParamDesc& d;
        const char* label;
        int min, max, def;
    } cases[] = {
        {CharaEffectParams[4][4], "波の粗さ(dot)", 1, 4, 2},
        {CharaEffectParams[10][3], "円の粗さ(dot)", 1, 4, 2},
        {CharaEffectParams[12][3], "ズレX(dot)", -16, 16, 0},
        {CharaEffectParams[13][3], "色", 16, 207, 16},
        {CharaEffectParams[14][1], "点滅間隔(1/60s)", 1, 9999, 9999},
        {ScrEffectParams[1][1], "開始座標X(dot)", -640, 640, 0},
        {ScrEffectParams[1][3], "終了座標X(dot)", -640, 640, 640},
        {ScrEffectParams[7][4], "波の粗さ(dot)", 1, 64, 10},
        {ScrEffectParams[10][3], "円の粗さ(dot)", 1, 48, 8},
        {ScrEffectParams[11][2], "終了幅(dot)", 0, 6400, 1280},
        {ScrEffectParams[12][4], "ズレY(dot)", -240, 240, 0},
        {ScrEffectParams[13][2], "終了強度", 1, 240, 60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cStr(c.label), c.d.m_strLabel) << c.label;
        EXPECT_EQ(c.min, c.d.m_sMin) << c.label;
        EXPECT_EQ(c.max, c.d.m_sMax) << c.label;
        EXPECT_EQ(c.def, c.d.m_sDefault) << c.label;
    }
}
