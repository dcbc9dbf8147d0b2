// cEdItem: one item, alike as a palette entry, an item placed in a stage cell and the
// project's default item. Its effect is a list of commands of the item command set.
#pragma once
#include <cstdint>

#include "base/Record.h"
#include "data/EdCommand.h"
#include "data/EdCond.h"
#include "data/InheritFlags.h"
#include "data/PaletteSizes.h"

class cEdItem : public cRecord {
public:
    static constexpr int kInheritGroups = 13;

    cEdItem();
    cEdItem(const cEdItem& o);
    cEdItem& operator=(const cEdItem& o);
    // Moves hand the texts and lists over: the undo history moves placed entries around.
    cEdItem(cEdItem&& o) noexcept = default;
    cEdItem& operator=(cEdItem&& o) noexcept = default;

    void RegisterFields(int nVersion) override;
    // Reads, migrates, applies the inheritance and validates.
    int Load(FILE* file) override;
    // Reads and migrates only: a palette read as a whole applies and validates once all of
    // its entries are there, since an entry may name one not read yet.
    int LoadStored(FILE* file);
    int Save(FILE* file) override;

    // Record defaults; the cell, the conditions and the effect stay.
    void Init();
    // The defaults with graphic number 0: an empty cell.
    void Erase();
    void Validate();
    void ValidatePaletteRefs();
    void ValidatePaletteRefs(const cPaletteSizes& sizes);

    void ApplyInherit();
    void CopyInheritGroup(const cEdItem& src, int group);

    int16_t m_sCellX = 0;
    int16_t m_sCellY = 0;
    int8_t m_cInheritKind = 0;
    int16_t m_sInheritIndex = 0;
    cInheritFlags m_bbInherit;
    cStr m_strName;
    cVec<cEdCond> m_vCond;
    int8_t m_cCondJudge = 0;
    int8_t m_bCondLatch = 0;
    int16_t m_sOffsetX = 0;
    int16_t m_sOffsetY = 0;
    int16_t m_sGraphic = 0;  // 0: an empty cell
    int8_t m_cGraphicKind = 0;
    int16_t m_sFrame = 0;
    int8_t m_cZ = 0;
    int8_t m_bTransparent = 0;
    int8_t m_cMarkMode = 0;
    int16_t m_sMark = 0;
    int8_t m_cGetType = 0;  // GetTypeNames
    int8_t m_bShowAbove = 0;
    int8_t m_cGiant = 0;
    int16_t m_sSound = 0;  // Database.m_vSound
    cVec<cEdCommand> m_vEffect;

private:
    // The values of a new entry that are not 0.
    void SetDefaults();
};

// Blank cells are equal whatever else they hold; the cell position is never compared.
bool operator==(const cEdItem& a, const cEdItem& b);
// The whole entry, whatever its graphic: every field, the inherit flags and the lists.
bool SameEntry(const cEdItem& a, const cEdItem& b);
inline bool operator!=(const cEdItem& a, const cEdItem& b) { return !(a == b); }
