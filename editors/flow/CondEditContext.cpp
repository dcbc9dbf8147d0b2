// The owner of the conditions being edited and the target names it gives.
#include "editors/flow/CondEditContext.h"

#include "data/CommandOptionTables.h"

// Remembers in one file-wide value whose conditions the open data window shows, and derives from
// it the distance permission of an edit context and the target names, so SetCondOwner must run
// before either is asked for.
static int CondOwner = CondOwnerNone;

int CurCondOwner()
{
    return CondOwner;
}

void SetCondOwner(int owner)
{
    CondOwner = owner;
}

cCondEditContext MakeCondEditContext(cEdCond* cond, int isNew)
{
    cCondEditContext context;
    context.m_lpCond = cond;
    context.m_bNew = isNew ? 1 : 0;
    context.m_bAllowDistance = CurCondOwner() == CondOwnerChara;
    return context;
}

void MakeTargetNames(cVec<cStr>& list, int chara, int system)
{
    const cStr* table = chara ? (system ? SubjectSelfSysTable : SubjectSelfTable)
                              : (system ? SubjectHeroSysTable : SubjectHeroTable);
    list.Release();
    // The tables end with an empty string, and list position i is target number i.
    for (int i = 0; !table[i].empty(); i++) list.push_back(table[i]);
}

void MakeTargetNameList(cVec<cStr>& list, int system)
{
    int owner = CurCondOwner();
    if (owner == CondOwnerNone) {
        // Emptied here too, so names of an earlier owner do not stay in the list.
        list.Release();
        return;
    }
    MakeTargetNames(list, owner == CondOwnerChara, system);
}
