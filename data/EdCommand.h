// cEdCommand: one command of a chara's flow (set 0) or of an item's effect (set 1): the
// common fields, an int parameter vector sized by the kind, and the owned parts some kinds
// use. A command is copied deeply: a copy never shares an owned part with its source.
#pragma once
#include <cstdint>

#include "base/Ptr.h"
#include "base/Record.h"
#include "data/CommandKinds.h"
#include "data/EdCond.h"
#include "data/EdMove.h"
#include "data/EdShot.h"
#include "data/PaletteSizes.h"

class cEdFlow;

class cEdCommand : public cRecord {
public:
    cEdCommand();
    cEdCommand(const cEdCommand& o);
    ~cEdCommand() override;
    cEdCommand& operator=(const cEdCommand& o);
    bool operator==(const cEdCommand& o) const;
    bool operator!=(const cEdCommand& o) const { return !(*this == o); }
    void RegisterFields(int nVersion) override;
    // Clears the fields and releases the owned parts; the parameters and flows stay.
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // Brings the kind into its table, gives a move or shot kind its part, sizes the
    // parameters to the kind and resets database indexes past their lists.
    void Validate();
    // Resets references past the end of the palette lists they name.
    void ValidatePaletteRefs(const cPaletteSizes& sizes);
    // Resizes the parameters to `size`, moves entries pos to size - 2 one place up (the last
    // entry is overwritten) and sets p[pos] = value.
    void InsertParam(int pos, int value, int size);
    // The chara kind the command stands for (CharaKindOf).
    int CharaKind() const { return CharaKindOf(m_cSet, m_cKind); }

    int8_t m_cSet;            // eCmdSet
    int8_t m_cKind;           // index into the kind table of the set
    cStr m_strText;           // stage path, message text or code
    int16_t m_sTime;          // tenths of a second; a sword's comes from its sword type
    int16_t m_sTimeAdd;       // per clone value
    int8_t m_bParallel;
    int16_t m_sSound;         // sound of the database, 0 none
    int8_t m_bMuteOffscreen;  // no sound while the user is off screen
    int16_t m_sAnime;         // anime of the database, 0 none

    cVec<int32_t> m_vParam;
    cPtr<cEdMove> m_pMove;
    cPtr<cEdShot> m_pShot;
    cPtr<cCondList> m_pCondList;  // "フローの操作"
    cVec<cEdFlow> m_vFlow;        // item "フローの変更"
};

// Flows hold commands and the item's flow change holds flows: both are complete for every
// file that includes either header.
#include "data/EdFlow.h"
