// The default cells of a load, built for the three layers side by side.
#include <gtest/gtest.h>

#include <atomic>

#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "data/LayerGrowth.h"

namespace {
int Never()
{
    return 0;
}
int AtOnce()
{
    return 1;
}
std::atomic<int> Asked(0);
// Says yes from its tenth question on: after the calling thread's layer has started.
int Later()
{
    return ++Asked >= 10;
}

struct cLayers {
    cVec<cEdBlock> blocks;
    cVec<cEdChara> charas;
    cVec<cEdItem> items;
    int Grow(size_t cells, int (*quit)()) { return GrowLayers(blocks, charas, items, cells, quit); }
};
}  // namespace

TEST(LayerGrowthTest, EveryLayerGetsItsDefaultCellsInTheMemoryItHeldWhenItFits)
{
    cLayers l;
    l.blocks.resize(3);
    l.blocks[1].m_sGraphic = 4;
    l.charas.resize(5);
    l.charas[4].m_sGraphic = 2;
    ASSERT_EQ(1, l.Grow(1000, Never));
    const cEdBlock* blocks = l.blocks.data();
    const cEdChara* charas = l.charas.data();
    const cEdItem* items = l.items.data();
    for (size_t n : {1000u, 600u}) {  // the same count, then one the memory still fits
        SCOPED_TRACE(n);
        l.blocks[7].m_sGraphic = 9;
        l.charas[999].m_sGraphic = 9;
        l.items[0].m_sGraphic = 9;
        ASSERT_EQ(1, l.Grow(n, Never));
        ASSERT_EQ(n, l.blocks.size());
        ASSERT_EQ(n, l.charas.size());
        ASSERT_EQ(n, l.items.size());
        EXPECT_EQ(blocks, l.blocks.data());
        EXPECT_EQ(charas, l.charas.data());
        EXPECT_EQ(items, l.items.data());
        const cEdBlock block;
        const cEdChara chara;
        const cEdItem item;
        for (size_t i = 0; i < n; i++) {
            ASSERT_TRUE(l.blocks[i] == block) << i;
            ASSERT_TRUE(l.charas[i] == chara) << i;
            ASSERT_TRUE(l.items[i] == item) << i;
        }
    }
    // Far less than the memory holds: the memory goes.
    ASSERT_EQ(1, l.Grow(100, Never));
    EXPECT_EQ(100u, l.charas.size());
    EXPECT_LT(l.charas.capacity(), 1000u);
}

// The layers go at the end of each round: a worker still writing into them would fault.
TEST(LayerGrowthTest, AQuitFailsTheGrowthAndItsWorkersEndBeforeItReturns)
{
    const size_t cells = 512 * 512;
    for (int (*quit)() : {AtOnce, Later}) {
        cLayers l;
        Asked = 0;
        EXPECT_EQ(0, l.Grow(cells, quit));
        EXPECT_LT(l.blocks.size(), cells);
    }
}
