// The fixed string tables of the stage settings, each ended by an empty string.
#pragma once
#include "base/Str.h"

// "主人公の位置に合わせてスクロール", "オートスクロール"; also the scroll choices of the
// command vocabulary.
extern const cStr StageScrollNames[3];
// "水平方向", "垂直方向": the axis the mouse wheel scrolls the map view.
extern const cStr DirectionNames[3];
