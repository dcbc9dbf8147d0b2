// The running time of a sword command, derived from its sword type.
#pragma once
#include <cstdint>

// The display times of the positions of sword type `index` of the database, summed and held
// at 9999; 0 for a sword type without positions or an index outside the list.
int16_t SwordTypeTotalTime(int index);
