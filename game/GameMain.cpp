// The game program's entry point: Game.exe [STAGE FILE]. It runs in the project folder (the
// editor's current folder), shows the stage or the world map's stages, and tells the editor
// when its window closes that the test play has ended.
#include <windows.h>

#include "base/MainWindowHandle.h"
#include "game/GameArgs.h"
#include "game/GameEnd.h"
#include "game/GameProject.h"
#include "game/GameReport.h"
#include "game/WndGame.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    SetPromptHandler(&GameReport);
    LoadGameProject();
    const cStr path = StageArgument(GetCommandLineA());
    cWndGame window;
    if (!cWndGame::Register(instance) || !window.Create(instance, path.GetStr())) {
        // No window to close: the test ends at once, or the editor would wait for ever.
        SendTestEnd(nullptr);
        return 1;
    }
    SetMainWindowHandle(window.m_hWnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
