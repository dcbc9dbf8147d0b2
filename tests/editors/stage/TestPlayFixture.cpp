// The test play fixture.
#include "tests/editors/stage/TestPlayFixture.h"

#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/PrjOption.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/TestPlay.h"
#include "tests/support/ChildProcess.h"

// Prepares a stage ready for test play and puts a recording launcher and a settable clock in place
// of the real ones. Both are plain functions without a fixture object, so they share static
// members with the tests: a test sets the result, process and time, sends the command, then reads
// Launches. SetUp installs them after the base fixture's set-up, and TearDown removes them before
// the base's.
std::vector<TestPlayTest::cLaunch> TestPlayTest::Launches;
int TestPlayTest::LaunchResult = 1;
HANDLE TestPlayTest::LaunchProcess = nullptr;
DWORD TestPlayTest::Now = 100000;

namespace {
int RecordLaunch(HWND, const char* program, const char* parameters, HANDLE* process)
{
    TestPlayTest::Launches.push_back({program, parameters});
    *process = TestPlayTest::LaunchProcess;
    // The handle is given away once; a second start gets null, so two starts never hold the same
    // handle.
    TestPlayTest::LaunchProcess = nullptr;
    return TestPlayTest::LaunchResult;
}

DWORD TestClock()
{
    return TestPlayTest::Now;
}
}  // namespace

std::string TestPlayTest::ThisFolder()
{
    std::string path = ThisProgram();
    return path.substr(0, path.find_last_of('\\'));
}

HANDLE TestPlayTest::EndedProcess()
{
    // Listing tests under a filter makes the program end by itself without running one.
    std::string line = "\"" + ThisProgram() + "\" --gtest_list_tests --gtest_filter=None";
    // CreateProcessA wants a command line in writable memory, hence the copy.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return nullptr;
    CloseHandle(info.hThread);
    WaitForSingleObject(info.hProcess, 60000);
    // The process handle stays open and passes to the caller.
    return info.hProcess;
}

void TestPlayTest::SetUp()
{
    StageWindowTest::SetUp();
    PrjOption.SetDefaults();
    PrjOption.m_bAutoGameExe = 1;
    CommonPalette.SetDefaults();
    ASSERT_TRUE(CopyFileA((ThisFolder() + "\\Game.exe").c_str(), "c_game.exe", FALSE));
    cEdChara player;
    player.m_sGraphic = 1;
    player.m_cOperation = 0;
    Stage.PutCharaAt(3, 3, player);
    Stage.m_nUndoCount = 3;
    StageEditState.m_strPath = kStagePath;
    StageEditState.AllocUndo(3, Stage.m_nPitch, Stage.m_nHeight);
    Launches.clear();
    LaunchResult = 1;
    Now = 100000;
    SetGameLauncher(RecordLaunch);
    SetTestPlayClock(TestClock);
    TestPlayRunning = 0;
}

void TestPlayTest::TearDown()
{
    SetGameLauncher(nullptr);
    SetTestPlayClock(nullptr);
    TestPlayRunning = 0;
    EndTestPlay();
    TestPlayRunning = 0;
    StageWindowTest::TearDown();
}
