// Running totals of display times in tenths of a second, as the sword commands keep them and
// the command lists show them: each time is taken as its low 16 bits, the total is summed
// wider than 16 bits and held at 9999, so huge or many times never wrap to a negative total.
#pragma once
#include <cstdint>

const int kMaxTimeTotal = 9999;

// Holds a wide total within what the lists show: at most 9999, at least the int16 minimum.
inline int32_t CapTimeTotal(int64_t total)
{
    if (total > kMaxTimeTotal) return kMaxTimeTotal;
    if (total < INT16_MIN) return INT16_MIN;
    return (int32_t)total;
}

// total + time (its low 16 bits), held as above.
inline int32_t AddTimeToTotal(int32_t total, int32_t time)
{
    return CapTimeTotal((int64_t)total + (int16_t)(time & 0xFFFF));
}

// The held total of the member m_nTime of every record of a list.
template <class V>
int16_t SumTimes(const V& records)
{
    int32_t total = 0;
    for (const auto& record : records) total = AddTimeToTotal(total, record.m_nTime);
    return (int16_t)total;
}
