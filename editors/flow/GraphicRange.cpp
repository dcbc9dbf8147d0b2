// The graphic ranges of the block and item pages and of the graphic change command.
#include "editors/flow/GraphicRange.h"

#include "data/Database.h"
#include "draw/CellDraw.h"

namespace {
// Cells of a graphic sheet; patterns of a chara sheet and of a dedicated bitmap.
const int kSheetCells = 119;
const int kCharaPatterns = 39;
const int kBitmapPatterns = 239;
const int kCharaOffsets = 19;
}  // namespace

cGraphicRange GraphicRangeOf(int kind, int lowest)
{
    cGraphicRange range = {1, lowest, kSheetCells, 0, 0, 0, 1};
    switch (kind) {
    case GraphicChara:
        range.m_bPattern = 1;
        range.m_nPatternMax = kCharaPatterns;
        break;
    case GraphicCharaExc:
        range.m_bPattern = 1;
        range.m_nPatternMax = kBitmapPatterns;
        // Entry 0 of the dedicated bitmaps is none: the numbers are 1 to count - 1.
        range.m_nNumberMax = Database.m_vBmpCharaExc.Size() - 1;
        range.m_bNumber = range.m_nNumberMax >= 1;
        range.m_bList = 0;
        break;
    }
    return range;
}

cGraphicRange CharaGraphicRangeOf(int kind, int lowest)
{
    cGraphicRange range = GraphicRangeOf(kind, lowest);
    if (kind == GraphicChara) range.m_nPatternMax = kCharaOffsets;
    range.m_nPatternMin = -range.m_nPatternMax;
    return range;
}
