// The stage record in memory: reset, validation, change of size, hit levels and the rules
// that keep one player on the stage.
#include <gtest/gtest.h>

#include "data/BlankCells.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/PrjOption.h"
#include "tests/data/StageCells.h"
#include "tests/data/StageTestFiles.h"

namespace {
class EdStageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFileVersion(kCurrentDataVersion, 0);
        m_SavedBgm = Database.m_vBgm;
        Stage.Reset();
    }
    void TearDown() override
    {
        Database.m_vBgm = m_SavedBgm;
        PrjOption.SetDefaults();
        Stage.Reset();
    }
    cVec<cEdBgm> m_SavedBgm;
};

int GraphicAt(const cEdStage& s, const cStageLayer<cEdBlock>& layer, int x, int y)
{
    return layer[(size_t)s.CellIndex(x, y)].m_sGraphic;
}

int CharaAt(int x, int y)
{
    return Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, y)].m_sGraphic;
}

// Fills the block layer with 100 y + x + 1 in every cell of the stage.
void NumberBlocks()
{
    for (int y = 0; y < Stage.m_nHeight; y++)
        for (int x = 0; x < Stage.m_nWidth; x++) Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, y)] = Block(100 * y + x + 1);
}
}  // namespace

TEST_F(EdStageTest, ResetGivesTheDefaultStage)
{
    cEdStage& s = Stage;
    s.m_strName = "x";
    s.SetSize(100, 40, 0, 0);
    s.Reset();
    EXPECT_EQ(20, s.m_nWidth);
    EXPECT_EQ(15, s.m_nHeight);
    EXPECT_EQ(32, s.m_nPitch);
    EXPECT_EQ(5, s.m_nPitchShift);
    EXPECT_EQ(640, s.m_nPixelWidth);
    EXPECT_EQ(480, s.m_nPixelHeight);
    for (const cStageLayer<cEdBlock>* layer : {&s.m_vBlockLayer}) {
        ASSERT_EQ(480, layer->Size());
        for (const cEdBlock& b : *layer) ASSERT_EQ(0, b.m_sGraphic);
    }
    EXPECT_EQ(480, s.m_vCharaLayer.Size());
    EXPECT_EQ(480, s.m_vItemLayer.Size());
    EXPECT_EQ(1, s.m_vBlock.Size());
    EXPECT_EQ(1, s.m_vChara.Size());
    EXPECT_EQ(1, s.m_vItem.Size());
    ASSERT_EQ(1, s.m_vBack.Size());
    EXPECT_EQ(1, s.m_vBack[0].m_bUseColor);
    EXPECT_EQ(16, s.m_vBack[0].m_nColor);
    EXPECT_EQ(cVec<int32_t>(5, 1), s.m_vRankItem);
    EXPECT_EQ(1000, s.m_vVarName.Size());
    EXPECT_EQ(cStr(""), s.m_strName);
    EXPECT_DOUBLE_EQ(0.4, s.m_dGravity);
    EXPECT_EQ(10, s.m_nHitLevel);
    EXPECT_EQ(10, s.m_nLevel);
    EXPECT_DOUBLE_EQ(60.0, s.m_dSpeedLimit);
    EXPECT_EQ(1, s.m_nUndoCount);
    EXPECT_EQ(200, s.m_nTimeLimit);
    EXPECT_EQ(30, s.m_nPlayerSameImmune);
    EXPECT_EQ(24, s.m_nBoxPlayerWalkVsBlockH);
    EXPECT_EQ(12, s.m_nBoxEnemyWalkVsCharaW);
    EXPECT_EQ(28, s.m_nBoxItemVsCharaH);
    EXPECT_EQ(1, s.m_ErasePlayerShot.m_bBottom);
    EXPECT_EQ(0, s.m_ErasePlayerShot.m_nBottom);
    EXPECT_EQ(10, s.m_EraseEnemyShot.m_nLeft);
    EXPECT_EQ(0, s.m_EraseEnemy.m_bLeft);
}

