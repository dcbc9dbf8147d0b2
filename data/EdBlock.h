// cEdBlock: one block, alike as a common or stage palette entry, a block placed in a stage
// cell and the project's default block. A block whose graphic number is 0 is an empty cell.
#pragma once
#include <cstdint>

#include "base/Record.h"
#include "data/EdCond.h"
#include "data/InheritFlags.h"
#include "data/PaletteSizes.h"

class cEdBlock : public cRecord {
public:
    static constexpr int kInheritGroups = 11;

    cEdBlock();
    cEdBlock(const cEdBlock& o);
    cEdBlock& operator=(const cEdBlock& o);
    // Moves hand the texts and lists over: the undo history moves placed entries around.
    cEdBlock(cEdBlock&& o) noexcept = default;
    cEdBlock& operator=(cEdBlock&& o) noexcept = default;

    void RegisterFields(int nVersion) override;
    // Reads, migrates, applies the inheritance and validates.
    int Load(FILE* file) override;
    // Reads and migrates only: a palette read as a whole applies and validates once all of
    // its entries are there, since an entry may name one not read yet.
    int LoadStored(FILE* file);
    int Save(FILE* file) override;

    // Record defaults; the cell and the conditions stay.
    void Init();
    // The defaults with graphic number 0: an empty cell.
    void Erase();
    void Validate();
    void ValidatePaletteRefs();
    void ValidatePaletteRefs(const cPaletteSizes& sizes);

    // Copies every flagged group from the source entry (see Inherit.h).
    void ApplyInherit();
    void CopyInheritGroup(const cEdBlock& src, int group);

    int16_t m_sCellX = 0;
    int16_t m_sCellY = 0;
    int8_t m_cInheritKind = 0;   // ePaletteKind
    int16_t m_sInheritIndex = 0;  // 0 none
    cInheritFlags m_bbInherit;
    cStr m_strName;
    cVec<cEdCond> m_vCond;
    int8_t m_cCondJudge = 0;  // CondRuleTable
    int8_t m_bCondLatch = 0;
    int16_t m_sGraphic = 0;     // 0: an empty cell
    int8_t m_cGraphicKind = 0;  // BlockGraphicKindNames
    int16_t m_sFrame = 0;
    int8_t m_bFront = 0;
    int8_t m_bTransparent = 0;
    int8_t m_cMarkMode = 0;  // MarkModeNames
    int16_t m_sMark = 0;
    int8_t m_cBlockType = 0;    // BlockTypeNames
    int8_t m_cImmuneForce = 0;  // -1 none, else a force 0..7
    int8_t m_cAction = 0;       // BlockActionNames
    int32_t m_nActionX = 0;
    int8_t m_cItemKind = 0;  // obtained item: ePaletteKind
    int16_t m_sItemIndex = 0;
    int8_t m_bNoSummon = 0;

private:
    // The values of a new entry that are not 0.
    void SetDefaults();
};

// Blank cells are equal whatever else they hold; the cell position is never compared.
bool operator==(const cEdBlock& a, const cEdBlock& b);
// The whole entry, whatever its graphic: every field, the inherit flags and the lists.
bool SameEntry(const cEdBlock& a, const cEdBlock& b);
inline bool operator!=(const cEdBlock& a, const cEdBlock& b) { return !(a == b); }
