// The fixed string tables of the stage settings, each ended by an empty string: the combo
// boxes of the settings pages list the entries before it.
#pragma once
#include "base/Str.h"

// "主人公の位置に合わせてスクロール", "オートスクロール"; also the scroll choices of the
// command vocabulary.
extern const cStr ScrollModeNames[3];
// Where a resize adds or removes columns (0 right, 1 left) and rows (0 bottom, 1 top).
extern const cStr ExpandDirXNames[3];
extern const cStr ExpandDirYNames[3];
// Hit levels 1 to 19 by position (value - 1); 11 to 19 are levels 1 to 9 at level 10's limit.
extern const cStr HitLevelNames[20];
extern const cStr ShotPrecisionNames[7];
// Positions of a hit range ("中央", "下") and the short forms of the page's hints.
extern const cStr HitPosNames[3];
extern const cStr HitPosHintNames[3];
extern const cStr HitShowNames[4];
// The hit range colours are the colours of the distance condition's display.
extern const cStr (&HitColorNames)[9];
// The mouse-wheel direction of the stage options.
extern const cStr DirectionNames[3];