TEST_F(EdStageTest, ValidationGivesEachPaletteListTheProjectsDefaultEntry)
{
    PrjOption.m_DefaultBlock.m_sGraphic = 7;
    PrjOption.m_DefaultChara.m_strName = "主人公";
    Stage.Validate();
    ASSERT_EQ(2, Stage.m_vBlock.Size());
    ASSERT_EQ(2, Stage.m_vChara.Size());
    ASSERT_EQ(2, Stage.m_vItem.Size());
    EXPECT_EQ(0, Stage.m_vBlock[0].m_sGraphic);
    EXPECT_EQ(7, Stage.m_vBlock[1].m_sGraphic);
    EXPECT_EQ(cStr("主人公"), Stage.m_vChara[1].m_strName);
    EXPECT_EQ(PrjOption.m_nNewEntryInheritBlock, Stage.m_vBlock[1].m_cInheritKind);
    // A list of two or more is left as it is.
    Stage.m_vItem.resize(5);
    Stage.Validate();
    EXPECT_EQ(5, Stage.m_vItem.Size());
}

TEST_F(EdStageTest, ValidationLowersScrollLimitsAndDropsABgmPastTheDatabase)
{
    Database.m_vBgm.Reset(5);
    Stage.SetSize(30, 20, 0, 0);
    Stage.m_nScrollMaxX = 40;
    Stage.m_nScrollMinX = 15;
    Stage.m_nScrollMaxY = 25;
    Stage.m_nScrollMinY = 2;
    Stage.m_nBgm = 7;
    Stage.Validate();
    EXPECT_EQ(29, Stage.m_nScrollMaxX);
    EXPECT_EQ(10, Stage.m_nScrollMinX);
    EXPECT_EQ(19, Stage.m_nScrollMaxY);
    EXPECT_EQ(2, Stage.m_nScrollMinY);  // nothing is raised
    EXPECT_EQ(0, Stage.m_nBgm);
    Stage.m_nBgm = -3;
    Stage.Validate();
    EXPECT_EQ(0, Stage.m_nBgm);
    Stage.m_nBgm = 4;
    Stage.Validate();
    EXPECT_EQ(4, Stage.m_nBgm);
}

TEST_F(EdStageTest, CalcPitchIsTheNextPowerOfTwo)
{
    struct Case {
        int n, pitch, shift;
    } cases[] = {{1, 1, 0}, {2, 2, 1}, {20, 32, 5}, {32, 32, 5}, {33, 64, 6}, {512, 512, 9}};
    for (const Case& c : cases) {
        int32_t pitch = -1, shift = -1;
        cEdStage::CalcPitch(pitch, shift, c.n);
        EXPECT_EQ(c.pitch, pitch) << c.n;
        EXPECT_EQ(c.shift, shift) << c.n;
    }
}

// Old cell (x, y) lands at (x + dx, y + dy): dx is the growth when the right edge is
// anchored, 0 when the left one is.
TEST_F(EdStageTest, ChangesOfSizeMoveCellsByTheirAnchor)
{
    struct Case {
        int width, height, hDir, vDir;
    } cases[] = {
        {33, 15, 0, 0}, {25, 15, 1, 0}, {15, 15, 1, 0}, {15, 15, 0, 0}, {20, 20, 0, 1},
        {20, 10, 0, 1}, {40, 30, 1, 1}, {1, 1, 0, 0}, {1, 1, 1, 1}, {70, 40, 1, 1},
    };
    for (const Case& c : cases) {
        Stage.Reset();
        NumberBlocks();
        ASSERT_EQ(1, Stage.SetSize(c.width, c.height, c.hDir, c.vDir));
        int32_t pitch, shift;
        cEdStage::CalcPitch(pitch, shift, c.width);
        ASSERT_EQ(pitch, Stage.m_nPitch);
        ASSERT_EQ(pitch * c.height, Stage.m_vBlockLayer.Size());
        const int dx = c.hDir ? c.width - 20 : 0, dy = c.vDir ? c.height - 15 : 0;
        for (int y = 0; y < c.height; y++)
            for (int x = 0; x < c.width; x++) {
                const int ox = x - dx, oy = y - dy;
                const int want = (ox >= 0 && ox < 20 && oy >= 0 && oy < 15) ? 100 * oy + ox + 1 : 0;
                ASSERT_EQ(want, GraphicAt(Stage, Stage.m_vBlockLayer, x, y))
                    << c.width << "x" << c.height << " " << c.hDir << c.vDir << " at " << x << "," << y;
            }
    }
    EXPECT_EQ(0, Stage.SetSize(0, 15, 0, 0));
    EXPECT_EQ(70, Stage.m_nWidth);
}

