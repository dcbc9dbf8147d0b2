// The pieces the command descriptions are built from: the time part, the kind name and
// separators, computed move times, and checked reads of the command's values and of the
// names it refers to. A value from a file never indexes past a table or a list: a missing
// parameter reads 0, a missing movement or shot part reads as a default one, and an index
// outside its table or list gives an empty name.
#pragma once
#include <cstdint>

#include "base/Str.h"
#include "base/Vec.h"
#include "data/EntryRefs.h"

class cEdCommand;
class cEdMove;
class cEdShot;

// The separator between the parts of a line.
extern const char* const kCmdSeparator;

// Appends printf-style text to out.
void AppendFormat(cStr& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// "P-%d" of the value (as int16) for a parallel command, else "%d".
void AppendCmdTime(cStr& out, const cEdCommand& cmd, int value);
// The formatted text, with "P-" in front for a parallel command.
void AppendCmdTimeText(cStr& out, const cEdCommand& cmd, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// "P-%d(%d)" of a and b (both as int16) for a parallel command, else "%d(%d)".
void AppendCmdTimePair(cStr& out, const cEdCommand& cmd, int a, int b);
// The separator, a blank and the kind name in the table of the command's set.
void AppendCmdKindName(cStr& out, const cEdCommand& cmd);
void AppendCmdSeparator(cStr& out);
// The kind name and the separator after it: what stands between the time and the details.
void AppendCmdHead(cStr& out, const cEdCommand& cmd);
// The time part of the value (AppendCmdTime), then the head: a line without details.
void AppendCmdLineStart(cStr& out, const cEdCommand& cmd, int time);
// The time part of a message or picture: "?" shown until a key, "P-0(∞)" until the stage
// ends, the pair of 0 and the time when shown for a time; nothing for another value.
void AppendShowTime(cStr& out, const cEdCommand& cmd, int until, int time);

// Tenths of a second a move of speed and distance takes (unit 1 dots, else half blocks).
double CalcMoveTime(int speed, int distance, int unit);
// Tenths of a second a circle move from start to end angle takes at step per frame.
double CalcMoveTime2(int end, int start, int step);

// Parameter i of the command; 0 when the vector is shorter.
int32_t CmdParam(const cEdCommand& cmd, int i);
// The command's movement or shot part, or a default one when it has none.
const cEdMove& CmdMove(const cEdCommand& cmd);
const cEdShot& CmdShot(const cEdCommand& cmd);

// The string at a stored index of a fixed choice table ended by an empty string.
const cStr& TableText(const cStr* table, int index);
// The index as a number of at least three digits with leading zeros: 7 gives "007".
cStr IndexNumber(int index);
// The name of an entry of a list of named records; empty outside the list.
template <class T, eFailForm F>
const cStr& EntryName(const cVec<T, F>& list, int index)
{
    static const cStr none;
    const T* entry = FindEntry(list, index);
    return entry ? entry->m_strName : none;
}
// The name of a block, chara or item entry of the common palette (palette 0) or of the stage
// palette (palette 1); empty for another palette or an index past the palette's end.
const cStr& BlockEntryName(int palette, int index);
const cStr& CharaEntryName(int palette, int index);
const cStr& ItemEntryName(int palette, int index);
// " 「NNN name」" of an entry index and its name.
void AppendNumberedName(cStr& out, int index, const cStr& name);
// The name of a chara variable by its stored number 1 to 8.
const cStr& CharaVarName(int number);
// The name of a common variable (scope 0) or a stage variable (scope 1).
const cStr& VarName(int scope, int index);
// A computed time of a line, held within what an int16 holds (-32768 to 32767) rather than
// wrapped to a value of the other sign.
int HoldLineTime(int64_t time);
// The duration total of the frames of a database anime, held at 9999.
int AnimeTotalTime(int anime);
// The duration total of the frames of a database effect, held by HoldLineTime.
int EffectTotalTime(int effect);
