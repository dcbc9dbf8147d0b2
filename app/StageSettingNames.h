// The fixed string tables of the stage settings, each ended by an empty string.
#pragma once
#include "base/Str.h"

// "主人公の位置に合わせてスクロール", "オートスクロール"; also the scroll choices of the
// command vocabulary.
extern const cStr StageScrollNames[3];