// A change of size reads blank layers: their written cells move by the anchor as the cells
// of a vector do, and the cells never written stay empty.
TEST_F(EdStageTest, ChangesOfSizeMoveTheWrittenCellsOfBlankLayers)
{
    struct Case {
        const char* what;
        int width, height, hDir, vDir;
    } cases[] = {
        {"grown with the right and bottom edges anchored", 40, 30, 1, 1},
        {"shrunk", 12, 9, 0, 0},
        {"shrunk with the right and bottom edges anchored", 12, 9, 1, 1},
    };
    // On the 20 x 15 stage (pitch 32): two cells of the first chunk, two of the second.
    const struct {
        int x, y;
    } placed[] = {{0, 0}, {1, 1}, {5, 8}, {19, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage.Reset();
        NumberBlocks();
        ASSERT_EQ(1, Stage.m_vBlockLayer.Reset(Stage.m_vBlockLayer.Size()));
        ASSERT_EQ(1, Stage.m_vCharaLayer.Reset(Stage.m_vCharaLayer.Size()));
        ASSERT_EQ(1, Stage.m_vItemLayer.Reset(Stage.m_vItemLayer.Size()));
        ASSERT_TRUE(Stage.m_vBlockLayer.IsBlank());
        for (const auto& p : placed) {
            const size_t i = (size_t)Stage.CellIndex(p.x, p.y);
            Stage.m_vBlockLayer[i] = Block(100 * p.y + p.x + 1);
            Stage.m_vCharaLayer[i] = Chara(100 * p.y + p.x + 2, 1);
            Stage.m_vItemLayer[i] = Item(100 * p.y + p.x + 3);
        }
        ASSERT_EQ(1, Stage.SetSize(c.width, c.height, c.hDir, c.vDir));
        ASSERT_EQ(Stage.m_nPitch * c.height, Stage.m_vItemLayer.Size());
        const int dx = c.hDir ? c.width - 20 : 0, dy = c.vDir ? c.height - 15 : 0;
        for (int y = 0; y < c.height; y++)
            for (int x = 0; x < c.width; x++) {
                const int ox = x - dx, oy = y - dy;
                int want = 0;
                for (const auto& p : placed)
                    if (p.x == ox && p.y == oy) want = 100 * oy + ox + 1;
                const size_t i = (size_t)Stage.CellIndex(x, y);
                ASSERT_EQ(want, Stage.m_vBlockLayer.Get(i).m_sGraphic) << x << "," << y;
                ASSERT_EQ(want ? want + 1 : 0, Stage.m_vCharaLayer.Get(i).m_sGraphic) << x << "," << y;
                ASSERT_EQ(want ? want + 2 : 0, Stage.m_vItemLayer.Get(i).m_sGraphic) << x << "," << y;
            }
    }
}

TEST_F(EdStageTest, GrowingToTheLeftAndShrinkingBackRestoresTheStage)
{
    NumberBlocks();
    Stage.SetSize(25, 15, 1, 0);
    EXPECT_EQ(1, GraphicAt(Stage, Stage.m_vBlockLayer, 5, 0));
    EXPECT_EQ(0, GraphicAt(Stage, Stage.m_vBlockLayer, 4, 0));
    Stage.SetSize(20, 15, 1, 0);
    for (int x = 0; x < 20; x++) EXPECT_EQ(x + 1, GraphicAt(Stage, Stage.m_vBlockLayer, x, 0));
}

// The player is never lost by a change of size: whichever edge is anchored, a player whose
// cell is dropped ends up in cell (0, 0), and one whose cell stays keeps it.
TEST_F(EdStageTest, ChangesOfSizeKeepThePlayer)
{
    struct Case {
        int x, y;           // the player on a 40 x 30 stage
        int width, height, hDir, vDir;
        int wantX, wantY;   // where it ends up
    } cases[] = {
        {30, 5, 20, 30, 0, 0, 0, 0},   // dropped on the right
        {2, 5, 20, 30, 1, 0, 0, 0},    // dropped on the left (right edge anchored)
        {25, 5, 20, 30, 1, 0, 5, 5},   // kept, moved with the right edge
        {5, 28, 40, 20, 0, 0, 0, 0},   // dropped at the bottom
        {5, 3, 40, 20, 0, 1, 0, 0},    // dropped at the top (bottom edge anchored)
        {5, 25, 40, 20, 0, 1, 5, 15},  // kept, moved with the bottom edge
        {39, 29, 50, 40, 1, 1, 49, 39},
    };
    for (const Case& c : cases) {
        Stage.Reset();
        Stage.SetSize(40, 30, 0, 0);
        Stage.m_vCharaLayer[(size_t)Stage.CellIndex(c.x, c.y)] = Chara(9, 0);
        Stage.m_vCharaLayer[(size_t)Stage.CellIndex(0, 0)] = Chara(4, 1);
        ASSERT_EQ(1, Stage.SetSize(c.width, c.height, c.hDir, c.vDir));
        int x = -2, y = -2, players = 0;
        Stage.FindPlayer(x, y);
        for (const cEdChara& ch : Stage.m_vCharaLayer)
            if (ch.m_sGraphic && ch.m_cOperation == 0) players++;
        EXPECT_EQ(1, players) << c.x << "," << c.y << " -> " << c.width << "x" << c.height;
        EXPECT_EQ(c.wantX, x) << c.x << "," << c.y << " -> " << c.width << "x" << c.height;
        EXPECT_EQ(c.wantY, y) << c.x << "," << c.y << " -> " << c.width << "x" << c.height;
        EXPECT_EQ(9, CharaAt(x < 0 ? 0 : x, y < 0 ? 0 : y));
    }
}

// What a change of size would take, by anchor and size, on a 40 x 30 stage with blocks along
// row 0, items down column 0, charas at (39, 29) and (0, 15) and the player at (20, 0); each
// count is checked against the change of size itself.
TEST_F(EdStageTest, ResizeLossCountsWhatAChangeOfSizeTakes)
{
    struct Case {
        int width, height, hDir, vDir;
        int blocks, charas, items, playerMoved;
    } cases[] = {
        {20, 15, 0, 0, 20, 2, 15, 1},
        {20, 15, 1, 0, 20, 2, 30, 0},  // the player lands in column 0 and stays
        {20, 15, 0, 1, 40, 2, 15, 1},  // (0, 15) lands in cell 0, which the player takes
        {20, 15, 1, 1, 40, 1, 30, 1},
        {30, 30, 0, 0, 10, 1, 0, 0},
        {60, 20, 1, 1, 40, 0, 10, 1},
        {40, 30, 1, 1, 0, 0, 0, 0},
        {50, 40, 0, 0, 0, 0, 0, 0},
        {50, 40, 1, 1, 0, 0, 0, 0},
    };
    auto present = [](const auto& layer) {
        int n = 0;
        for (size_t i = 0; i < layer.size(); i++) n += layer[i].m_sGraphic != 0;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " anchors " << c.hDir << c.vDir);
        Stage.Reset();
        Stage.SetSize(40, 30, 0, 0);
        for (int x = 0; x < 40; x++) Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, 0)] = Block(x + 1);
        for (int y = 0; y < 30; y++) Stage.m_vItemLayer[(size_t)Stage.CellIndex(0, y)] = Item(y + 1);
        Stage.m_vCharaLayer[(size_t)Stage.CellIndex(39, 29)] = Chara(3, 1);
        Stage.m_vCharaLayer[(size_t)Stage.CellIndex(0, 15)] = Chara(4, 1);
        Stage.m_vCharaLayer[(size_t)Stage.CellIndex(20, 0)] = Chara(9, 0);
        const cEdStage::cResizeLoss loss = Stage.ResizeLoss(c.width, c.height, c.hDir, c.vDir);
        EXPECT_EQ(c.blocks, loss.m_nBlocks);
        EXPECT_EQ(c.charas, loss.m_nCharas);
        EXPECT_EQ(c.items, loss.m_nItems);
        EXPECT_EQ(c.playerMoved, loss.m_bPlayerMoved);
        EXPECT_EQ(c.blocks || c.charas || c.items || c.playerMoved, loss.Any());

        int px = -1, py = -1;
        Stage.FindPlayer(px, py);
        const int blocks = present(Stage.m_vBlockLayer), charas = present(Stage.m_vCharaLayer);
        const int items = present(Stage.m_vItemLayer);
        ASSERT_EQ(1, Stage.SetSize(c.width, c.height, c.hDir, c.vDir));
        EXPECT_EQ(blocks - loss.m_nBlocks, present(Stage.m_vBlockLayer));
        EXPECT_EQ(charas - loss.m_nCharas, present(Stage.m_vCharaLayer));
        EXPECT_EQ(items - loss.m_nItems, present(Stage.m_vItemLayer));
        // A player whose cell stays is where its cell went, one moved is in cell 0.
        const int lx = px + (c.hDir ? c.width - 40 : 0), ly = py + (c.vDir ? c.height - 30 : 0);
        const bool stays = lx >= 0 && lx < c.width && ly >= 0 && ly < c.height;
        EXPECT_EQ(!stays, loss.m_bPlayerMoved != 0);
        int qx = -1, qy = -1;
        Stage.FindPlayer(qx, qy);
        EXPECT_EQ(stays ? lx : 0, qx);
        EXPECT_EQ(stays ? ly : 0, qy);
    }
}

