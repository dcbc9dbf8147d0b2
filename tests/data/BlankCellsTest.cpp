// Blank cells: read as the default record until written, built a chunk at a time.
#include <gtest/gtest.h>

#include "data/BlankCells.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"

namespace {
template <class T>
class BlankCellsTest : public ::testing::Test {};
typedef ::testing::Types<cEdBlock, cEdChara, cEdItem> CellTypes;
TYPED_TEST_SUITE(BlankCellsTest, CellTypes);

const size_t kChunk = 256;

TYPED_TEST(BlankCellsTest, EveryCellReadsAsTheDefaultRecordUntilWritten)
{
    cBlankCells<TypeParam> cells;
    const size_t n = 3 * kChunk + 5;  // a short last chunk
    ASSERT_EQ(1, cells.Create(n));
    ASSERT_EQ(n, cells.size());
    EXPECT_EQ(4u, cells.Chunks());
    EXPECT_EQ(0u, cells.BuiltChunks());
    const TypeParam blank;
    for (size_t i : {(size_t)0, kChunk, n - 1}) EXPECT_TRUE(cells.Get(i) == blank) << i;
    EXPECT_EQ((int64_t)(n * sizeof(TypeParam)), cells.Bytes());
}

TYPED_TEST(BlankCellsTest, AWriteBuildsItsChunkAlone)
{
    cBlankCells<TypeParam> cells;
    const size_t n = 3 * kChunk + 5;
    ASSERT_EQ(1, cells.Create(n));
    TypeParam& cell = cells.Write(n - 1);
    cell.m_sGraphic = 9;
    cell.m_strName = "a name longer than the text kept inside the string";
    EXPECT_EQ(1u, cells.BuiltChunks());
    EXPECT_EQ(9, cells.Get(n - 1).m_sGraphic);
    EXPECT_EQ(0, cells.Get(n - 2).m_sGraphic);  // same chunk, built as a default record
    EXPECT_EQ(0, cells.Get(3 * kChunk - 1).m_sGraphic);
    // A second write to the built chunk keeps what the first one wrote.
    cells.Write(3 * kChunk).m_sGraphic = 4;
    EXPECT_EQ(9, cells.Get(n - 1).m_sGraphic);
    EXPECT_EQ(1u, cells.BuiltChunks());
    cells.Write(0).m_sGraphic = 1;
    EXPECT_EQ(2u, cells.BuiltChunks());
}

TYPED_TEST(BlankCellsTest, AMoveHandsTheCellsOverAndAReleaseLeavesNone)
{
    cBlankCells<TypeParam> cells;
    ASSERT_EQ(1, cells.Create(2 * kChunk));
    cells.Write(kChunk + 1).m_strName = "a name longer than the text kept inside the string";
    cBlankCells<TypeParam> moved(std::move(cells));
    EXPECT_EQ(0u, cells.size());
    ASSERT_EQ(2 * kChunk, moved.size());
    EXPECT_EQ("a name longer than the text kept inside the string", moved.Get(kChunk + 1).m_strName);
    cells = std::move(moved);
    EXPECT_EQ(2 * kChunk, cells.size());
    cells.Release();
    EXPECT_EQ(0u, cells.size());
    EXPECT_EQ(0u, cells.Chunks());
    EXPECT_EQ(1, cells.Create(0));
}

// Built side by side, every chunk is built once and the cells written before keep their values.
TYPED_TEST(BlankCellsTest, BuildAllBuildsEveryChunkAndKeepsTheWrittenCells)
{
    for (int threads : {1, 3, 8}) {
        for (size_t n : {kChunk * 64 * 2 + 7, kChunk - 1}) {  // three words of chunk bits; one short chunk
            SCOPED_TRACE(testing::Message() << threads << " threads, " << n << " cells");
            cBlankCells<TypeParam> cells;
            ASSERT_EQ(1, cells.Create(n));
            cells.Write(n - 1).m_sGraphic = 6;
            cells.Write(0).m_strName = "a name longer than the text kept inside the string";
            cells.BuildAll(threads);
            EXPECT_EQ(cells.Chunks(), cells.BuiltChunks());
            EXPECT_EQ(n, cells.BuiltCells());
            EXPECT_EQ(6, cells.Get(n - 1).m_sGraphic);
            EXPECT_STREQ("a name longer than the text kept inside the string", cells.Get(0).m_strName.GetStr());
            const TypeParam blank;
            for (size_t i = 1; i + 1 < n; i += 97) ASSERT_TRUE(cells.Get(i) == blank) << i;
        }
    }
}
}  // namespace
