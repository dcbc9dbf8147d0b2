// The palette window's data move (menu 168): the dialog that moves, copies or deletes whole
// ranges of entries comes with the stage dialogs; around it the palette brings the stage's
// inheritance up to date before and refreshes itself after.
#include <type_traits>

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
    Stage.RefreshPalette(1);
    CommonPalette.Refresh(1);
    Resize();
    if (m_lpStageWnd) m_lpStageWnd->OnDraw();
    if (StageEditState.m_nSelSide == m_bStage) PickSelection();
}