// Blank layers are counted by their written cells; a stage with nothing placed loses nothing.
TEST_F(EdStageTest, ResizeLossOfBlankLayersCountsTheWrittenCells)
{
    Stage.SetSize(300, 200, 0, 0);
    ASSERT_EQ(1, Stage.m_vBlockLayer.Reset(Stage.m_vBlockLayer.Size()));
    ASSERT_EQ(1, Stage.m_vCharaLayer.Reset(Stage.m_vCharaLayer.Size()));
    ASSERT_EQ(1, Stage.m_vItemLayer.Reset(Stage.m_vItemLayer.Size()));
    EXPECT_FALSE(Stage.ResizeLoss(20, 15, 0, 0).Any());
    Stage.m_vItemLayer[(size_t)Stage.CellIndex(299, 199)] = Item(5);
    Stage.m_vItemLayer[(size_t)Stage.CellIndex(100, 100)] = Item(0);  // written, but empty
    EXPECT_EQ(1, Stage.ResizeLoss(20, 15, 0, 0).m_nItems);
    EXPECT_EQ(0, Stage.ResizeLoss(20, 15, 1, 1).m_nItems);
    EXPECT_FALSE(Stage.ResizeLoss(0, 15, 0, 0).Any());
}

TEST_F(EdStageTest, ShrinkingLowersTheScrollLimits)
{
    Stage.SetSize(50, 15, 0, 0);
    Stage.m_nScrollMaxX = 40;
    Stage.SetSize(30, 15, 0, 0);
    EXPECT_EQ(29, Stage.m_nScrollMaxX);
}

