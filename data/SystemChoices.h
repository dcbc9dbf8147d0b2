// The fixed choice tables whose indexes the system settings store: font faces, bitmap
// formats and the two full-screen colour depths. Each ends with an empty string.
#pragma once
#include "base/Str.h"

const int kFontFaceCount = 122;
const int kDefaultFont = 60;  // "ＭＳ Ｐゴシック"

extern const cStr FontFaceNames[kFontFaceCount + 1];
extern const cStr BitmapFormatChoices[3];
extern const cStr Direct3DDepthChoices[3];
extern const cStr DirectDrawDepthChoices[4];
