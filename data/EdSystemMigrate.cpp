// Migration of system settings read from files of older data versions: each step runs when
// the file is older than its threshold, in the order of the table, on the values as the
// earlier steps left them.
#include "data/EdSystem.h"

namespace {
// Sets v to its full size (new elements default, surplus dropped), moves the elements from
// index up by one (the last falls off) and stores value at index.
template <class T>
void InsertAt(cVec<T>& v, int size, int index, const T& value)
{
    // Resizing comes first so that the index exists even when the file held a short list. With
    // size 25 and index 16, elements 16 to 23 move to 17 to 24 and the old element 24 is lost. The
    // index must be below size.
    v.resize((size_t)size);
    v.ShiftUp(index);
    v[(size_t)index] = value;
}

void InsertTerm(cEdSystem& s, int index, const char* text)
{
    InsertAt(s.m_vTerm, cEdSystem::kTerms, index, cStr(text));
}

void InsertIniNumber(cEdSystem& s, int index, const char* key, int n)
{
    cEdIniOption option;
    option.SetNumber(key, n);
    InsertAt(s.m_vIniOption, cEdSystem::kIniOptions, index, option);
}

struct cSysMigration {
    int below;
    void (*step)(cEdSystem& s, int fileVersion);
};

// Thresholds rise down the table, and the insertion indexes rely on that order. For a file below
// 168, the stock flag stored at 16 by step 168 is pushed to 17 by step 201 and to 18 by step 210.
const cSysMigration SysMigrations[] = {
    {113, [](cEdSystem& s, int) { s.m_bTestFlowsAlways = 0; }},
    {157, [](cEdSystem& s, int) { s.m_bTitleImage = 0; }},
    {167, [](cEdSystem& s, int) {
         s.m_bStoryShowHighScore = 1;
         s.m_bStoryShowTotalScore = 1;
         s.m_bChallengeShowHighScore = 1;
         s.m_bChallengeShowTotalScore = 1;
     }},
    {168, [](cEdSystem& s, int) { InsertAt<uint8_t>(s.m_bbStock, cEdSystem::kStockTargets, 16, 1); }},
    {169, [](cEdSystem& s, int) {
         cEdTitleMenuItem autoSave;
         autoSave.m_bShow = 1;
         autoSave.m_strText = "オートセーブ";
         InsertAt(s.m_vMapMenu, cEdSystem::kMapMenuItems, 1, autoSave);
         // Three insertions at the same index come out reversed: the ON text ends at 12, the OFF
         // text at 13 and this one at 14, with the former term 12 at 15.
         InsertTerm(s, 12, "保存先が不明です！一度は「セーブ」して下さい！");
         InsertTerm(s, 12, "オートセーブＯＦＦ");
         InsertTerm(s, 12, "オートセーブＯＮ");
     }},
    {170, [](cEdSystem& s, int) { s.m_bEvenSpacing = 0; }},
    {181, [](cEdSystem& s, int) {
         for (size_t i = 0; i < s.m_vRanking.size(); i++) {
             cVec<uint8_t>& items = s.m_vRanking[i].m_bbItem;
             // The resize makes indexes 3 and 4 valid in a short list; these two, HP left and SP
             // left, then start cleared in each mode.
             items.resize(cEdSysFlagSet::kItems, 0);
             items[3] = 0;
             items[4] = 0;
         }
         // The order matters: the HP term goes in at 8, then the SP term at 9, and the former term
         // 8 ends at 10.
         InsertTerm(s, 8, "残りHP");
         InsertTerm(s, 9, "残りSP");
     }},
    {184, [](cEdSystem& s, int) { s.m_bReplayKeys = 1; }},
    {185, [](cEdSystem& s, int) { s.m_bClearOneUp = 1; }},
    {187, [](cEdSystem& s, int) {
         // Step 289 reads this format later: a file below 187 gets 0 here, and so
         // m_bColourAnime8bit becomes 1 there.
         s.m_nBitmapFormat = 0;
         s.m_byTransR = 0;
         s.m_byTransG = 177;
         s.m_byTransB = 0;
     }},
    {188, [](cEdSystem& s, int) {
         s.m_bStoryResetVarsOnMap = 1;
         s.m_bChallengeResetVarsOnDeath = 1;
         s.m_bFreeResetVarsOnDeath = 1;
     }},
    {191, [](cEdSystem& s, int) {
         s.m_bbInfiniteLives = {0, 0, 0, 1};
         s.m_bStoryMapOnDeath = 0;
         s.m_bMapShowLives = 0;
     }},
    {192, [](cEdSystem& s, int) { s.m_bTestResetVarsOnDeath = 1; }},
    {193, [](cEdSystem& s, int) {
         InsertTerm(s, 22, "リトライ");
         InsertTerm(s, 23, "マップへ戻る");
     }},
    {201, [](cEdSystem& s, int) { InsertAt<uint8_t>(s.m_bbStock, cEdSystem::kStockTargets, 14, 0); }},
    {202, [](cEdSystem& s, int) { s.m_bbBgmLoop.assign(cEdSystem::kSystemBgms, 1); }},
    {205, [](cEdSystem& s, int) { s.m_nFont = 60; }},
    {210, [](cEdSystem& s, int) { InsertAt<uint8_t>(s.m_bbStock, cEdSystem::kStockTargets, 9, 0); }},
    {214, [](cEdSystem& s, int) { s.m_bCompatAutoScroll = 1; }},
    {224, [](cEdSystem& s, int) {
         s.m_bStoryRetryCleared = 0;
         s.m_bChallengeRetryCleared = 0;
     }},
    {261, [](cEdSystem& s, int) { s.m_bCompatGiantFlyer = 1; }},
    {272, [](cEdSystem& s, int) { s.m_bDeathEffectByCommand = 0; }},
    {286, [](cEdSystem& s, int) {
         // The new entry at 0 moves the others up, so index 3 below is the option that stood at 2
         // before; a value of 3 or more there is cut to 2.
         InsertIniNumber(s, 0, "Direct3D", 1);
         if (s.m_vIniOption[3].m_nValue >= 3) s.m_vIniOption[3].m_nValue = 2;
     }},
    {287, [](cEdSystem& s, int) { s.m_bInvincibleEffect = 0; }},
    {289, [](cEdSystem& s, int) { s.m_bColourAnime8bit = s.m_nBitmapFormat == 0; }},
    {501, [](cEdSystem& s, int) { s.m_bbResetOnDeath.assign(cEdSystem::kStockTargets, 0); }},
    {515, [](cEdSystem& s, int) { s.m_nEffectSpeed = 16; }},
    {525, [](cEdSystem& s, int) { s.m_bCompatFlowCheck = 1; }},
    {555, [](cEdSystem& s, int) { s.m_bCompatThunderShot = 1; }},
    {567, [](cEdSystem& s, int) { InsertIniNumber(s, 4, "DD_VideoStretch", 0); }},
    {568, [](cEdSystem& s, int) {
         // For a file below 567, the DD_VideoStretch entry that the step before put at 4 ends at 6
         // after these two.
         InsertIniNumber(s, 4, "D3D_FontCache", 0);
         InsertIniNumber(s, 5, "DD_FontCache", 1);
     }},
    {587, [](cEdSystem& s, int) {
         s.m_vStatus.resize(cEdSystem::kStatusItems);
         // Items 2 and 3 are HP and SP; the resize above ensures that they exist.
         for (size_t i : {2, 3}) {
             s.m_vStatus[i].m_nBarLimit = 33;
             s.m_vStatus[i].m_nBarUnit = cEdStatusItem::kBarUnitPercent;
         }
     }},
    // Only files up to 616 showed the old summoning behaviour.
    {637, [](cEdSystem& s, int fileVersion) { s.m_bCompatBlockSummon = fileVersion <= 616; }},
    {669, [](cEdSystem& s, int) { s.m_bCompatKeyCond = 1; }},
    {670, [](cEdSystem& s, int) {
         s.m_nD3DDepth = 0;
         s.m_nDDDepth = 2;
     }},
    {672, [](cEdSystem& s, int) {
         s.m_vIniOption.resize(cEdSystem::kIniOptions);
         // The last of the ten entries is overwritten in place, not inserted, so nothing shifts.
         s.m_vIniOption[9].SetNumber("English", 0);
     }},
    {677, [](cEdSystem& s, int) { s.m_bCompatBlockRide = 1; }},
    {695, [](cEdSystem& s, int) { s.m_bCompatNegativeSpeed = 1; }},
    {696, [](cEdSystem& s, int) { s.m_bCompatHidden696 = 1; }},
    {697, [](cEdSystem& s, int) { s.m_bCompatPreStartFlow = 1; }},
    {721, [](cEdSystem& s, int) { s.m_bCompatWarpDirection = 1; }},
    {728, [](cEdSystem& s, int) { s.m_bCompatRushAngle = 1; }},
    {733, [](cEdSystem& s, int) { s.m_bCompatDistanceCond = 1; }},
    {744, [](cEdSystem& s, int) { s.m_bCompatFlowRepeat = 1; }},
    {749, [](cEdSystem& s, int) { s.m_bCompatCpuJump = 1; }},
    {752, [](cEdSystem& s, int) { s.m_bCompatCodeExpr = 1; }},
    {756, [](cEdSystem& s, int) { InsertTerm(s, 22, "マップへ戻る"); }},
    {757, [](cEdSystem& s, int) { s.m_bStoryMapFromPause = 0; }},
    {763, [](cEdSystem& s, int) {
         s.m_bCompatDamageTiming = 1;
         s.m_bCompatNoEffectShot = 1;
     }},
    {768, [](cEdSystem& s, int) { s.m_bCompatLineMoveRel = 1; }},
};
}  // namespace

void cEdSystem::Migrate(int fileVersion)
{
    // The threshold itself is excluded: a file at version 767 runs the last step alone, one at 768
    // runs none. Each step gets the version of the file, which does not change as the steps run.
    for (const cSysMigration& m : SysMigrations)
        if (fileVersion < m.below) m.step(*this, fileVersion);
}
