// The palette window's data move (menu 168): the dialog moves, copies or deletes whole ranges
// of entries; around it the palette brings the stage's inheritance up to date before and
// refreshes itself after.
#include <type_traits>

#include "data/CommonPalette.h"
#include "editors/stage/DlgDataMove.h"
#include "editors/stage/PaletteKinds.h"
#include "editors/stage/WndPalette.h"
#include "editors/stage/WndStageEdit.h"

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