TEST_F(EdStageTest, HitLevels)
{
    struct Case {
        int level, b;
        double speedLimit, speedStep;
    } cases[] = {{15, 5, 60.0, 12.0}, {5, 5, 30.0, 6.0}, {10, 10, 60.0, 6.0}, {11, 1, 60.0, 60.0},
                 {19, 9, 60.0, 60.0 / 9}, {1, 1, 6.0, 6.0}, {0, 1, 6.0, 6.0}, {-4, 1, 6.0, 6.0}};
    for (const Case& c : cases) {
        Stage.m_dGravity = 0.5;
        Stage.SetHitLevel(c.level);
        EXPECT_EQ(c.level, Stage.m_nHitLevel);
        EXPECT_EQ(c.b, Stage.m_nLevel) << c.level;
        EXPECT_EQ(6 * c.b, Stage.m_nLevel6) << c.level;
        EXPECT_EQ(8 * c.b, Stage.m_nLevel8) << c.level;
        EXPECT_DOUBLE_EQ(c.b * c.b, Stage.m_dLevelSq) << c.level;
        EXPECT_DOUBLE_EQ(c.speedLimit, Stage.m_dSpeedLimit) << c.level;
        EXPECT_DOUBLE_EQ(c.speedStep, Stage.m_dSpeedStep) << c.level;
        EXPECT_DOUBLE_EQ(0.5 / (c.b * c.b), Stage.m_dGravityStep) << c.level;
    }
}

