// The ranges of the graphic controls of the block and item pages and of the graphic change
// command by graphic kind: the graphic number (edit 1036), the pattern (edit 1038) and
// whether the chip picker (1446) has a sheet for the kind.
#pragma once

struct cGraphicRange {
    // 0 when the kind has nothing to choose (no dedicated bitmap beyond entry 0): the number
    // edit is disabled and keeps what it shows, rather than taking a range whose minimum
    // lies above its maximum.
    int m_bNumber;
    int m_nNumberMin;
    int m_nNumberMax;
    int m_bPattern;
    int m_nPatternMin;
    int m_nPatternMax;
    int m_bList;
};

// lowest is the smallest graphic number offered: 1, or 0 for an entry stored with 0 ("no
// graphic"), so that such an entry keeps its 0 unless the user changes it.
cGraphicRange GraphicRangeOf(int kind, int lowest);
// The same for a chara, whose edit 1038 is the offset into the frames of its anime set:
// -19 to 19 on the chara sheet, -239 to 239 on a dedicated bitmap.
cGraphicRange CharaGraphicRangeOf(int kind, int lowest);

class cCtrl;
class cWnd;

// The graphic sources of the chip picker, as GraphicRangeOf takes them.
const int kGraphicSourceShots = 3;

