// Line breaks for message boxes: where a long line is broken, measured with a stand-in font
// (a double-byte character 2 units wide, a single byte 1) and with the boxes' own font.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/MessageWrap.h"
#include "base/Path.h"

namespace {
int Units(const char* text, int bytes)
{
    int units = 0;
    for (int i = 0; i < bytes;) {
        const bool wide = IsSjisLeadByte((unsigned char)text[i]) && i + 1 < bytes;
        units += wide ? 2 : 1;
        i += wide ? 2 : 1;
    }
    return units;
}

std::string Wrap(const char* text, int limit = 44)
{
    return WrapMessageLines(text, limit, Units).GetStr();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The text without the breaks the wrapping made (and without spaces, which a break drops).
std::string Joined(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '\n' && c != ' ') out += c;
    return out;
}
}  // namespace

TEST(MessageWrap, LongLinesBreakWhereAReaderWould)
{
    struct cCase {
        const char* name;
        const char* text;
        const char* wrapped;
    };
    const cCase cases[] = {
        {"short lines stay", "終了しますか？\n", "終了しますか？\n"},
        {"between a particle and the next word, not before the last word's end",
         "まだプレイヤーが配置されていないので遊ぶことはできません！",
         "まだプレイヤーが配置されていないので\n遊ぶことはできません！"},
        {"after a comma", "ステージのサイズ変更により、ブロック 12 個、キャラ 3 個、アイテム 5 個が削除されます。",
         "ステージのサイズ変更により、ブロック 12 個、\nキャラ 3 個、アイテム 5 個が削除されます。"},
        {"at the space after a path, which goes",
         "ステージファイル data\\stage\\stage01.stg4_772 の読み込みに失敗しました！",
         "ステージファイル data\\stage\\stage01.stg4_772\nの読み込みに失敗しました！"},
        {"after an exclamation mark",
         "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！",
         "プロジェクトのロードに失敗しました！\nフォルダやファイルの位置や名称が変更された\n可能性があります！"},
        {"each line of several on its own",
         "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！",
         "ステージファイルのパスが無効です！\n1度はステージを保存しないと、\nテストプレイは実行できません！"},
        {"a '\\r\\n' kept", "短い\r\n行", "短い\r\n行"},
        {"no line of a run without breaks starts with a mark or keeps less than three",
         "アイウエオアイウエオアイウエオアイウエオアイウ！", "アイウエオアイウエオアイウエオアイウエオア\nイウ！"},
        {"no line starts with a long vowel mark", "アイウエオアイウエオアイウエオアイウエオアイーウエオ",
         "アイウエオアイウエオアイウエオアイウエオア\nイーウエオ"},
        {"an ASCII word longer than the line is cut where it must be",
         "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij", "abcdefghijabcdefghijabcdefghijabcdefghijabcd\nefghij"},
        {"an ASCII word is not cut when a break lies before it",
         "読み込めません：C:\\Users\\someone\\project\\data\\stage.stg",
         "読み込めません：\nC:\\Users\\someone\\project\\data\\stage.stg"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wrapped = Wrap(c.text);
        EXPECT_EQ(c.wrapped, wrapped);
        EXPECT_EQ(Joined(c.text), Joined(wrapped));
        for (const std::string& line : Lines(wrapped)) EXPECT_LE(Units(line.c_str(), (int)line.size()), 44) << line;
    }
    EXPECT_EQ("", Wrap(""));
    EXPECT_EQ("", std::string(WrapMessageLines(nullptr, 44, Units).GetStr()));
}

// With the boxes' font every line of a long text fits the width, and no word is cut: the
// lines put together give the text again.
TEST(MessageWrap, TheBoxesFontGivesLinesOfTheBoxesWidth)
{
    const char* text = "まだプレイヤーが配置されていないので遊ぶことはできません！";
    const std::string wrapped = WrapForMessageBox(text).GetStr();
    ASSERT_EQ(2u, Lines(wrapped).size()) << wrapped;
    EXPECT_EQ("遊ぶことはできません！", Lines(wrapped)[1]);
    EXPECT_EQ("終了しますか？\n", std::string(WrapForMessageBox("終了しますか？\n").GetStr()));
}

// Texts of every kind of character, words of both widths, spaces, marks that may not start or
// end a line, double-byte characters whose second byte is a backslash (表, ソ) and half-width
// kana: at every width the lines keep the characters, never split a double-byte character,
// and are no wider than the limit unless a single character is.
TEST(MessageWrap, AnyTextKeepsItsCharactersWhole)
{
    const char* const pieces[] = {"a", "bc", " ", "表", "ソ", "あ", "の", "、", "。", "ー", "！", "「", "」",
                                  "\\", "(", ")", "ｱｲ", "data\\ソフト\\表.bmp", "漢字", "."};
    const int count = (int)(sizeof(pieces) / sizeof(pieces[0]));
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 16) % (unsigned)n);
    };
    for (int round = 0; round < 400; round++) {
        std::string text;
        const int length = 1 + next(60);
        for (int i = 0; i < length; i++) text += pieces[next(count)];
        const int limit = 4 + next(50);
        SCOPED_TRACE(text + " at " + std::to_string(limit));
        const std::string wrapped = Wrap(text.c_str(), limit);
        EXPECT_EQ(Joined(text), Joined(wrapped));
        for (const std::string& line : Lines(wrapped)) {
            int at = 0, characters = 0;
            while (at < (int)line.size()) {
                const bool lead = IsSjisLeadByte((unsigned char)line[(size_t)at]);
                ASSERT_FALSE(lead && at + 1 == (int)line.size()) << "a split character ends \"" << line << "\"";
                at += lead ? 2 : 1;
                characters++;
            }
            if (characters > 1) {
                EXPECT_LE(Units(line.c_str(), (int)line.size()), limit) << line;
            }
        }
    }
}
