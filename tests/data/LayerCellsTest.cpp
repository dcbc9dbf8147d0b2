// Layer cells in their two forms: blank cells turned into a vector, the cells a pass visits,
// the sum over unbuilt cells, cells found by address and a swap between the forms.
#include <gtest/gtest.h>

#include <vector>

#include "data/EdChara.h"
#include "data/LayerCells.h"
#include "tests/data/DefaultCells.h"

namespace {
// Taken from the container instead of written as a number, so the indexes below stay on the same
// chunk borders if the chunk size changes.
const size_t kChunk = cBlankCells<cEdChara>::kChunkCells;
// Four chunks in all: the last one starts at 3 * kChunk and has only 5 cells, so a pass that
// assumed full chunks would run past kCells.
const size_t kCells = 3 * kChunk + 5;  // a short last chunk
const char* const kLongName = "a name longer than the text kept inside the string";

// A written cell needs a graphic other than 0: the tests below tell it from a default cell, whose
// graphic is 0, by that alone.
cEdChara Written(int graphic)
{
    cEdChara c;
    c.m_sGraphic = (int16_t)graphic;
    c.m_strName = kLongName;
    return c;
}

// Blank cells with the given cells written (graphic = index % 1000 + 1).
void MakeBlank(cLayerCells<cEdChara>& cells, std::initializer_list<size_t> written)
{
    cells.MakeBlank(kCells);
    // A failed ASSERT leaves only this helper; the calling test goes on with cells that were not
    // written.
    ASSERT_TRUE(cells.IsBlank());
    // The + 1 keeps the graphic off 0 even for index 0, and the remainder keeps it within int16_t:
    // index 0 gives 1, index 1003 gives 4.
    for (size_t i : written) cells.Write(i) = Written((int)(i % 1000) + 1);
}

// Half open: from is included and to is not, so equal bounds give an empty list.
std::vector<size_t> Range(size_t from, size_t to)
{
    std::vector<size_t> v;
    for (size_t i = from; i < to; i++) v.push_back(i);
    return v;
}
}  // namespace

TEST(LayerCellsTest, BlankCellsBecomeAVectorWithTheWrittenCellsInPlace)
{
    cLayerCells<cEdChara> cells;
    // Builds the first, second and fourth chunks and leaves the third unbuilt, so the vector has
    // to fill in both a whole missing chunk and the unwritten cells of built ones.
    MakeBlank(cells, {0, kChunk + 7, kCells - 1});
    // This call does the conversion; the checks after it see the new form.
    const cVec<cEdChara>& v = cells.Vector();
    EXPECT_FALSE(cells.IsBlank());
    EXPECT_EQ(0u, cells.BuiltChunks());
    ASSERT_EQ(kCells, v.size());
    for (size_t i = 0; i < kCells; i++) {
        if (i == 0 || i == kChunk + 7 || i == kCells - 1) {
            ASSERT_EQ((int)(i % 1000) + 1, v[i].m_sGraphic) << i;
            ASSERT_EQ(kLongName, std::string(v[i].m_strName.GetStr())) << i;
        } else {
            ASSERT_TRUE(ReadsAsDefault(v[i])) << i;
        }
    }
    // After the conversion Get reads the vector itself, not a chunk left from the blank form.
    EXPECT_EQ(&v[kChunk + 7], &cells.Get(kChunk + 7));
}