TEST_F(EdStageTest, KeepOnePlayerLeavesTheLastInScanOrder)
{
    Stage.PutCharaAt(7, 2, Chara(3, 1));
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(5, 3)] = Chara(1, 0);
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(9, 3)] = Chara(2, 0);
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(19, 1)] = Chara(5, 0);
    EXPECT_EQ(3, Stage.PlayerCount());
    cVec<int32_t> removed;
    EXPECT_EQ(2, Stage.KeepOnePlayer(&removed));
    // The cells that lost their player, in scan order.
    EXPECT_EQ((cVec<int32_t>{Stage.CellIndex(19, 1), Stage.CellIndex(5, 3)}), removed);
    EXPECT_EQ(1, Stage.PlayerCount());
    EXPECT_EQ(0, Stage.KeepOnePlayer(&removed));
    EXPECT_EQ(2, removed.Size());
    int x, y;
    Stage.FindPlayer(x, y);
    EXPECT_EQ(9, x);
    EXPECT_EQ(3, y);
    EXPECT_EQ(0, CharaAt(5, 3));
    EXPECT_EQ(0, CharaAt(19, 1));
    EXPECT_EQ(3, CharaAt(7, 2));
    EXPECT_EQ(1, Stage.HasPlayer());
    Stage.Reset();
    EXPECT_EQ(0, Stage.HasPlayer());
    Stage.FindPlayer(x, y);
    EXPECT_EQ(-1, x);
}

