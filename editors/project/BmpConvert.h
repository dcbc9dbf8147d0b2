// The conversion of 8-bit bitmaps to the colour numbers of the game's graphics: every pixel
// takes the nearest colour of the conversion table ("bmp\plt\Palette2.bmp"), moved into the
// numbers the game draws with, and the file gets the table the editor's graphics share.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/Str.h"
#include "base/Vec.h"

// What the tool's settings ask of one conversion (the bitmap fields of EditConfig).
struct cBmpConvertRules {
    int m_bUseTrans;     // pixels of m_nTransIndex become 0
    int m_nTransIndex;
    int m_bReplaceLine;  // pixels of m_nLineIn become m_nLineOut
    int m_nLineIn;
    int m_nLineOut;
};

// The rules the tool's settings give.
cBmpConvertRules ConvertRulesFromConfig();

// The colour number a match into the conversion table becomes: numbers the game recolours
// (1..15, 208..254) give 16, black (0) 52, white (255) 31; 16..207 stay.
uint8_t RemapMatchedIndex(int n);

// For every colour number of an input with the colour table input (256 entries): the
// colour number it becomes under the rules, matched against table (256 entries).
// 0 when the platform's palette could not be made.
int BuildColourMap(uint8_t* map, const RGBQUAD* input, const RGBQUAD* table,
                   const cBmpConvertRules& rules);

// The colour table a converted file carries: the conversion table with entries 10..15 and
// 208..239 taken from the editor palette.
void BuildOutputTable(RGBQUAD* out, const RGBQUAD* table, const RGBQUAD* editor);

// Converts input into output with the tool's settings; 1 on success, 0 after the failure
// has been shown ("%s のロードに失敗！", "%s は256色ではありません！", "%s のオープンに失敗！",
// "%s の書き込みに失敗！"). The output is written into a new file of its folder and put in
// place only when complete, so an input converted over itself is never lost.
int ConvertBmpToPalette(const char* output, const char* input);

// The output path of an input: the input itself when overwriting, else folder, one
// backslash and the input's file name. A path too long for the file system is refused by
// ConvertBmpToPalette with the output's name.
cStr ConvertOutputPath(const cStr& folder, const cStr& input, int overwrite);

// The converter writes each output into a new file beside it ("cnv-velmora-MACHINE-PROCESS-N.tmp",
// the writer's mark of base/WriterMark.h) and puts it in place when complete. Removes the new
// files in folder that a converter of this machine whose process has ended left behind; a
// running converter's files, those of another machine sharing the folder and every other file
// stay. The number removed.
int RemoveStaleConvertFiles(const char* folder);
// The same in each folder of the outputs, once a folder.
int RemoveStaleConvertFilesBeside(const cVec<cStr>& outputs);

// How the converter creates and closes its new files (tests make them fail).
struct cBmpWriteOps {
    FILE* (*Open)(const char* path);  // creates the new file
    int (*Close)(FILE* file);         // 1 when every byte reached the file
};
// Installs ops (null: the real file operations); returns the previous ones.
const cBmpWriteOps* SetBmpWriteOps(const cBmpWriteOps* ops);
// The most bytes of pixels the converter takes into memory (tests lower it to stand in for
// a machine short of memory); a larger input fails alone. Returns the previous limit.
size_t SetBmpPixelLimit(size_t bytes);

extern const char* const kBmpLoadFailedFormat;   // "%s のロードに失敗！"
extern const char* const kBmpNot256Format;       // "%s は256色ではありません！"
extern const char* const kBmpOpenFailedFormat;   // "%s のオープンに失敗！"
extern const char* const kBmpWriteFailedFormat;  // "%s の書き込みに失敗！"
