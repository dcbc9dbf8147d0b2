// Numbered name lists of record vectors, held by value or through shared pointers.
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include "ui/NameList.h"

namespace {
// Only the name shows up in the expected texts; the second field is filled with 0 and is not
// checked.
struct cNamedRecord {
    cStr m_strName;
    int m_nOther;
};

cVec<cNamedRecord> Records(std::initializer_list<const char*> names)
{
    cVec<cNamedRecord> out;
    for (const char* name : names) out.push_back(cNamedRecord{name, 0});
    return out;
}
}  // namespace

TEST(NameListTest, TheFormsThePagesUse)
{
    cVec<cNamedRecord> records = Records({"無し", "炎", "氷"});
    // An entry's number is its record's index plus the offset, zero-padded to the width: record 0
    // with width 3 and offset 1 gives "001 無し". A first text replaces record 0 and carries no
    // number. A start at the record count (3) or past it (5) gives an empty list.
    struct {
        const char* firstText;
        int start, width, offset;
        std::vector<std::string> expected;
    } cases[] = {
        {"なし", 0, 2, 0, {"なし", "01 炎", "02 氷"}},
        {nullptr, 1, 3, 0, {"001 炎", "002 氷"}},
        {nullptr, 0, 2, 0, {"00 無し", "01 炎", "02 氷"}},
        {nullptr, 0, 3, 1, {"001 無し", "002 炎", "003 氷"}},
        {"BGMの停止", 0, 3, 0, {"BGMの停止", "001 炎", "002 氷"}},
        {nullptr, 3, 3, 0, {}},
        {nullptr, 5, 3, 0, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "/" << c.width << "/" << c.offset);
        // Filled beforehand, so a call that appended instead of replacing would fail the size
        // check.
        cVec<cStr> out = {"stale"};
        MakeNameListEx(out, records, c.firstText, c.start, c.width, c.offset);
        ASSERT_EQ(c.expected.size(), out.size());
        for (size_t i = 0; i < out.size(); i++) EXPECT_EQ(c.expected[i], out[i]);
    }
}

TEST(NameListTest, TheShortFormSkipsTheNoneEntryAndNeverCutsLongNumbers)
{
    cVec<cStr> out;
    MakeNameList(out, Records({}));
    EXPECT_TRUE(out.empty());
    MakeNameList(out, Records({"なし"}));
    EXPECT_TRUE(out.empty());
    // Record 0 is skipped, so record 1000 lands at index 999, and its number takes four digits
    // despite the padding to three. Unnamed records keep their number and the space after it.
    cVec<cNamedRecord> many(1001);
    many[1000].m_strName = "最後";
    MakeNameList(out, many);
    ASSERT_EQ(1000u, out.size());
    EXPECT_EQ("001 ", out[0]);
    EXPECT_EQ("1000 最後", out[999]);
}

TEST(NameListTest, SharedEntriesAreNamedThroughTheirPointer)
{
    cVec<boost::shared_ptr<cNamedRecord>> palette;
    for (const char* name : {"", "勇者", "村人"})
        palette.push_back(boost::shared_ptr<cNamedRecord>(new cNamedRecord{name, 0}));
    cVec<cStr> out;
    // The empty first entry is skipped like a none entry, so numbering starts at 001 with the
    // second pointer.
    MakeNameList(out, palette);
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ("001 勇者", out[0]);
    EXPECT_EQ("002 村人", out[1]);
}