TEST_F(EdStageTest, PlacingCharasKeepsOnePlayer)
{
    // A computer chara over the player moves the player to the first free cell; each put
    // says whether it changed its cell and whether it moved or emptied a player.
    const int changed = cEdStage::kPutChanged, moved = cEdStage::kPutChanged | cEdStage::kPutMovedPlayer;
    EXPECT_EQ(changed, Stage.PutCharaAt(0, 0, Chara(1, 1)));
    EXPECT_EQ(changed, Stage.PutCharaAt(3, 0, Chara(2, 0)));
    EXPECT_EQ(0, Stage.PutCharaAt(3, 0, Chara(2, 0)));  // the same chara again
    EXPECT_EQ(moved, Stage.PutCharaAt(3, 0, Chara(3, 1)));
    EXPECT_EQ(3, CharaAt(3, 0));
    EXPECT_EQ(2, CharaAt(1, 0));
    EXPECT_EQ(1, CharaAt(0, 0));
    // A player over the player just replaces it.
    EXPECT_EQ(changed, Stage.PutCharaAt(1, 0, Chara(4, 0)));
    EXPECT_EQ(4, CharaAt(1, 0));
    // A player on another cell blanks the old player.
    EXPECT_EQ(moved, Stage.PutCharaAt(10, 10, Chara(5, 0)));
    EXPECT_EQ(0, CharaAt(1, 0));
    EXPECT_EQ(5, CharaAt(10, 10));
    int x, y;
    Stage.FindPlayer(x, y);
    EXPECT_EQ(10, x);
    // A placed chara keeps its own operation whatever its source says.
    cEdChara inherits = Chara(6, 1);
    inherits.m_bbInherit[1] = 1;
    Stage.PutCharaAt(2, 2, inherits);
    EXPECT_EQ(0, Stage.m_vCharaLayer[(size_t)Stage.CellIndex(2, 2)].m_bbInherit[1]);
    // An index outside the stage changes nothing.
    Stage.PutChara(-1, Chara(7, 0));
    Stage.PutChara(Stage.m_vCharaLayer.Size(), Chara(7, 0));
    Stage.PutCharaAt(25, 0, Chara(7, 0));
    EXPECT_EQ(5, CharaAt(10, 10));
}

namespace {
int FailCommits(size_t, int commit)
{
    return commit;
}

int CharaRead(int x, int y)
{
    return Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(x, y)).m_sGraphic;
}
}  // namespace

// A put takes every cell it will write before it changes any: when one of them finds no
// memory (a cleared layer whose chunk cannot be committed) the layer stays as it was, the put
// reports no change and the failed write is there to be told. With memory the same put goes
// through. A 20 x 15 stage has rows 0 to 7 in its first chunk, rows 8 to 14 in its second.
TEST_F(EdStageTest, ACharaPutWithoutMemoryForAnyOfItsCellsChangesNothing)
{
    const struct {
        const char* name;
        int playerX, playerY;  // the player, put first with memory
        int putX, putY, operation;
        int afterX, afterY;  // the player after the put with memory
    } cases[] = {
        {"a new player whose own cell has no memory: the old one stays", 2, 2, 3, 10, 0, 3, 10},
        {"a computer chara over the player, whose free cell has no memory", 3, 10, 3, 10, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage.Reset();
        ASSERT_EQ(1, Stage.m_vCharaLayer.Reset(Stage.m_vCharaLayer.Size()));
        ASSERT_EQ(cEdStage::kPutChanged, Stage.PutCharaAt(c.playerX, c.playerY, Chara(1, 0)));
        ASSERT_EQ(1u, Stage.m_vCharaLayer.Cells().BuiltChunks());
        const BlankCellsFault previous = SetBlankCellsFault(FailCommits);
        const int put = Stage.PutCharaAt(c.putX, c.putY, Chara(2, c.operation));
        SetBlankCellsFault(previous);
        EXPECT_EQ(0, put);
        EXPECT_EQ(1, Stage.TakeFailedWrites());
        EXPECT_EQ(Stage.CellIndex(c.playerX, c.playerY), Stage.PlayerCell());
        EXPECT_EQ(1, Stage.PlayerCount());
        EXPECT_EQ(1, CharaRead(c.playerX, c.playerY));
        EXPECT_EQ(0, CharaRead(0, 0));
        if (c.putX != c.playerX || c.putY != c.playerY) {
            EXPECT_EQ(0, CharaRead(c.putX, c.putY));
        }

        EXPECT_NE(0, Stage.PutCharaAt(c.putX, c.putY, Chara(2, c.operation)));
        EXPECT_EQ(0, Stage.TakeFailedWrites());
        EXPECT_EQ(Stage.CellIndex(c.afterX, c.afterY), Stage.PlayerCell());
        EXPECT_EQ(1, Stage.PlayerCount());
        EXPECT_EQ(2, CharaRead(c.putX, c.putY));
    }
}

// With no empty cell left the displaced player goes; no other chara is written over.
TEST_F(EdStageTest, ADisplacedPlayerOverwritesNoCharaWhenNoCellIsFree)
{
    Stage.SetSize(2, 1, 0, 0);
    Stage.PutCharaAt(0, 0, Chara(1, 1));
    Stage.PutCharaAt(1, 0, Chara(2, 0));
    EXPECT_EQ(cEdStage::kPutChanged | cEdStage::kPutMovedPlayer, Stage.PutCharaAt(1, 0, Chara(3, 1)));
    EXPECT_EQ(1, CharaAt(0, 0));
    EXPECT_EQ(3, CharaAt(1, 0));
    EXPECT_EQ(0, Stage.HasPlayer());
    // The columns past the width are never a free cell.
    Stage.SetSize(3, 1, 0, 0);
    Stage.PutCharaAt(0, 0, Chara(1, 1));
    Stage.PutCharaAt(1, 0, Chara(2, 1));
    Stage.PutCharaAt(2, 0, Chara(4, 0));
    Stage.PutCharaAt(2, 0, Chara(5, 1));
    EXPECT_EQ(0, Stage.m_vCharaLayer[3].m_sGraphic);
    EXPECT_EQ(0, Stage.HasPlayer());
}

// An empty cell left with the player's operation (an undo empties a cell by its graphic
// number alone) is no player: nothing moves out of it and a new player does not blank it.
TEST_F(EdStageTest, AnEmptyCellWithThePlayersOperationIsNoPlayer)
{
    cEdChara emptied = Chara(2, 0);
    emptied.m_sGraphic = 0;
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(0, 0)] = emptied;
    Stage.PutCharaAt(0, 0, Chara(3, 1));
    EXPECT_EQ(0, CharaAt(1, 0));
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(1, 0)] = emptied;
    Stage.PutCharaAt(4, 0, Chara(6, 1));
    Stage.PutCharaAt(5, 0, Chara(7, 0));
    EXPECT_EQ(0, Stage.m_vCharaLayer[(size_t)Stage.CellIndex(1, 0)].m_cOperation);
    EXPECT_EQ(3, CharaAt(0, 0));
    EXPECT_EQ(6, CharaAt(4, 0));
    EXPECT_EQ(7, CharaAt(5, 0));
}

