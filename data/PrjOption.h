// The project options ("data\PrjOption.dat"): the project's default block, chara and item,
// the inheritance new and placed entries get, how test play finds the game program, and
// what becomes of a stage file of an older version when it is saved.
#pragma once
#include <cstdint>

#include "base/Record.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"

class cEdPrjOption : public cRecord {
public:
    cEdPrjOption();
    cEdPrjOption(const cEdPrjOption& o);
    cEdPrjOption& operator=(const cEdPrjOption& o);
    bool operator==(const cEdPrjOption& o) const;

    void RegisterFields(int nVersion) override;
    // A file that cannot be read whole leaves the options as they were and returns 0.
    int Load(FILE* file) override;
    int Save(FILE* file) override;

    void SetDefaults();
    // Brings the nine flag vectors to the group count of their type and every choice into
    // its table, and takes the inheritance off the default entries: what the options page
    // binds and indexes. Load runs it; so do the windows before they bind.
    void Validate();

    cEdBlock m_DefaultBlock;
    cEdChara m_DefaultChara;
    cEdItem m_DefaultItem;
    // Inheritance kinds (ePaletteKind) of a new stage palette entry, of a common palette entry
    // placed in a stage, and of a stage palette entry placed in a stage.
    int32_t m_nNewEntryInheritBlock;
    int32_t m_nNewEntryInheritChara;
    int32_t m_nNewEntryInheritItem;
    int32_t m_nCommonPutInheritBlock;
    int32_t m_nCommonPutInheritChara;
    int32_t m_nCommonPutInheritItem;
    int32_t m_nStagePutInheritBlock;
    int32_t m_nStagePutInheritChara;
    int32_t m_nStagePutInheritItem;
    // The flags given in those three situations, one per inheritance group of the type.
    cVec<uint8_t> m_bbNewEntryInheritBlock;
    cVec<uint8_t> m_bbNewEntryInheritChara;
    cVec<uint8_t> m_bbNewEntryInheritItem;
    cVec<uint8_t> m_bbCommonPutInheritBlock;
    cVec<uint8_t> m_bbCommonPutInheritChara;
    cVec<uint8_t> m_bbCommonPutInheritItem;
    cVec<uint8_t> m_bbStagePutInheritBlock;
    cVec<uint8_t> m_bbStagePutInheritChara;
    cVec<uint8_t> m_bbStagePutInheritItem;
    int32_t m_bAutoGameExe;  // test play looks for the game program itself
    cStr m_strGameExe;
    int32_t m_nOldStage;  // 0 move the old stage file to "old_ver", 1 keep it, 2 delete it

private:
    // The nine flag vectors in file order.
    cVec<uint8_t>* FlagVector(int i);
    const cVec<uint8_t>* FlagVector(int i) const { return const_cast<cEdPrjOption*>(this)->FlagVector(i); }
    int LoadWhole(FILE* file);
    void Migrate();
};

extern cEdPrjOption PrjOption;
