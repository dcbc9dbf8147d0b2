// cEdChara: one chara (the player or a computer-operated one), alike as a palette entry, a
// chara placed in a stage cell and the project's default chara. Its behaviour is its flows.
#pragma once
#include <cstdint>

#include "base/Record.h"
#include "data/EdCond.h"
#include "data/EdFlow.h"
#include "data/InheritFlags.h"
#include "data/PaletteSizes.h"

// The chara's inheritance groups: flag g of m_bbInherit takes group g from the source entry.
// The basic page holds groups Name to OffsetY, the graphic page Graphic to View, the ability
// page HP to HoldItem and the flow page Flows.
enum eCharaInherit {
    kCharaInheritName = 0,
    kCharaInheritOperation,
    kCharaInheritForce,
    kCharaInheritId,
    kCharaInheritCond,
    kCharaInheritFacing,
    kCharaInheritClones,
    kCharaInheritOffsetX,
    kCharaInheritOffsetY,
    kCharaInheritGraphic,
    kCharaInheritAnimeSet,
    kCharaInheritZ,
    kCharaInheritTransparent,
    kCharaInheritStartEffect,
    kCharaInheritDeathEffect,
    kCharaInheritMark,
    kCharaInheritFixedDir,
    kCharaInheritFlying,
    kCharaInheritInvincible,
    kCharaInheritBlock,
    kCharaInheritGiant,
    kCharaInheritScrollSync,
    kCharaInheritView,
    kCharaInheritHP,
    kCharaInheritSP,
    kCharaInheritBodyHitRange,
    kCharaInheritBodyPower,
    kCharaInheritBodyImpact,
    kCharaInheritBodyEffect,
    kCharaInheritDefence,
    kCharaInheritImpactResist,
    kCharaInheritStopEase,
    kCharaInheritAction,
    kCharaInheritGroup,
    kCharaInheritScore,
    kCharaInheritHoldItem,
    kCharaInheritFlows,
    kCharaInheritCount
};

class cEdChara : public cRecord {
public:
    static constexpr int kInheritGroups = kCharaInheritCount;

    cEdChara();
    cEdChara(const cEdChara& o);
    cEdChara& operator=(const cEdChara& o);
    // Moves hand the texts and lists over: the undo history moves placed entries around.
    cEdChara(cEdChara&& o) noexcept = default;
    cEdChara& operator=(cEdChara&& o) noexcept = default;

    void RegisterFields(int nVersion) override;
    // Reads, migrates, applies the inheritance and validates.
    int Load(FILE* file) override;
    // Reads and migrates only: a palette read as a whole applies and validates once all of
    // its entries are there, since an entry may name one not read yet.
    int LoadStored(FILE* file);
    int Save(FILE* file) override;

    // Record defaults; the cell, the conditions and the flows stay.
    void Init();
    // An empty cell of the chara layer.
    void InitEmpty();
    // The facing turns between left (0) and right (1).
    void ToggleFacing();
    // A cell of the chara layer that holds the player: a chara (a graphic) the player operates.
    bool IsPlacedPlayer() const { return m_sGraphic != 0 && m_cOperation == 0; }
    void Validate();
    void ValidatePaletteRefs();
    void ValidatePaletteRefs(const cPaletteSizes& sizes);

    void ApplyInherit();
    void CopyInheritGroup(const cEdChara& src, int group);

    int16_t m_sCellX = 0;
    int16_t m_sCellY = 0;
    int32_t m_nHeldItem = 0;  // position among the stage file's items, -1 none; set by the writer
    int8_t m_cInheritKind = 0;
    int16_t m_sInheritIndex = 0;
    cInheritFlags m_bbInherit;
    cStr m_strName;
    cVec<cEdCond> m_vCond;
    int8_t m_cCondJudge = 0;
    int8_t m_bCondLatch = 0;
    int8_t m_bFaceRight = 0;
    int8_t m_cClones = 0;
    int16_t m_sOffsetX = 0;
    int16_t m_sCloneStepX = 0;
    int16_t m_sOffsetY = 0;
    int16_t m_sCloneStepY = 0;
    int8_t m_bMirrorX = 0;
    int8_t m_bMirrorY = 0;
    int16_t m_sGraphic = 0;     // 0: an empty cell
    int8_t m_cGraphicKind = 0;  // GraphicKindNames; 4 the dedicated chara bitmaps
    int16_t m_sGraphicShift = 0;
    int16_t m_sAnimeSet = 0;  // Database.m_vAnimeSet
    int8_t m_cZ = 0;
    int8_t m_bTransparent = 0;
    int16_t m_sStartEffect = 0;  // Database.m_vCharaEffect
    int8_t m_cStartEffectRun = 0;
    int8_t m_bStartEffectLoop = 0;
    int16_t m_sDeathEffect = 0;  // Database.m_vCharaEffect
    int8_t m_cDeathEffectRun = 0;
    int8_t m_cMarkMode = 0;
    int16_t m_sMark = 0;
    int8_t m_cOperation = 0;  // 0 player, 1 computer
    int8_t m_cPlayerNo = 0;
    int8_t m_cForce = 0;
    int8_t m_cCharaId = 0;
    int8_t m_cFlying = 0;
    int8_t m_bFixedDir = 0;
    int8_t m_cInvincible = 0;
    int8_t m_cInvincibleFx = 0;
    int8_t m_bBlock = 0;
    int8_t m_cGiant = 0;  // n: enlarged n times
    int8_t m_bScrollSync = 0;
    int8_t m_cViewShape = 0;
    int8_t m_cViewRange = 0;
    int32_t m_nHP = 0;
    int32_t m_nSP = 0;
    int16_t m_sStopEase = 0;
    int8_t m_cBodyHitRange = 0;
    int32_t m_nBodyPower = 0;
    int8_t m_cBodyImpact = 0;
    int16_t m_sBodyEffect = 0;  // Database.m_vEffect
    int32_t m_nDefence = 0;
    int8_t m_cImpactResist = 0;
    int32_t m_nScore = 0;
    int8_t m_bHoldItem = 0;
    int8_t m_bGroup = 0;
    int16_t m_sGroup = 0;
    int8_t m_cActRange = 0;
    int8_t m_cActJudge = 0;
    cVec<cEdFlow> m_vFlow;

private:
    void Migrate();
    // The values of a new entry that are not 0.
    void SetDefaults();
};

// Blank cells are equal whatever else they hold; cell, held item are never compared.
bool operator==(const cEdChara& a, const cEdChara& b);
// The whole entry, whatever its graphic: every field, the inherit flags and the lists.
bool SameEntry(const cEdChara& a, const cEdChara& b);
inline bool operator!=(const cEdChara& a, const cEdChara& b) { return !(a == b); }

// A flow that differs from a new one at most in the settings no page shows on its own line:
// validation removes it.
bool IsBlankFlow(const cEdFlow& flow);