TEST_F(EdStageTest, CopyFromTakesTheSettingsButNoCells)
{
    cEdStage other;
    NumberBlocks();
    Stage.m_strName = "元";
    Stage.SetSize(40, 20, 0, 0);
    Stage.m_vVarName[3].m_strName = "v3";
    Stage.m_vBack.Reset(3);
    Stage.m_EraseItem.m_nTop = 9;
    Stage.m_vRankItem[2] = 0;
    other.m_vBlock.Reset(4);
    other.m_vBlockLayer[0] = Block(5);
    ASSERT_EQ(1, other.CopyFrom(Stage, 0));
    EXPECT_EQ(cStr("元"), other.m_strName);
    EXPECT_EQ(40, other.m_nWidth);
    EXPECT_EQ(3, other.m_vBack.Size());
    EXPECT_EQ(cStr("v3"), other.m_vVarName[3].m_strName);
    EXPECT_EQ(9, other.m_EraseItem.m_nTop);
    EXPECT_EQ(0, other.m_vRankItem[2]);
    EXPECT_EQ(4, other.m_vBlock.Size());  // palettes and cells are never copied
    EXPECT_EQ(5, other.m_vBlockLayer[0].m_sGraphic);
    ASSERT_EQ(1, other.CopyFrom(Stage, 1));
    EXPECT_EQ(1, other.m_vBlock.Size());
    ASSERT_EQ(64 * 20, other.m_vBlockLayer.Size());
    for (const cEdBlock& b : other.m_vBlockLayer) ASSERT_EQ(0, b.m_sGraphic);
}
