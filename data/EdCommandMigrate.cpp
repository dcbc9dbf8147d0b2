// The migration table of commands. Kind numbers are those stored at that point of the
// sequence: the renumbering at 734 changes them for the later rows.
#include "data/EdCommandMigrate.h"

#include "data/EdCommand.h"

namespace {
typedef void (*tCmdStep)(cEdCommand&);

struct cCmdMigration {
    int nBefore;        // applies to files older than this version
    int nKind[2];       // the kind in set 0 and in set 1; -1 when the set has no such step
    int bFromKind;      // the step applies to that kind and every later one
    tCmdStep Apply;
};

// Parameters read past the end of a short vector are 0 and writes there are dropped, so a
// damaged file cannot index past its parameters; Validate sizes them afterwards.
int P(const cEdCommand& c, int i)
{
    return (i >= 0 && i < c.m_vParam.Size()) ? c.m_vParam[(size_t)i] : 0;
}
void SetP(cEdCommand& c, int i, int value)
{
    if (i >= 0 && i < c.m_vParam.Size()) c.m_vParam[(size_t)i] = value;
}
// Wraps like the stored int32 instead of overflowing on a damaged value.
void AddP(cEdCommand& c, int i, int delta)
{
    SetP(c, i, (int32_t)((uint32_t)P(c, i) + (uint32_t)delta));
}
void Resize(cEdCommand& c, int size)
{
    c.m_vParam.resize((size_t)size, 0);
}

// The old system subject (2), with no targets before it.
const int kOldSystem = 2;

// A chara status was inserted at `threshold` for both sides of a status command.
template <int threshold>
void InsertStatus(cEdCommand& c)
{
    if (P(c, 0) == 0 && P(c, 3) != kOldSystem && P(c, 4) >= threshold) AddP(c, 4, 1);
    if (P(c, 6) == 2 && P(c, 12) != kOldSystem && P(c, 13) >= threshold) AddP(c, 13, 1);
}

void StageClearParams(cEdCommand& c) { Resize(c, 9); }
void BgmLoop(cEdCommand& c)
{
    Resize(c, 2);
    SetP(c, 1, 1);
}
void SetTargetRange(cEdCommand& c) { c.InsertParam(2, 0, 16); }
void PictureAboveCharas(cEdCommand& c) { c.InsertParam(6, 1, 15); }
void EffectPlayMode(cEdCommand& c) { c.InsertParam(1, 0, 3); }
void NoParams(cEdCommand& c) { Resize(c, 0); }
void FlowOpParams(cEdCommand& c) { Resize(c, 4); }
void Status2Flag(cEdCommand& c)
{
    if (P(c, 0) != kOldSystem && P(c, 1) >= 6) AddP(c, 1, 1);
}
// Graphic numbers of shots moved up by one; the sheet ends at 119. Counted wider than the
// stored value, so the largest number ends at 119 too instead of wrapping to a negative one.
const int kLastShotGraphic = kShotGraphicLast;
void GraphicShotNumber(cEdCommand& c)
{
    if (P(c, 0) != 3) return;
    long long number = (long long)P(c, 1) + 1;
    SetP(c, 1, number > kLastShotGraphic ? kLastShotGraphic : (int)number);
}
void ShotGraphicNumber(cEdCommand& c)
{
    cEdShot* shot = c.m_pShot.Get();
    if (!shot) return;
    int number = shot->m_sGraphic + 1;
    shot->m_sGraphic = (int16_t)(number > kLastShotGraphic ? kLastShotGraphic : number);
}
void ChargeAngle(cEdCommand& c)
{
    cEdMove* move = c.m_pMove.Get();
    if (!move) return;
    move->m_sAngle = 0;
    move->m_sAngleAdd = 0;
    move->m_bMirrorTurn = 1;
}
void MessageFollowScreen(cEdCommand& c)
{
    Resize(c, 18);
    SetP(c, 10, 1);
}
void PictureFollowScreen(cEdCommand& c)
{
    Resize(c, 15);
    SetP(c, 11, 0);
}
// Only messages placed on the screen follow it.
void MessageFollowByPlace(cEdCommand& c)
{
    SetP(c, 10, (P(c, 0) == 0 || P(c, 0) == 7) ? 1 : 0);
}
void MessageIds(cEdCommand& c)
{
    Resize(c, 18);
    SetP(c, 11, 0);
    SetP(c, 12, 0);
    SetP(c, 13, 0);
    SetP(c, 14, 1);
    SetP(c, 15, 0);
}
void PictureIds(cEdCommand& c)
{
    Resize(c, 15);
    SetP(c, 12, 0);
    SetP(c, 13, 0);
}
void MessageInterval(cEdCommand& c)
{
    Resize(c, 18);
    SetP(c, 16, 1);
}
// "パスで指定" was inserted before "ワールドクリア".
void StageClearMode(cEdCommand& c)
{
    if (P(c, 0) >= 2) AddP(c, 0, 1);
}
void MessageInstant(cEdCommand& c)
{
    Resize(c, 18);
    SetP(c, 17, 0);
}
void PictureInstant(cEdCommand& c)
{
    Resize(c, 15);
    SetP(c, 14, 0);
}
// Arrange commands of these files arranged shots alone.
void ArrangeShotOnly(cEdCommand& c)
{
    Resize(c, 5);
    SetP(c, 0, 11);
}
// Shot parameters were inserted into the arrangeable list after each of these.
void ArrangeShotParams(cEdCommand& c)
{
    if (P(c, 0) != 11) return;
    const int thresholds[] = {1, 2, 3, 13, 14, 15, 16};
    for (int t : thresholds)
        if (P(c, 1) > t) AddP(c, 1, 1);
}
// "消滅" was inserted at 24; an arrange command names a chara kind and follows.
void InsertVanishKind(cEdCommand& c)
{
    c.m_cKind += 1;
    int arrange = c.m_cSet == kCmdSetChara ? kCmdArrange : kCmdArrange - kItemKindOffset;
    if (c.m_cKind == arrange && P(c, 0) >= kCmdVanish) AddP(c, 0, 1);
}
void SetTargetCharaVar(cEdCommand& c)
{
    Resize(c, 16);
    SetP(c, 10, 0);
    SetP(c, 11, 1);
    SetP(c, 14, 0);
}
void FlowOpWhose(cEdCommand& c)
{
    Resize(c, 4);
    SetP(c, 3, 0);
}
void FlowOpCondList(cEdCommand& c)
{
    CreateShared(c.m_pCondList);
    c.m_pCondList.Get()->m_bEnabled = 0;
}

// Four targets replaced the one target of the older files: the values after it move by 3.
const int kTargetsAdded = 3;
void TurnTargets(cEdCommand& c)
{
    if (P(c, 0) >= 4) AddP(c, 0, 6);
}
void WarpTargets(cEdCommand& c)
{
    cEdMove* move = c.m_pMove.Get();
    if (move && move->m_cDirMode >= 2) move->m_cDirMode += kTargetsAdded;
}
void SetTargetWhich(cEdCommand& c) { c.InsertParam(0, 0, 16); }
void StatusTargets(cEdCommand& c)
{
    if (P(c, 0) == 0 && P(c, 3) >= kOldSystem) AddP(c, 3, kTargetsAdded);
    if (P(c, 6) == 2 && P(c, 12) >= kOldSystem) AddP(c, 12, kTargetsAdded);
}
void Status2Targets(cEdCommand& c)
{
    if (P(c, 0) >= kOldSystem) AddP(c, 0, kTargetsAdded);
}

const cCmdMigration kCmdMigrations[] = {
    {145, {17, 2}, 0, StageClearParams},
    {166, {35, 20}, 0, BgmLoop},
    {168, {22, 7}, 0, InsertStatus<10>},
    {189, {21, 6}, 0, SetTargetRange},
    {194, {31, 16}, 0, PictureAboveCharas},
    {195, {29, 14}, 0, EffectPlayMode},
    {195, {30, 15}, 0, EffectPlayMode},
    {203, {14, -1}, 0, NoParams},
    {203, {15, -1}, 0, NoParams},
    {203, {16, -1}, 0, FlowOpParams},
    {203, {22, 7}, 0, InsertStatus<5>},
    {210, {23, 8}, 0, Status2Flag},
    {219, {25, 10}, 0, GraphicShotNumber},
    {220, {11, -1}, 0, ShotGraphicNumber},
    {514, {5, -1}, 0, ChargeAngle},
    {545, {19, 4}, 0, MessageFollowScreen},
    {545, {31, 16}, 0, PictureFollowScreen},
    {546, {19, 4}, 0, MessageFollowByPlace},
    {547, {19, 4}, 0, MessageIds},
    {547, {31, 16}, 0, PictureIds},
    {556, {19, 4}, 0, MessageInterval},
    {722, {17, 2}, 0, StageClearMode},
    {723, {19, 4}, 0, MessageInstant},
    {723, {31, 16}, 0, PictureInstant},
    {726, {37, 22}, 0, ArrangeShotOnly},
    {727, {37, 22}, 0, ArrangeShotParams},
    {734, {24, 9}, 1, InsertVanishKind},
    {747, {21, 6}, 0, SetTargetCharaVar},
    {760, {16, -1}, 0, FlowOpWhose},
    {764, {16, -1}, 0, FlowOpCondList},
    {767, {9, -1}, 0, TurnTargets},
    {767, {20, 5}, 0, WarpTargets},
    {767, {21, 6}, 0, SetTargetWhich},
    {767, {22, 7}, 0, StatusTargets},
    {767, {23, 8}, 0, Status2Targets},
};

bool Matches(const cCmdMigration& step, const cEdCommand& c)
{
    if (c.m_cSet != kCmdSetChara && c.m_cSet != kCmdSetItem) return false;
    int kind = step.nKind[c.m_cSet];
    if (kind < 0) return false;
    return step.bFromKind ? c.m_cKind >= kind : c.m_cKind == kind;
}
}  // namespace

void MigrateCommand(cEdCommand& command, int fileVersion)
{
    for (const cCmdMigration& step : kCmdMigrations)
        if (fileVersion < step.nBefore && Matches(step, command)) step.Apply(command);
}
