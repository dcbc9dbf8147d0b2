// What the drawing tool and selection tests share: mouse messages at cells of the map view,
// a Shift key the tests hold, brushes of numbered entries and the cells' graphic numbers.
#pragma once
#include "data/EdStage.h"
#include "editors/stage/StageEditState.h"
#include "tests/editors/stage/StageWindowFixture.h"

class StageToolsTest : public StageWindowTest {
public:
    // The Shift key as the tools see it.
    static int Shift;

protected:
    void SetUp() override;
    void TearDown() override;

    // The window over the stage as it is now, with room for undo steps.
    void Open();
    // A new, open stage of this size with the window over it.
    void OpenNewStage(int width, int height);
    // A mouse message at the middle of a cell of the view (the view starts at the stage's
    // top left); flags as the message's wParam.
    void Mouse(UINT msg, int x, int y, WPARAM flags = 0);
    void Key(WPARAM key);
    // Left press, moves along the way, release.
    void LeftDrag(int x0, int y0, int x1, int y1);
    void RightDrag(int x0, int y0, int x1, int y1);
    // A right-button selection from (x0, y0) to (x1, y1) with key pressed while it is held.
    void SelectAndKey(int x0, int y0, int x1, int y1, WPARAM key);

    // Brushes of w x h entries numbered from first (graphic numbers first, first + 1, ...).
    static void BlockBrush(int w, int h, int first);
    static void CharaBrush(int w, int h, int first, int operation = 1);
    static void ItemBrush(int w, int h, int first);

    // A chara placed in a cell as it stands, without the player rules; operation 0 makes
    // the player.
    static void PlaceChara(int x, int y, int graphic, int operation);
    static int BlockAt(int x, int y);
    static int CharaAt(int x, int y);
    static int ItemAt(int x, int y);
    // The cells of a layer whose graphic number is not 0.
    static int PresentBlocks();
    static int PresentCharas();
    // Deletes the stage editor window, as the next case makes its own.
    static void CloseWindow();
};
