// Checked reads of the choice tables.
#include "data/ChoiceTable.h"

// Bounds every lookup by walking to the empty end string, so a table without one would be read
// past its end.
int CountChoices(const cStr* table)
{
    int count = 0;
    if (table)
        while (!table[count].empty()) count++;
    return count;
}

const cStr& ChoiceText(const cStr* table, int value, int first)
{
    static const cStr none;
    // Widened first, so an extreme value minus first cannot overflow.
    long long index = (long long)value - first;
    if (!table || index < 0 || index >= CountChoices(table)) return none;
    return table[index];
}
