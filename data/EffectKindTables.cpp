// The chara-effect and screen-effect kind tables.
#include "data/EffectKindTables.h"

namespace {
// Describes the visual effects for characters and for the screen: a name, a speed note and five
// parameter descriptions per kind, reached through six bounds-checked lookup functions. Kinds
// count from 1. The name and note lists are indexed by kind minus one and end with an empty
// string, whereas the parameter tables are indexed by the kind itself and start with a row of
// unused parameters. Out-of-range requests yield one of the two constants here, so callers get a
// valid reference in every case.
const cStr kNone;
const cParamDesc kUnused;

// The arguments must be string literals, since the compiler joins them with the two labels;
// NOTE("", "") still gives two labelled lines without a remark.
#define NOTE(with, without) "Direct3D有効時：" with "\nDirect3D無効時：" without
// The numbers are the lowest, highest and default value, in that order.
#define P cParamDesc
#define UNUSED cParamDesc()
// Parameter 0 of each real effect is the run time in tenths of a second: TIME(10) proposes one
// second, and the limit of 9999 is 999.9 seconds.
#define TIME(def) P("実行時間(1/10s)", 1, 9999, def)
}  // namespace

// The order is fixed by the kind numbers: a new name needs its note at the same position and its
// parameters one row further down.
const cStr CharaEffectKindNames[kCharaEffectKindCount + 1] = {
    "破裂",   "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅",
    "回転A",  "回転B",      "回転（奥）", "円",       "拡大",     "レンズ",
    "色変化", "半透明",     "モザイク",   "ぼかし",   ""};

const cStr CharaEffectKindNotes[kCharaEffectKindCount + 1] = {
    NOTE("", ""),
    NOTE("", ""),
    NOTE("", ""),
    NOTE("やや遅い", "やや遅い"),
    NOTE("やや遅い", "やや遅い"),
    NOTE("速い", "速い"),
    NOTE("回転Aと回転Bは同じ", "巨大キャラには実行速度重視"),
    NOTE("回転Aと回転Bは同じ", "やや遅い。巨大キャラには描画精度重視"),
    NOTE("", ""),
    NOTE("やや遅い", "やや遅い"),
    NOTE("", ""),
    NOTE("遅過ぎ", "遅い"),
    NOTE("", "画面が8bit色→精度悪い、16bit色以上→やや遅い"),
    NOTE("", "画面が8bit色→精度悪い、16bit色以上→遅過ぎ"),
    NOTE("遅い", "画面が16bit色以上だと遅い"),
    NOTE("遅い", "画面が16bit色以上でのみ有効。遅い"),
    ""};

// Columns are the parameter index p of CharaEffectParam: for kind 4, column 3 is the number of
// waves, 2 to 16 with 2 proposed.
const cParamDesc CharaEffectParams[kCharaEffectKindCount + 1][kEffectParamCount] = {
    {UNUSED, UNUSED, UNUSED, UNUSED, UNUSED},
    // 1 破裂
    {TIME(5), P("開始位置(dot)", 0, 999, 0), P("終了位置(dot)", 0, 999, 32), UNUSED, UNUSED},
    // 2 分割（横）, 3 分割（縦）
    {TIME(5), P("開始位置(dot)", 0, 999, 0), P("終了位置(dot)", 0, 999, 32),
     P("分割数", 2, 16, 4), UNUSED},
    {TIME(5), P("開始位置(dot)", 0, 999, 0), P("終了位置(dot)", 0, 999, 32),
     P("分割数", 2, 16, 4), UNUSED},
    // 4 波（横）, 5 波（縦）
    {TIME(5), P("開始幅(dot)", 0, 999, 0), P("終了幅(dot)", 0, 999, 32), P("波の数", 2, 16, 2),
     P("波の粗さ(dot)", 1, 4, 2)},
    {TIME(5), P("開始幅(dot)", 0, 999, 0), P("終了幅(dot)", 0, 999, 32), P("波の数", 2, 16, 2),
     P("波の粗さ(dot)", 1, 4, 2)},
    // 6 点滅
    {TIME(10), P("点滅間隔(1/60s)", 1, 9999, 2), UNUSED, UNUSED, UNUSED},
    // 7 回転A, 8 回転B
    {TIME(10), P("開始角度", 0, 9999, 0), P("終了角度", 0, 9999, 1440), UNUSED, UNUSED},
    {TIME(10), P("開始角度", 0, 9999, 0), P("終了角度", 0, 9999, 1440), UNUSED, UNUSED},
    // 9 回転（奥）
    {TIME(10), P("開始位置(dot)", 0, 9999, 0), P("終了位置(dot)", 0, 9999, 256), UNUSED, UNUSED},
    // 10 円
    {TIME(5), P("開始半径(dot)", 0, 32, 32), P("終了半径(dot)", 0, 32, 0),
     P("円の粗さ(dot)", 1, 4, 2), UNUSED},
    // 11 拡大
    {TIME(10), P("開始幅(dot)", 0, 320, 32), P("終了幅(dot)", 0, 320, 64), UNUSED, UNUSED},
    // 12 レンズ
    {TIME(10), P("開始距離", 0, 100, 100), P("終了距離", 0, 100, 5), P("ズレX(dot)", -16, 16, 0),
     P("ズレY(dot)", -16, 16, 0)},
    // 13 色変化: the colour is an index into the editor palette
    {TIME(10), P("開始合成度", 1, 4, 1), P("終了合成度", 1, 4, 1), P("色", 16, 207, 16), UNUSED},
    // 14 半透明
    {TIME(10), P("点滅間隔(1/60s)", 1, 9999, 9999), UNUSED, UNUSED, UNUSED},
    // 15 モザイク
    {TIME(10), P("開始強度", 1, 16, 1), P("終了強度", 1, 16, 8), UNUSED, UNUSED},
    // 16 ぼかし
    {TIME(10), P("開始強度", 1, 4, 1), P("終了強度", 1, 4, 4), UNUSED, UNUSED},
};

