// The cell drawers: one block, chara or item record as its picture in a 32 x 32 cell (or a
// 16 x 16 quarter), drawn from the graphic sheets loaded at start-up, and the map view's
// grid, screen guide and scroll-limit lines.
#pragma once
#include "base/Dib.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "data/EntryType.h"

// Graphic sources of a record.
enum {
    GraphicBlock = 0,
    GraphicChara = 1,
    GraphicItem = 2,
    GraphicShot = 3,
    GraphicCharaExc = 4
};

void DrawBlockGraphic(cDib& canvas, int x, int y, const cEdBlock& block, int half);
void DrawCharaGraphic(cDib& canvas, int x, int y, const cEdChara& chara, int half);
void DrawItemGraphic(cDib& canvas, int x, int y, const cEdItem& item, int half);
// Every number comes from a record or a file: a sheet, cell or bitmap that does not exist
// draws no picture rather than reading past what was loaded. kind: the eEntryType drawn.
void DrawDataGraphic(cDib& canvas, int x, int y, int kind, int source, int number, int offset,
                     const cEdChara* chara, int markShown, int markNumber, int half);
void DrawDataMark(cDib& canvas, int x, int y, int markNumber, int half);
void DrawCellGrid(cDib& canvas, int width, int height);

// The map view's parts, in view coordinates.
void DrawBlockLayer(cDib& canvas, int viewWidth, int viewHeight, int scrollX, int scrollY);
void DrawCharaLayer(cDib& canvas, int viewWidth, int viewHeight, int scrollX, int scrollY);
void DrawItemLayer(cDib& canvas, int viewWidth, int viewHeight, int scrollX, int scrollY);
void DrawScreenGuide(cDib& canvas);
void DrawScrollLimits(cDib& canvas, int scrollX, int scrollY);