// Blank cells: the cells of the built chunks, in index order; a vector: every cell.
TEST(LayerCellsTest, ForEachWrittenVisitsTheBuiltChunksOrEveryCellOfAVector)
{
    std::vector<size_t> twoChunks = Range(0, kChunk);
    const std::vector<size_t> third = Range(2 * kChunk, 3 * kChunk);
    twoChunks.insert(twoChunks.end(), third.begin(), third.end());
    // Whole chunks are expected, not just written cells: writing kCells - 1 alone makes the pass
    // visit all 5 cells of the last chunk. The third case writes its cells out of order to show
    // that the visits still go by index.
    const struct {
        const char* what;
        std::initializer_list<size_t> written;
        bool vector;
        std::vector<size_t> visited;
    } cases[] = {
        {"none written", {}, false, {}},
        {"the last cell", {kCells - 1}, false, Range(3 * kChunk, kCells)},
        {"the first and third chunks", {2 * kChunk + 9, 5, 2 * kChunk}, false, twoChunks},
        {"a vector", {kChunk}, true, Range(0, kCells)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cLayerCells<cEdChara> cells;
        MakeBlank(cells, c.written);
        // Called only to change the form; the returned reference is not needed.
        if (c.vector) cells.Vector();
        std::vector<size_t> visited;
        int written = 0;
        cells.ForEachWritten([&](size_t i, cEdChara& cell) {
            visited.push_back(i);
            // The pass must hand out the stored cell, not a copy, or changes made through it would
            // be lost.
            EXPECT_EQ(&cell, &cells.Get(i)) << i;
            written += cell.m_sGraphic != 0;
        });
        EXPECT_EQ(c.visited, visited);
        EXPECT_EQ((int)c.written.size(), written);
        // The const pass visits the same cells.
        const cLayerCells<cEdChara>& read = cells;
        size_t n = 0;
        // n picks the expected index and counts the visits, so the check after the pass also
        // catches one that ends early.
        read.ForEachWritten([&](size_t i, const cEdChara&) { EXPECT_EQ(c.visited[n++], i); });
        EXPECT_EQ(c.visited.size(), n);
    }
}

// The sum goes over the cells that hold memory: the built chunks of blank cells (an unbuilt
// cell holds none), every cell once they are a vector.
TEST(LayerCellsTest, SumCountsTheBuiltChunksOfBlankCells)
{
    // A default cell measures 1 instead of 0, so the sum shows how many cells were visited as well
    // as what was written.
    auto measure = [](const cEdChara& c) { return c.m_sGraphic + 1; };
    const int64_t lastChunk = (int64_t)(kCells - 3 * kChunk);
    // Cells 3 and 4 have graphics 4 and 5. Their chunk sums to kChunk + 4 + 5, as each cell adds 1
    // and the written ones add their graphic; the vector sums to kCells + 4 + 5. The last case
    // uses kChunk + 1 as the graphic of cell kChunk, which holds only while a chunk has fewer than
    // 1000 cells.
    const struct {
        const char* what;
        std::initializer_list<size_t> written;
        int64_t blankSum, vectorSum;
    } cases[] = {
        {"none written", {}, 0, (int64_t)kCells},
        {"one cell in the last chunk", {kCells - 2}, lastChunk + (int64_t)(kCells - 2) % 1000 + 1,
         (int64_t)kCells + (int64_t)(kCells - 2) % 1000 + 1},
        {"two cells of one chunk", {3, 4}, (int64_t)kChunk + 4 + 5, (int64_t)kCells + 4 + 5},
        {"a cell in each of two chunks", {3, kChunk}, 2 * (int64_t)kChunk + 4 + (int64_t)kChunk + 1,
         (int64_t)kCells + 4 + (int64_t)kChunk + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cLayerCells<cEdChara> cells;
        MakeBlank(cells, c.written);
        EXPECT_EQ(c.blankSum, cells.Sum(measure));
        cells.Vector();
        EXPECT_EQ(c.vectorSum, cells.Sum(measure));
    }
}

// Cells that cannot be made blank stay as they were.
TEST(LayerCellsTest, BlankCellsThatCannotBeMadeLeaveTheCellsAsTheyWere)
{
    cVec<cEdChara> v(10);
    v[4] = Written(44);
    cLayerCells<cEdChara> cells(std::move(v));
    // The hook is global to the process, so the previous one is kept and put back before any check
    // runs.
    BlankCellsFault previous = SetBlankCellsFault([](size_t, int commit) -> int { return commit == 0; });
    EXPECT_EQ(0, cells.MakeBlank(kCells));
    SetBlankCellsFault(previous);
    EXPECT_FALSE(cells.IsBlank());
    ASSERT_EQ(10u, cells.size());
    EXPECT_EQ(44, cells.Get(4).m_sGraphic);
    EXPECT_EQ(kLongName, std::string(cells.Get(4).m_strName.GetStr()));
}

TEST(LayerCellsTest, IndexOfFindsACellOfEitherFormAndNothingElse)
{
    cLayerCells<cEdChara> cells;
    EXPECT_EQ(-1, cells.IndexOf(nullptr));
    cEdChara outside;
    EXPECT_EQ(-1, cells.IndexOf(&outside));  // no cells at all
    MakeBlank(cells, {kChunk + 3});
    const size_t i = kChunk + 3;
    EXPECT_EQ((int)i, cells.IndexOf(&cells.Write(i)));
    // Write builds the last chunk here, which the check one past the last cell relies on.
    EXPECT_EQ((int)kCells - 1, cells.IndexOf(&cells.Write(kCells - 1)));
    // An unbuilt cell reads as the default record, which is none of the cells.
    EXPECT_EQ(-1, cells.IndexOf(&cells.Get(0)));
    EXPECT_EQ(-1, cells.IndexOf(&outside));
    EXPECT_EQ(-1, cells.IndexOf(&cells.Get(kCells - 1) + 1));
    EXPECT_EQ(-1, cells.IndexOf(nullptr));
    // The conversion moves the cells, so addresses are taken anew from the vector.
    cVec<cEdChara>& v = cells.Vector();
    EXPECT_EQ((int)i, cells.IndexOf(&v[i]));
    EXPECT_EQ(0, cells.IndexOf(&v[0]));
    EXPECT_EQ(-1, cells.IndexOf(v.data() + v.size()));
    EXPECT_EQ(-1, cells.IndexOf(v.data() - 1));
    EXPECT_EQ(-1, cells.IndexOf(&outside));
}

TEST(LayerCellsTest, ASwapExchangesABlankAndAVectorForm)
{
    cLayerCells<cEdChara> blank;
    MakeBlank(blank, {2 * kChunk + 1});
    cVec<cEdChara> v(10);
    v[4] = Written(44);
    cLayerCells<cEdChara> vector(std::move(v));
    // The first round puts the blank form into the object named vector, the second brings it back,
    // so both directions of the swap are covered.
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        blank.swap(vector);
        cLayerCells<cEdChara>& nowBlank = round ? blank : vector;
        cLayerCells<cEdChara>& nowVector = round ? vector : blank;
        ASSERT_TRUE(nowBlank.IsBlank());
        EXPECT_EQ(kCells, nowBlank.size());
        // The built chunk goes along with the swap; the swap neither builds more chunks nor turns
        // the cells into a vector.
        EXPECT_EQ(1u, nowBlank.BuiltChunks());
        EXPECT_EQ((2 * kChunk + 1) % 1000 + 1, (size_t)nowBlank.Get(2 * kChunk + 1).m_sGraphic);
        EXPECT_EQ(kLongName, std::string(nowBlank.Get(2 * kChunk + 1).m_strName.GetStr()));
        EXPECT_EQ(0, nowBlank.Get(0).m_sGraphic);
        ASSERT_FALSE(nowVector.IsBlank());
        EXPECT_EQ(10u, nowVector.size());
        EXPECT_EQ(44, nowVector.Get(4).m_sGraphic);
        EXPECT_EQ(kLongName, std::string(nowVector.Get(4).m_strName.GetStr()));
        // Asking a vector form for its vector converts nothing, so both calls reach the same cell.
        EXPECT_EQ(&nowVector.Vector()[4], &nowVector.Get(4));
    }
}