// Numbered apart from the chara effects: blinking is kind 8 here but 6 there, so a kind number has
// meaning only together with its own table.
const cStr ScrEffectKindNames[kScrEffectKindCount + 1] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転",       "円",         "拡大",       "レンズ",     "モザイク", ""};

const cStr ScrEffectKindNotes[kScrEffectKindCount + 1] = {
    NOTE("", ""),
    NOTE("", ""),
    NOTE("", ""),
    NOTE("", ""),
    NOTE("", ""),
    NOTE("やや遅い", "やや遅い"),
    NOTE("やや遅い", "やや遅い"),
    NOTE("速い", "速い"),
    NOTE("", "遅い"),
    NOTE("やや遅い", "やや遅い"),
    NOTE("", "やや遅い"),
    NOTE("遅過ぎ", "遅過ぎ"),
    NOTE("遅過ぎ", "画面が16bit色以上だと遅過ぎ"),
    ""};

// Limits follow the direction: the horizontal shake may reach 640 dots and the vertical one 480,
// so the paired kinds need separate rows.
const cParamDesc ScrEffectParams[kScrEffectKindCount + 1][kEffectParamCount] = {
    {UNUSED, UNUSED, UNUSED, UNUSED, UNUSED},
    // 1 移動
    {TIME(10), P("開始座標X(dot)", -640, 640, 0), P("開始座標Y(dot)", -480, 480, 0),
     P("終了座標X(dot)", -640, 640, 640), P("終了座標Y(dot)", -480, 480, 0)},
    // 2 振動（横）, 3 振動（縦）
    {TIME(10), P("振動幅(dot)", 1, 640, 4), P("振動回数", 1, 9999, 4), UNUSED, UNUSED},
    {TIME(10), P("振動幅(dot)", 1, 480, 4), P("振動回数", 1, 9999, 4), UNUSED, UNUSED},
    // 4 分割（横）, 5 分割（縦）
    {TIME(10), P("開始位置(dot)", 0, 640, 0), P("終了位置(dot)", 0, 640, 640),
     P("分割数", 2, 240, 15), UNUSED},
    {TIME(10), P("開始位置(dot)", 0, 480, 0), P("終了位置(dot)", 0, 480, 480),
     P("分割数", 2, 320, 20), UNUSED},
    // 6 波（横）, 7 波（縦）
    {TIME(10), P("開始幅(dot)", 0, 640, 0), P("終了幅(dot)", 0, 640, 640),
     P("波の数", 2, 240, 4), P("波の粗さ(dot)", 1, 48, 8)},
    {TIME(10), P("開始幅(dot)", 0, 480, 0), P("終了幅(dot)", 0, 480, 480),
     P("波の数", 2, 320, 4), P("波の粗さ(dot)", 1, 64, 10)},
    // 8 点滅
    {TIME(10), P("点滅間隔(1/60s)", 1, 9999, 10), UNUSED, UNUSED, UNUSED},
    // 9 回転
    {TIME(10), P("開始角度", 0, 9999, 0), P("終了角度", 0, 9999, 1440), UNUSED, UNUSED},
    // 10 円
    {TIME(10), P("開始半径(dot)", 0, 640, 640), P("終了半径(dot)", 0, 640, 0),
     P("円の粗さ(dot)", 1, 48, 8), UNUSED},
    // 11 拡大
    {TIME(10), P("開始幅(dot)", 0, 6400, 640), P("終了幅(dot)", 0, 6400, 1280), UNUSED, UNUSED},
    // 12 レンズ
    {TIME(10), P("開始距離", 0, 1500, 1500), P("終了距離", 0, 1500, 5),
     P("ズレX(dot)", -320, 320, 0), P("ズレY(dot)", -240, 240, 0)},
    // 13 モザイク
    {TIME(10), P("開始強度", 1, 240, 1), P("終了強度", 1, 240, 60), UNUSED, UNUSED},
};

#undef NOTE
#undef P
#undef UNUSED
#undef TIME

const cStr& CharaEffectKindName(int kind)
{
    // Kind 1 maps to element 0; kind 0, negative kinds and those above the count give kNone.
    return kind >= 1 && kind <= kCharaEffectKindCount ? CharaEffectKindNames[kind - 1] : kNone;
}

const cStr& CharaEffectKindNote(int kind)
{
    return kind >= 1 && kind <= kCharaEffectKindCount ? CharaEffectKindNotes[kind - 1] : kNone;
}

const cParamDesc& CharaEffectParam(int kind, int p)
{
    // Unlike the names, kind 0 passes and yields the unused row 0. Parameters count from 0, so p
    // equal to kEffectParamCount is already out of range.
    if (kind < 0 || kind > kCharaEffectKindCount || p < 0 || p >= kEffectParamCount)
        return kUnused;
    return CharaEffectParams[kind][p];
}

const cStr& ScrEffectKindName(int kind)
{
    return kind >= 1 && kind <= kScrEffectKindCount ? ScrEffectKindNames[kind - 1] : kNone;
}

const cStr& ScrEffectKindNote(int kind)
{
    // The bound stops at the last real note; the closing empty element is not reached.
    return kind >= 1 && kind <= kScrEffectKindCount ? ScrEffectKindNotes[kind - 1] : kNone;
}

const cParamDesc& ScrEffectParam(int kind, int p)
{
    if (kind < 0 || kind > kScrEffectKindCount || p < 0 || p >= kEffectParamCount)
        return kUnused;
    // No minus one here, because the table has a row for kind 0.
    return ScrEffectParams[kind][p];
}
