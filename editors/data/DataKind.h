// What the data windows know of each kind of record they edit: the edit target the opener
// set, the palettes that hold entries of the kind, the undo layer of a placed entry, the page
// the next window opens on and the window's title.
#pragma once
#include "data/CommonPalette.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "data/EdStage.h"
#include "draw/CellDraw.h"
#include "editors/stage/EntryPlaces.h"
#include "editors/stage/StageEditState.h"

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

// The edit target and the palettes, from the stage editor's table of places.
template <class T>
struct cDataKindPlaces {
    static T*& Target() { return EntryPlacesOf<T>().m_lpEditTarget; }
    static cVec<T>& StagePalette() { return EntryPlacesOf<T>().m_vStage; }
    static cVec<T>& CommonList() { return EntryPlacesOf<T>().m_vCommon; }
};

template <class T>
struct cDataKind;

template <>
struct cDataKind<cEdBlock> : cDataKindPlaces<cEdBlock> {
    // What a page's copy of an entry needs besides the entry: nothing.
    static void PrepareCopy(cEdBlock&) {}
    static const int kKind = kEntryBlock;
    static const int kLayerMask = LayerMaskBlock;
    static int& LastPage() { return LastBlockPage; }
    static const char* Title() { return "ブロックデータ"; }
};

template <>
struct cDataKind<cEdChara> : cDataKindPlaces<cEdChara> {
    // A chara has a flow while its window is open: a chara without one gets the default
    // flow in the page's copy, never in the entry itself, so that Cancel leaves it as it was.
    static void PrepareCopy(cEdChara& chara)
    {
        if (chara.m_vFlow.empty()) chara.m_vFlow.push_back(cEdFlow());
    }
    static const int kKind = kEntryChara;
    static const int kLayerMask = LayerMaskChara;
    static int& LastPage() { return LastCharaPage; }
    static const char* Title() { return "キャラデータ"; }
};

template <>
struct cDataKind<cEdItem> : cDataKindPlaces<cEdItem> {
    static void PrepareCopy(cEdItem&) {}
    static const int kKind = kEntryItem;
    static const int kLayerMask = LayerMaskItem;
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
