// Blank cells: read as the default record until written, built a chunk at a time, each chunk's
// memory committed when it is built.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>

#include "data/BlankCells.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "tests/data/DefaultCells.h"

namespace {
template <class T>
class BlankCellsTest : public ::testing::Test {};
typedef ::testing::Types<cEdBlock, cEdChara, cEdItem> CellTypes;
TYPED_TEST_SUITE(BlankCellsTest, CellTypes);

const size_t kChunk = 256;

// The state of the page that holds p: MEM_RESERVE or MEM_COMMIT.
DWORD PageState(const void* p)
{
    MEMORY_BASIC_INFORMATION info = {};
    if (!VirtualQuery(p, &info, sizeof(info))) return 0;
    return info.State;
}

// Fails every reserve or every commit, as a system without memory does.
int g_nFailing = -1;  // 0 reserves, 1 commits
int FailAsSet(size_t, int commit)
{
    return commit == g_nFailing;
}

class cFault {
public:
    explicit cFault(int commit)
    {
        g_nFailing = commit;
        m_Previous = SetBlankCellsFault(FailAsSet);
    }
    ~cFault() { SetBlankCellsFault(m_Previous); }

private:
    BlankCellsFault m_Previous;
};

// A new cell sets only the fields whose default is not 0: every other one, stored or not, starts
// at 0 whatever its memory held before, as the record Init makes.
TYPED_TEST(BlankCellsTest, ANewCellInUsedMemoryIsTheRecordInitMakes)
{
    alignas(TypeParam) unsigned char memory[sizeof(TypeParam)];
    memset(memory, 0xA5, sizeof(memory));
    TypeParam* made = new (memory) TypeParam;
    TypeParam reset;
    reset.m_sCellX = 9;
    reset.Init();
    reset.m_sCellX = 0;  // Init keeps the cell
    EXPECT_TRUE(SameEntry(*made, reset));
    EXPECT_TRUE(ReadsAsDefault(*made));
    EXPECT_EQ(0, made->m_sCellX);
    EXPECT_EQ(0, made->m_sCellY);
    made->~TypeParam();
}

TYPED_TEST(BlankCellsTest, EveryCellReadsAsTheDefaultRecordUntilWritten)
{
    cBlankCells<TypeParam> cells;
    const size_t n = 3 * kChunk + 5;  // a short last chunk
    ASSERT_EQ(1, cells.Create(n));
    ASSERT_EQ(n, cells.size());
    EXPECT_EQ(4u, cells.Chunks());
    EXPECT_EQ(0u, cells.BuiltChunks());
    for (size_t i : {(size_t)0, kChunk, n - 1}) EXPECT_TRUE(ReadsAsDefault(cells.Get(i))) << i;
    // Unbuilt cells hold no memory; a built chunk holds its records.
    EXPECT_EQ(0, cells.Bytes());
    cells.Write(kChunk + 1);
    EXPECT_EQ((int64_t)(kChunk * sizeof(TypeParam)), cells.Bytes());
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
    EXPECT_TRUE(ReadsAsDefault(cells.Get(n - 2)));  // same chunk, built as a default record
    EXPECT_TRUE(ReadsAsDefault(cells.Get(3 * kChunk - 1)));
    // A second write to the built chunk keeps what the first one wrote.
    cells.Write(3 * kChunk).m_sGraphic = 4;
    EXPECT_EQ(9, cells.Get(n - 1).m_sGraphic);
    EXPECT_EQ(1u, cells.BuiltChunks());
    cells.Write(0).m_sGraphic = 1;
    EXPECT_EQ(2u, cells.BuiltChunks());
}

// The cells' memory is reserved whole and committed a chunk at a time: the memory of cells
// nobody writes is never committed. Chunks that share a page keep what each holds when the
// other is built.
TYPED_TEST(BlankCellsTest, AWriteCommitsTheMemoryOfItsChunkAlone)
{
    cBlankCells<TypeParam> cells;
    const size_t n = 64 * kChunk;
    ASSERT_EQ(1, cells.Create(n));
    const TypeParam* data = cells.Data();
    EXPECT_EQ((DWORD)MEM_RESERVE, PageState(data));
    EXPECT_EQ((DWORD)MEM_RESERVE, PageState(data + n - 1));
    cells.Write(kChunk - 1).m_sGraphic = 5;  // the end of the first chunk
    EXPECT_EQ((DWORD)MEM_COMMIT, PageState(data + kChunk - 1));
    EXPECT_EQ((DWORD)MEM_RESERVE, PageState(data + 8 * kChunk));
    EXPECT_EQ((DWORD)MEM_RESERVE, PageState(data + n - 1));
    cells.Write(kChunk).m_sGraphic = 6;  // the next chunk, on a page the first one has too
    EXPECT_EQ(5, cells.Get(kChunk - 1).m_sGraphic);
    EXPECT_EQ(6, cells.Get(kChunk).m_sGraphic);
    EXPECT_TRUE(ReadsAsDefault(cells.Get(kChunk - 2)));
    EXPECT_TRUE(ReadsAsDefault(cells.Get(kChunk + 1)));
}

// Without the address space blank cells are not made; without memory for a chunk the write
// goes to a spare record, says so once, and the cell still reads as the default record. The
// chunk is built when memory is there again.
TYPED_TEST(BlankCellsTest, WithoutMemoryNothingIsMadeAndAWriteGoesNowhere)
{
    cBlankCells<TypeParam> cells;
    {
        cFault noReserve(0);
        EXPECT_EQ(0, cells.Create(kChunk));
        EXPECT_EQ(0u, cells.size());
    }
    ASSERT_EQ(1, cells.Create(4 * kChunk));
    {
        cFault noCommit(1);
        TypeParam& spare = cells.Write(kChunk + 3);
        spare.m_sGraphic = 7;
        spare.m_strName = "a name longer than the text kept inside the string";
        const std::less<const TypeParam*> before;
        EXPECT_TRUE(before(&spare, cells.Data()) || !before(&spare, cells.Data() + cells.size()));  // no cell
        EXPECT_EQ(1, cells.TakeFailedWrite());
        EXPECT_EQ(0, cells.TakeFailedWrite());
        EXPECT_EQ(0u, cells.BuiltChunks());
        EXPECT_TRUE(ReadsAsDefault(cells.Get(kChunk + 3)));
        // The spare reads as the default record again at the next failed write.
        EXPECT_TRUE(ReadsAsDefault(cells.Write(0)));
        EXPECT_EQ(0, cells.BuildAll(2));
        EXPECT_EQ(0u, cells.BuiltChunks());
        EXPECT_EQ(1, cells.TakeFailedWrite());
    }
    cells.Write(kChunk + 3).m_sGraphic = 8;
    EXPECT_EQ(8, cells.Get(kChunk + 3).m_sGraphic);
    EXPECT_EQ(0, cells.TakeFailedWrite());
    EXPECT_EQ(1, cells.BuildAll(2));
    EXPECT_EQ(4u, cells.BuiltChunks());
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
            EXPECT_EQ(1, cells.BuildAll(threads));
            EXPECT_EQ(cells.Chunks(), cells.BuiltChunks());
            EXPECT_EQ(n, cells.BuiltCells());
            EXPECT_EQ(6, cells.Get(n - 1).m_sGraphic);
            EXPECT_STREQ("a name longer than the text kept inside the string", cells.Get(0).m_strName.GetStr());
            for (size_t i = 1; i + 1 < n; i += 97) ASSERT_TRUE(ReadsAsDefault(cells.Get(i))) << i;
        }
    }
}

