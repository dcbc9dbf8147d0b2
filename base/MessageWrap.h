// Line breaks for message boxes. A box wraps a line that is wider than its text area wherever
// the width runs out, even before the "ん！" that ends a sentence; lines that are too wide are
// broken here first, where a reader would break them: after punctuation or a space, between a
// particle and the word that follows, never inside an ASCII word, before a character that may
// not start a line, or so that only a few characters are left for the next line.
#pragma once
#include <functional>

#include "base/Str.h"

// The width of the first bytes of a text, in the units of the limit.
typedef std::function<int(const char* text, int bytes)> cTextMeasure;

// The text with every line wider than limit broken into lines that are not (a line is cut
// where it must only when no better place lies within the limit). The characters are kept;
// a space a break falls on is dropped.
cStr WrapMessageLines(const char* text, int limit, const cTextMeasure& measure);

// The text as a real message box gets it: measured in the boxes' font, each line at most
// kMessageLineChars full-width characters wide, which every box's text area holds.
const int kMessageLineChars = 22;
cStr WrapForMessageBox(const char* text);
