// The game's system settings ("data\System.dat"): title, per-mode switches, lives,
// rankings, status window, menu texts and terms, system sounds and music, the defaults of
// the game's "System.ini", the bitmap format and the compatibility switches that make the
// game repeat the behaviour of older versions. The editor itself reads only a few of them.
#pragma once
#include <cstdint>

#include "base/Record.h"
#include "data/EdSystemItems.h"

class cEdSystem : public cRecord {
public:
    // The number of elements the settings pages address in each vector.
    static const int kStockTargets = 25;
    static const int kStatusItems = 5;
    static const int kTitleMenuItems = 7;
    static const int kMapMenuItems = 4;
    static const int kOptionMenuItems = 6;
    static const int kRankingKinds = 4;
    static const int kGameModes = 4;  // story, challenge, free, and one no page shows
    static const int kSoundFiles = 17;
    static const int kSystemBgms = 4;
    static const int kTerms = 29;
    static const int kIniOptions = 10;

    cEdSystem();
    cEdSystem(const cEdSystem& o);
    cEdSystem& operator=(const cEdSystem& o);
    bool operator==(const cEdSystem& o) const;

    void RegisterFields(int nVersion) override;
    int Load(FILE* file) override;
    int Save(FILE* file) override;

    void SetDefaults();
    // System music indexes past the database's BGM list (or negative) become 0.
    void ClampIndexes();
    // Vectors a file held short gain the default elements they lack; surplus stays, so a
    // file round-trips.
    void PadVectors();

    cStr m_strTitle;
    cVec<uint8_t> m_bbStock;          // stock targets carried between stages
    cVec<uint8_t> m_bbResetOnDeath;   // per stock target: reset after the hero's death
    int32_t m_bClearOneUp = 0;
    int32_t m_nScorePerOneUp = 0;
    int32_t m_bHidePlacedOnPause = 0;
    int32_t m_bSymbolImages = 0;
    int32_t m_nFont = 0;               // FontFaceNames
    int32_t m_bEvenSpacing = 0;
    int32_t m_bReplayKeys = 0;
    int32_t m_bTestFlowsAlways = 0;
    cVec<cEdStatusItem> m_vStatus;     // world score, score, HP, SP, lives
    int32_t m_bTitleImage = 0;
    cVec<cEdTitleMenuItem> m_vTitleMenu;
    cVec<cEdTitleMenuItem> m_vMapMenu;
    cVec<cEdTitleMenuItem> m_vOptionMenu;
    cVec<cStr> m_vRankingKind;
    int32_t m_bStoryShareLives = 0;
    int32_t m_bStoryMapOnDeath = 0;
    int32_t m_bMapShowLives = 0;
    int32_t m_nChallengeWorlds = 0;
    int32_t m_bChallengeAllWorlds = 0;
    cVec<int32_t> m_vInitLives;        // per game mode
    cVec<int32_t> m_bbInfiniteLives;   // per game mode
    cVec<cEdSysFlagSet> m_vRanking;    // per game mode
    int32_t m_bStoryShowHighScore = 0;
    int32_t m_bStoryShowTotalScore = 0;
    int32_t m_bStoryResetVarsOnMap = 0;
    int32_t m_bStoryRetryCleared = 0;
    int32_t m_bStoryMapFromPause = 0;
    int32_t m_bChallengeShowHighScore = 0;
    int32_t m_bChallengeShowTotalScore = 0;
    int32_t m_bChallengeResetVarsOnDeath = 0;
    int32_t m_bChallengeRetryCleared = 0;
    int32_t m_bFreeResetVarsOnDeath = 0;
    int32_t m_bTestResetVarsOnDeath = 0;
    int32_t m_nBitmapFormat = 0;       // BitmapFormatChoices
    uint8_t m_byTransR = 0;            // transparent colour of 24-bit bitmaps
    uint8_t m_byTransG = 0;
    uint8_t m_byTransB = 0;
    cVec<cStr> m_vSoundFile;
    cVec<int32_t> m_vBgm;              // title, story, challenge, options: database BGM index
    cVec<uint8_t> m_bbBgmLoop;
    cVec<cStr> m_vTerm;
    cVec<cEdIniOption> m_vIniOption;
    int32_t m_bCompatAutoScroll = 0;
    int32_t m_bCompatGiantFlyer = 0;
    int32_t m_bDeathEffectByCommand = 0;
    int32_t m_bInvincibleEffect = 0;
    int32_t m_nEffectSpeed = 0;
    int32_t m_bColourAnime8bit = 0;
    int32_t m_bCompatFlowCheck = 0;
    int32_t m_bCompatThunderShot = 0;
    int32_t m_bCompatBlockSummon = 0;
    int32_t m_bCompatKeyCond = 0;
    int32_t m_bCompatBlockRide = 0;
    int32_t m_bCompatNegativeSpeed = 0;
    int32_t m_bCompatPreStartFlow = 0;
    int32_t m_bCompatWarpDirection = 0;
    int32_t m_bCompatRushAngle = 0;
    int32_t m_bCompatDistanceCond = 0;
    int32_t m_bCompatFlowRepeat = 0;
    int32_t m_bCompatCpuJump = 0;
    int32_t m_bCompatCodeExpr = 0;
    int32_t m_bCompatDamageTiming = 0;
    int32_t m_bCompatNoEffectShot = 0;
    int32_t m_bCompatLineMoveRel = 0;
    int32_t m_bCompatHidden696 = 0;
    int32_t m_nD3DDepth = 0;           // Direct3DDepthChoices
    int32_t m_nDDDepth = 0;            // DirectDrawDepthChoices

private:
    // Brings a file older than the current version up to date (EdSystemMigrate.cpp).
    void Migrate(int fileVersion);
    void CopyVectors(const cEdSystem& o);
};

extern cEdSystem SystemData;