// A record that counts its constructions and destructions.
struct cCounted {
    static int s_nMade, s_nGone;
    int m_nValue = 7;
    cCounted() { s_nMade++; }
    cCounted(const cCounted& o) : m_nValue(o.m_nValue) { s_nMade++; }
    cCounted& operator=(const cCounted&) = default;
    ~cCounted() { s_nGone++; }
};
int cCounted::s_nMade = 0;
int cCounted::s_nGone = 0;

// Each built chunk's records are made once and destroyed once; an unbuilt chunk's never. A
// release that quit stops destroys the chunks it got to, and the cells of those read as the
// default record again; the next release destroys the rest.
TEST(BlankCellsCounts, BuiltChunksAreDestroyedOnceAndUnbuiltNever)
{
    const size_t n = 5 * kChunk + 9;  // six chunks
    int gone = 0;
    {
        cBlankCells<cCounted> cells;  // its default record and spare are made here
        cCounted::s_nMade = 0;
        cCounted::s_nGone = 0;
        ASSERT_EQ(1, cells.Create(n));
        cells.Write(0).m_nValue = 1;
        cells.Write(2 * kChunk + 4).m_nValue = 2;
        cells.Write(5 * kChunk + 8).m_nValue = 3;  // the short chunk
        cells.Write(2 * kChunk).m_nValue = 4;      // a built chunk: nothing new
        EXPECT_EQ((int)(2 * kChunk + 9), cCounted::s_nMade);
        EXPECT_EQ(0, cCounted::s_nGone);
        EXPECT_EQ(7, cells.Get(kChunk).m_nValue);  // unbuilt: the default record

        int asked = 0;
        EXPECT_EQ(0, cells.Release([&asked] { return ++asked == 2; }));
        EXPECT_EQ((int)kChunk, cCounted::s_nGone);  // the first chunk alone
        EXPECT_EQ(n, cells.size());
        EXPECT_EQ(2u, cells.BuiltChunks());
        EXPECT_EQ(7, cells.Get(0).m_nValue);
        EXPECT_EQ(2, cells.Get(2 * kChunk + 4).m_nValue);
        EXPECT_EQ(1, cells.Release([] { return false; }));
        EXPECT_EQ((int)(2 * kChunk + 9), cCounted::s_nGone);
        EXPECT_EQ(0u, cells.size());
        cells.Release();
        EXPECT_EQ((int)(2 * kChunk + 9), cCounted::s_nGone);  // nothing twice

        ASSERT_EQ(1, cells.Create(n));
        cells.Write(3 * kChunk);
        EXPECT_EQ((int)(3 * kChunk + 9), cCounted::s_nMade);
        gone = cCounted::s_nGone;
    }
    // The destructor destroys the one built chunk, the default record and the spare.
    EXPECT_EQ(gone + (int)kChunk + 2, cCounted::s_nGone);
}
}  // namespace
