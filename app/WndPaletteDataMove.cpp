// The palette window's data move (menu 168): the dialog moves, copies or deletes whole ranges
// of entries; around it the palette brings the stage's inheritance up to date before and
// refreshes itself after.
#include <type_traits>

#include "app/DlgDataMove.h"
#include "app/PaletteKinds.h"
#include "app/WndPalette.h"
#include "app/WndStageEdit.h"
#include "data/CommonPalette.h"

void cWndPalette::RunDataMove()
{
    ForKind([&](auto& list) {
        typedef typename std::decay_t<decltype(list)>::value_type T;
        cPaletteKind<T>::InheritAll();
    });
    RECT rect = {};
    GetWindowRect(m_hWnd, &rect);
    ::RunDataMove(this, m_bStage, m_nKind, rect.left, rect.top);
    Stage.RefreshPalette(1);
    CommonPalette.Refresh(1);
    Resize();
    if (m_lpStageWnd) m_lpStageWnd->OnDraw();
    if (StageEditState.m_nSelSide == m_bStage) PickSelection();
}
