// Entries to place in stage cells, made with just the fields the stage tests look at.
#pragma once
#include <cstdint>

#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"

inline cEdBlock Block(int graphic)
{
    cEdBlock b;
    b.m_sGraphic = (int16_t)graphic;
    return b;
}

// operation 0 makes the player, 1 a computer-driven chara.
inline cEdChara Chara(int graphic, int operation)
{
    cEdChara c;
    c.m_sGraphic = (int16_t)graphic;
    c.m_cOperation = (int8_t)operation;
    return c;
}

inline cEdItem Item(int graphic)
{
    cEdItem i;
    i.m_sGraphic = (int16_t)graphic;
    return i;
}
