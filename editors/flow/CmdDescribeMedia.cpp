// Descriptions of the commands that show or play resources of the database, and of the code
// and loop commands (kinds 27 to 37 and 39).
#include "data/CommandOptionTables.h"
#include "data/Database.h"
#include "data/EdCommand.h"
#include "editors/flow/CmdDescribe.h"
#include "editors/flow/CmdDescribeParts.h"

namespace {
// Play mode "往復実行" (PlayModeTable) runs the effect there and back: twice its duration.
const int kPlayThereAndBack = 2;

// The duration of a chara or screen effect is its first parameter ("実行時間(1/10s)").
template <class T>
int KindEffectTime(const cVec<T>& effects, int index)
{
    // An index without an entry counts as duration 0, so the line can still be written. The
    // parameter is taken as a signed 16-bit number.
    const T* effect = FindEntry(effects, index);
    return effect ? (int16_t)effect->m_nParam[0] : 0;
}

// Shared by chara and screen effects. Parameter 0 is the effect, 1 the play mode and 2 the loop
// flag. The duration must be known before any text is added, because the time part opens the line.
template <class T>
void DescribeKindEffect(cStr& line, const cEdCommand& cmd, const cVec<T>& effects)
{
    int index = CmdParam(cmd, 0);
    int playMode = CmdParam(cmd, 1);
    int time = KindEffectTime(effects, index);
    // Doubled in 64 bits, so the product cannot overflow before HoldLineTime turns it into a line
    // time; a duration of 15 is handed over as 30.
    if (playMode == kPlayThereAndBack) time = HoldLineTime((int64_t)time * 2);
    AppendCmdTimePair(line, cmd, 0, time);
    AppendCmdHead(line, cmd);
    // Without an effect the play mode and loop flag are not printed, even if they are set.
    if (index == 0) {
        line += " なし";
        return;
    }
    AppendFormat(line, " %s", EntryName(effects, index).GetStr());
    // Play mode 0 is left unnamed, which keeps the ordinary line short.
    if (playMode != 0) AppendFormat(line, " %s", TableText(PlayModeTable, playMode).GetStr());
    if (CmdParam(cmd, 2) != 0) line += " ループ実行";
}

// " name" of database entry p0, at time 0.
template <class T>
void DescribeNamedEntry(cStr& line, const cEdCommand& cmd, const cVec<T>& list)
{
    AppendCmdLineStart(line, cmd, 0);
    AppendFormat(line, " %s", EntryName(list, CmdParam(cmd, 0)).GetStr());
}
}  // namespace

void DescribeCmdAnimeSet(cStr& line, const cEdCommand& cmd)
{
    DescribeNamedEntry(line, cmd, Database.m_vAnimeSet);
}

void DescribeCmdAnime(cStr& line, const cEdCommand& cmd)
{
    // The second time of the pair is the anime's total, worked out from the database at each call,
    // so the line follows changes to the anime.
    int anime = CmdParam(cmd, 0);
    AppendCmdTimePair(line, cmd, 0, AnimeTotalTime(anime));
    AppendCmdHead(line, cmd);
    AppendFormat(line, " %s", EntryName(Database.m_vAnime, anime).GetStr());
}

void DescribeCmdEffect(cStr& line, const cEdCommand& cmd)
{
    // Effect 0 means erase and returns early, before a total time or a name is looked up for it.
    int effect = CmdParam(cmd, 0);
    if (effect == 0) {
        // As the lists have always shown it: the separator stands twice here.
        line += "P-0";
        AppendCmdSeparator(line);
        AppendCmdHead(line, cmd);
        line += " エフェクトの消去";
        return;
    }
    AppendCmdTimePair(line, cmd, 0, EffectTotalTime(effect));
    AppendCmdHead(line, cmd);
    AppendFormat(line, " %s", EntryName(Database.m_vEffect, effect).GetStr());
}

void DescribeCmdCharaEffect(cStr& line, const cEdCommand& cmd)
{
    DescribeKindEffect(line, cmd, Database.m_vCharaEffect);
}

void DescribeCmdScrEffect(cStr& line, const cEdCommand& cmd)
{
    DescribeKindEffect(line, cmd, Database.m_vScrEffect);
}

void DescribeCmdPicture(cStr& line, const cEdCommand& cmd)
{
    // Picture 0 means erase: the show times in parameters 8 and 9 are then passed over for a fixed
    // "P-0". The choice is tested twice because the kind name has to stand between the time and
    // the text.
    int picture = CmdParam(cmd, 0);
    if (picture == 0)
        line += "P-0";
    else
        AppendShowTime(line, cmd, CmdParam(cmd, 8), CmdParam(cmd, 9));
    AppendCmdHead(line, cmd);
    if (picture == 0)
        line += " ピクチャーの消去";
    else
        AppendFormat(line, " %s", EntryName(Database.m_vPicture, picture).GetStr());
}

void DescribeCmdScreenColor(cStr& line, const cEdCommand& cmd)
{
    bool flash = CmdParam(cmd, 6) != 0;
    // Parameter 5 is the time of one change. With 10 here and 3 in parameter 7, a flash is handed
    // on as 30; without the flash flag parameter 7 is not used and the time stays 10.
    int time = CmdParam(cmd, 5);
    // A flash repeats the change p7 times.
    if (flash) time = HoldLineTime((int64_t)time * CmdParam(cmd, 7));
    AppendCmdTimePair(line, cmd, 0, time);
    AppendCmdHead(line, cmd);
    // Restoring the screen needs no colour, so the line ends here without the colour values or the
    // flash count. The time part above still includes the repeats.
    if (CmdParam(cmd, 4) != 0) {
        line += " 元に戻す";
        return;
    }
    AppendFormat(line, " R%d G%d B%d %d%%", CmdParam(cmd, 0), CmdParam(cmd, 1), CmdParam(cmd, 2),
                 CmdParam(cmd, 3));
    if (flash) AppendFormat(line, " 瞬間表示 × %d", CmdParam(cmd, 7));
}

void DescribeCmdBack(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
    // Parameter 0 is the number of the background and parameter 1 the entry of the show table.
    AppendFormat(line, " %d番 を %s", CmdParam(cmd, 0),
                 TableText(BackShowTable, CmdParam(cmd, 1)).GetStr());
}

void DescribeCmdSound(cStr& line, const cEdCommand& cmd)
{
    DescribeNamedEntry(line, cmd, Database.m_vSound);
}

void DescribeCmdBgm(cStr& line, const cEdCommand& cmd)
{
    DescribeNamedEntry(line, cmd, Database.m_vBgm);
}

void DescribeCmdCode(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
    // The text goes in as an argument and not as the format itself, so a percent sign in the code
    // is printed as it is.
    AppendFormat(line, " %s", cmd.m_strText.GetStr());
}

void DescribeCmdLoop(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
    // The sentence names the parameters in reverse: 3 in parameter 0 and 2 in parameter 1 read as
    // the next 2 commands repeated 3 times.
    AppendFormat(line, " 後続 %d 個のコマンドを %d 回繰り返す", CmdParam(cmd, 1), CmdParam(cmd, 0));
}
