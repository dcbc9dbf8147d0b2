// How the stage editor opens the world map editor, whose class belongs to the project
// editors: the executable installs these at start-up, as with the sound players. With none
// installed command 40064 opens nothing.
#pragma once

class cWnd;
class cWndStageEdit;

struct cWorldMapHooks {
    // Resets the world map edit state, replaces the stage editor's world map editor by a new
    // one and gives it the focus; 0 when none could be opened (the failure has been shown).
    int (*Open)(cWndStageEdit* stageWindow);
    // Deletes the stage editor's world map editor, closing its window without a question.
    void (*Close)(cWndStageEdit* stageWindow);
    // The open world map editor's save question before the stage editor goes: 1 when the
    // editor may be deleted (none is open, or its map was saved or discarded), 0 to stay.
    int (*ConfirmClose)(cWndStageEdit* stageWindow);
};

// Installs hooks (null: none); returns the previous ones.
const cWorldMapHooks* SetWorldMapHooks(const cWorldMapHooks* hooks);

int OpenWorldMapEditor(cWndStageEdit* stageWindow);
void CloseWorldMapEditor(cWndStageEdit* stageWindow);
int ConfirmWorldMapClose(cWndStageEdit* stageWindow);
// What the world map editor calls when its window goes: the stage editor takes over again,
// unless it is the window that is going (the editor's owner is not the stage editor window).
void NotifyWorldMapClosed(const cWnd* owner);
