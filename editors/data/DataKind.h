// What the data windows know of each kind of record they edit: the edit target the opener
// set, the palettes that hold entries of the kind, the undo layer of a placed entry, the page
// the next window opens on and the window's title.
#pragma once
#include "app/CellDraw.h"
#include "app/StageEditState.h"
#include "data/CommonPalette.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "data/EdStage.h"

// The page index each kind of window opens on next: the one it was closed on.
extern int LastBlockPage;
extern int LastCharaPage;
extern int LastItemPage;

// In modes 1 and 2, the palette index of the entry being edited; the previous/next buttons
// step it. It is the palette selection, which the stage editor makes the brush when the
// window closes.
inline int& EditDataIndex()
{
    return StageEditState.m_nSelIndex;
}

template <class T>
struct cDataKind;

template <>
struct cDataKind<cEdBlock> {
    static const int kKind = DataKindBlock;
    static const int kLayerMask = LayerMaskBlock;
    static cEdBlock*& Target() { return StageEditState.m_lpEditBlock; }
    static cVec<cEdBlock>& StagePalette() { return Stage.m_vBlock; }
    static cVec<cEdBlock>& CommonList() { return CommonPalette.m_vBlock; }
    static int& LastPage() { return LastBlockPage; }
    static const char* Title() { return "ブロックデータ"; }
};

template <>
struct cDataKind<cEdChara> {
    static const int kKind = DataKindChara;
    static const int kLayerMask = LayerMaskChara;
    static cEdChara*& Target() { return StageEditState.m_lpEditChara; }
    static cVec<cEdChara>& StagePalette() { return Stage.m_vChara; }
    static cVec<cEdChara>& CommonList() { return CommonPalette.m_vChara; }
    static int& LastPage() { return LastCharaPage; }
    static const char* Title() { return "キャラデータ"; }
};

template <>
struct cDataKind<cEdItem> {
    static const int kKind = DataKindItem;
    static const int kLayerMask = LayerMaskItem;
    static cEdItem*& Target() { return StageEditState.m_lpEditItem; }
    static cVec<cEdItem>& StagePalette() { return Stage.m_vItem; }
    static cVec<cEdItem>& CommonList() { return CommonPalette.m_vItem; }
    static int& LastPage() { return LastItemPage; }
    static const char* Title() { return "アイテムデータ"; }
};

// The palette list a source kind names (1 common, 2 stage); null for any other.
template <class T>
cVec<T>* PaletteOfSource(int source)
{
    if (source == 1) return &cDataKind<T>::CommonList();
    if (source == 2) return &cDataKind<T>::StagePalette();
    return nullptr;
}
