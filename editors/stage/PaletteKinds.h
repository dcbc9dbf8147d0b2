// What the palette windows need of each kind of entry: its brush, the project's default
// entry and the defaults of a new entry, the clipboard holder and the inheritance pass.
#pragma once
#include "data/EdStage.h"
#include "data/EntryRefs.h"
#include "data/PrjOption.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndPalette.h"

// Ties each entry type to the shared objects and calls that serve it, so code written as a
// template over the entry type reaches the right brush, defaults, clipboard holder and inheritance
// pass at compile time. The primary template is declared without a body, so a type with no
// specialization here fails to compile instead of getting some fallback. The members are static
// and forward to StageEditState, PrjOption, Stage or a free function; no state is kept here.
template <class T>
struct cPaletteKind;

template <>
struct cPaletteKind<cEdBlock> {
    static const int kType = kEntryBlock;
    // A live reference, not a copy: writing through it changes the brush the whole stage editor
    // shares. Pointers to its elements must not be kept across cStageEditState::Reset, which
    // resets the vector.
    static cVec<cEdBlock>& Brush() { return StageEditState.m_vBrushBlock; }
    static const cEdBlock& Default() { return PrjOption.m_DefaultBlock; }
    static int NewSource() { return PrjOption.m_nNewEntryInheritBlock; }
    static const cVec<uint8_t>& NewFlags() { return PrjOption.m_bbNewEntryInheritBlock; }
    static int Hold(const cEdBlock& e) { return HoldCopiedBlock(e); }
    static void Get(cEdBlock& e) { GetCopiedBlock(e); }
    static void InheritAll() { Stage.ApplyInheritAll<cEdBlock>(); }
    static void InheritStage() { Stage.ApplyStageInherit<cEdBlock>(); }
};

template <>
struct cPaletteKind<cEdChara> {
    static const int kType = kEntryChara;
    static cVec<cEdChara>& Brush() { return StageEditState.m_vBrushChara; }
    static const cEdChara& Default() { return PrjOption.m_DefaultChara; }
    static int NewSource() { return PrjOption.m_nNewEntryInheritChara; }
    static const cVec<uint8_t>& NewFlags() { return PrjOption.m_bbNewEntryInheritChara; }
    static int Hold(const cEdChara& e) { return HoldCopiedChara(e); }
    static void Get(cEdChara& e) { GetCopiedChara(e); }
    static void InheritAll() { Stage.ApplyInheritAll<cEdChara>(); }
    static void InheritStage() { Stage.ApplyStageInherit<cEdChara>(); }
};

// The three specializations must offer the same member names; a member added to one alone breaks
// template code that uses it for the other kinds.
template <>
struct cPaletteKind<cEdItem> {
    static const int kType = kEntryItem;
    static cVec<cEdItem>& Brush() { return StageEditState.m_vBrushItem; }
    static const cEdItem& Default() { return PrjOption.m_DefaultItem; }
    static int NewSource() { return PrjOption.m_nNewEntryInheritItem; }
    static const cVec<uint8_t>& NewFlags() { return PrjOption.m_bbNewEntryInheritItem; }
    static int Hold(const cEdItem& e) { return HoldCopiedItem(e); }
    static void Get(cEdItem& e) { GetCopiedItem(e); }
    static void InheritAll() { Stage.ApplyInheritAll<cEdItem>(); }
    static void InheritStage() { Stage.ApplyStageInherit<cEdItem>(); }
};
