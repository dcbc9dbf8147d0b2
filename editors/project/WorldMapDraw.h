// The pictures of the world map's sheets shared by the editor's view, the chip palette and
// the event dialog. Every number comes from a record or a file: a chip, sheet cell or
// palette entry that does not exist draws nothing rather than reading past what was loaded.
#pragma once
#include "base/Dib.h"

// Fills the surface with entry index of the editor palette; black for an index past it.
void FillPaletteColour(cDib& canvas, int index);
// The picture of chip definition chip (a cell value) in the 32 x 32 cell at (x, y).
void DrawWorldChip(cDib& canvas, int x, int y, int chip);
// The mark of an event page: row graphic of the event sheet, the numbered column for a
// world number other than 0, the plain one otherwise, scaled to size x size through its mask.
void DrawWorldEventMark(cDib& canvas, int x, int y, int graphic, int worldNo, int size);
// The number of event graphics: the event sheet's rows.
int WorldEventGraphicCount();
