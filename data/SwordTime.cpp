// Sword running time.
#include "data/SwordTime.h"

#include "data/Database.h"
#include "data/TimeTotal.h"

// Adds up the position times through SumTimes, after checking the index against the list.
int16_t SwordTypeTotalTime(int index)
{
    const cVec<cEdSwordType>& swords = Database.m_vSwordType;
    if (index < 0 || index >= swords.Size()) return 0;
    return SumTimes(swords[(size_t)index].m_vPos);
}
