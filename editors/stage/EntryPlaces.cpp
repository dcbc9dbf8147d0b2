// The brush taken from a palette entry.
#include "editors/stage/EntryPlaces.h"

#include "data/Inherit.h"

// Copies the palette entry into brush slot 0 first and only then sets the inheritance source, so
// the palette's own entry keeps its source; a kind that is none of the three changes nothing.
void BrushFromPaletteEntry(int kind, int stageSide, int index)
{
    WithEntryPlaces(kind, [&](const auto& places) {
        const auto& palette = places.Palette(stageSide);
        auto& brush = places.m_vBrush;
        if (brush.empty() || index < 0 || index >= palette.Size()) return;
        brush[0] = palette[(size_t)index];
        SetInheritSource(&brush[0], places.m_nType,
                         stageSide ? places.m_nStagePutSource : places.m_nCommonPutSource,
                         (int16_t)index,
                         stageSide ? places.m_bbStagePutFlags : places.m_bbCommonPutFlags);
    });
}
