// The pieces of the command descriptions.
#include "editors/flow/CmdDescribeParts.h"

#include <cstdarg>

#include "data/ChoiceTable.h"
#include "data/CommandOptionTables.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdCommand.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "data/TimeTotal.h"
#include "ui/Digits.h"

// Builds a line of command description by appending pieces to a string the caller owns, so the
// order of the calls is the order of the text: time part, separator and kind name, then details.
// Lookups answer missing data with an empty string, a zero or a default part, which lets the
// describers print without checks of their own. Names are read from GValInfo, Stage and Database
// at the time of the call, so the same command can read differently once those change.
const char* const kCmdSeparator = " ◆";

void AppendFormat(cStr& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    out += FormatStrV(format, args);
    va_end(args);
}

void AppendCmdTime(cStr& out, const cEdCommand& cmd, int value)
{
    // The cast keeps the low 16 bits as a signed value, so 40000 would be shown as -25536.
    AppendFormat(out, cmd.m_bParallel == 1 ? "P-%d" : "%d", (int)(int16_t)value);
}

void AppendCmdTimeText(cStr& out, const cEdCommand& cmd, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    cStr text = FormatStrV(format, args);
    va_end(args);
    // The finished text goes in as a "%s" argument and not as the format, so a percent sign in it
    // is not read as a conversion.
    AppendFormat(out, cmd.m_bParallel == 1 ? "P-%s" : "%s", text.GetStr());
}

void AppendCmdTimePair(cStr& out, const cEdCommand& cmd, int a, int b)
{
    AppendFormat(out, cmd.m_bParallel == 1 ? "P-%d(%d)" : "%d(%d)", (int)(int16_t)a,
                 (int)(int16_t)b);
}

void AppendCmdKindName(cStr& out, const cEdCommand& cmd)
{
    // A set other than the chara set is looked up as the item set, so the lookup gets one of these
    // two.
    int set = cmd.m_cSet == kCmdSetChara ? kCmdSetChara : kCmdSetItem;
    AppendCmdSeparator(out);
    AppendFormat(out, " %s", CmdKindName(set, (uint8_t)cmd.m_cKind).GetStr());
}

void AppendCmdSeparator(cStr& out)
{
    out += kCmdSeparator;
}

void AppendCmdHead(cStr& out, const cEdCommand& cmd)
{
    AppendCmdKindName(out, cmd);
    AppendCmdSeparator(out);
}

void AppendCmdLineStart(cStr& out, const cEdCommand& cmd, int time)
{
    AppendCmdTime(out, cmd, time);
    AppendCmdHead(out, cmd);
}

namespace {
// How long a message or a picture is shown (MsgShowUntilTable, PicShowUntilTable).
const int kShowUntilKey = 0;
const int kShowUntilStageEnd = 1;
const int kShowForTime = 2;
}  // namespace

void AppendShowTime(cStr& out, const cEdCommand& cmd, int until, int time)
{
    switch (until) {
    case kShowUntilKey:
        out += "?";
        break;
    case kShowUntilStageEnd:
        out += "P-0(∞)";
        break;
    case kShowForTime:
        AppendCmdTimePair(out, cmd, 0, time);
        break;
    default:
        break;
    }
}

double CalcMoveTime(int speed, int distance, int unit)
{
    if (speed == 0) return 0.0;
    double dots = unit == 1 ? (double)distance : (double)distance * 16;
    // speed / 10.0 is dots per frame, and frames / 6 gives tenths of a second at 60 frames a
    // second. Speed 20 over distance 3 with unit 0: 48 dots / 2.0 = 24 frames, which is 4.0.
    return dots / (speed / 10.0) / 6.0;
}

double CalcMoveTime2(int end, int start, int step)
{
    if (step == 0) return 0.0;
    // The cast comes first so that the division keeps its fraction. From 0 to 360 at step 3: 120
    // frames * 10 / 6 = 200. An end below the start with a positive step gives a negative time.
    return (double)(end - start) / step * 10 / 6;
}

int32_t CmdParam(const cEdCommand& cmd, int i)
{
    return i >= 0 && i < cmd.m_vParam.Size() ? cmd.m_vParam[(size_t)i] : 0;
}

const cEdMove& CmdMove(const cEdCommand& cmd)
{
    // Static because a reference to it is returned; all commands without a movement part share
    // this one object.
    static const cEdMove none;
    return cmd.m_pMove.Get() ? *cmd.m_pMove.Get() : none;
}

const cEdShot& CmdShot(const cEdCommand& cmd)
{
    static const cEdShot none;
    return cmd.m_pShot.Get() ? *cmd.m_pShot.Get() : none;
}

const cStr& TableText(const cStr* table, int index)
{
    return ChoiceText(table, index);
}

cStr IndexNumber(int index)
{
    cStr number;
    FormatDigits(number, index, 3, 1, 0);
    return number;
}

namespace {
template <class T>
const cStr& PaletteEntryName(int palette, int index)
{
    static const cStr none;
    // Palette 0 is the common palette and 1 the stage palette; other values name none.
    if (palette != 0 && palette != 1) return none;
    const cVec<T>* list = PaletteList<T>(palette == 0 ? kPaletteCommon : kPaletteStage);
    // The entry type selects the list, so one template serves blocks, charas and items; a null
    // list reads as an empty name.
    return list ? EntryName(*list, index) : none;
}
}  // namespace

const cStr& BlockEntryName(int palette, int index)
{
    return PaletteEntryName<cEdBlock>(palette, index);
}

const cStr& CharaEntryName(int palette, int index)
{
    return PaletteEntryName<cEdChara>(palette, index);
}

const cStr& ItemEntryName(int palette, int index)
{
    return PaletteEntryName<cEdItem>(palette, index);
}

void AppendNumberedName(cStr& out, int index, const cStr& name)
{
    AppendFormat(out, " 「%s %s」", IndexNumber(index).GetStr(), name.GetStr());
}

const cStr& CharaVarName(int number)
{
    // Stored numbers do not start at 0, so kCharaVarFirst is passed as the number the table starts
    // from.
    return ChoiceText(CharaVarNameTable, number, kCharaVarFirst);
}

const cStr& VarName(int scope, int index)
{
    static const cStr none;
    if (scope == 0) return EntryName(GValInfo, index);
    if (scope == 1) return EntryName(Stage.m_vVarName, index);
    return none;
}

int AnimeTotalTime(int anime)
{
    const cEdAnime* entry = FindEntry(Database.m_vAnime, anime);
    return entry ? SumTimes(entry->m_vFrame) : 0;
}

int HoldLineTime(int64_t time)
{
    if (time > INT16_MAX) return INT16_MAX;
    if (time < INT16_MIN) return INT16_MIN;
    return (int)time;
}

int EffectTotalTime(int effect)
{
    const cEdEffect* entry = FindEntry(Database.m_vEffect, effect);
    if (!entry) return 0;
    // Each duration as its low 16 bits; the total has no limit of its own.
    int64_t total = 0;
    for (const cEdEffectFrame& frame : entry->m_vFrame) total += (int16_t)(frame.m_nTime & 0xFFFF);
    // The 64-bit sum is limited only here, at the end: two frames of 20000 add up to 40000 and are
    // returned as 32767.
    return HoldLineTime(total);
}
