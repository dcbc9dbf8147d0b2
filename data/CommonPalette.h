// The common palette ("data\CommonPalette.cplt4"): the project-wide lists of blocks, charas
// and items that every stage can place and every stage palette entry can take from.
#pragma once
#include "base/Record.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"

class cEdCommonPalette : public cRecord {
public:
    cEdCommonPalette();

    // The palette record itself stores no field.
    void RegisterFields(int nVersion) override;
    // Reads the three lists whole; a file that cannot be read whole leaves the palette as it
    // was and returns 0.
    int Load(FILE* file) override;
    int Save(FILE* file) override;

    // Each list holds only its blank entry 0.
    void SetDefaults();
    // Each list holds at least 2 entries (entry 1 made from the project's default entry);
    // every entry is validated and its palette references checked.
    void Validate();
    // Validates every entry, and with flag set checks their palette references too; copies
    // nothing from inheritance sources.
    void Refresh(int flag);

    // Entry 0 of each list is the blank entry; name lists and inheritance indexes start at 1.
    cVec<cEdBlock> m_vBlock;
    cVec<cEdChara> m_vChara;
    cVec<cEdItem> m_vItem;
};

extern cEdCommonPalette CommonPalette;
