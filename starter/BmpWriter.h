// Writing 8-bit BMP files: the common layout every reader takes (a 40-byte info header,
// 256 colours, rows bottom-up from offset 1078).
#pragma once
#include <windows.h>

#include "starter/PixelCanvas.h"

// 1 when the whole file was written; a failed write leaves no file behind.
int WriteBmp8(const char* path, const cPixelCanvas& canvas, const RGBQUAD* palette);
