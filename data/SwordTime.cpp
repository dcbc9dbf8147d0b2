// Sword running time.
#include "data/SwordTime.h"

#include "data/Database.h"

namespace {
const int kMaxTime = 9999;
}

int16_t SwordTypeTotalTime(int index)
{
    const cVec<cEdSwordType>& swords = Database.m_vSwordType;
    if (index < 0 || index >= swords.Size()) return 0;
    const cVec<cEdSwordPos>& positions = swords[(size_t)index].m_vPos;
    // Summed wider than 16 bits, so huge or many times hold at the cap instead of wrapping
    // around to a negative time.
    int total = 0;
    for (size_t i = 0; i < positions.size(); i++) {
        total += (int16_t)(positions[i].m_nTime & 0xFFFF);
        if (total >= kMaxTime) total = kMaxTime;
    }
    if (total < INT16_MIN) total = INT16_MIN;
    return (int16_t)total;
}
