// The fixture of the test play tests: a stage with the player and a history of three steps,
// stored under a path with a blank, the game program copied into the project folder, and
// the game's start recorded instead of made, on a clock the tests set.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/editors/stage/StageWindowFixture.h"

class TestPlayTest : public StageWindowTest {
public:
    // A start of the game as the recording launcher was asked for it.
    struct cLaunch {
        std::string program;
        std::string parameters;
    };
    static std::vector<cLaunch> Launches;
    // What the recording launcher answers, and the process it hands over once.
    static int LaunchResult;
    static HANDLE LaunchProcess;
    // The clock of the test play's double-start guard.
    static DWORD Now;

    // The folder of this test program, which holds a copy of the game program.
    static std::string ThisFolder();
    // A process that has already ended, as a game that crashed leaves behind.
    static HANDLE EndedProcess();

protected:
    static constexpr const char* kStagePath = ".\\data\\stg4\\my stage.stg4_772";

    void SetUp() override;
    void TearDown() override;
    void Command(int id) { SendMessageA(Wnd().m_hWnd, WM_COMMAND, id, 0); }
    std::string LastText() const { return m_Prompts.Seen().empty() ? "" : m_Prompts.Seen().back().text; }
};
