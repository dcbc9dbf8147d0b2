// Random ranges, line stepping and the point hit test.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "base/Numeric.h"
#include "base/Point.h"

TEST(Numeric, RandomRangeStaysInsideEitherOrder)
{
    struct Case {
        int a, b, low, high;
    };
    const Case cases[] = {{5, 3, 3, 5}, {3, 5, 3, 5}, {4, 4, 4, 4}, {-2, 1, -2, 1}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 300; i++) {
            int v = RandomRange(c.a, c.b);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            seen.insert(v);
        }
        EXPECT_EQ((size_t)(c.high - c.low + 1), seen.size()) << c.a << ".." << c.b;
    }
    // The widest ranges draw a value near their low end, without a division by zero.
    for (int i = 0; i < 50; i++) {
        int v = RandomRange(INT_MAX, INT_MIN);
        EXPECT_LE(v, INT_MIN + 32767);
        EXPECT_GE(RandomRange(0, INT_MAX), 0);
    }
}

namespace {
// The cells the stage editor's line tool visits from (sx, sy) to (ex, ey).
std::vector<std::pair<int, int>> LineCells(int sx, int sy, int ex, int ey)
{
    std::vector<std::pair<int, int>> cells;
    double x = sx + 0.5, y = sy + 0.5;
    for (int i = 0; i < 200; i++) {
        cells.push_back({(int)x, (int)y});
        if (StepToward(x, y, ex, ey, 1.0)) {
            cells.push_back({ex, ey});
            break;
        }
    }
    return cells;
}
}  // namespace

TEST(Numeric, StepTowardWalksOneCellPerCall)
{
    typedef std::vector<std::pair<int, int>> Cells;
    EXPECT_EQ((Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}), LineCells(0, 0, 4, 0));
    EXPECT_EQ((Cells{{3, 3}, {3, 2}, {3, 1}}), LineCells(3, 3, 3, 1));
    EXPECT_EQ((Cells{{0, 0}, {1, 1}, {2, 2}}), LineCells(0, 0, 2, 2));
    EXPECT_EQ((Cells{{4, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 1}}), LineCells(4, 0, 0, 1));
    EXPECT_EQ((Cells{{2, 2}, {2, 2}}), LineCells(2, 2, 2, 2));

    // A shallow line: y follows every third sub-step; the third call reaches (3, 1) after
    // its fifth sub-step and stops there.
    {
        double px = 0.5, py = 0.5;
        EXPECT_FALSE(StepToward(px, py, 3, 1, 1.0));
        EXPECT_NEAR(1.5, px, 1e-9);
        EXPECT_NEAR(0.8, py, 1e-9);
        EXPECT_FALSE(StepToward(px, py, 3, 1, 1.0));
        EXPECT_NEAR(2.5, px, 1e-9);
        EXPECT_NEAR(1.3, py, 1e-9);
        EXPECT_TRUE(StepToward(px, py, 3, 1, 1.0));
        EXPECT_NEAR(3.0, px, 1e-9);
        EXPECT_NEAR(1.3, py, 1e-9);
    }
    // Ten sub-steps of 0.1 x speed: far targets are not reached in one call.
    double x = 0.5, y = 0.5;
    EXPECT_FALSE(StepToward(x, y, 10, 0, 1.0));
    EXPECT_NEAR(1.5, x, 1e-9);
    EXPECT_NEAR(0.5, y, 1e-9);
    x = 0.5;
    EXPECT_FALSE(StepToward(x, y, 10, 0, 3.0));
    EXPECT_NEAR(3.5, x, 1e-9);
}

TEST(Numeric, PointInsideIsHalfOpen)
{
    struct Case {
        cPoint p;
        int inside;
    };
    const Case cases[] = {{{0, 0}, 1}, {{9, 4}, 1},  {{10, 0}, 0},
                          {{0, 5}, 0}, {{-1, 2}, 0}, {{3, -1}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, c.p.IsInside(0, 10, 0, 5)) << c.p.x << "," << c.p.y;
}
