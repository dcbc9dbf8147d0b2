// The open dialog made ahead, with the real prompts: held hidden on its worker without taking
// the activation, shown over its owner when the same dialog is asked for and answered there as
// a user would, never listing a folder as it was before a change, and ended with its worker.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "base/FileDialog.h"
#include "base/Prompt.h"
#include "base/ReadyOpenDialog.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/RealInput.h"
#include "tests/support/TempFolder.h"

namespace {
const char kTitle[] = "ステージを開く";
const char kFilter[] = "StageFile ( *.stg4_ )\0*.stg4_*\0";
const char kExt[] = "stg4_*";
const DWORD kWaitMs = 20000;

// Waits for a condition while this thread's messages are handled, as the editor's loop does.
bool PumpUntil(const std::function<bool()>& condition, DWORD ms = kWaitMs)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > ms) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
    return true;
}

// A top-level window of this thread to own the dialogs.
struct cOwner {
    HWND hwnd;
    cOwner()
    {
        hwnd = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 640, 480, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~cOwner() { DestroyWindow(hwnd); }
};

// The test's dialog made ahead in the folder, ended after the test (before the folder goes).
struct cHeld {
    explicit cHeld(const std::string& folder) { PrepareOpenFileDialog(MAX_PATH, folder.c_str(), kTitle, kFilter, kExt); }
    ~cHeld() { DropReadyOpenDialog(kWaitMs); }
    static bool Wait() { return PumpUntil([] { return HeldOpenDialog() != nullptr; }); }
    // The held dialog once no change of its folder is pending: the same one for a second.
    static HWND Settled()
    {
        HWND held = nullptr;
        PumpUntil([&] {
            held = HeldOpenDialog();
            PumpUntil([] { return false; }, 1000);
            return held && HeldOpenDialog() == held;
        });
        return held;
    }
};

// With the real prompts, a folder of stage files ("big.stg4_772" in it), an owner, and the
// dialog made ahead there, held.
class HeldStageFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(nullptr, SetPromptHandler(nullptr));
        ASSERT_TRUE(written);
        ASSERT_TRUE(cHeld::Wait());
    }
    cTempFolder folder;
    bool written = WriteAll("big.stg4_772", {2});
    cOwner owner;
    cHeld held{folder.Path()};
};

int Ask(HWND owner, const std::string& folder, char* file, const char* title = kTitle)
{
    return OpenFileDialog(owner, file, MAX_PATH, folder.c_str(), title, kFilter, kExt, 0, nullptr);
}

// The names the dialog's file list shows.
std::vector<std::string> ListedNames(HWND dialog)
{
    std::vector<std::string> names;
    HWND list = FindChildWindow(dialog, [](HWND w) { return HasClass(w, WC_LISTVIEWA); });
    if (!list) return names;
    const int count = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        char text[MAX_PATH] = "";
        LVITEMA item = {};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        SendMessageA(list, LVM_GETITEMTEXTA, (WPARAM)i, (LPARAM)&item);
        names.push_back(text);
    }
    return names;
}

bool Lists(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& n : names)
        if (lstrcmpiA(n.c_str(), name.c_str()) == 0) return true;
    return false;
}

std::string Lower(std::string s)
{
    CharLowerBuffA(&s[0], (DWORD)s.size());
    return s;
}
}  // namespace

// Held, the dialog is hidden and the owner keeps the activation; asked for, it shows on the
// worker's thread, active, owned by the window that asked, which is disabled until the answer
// comes and then active again; the typed name resolves as in the system's own dialog, and the
// dialog is wanted again. (Alone: another test's windows could take the activation.)
TEST(FocusReadyOpenDialog, TheHeldDialogShowsOverItsOwnerAndGivesTheFileChosen)
{
    ASSERT_EQ(nullptr, SetPromptHandler(nullptr));
    cTempFolder folder;
    ASSERT_TRUE(WriteAll("big.stg4_754", {1}));
    ASSERT_TRUE(WriteAll("big.stg4_772", {2}));
    cOwner owner;
    SetForegroundWindow(owner.hwnd);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == owner.hwnd; }, 5000));
    cHeld held(folder.Path());
    ASSERT_TRUE(cHeld::Wait());
    HWND dialog = HeldOpenDialog();
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(owner.hwnd, GetForegroundWindow());
    EXPECT_NE(GetCurrentThreadId(), GetWindowThreadProcessId(dialog, nullptr));

    bool owned = false, ownerDisabled = false, foreground = false, listed = false, keysReachIt = false;
    const DWORD asking = GetCurrentThreadId();
    cDialogAnswerer answerer(
        kTitle,
        [&](HWND shown) {
            owned = GetWindow(shown, GW_OWNER) == owner.hwnd;
            ownerDisabled = !IsWindowEnabled(owner.hwnd);
            // Shown, it takes the foreground; the display's keys come to the asking thread's
            // windows, so its input state must have its focus in the dialog. (It became visible
            // a moment before it became active: a busy machine may keep the two apart.)
            const auto active = [&] {
                foreground = GetForegroundWindow() == shown;
                GUITHREADINFO gui;
                gui.cbSize = sizeof(gui);
                keysReachIt = GetGUIThreadInfo(asking, &gui) && gui.hwndFocus && IsChild(shown, gui.hwndFocus);
                return foreground && keysReachIt;
            };
            WaitUntil(active, kWaitMs);
            listed = Lists(ListedNames(shown), "big.stg4_772");
            TypeFileNameAndEnter(shown, "big");
        },
        ReadyOpenDialogThread());
    char file[MAX_PATH];
    ASSERT_EQ(1, Ask(owner.hwnd, folder.Path(), file));
    EXPECT_EQ(1, answerer.Answered());
    EXPECT_EQ(Lower(folder.File("big.stg4_772")), Lower(file));
    EXPECT_TRUE(owned);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(foreground);
    EXPECT_TRUE(keysReachIt);
    EXPECT_TRUE(listed);
    // Hidden as it answers; the worker ends it meanwhile.
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == owner.hwnd; }, 5000));
    // Used, it is made again by the loop's idle work, by the same worker.
    const DWORD worker = ReadyOpenDialogThread();
    EXPECT_NE(0u, worker);
    EXPECT_TRUE(PumpUntil([] { return OpenDialogWanted() == 1; }));
    EXPECT_FALSE(IsWindow(dialog));
    PrepareWantedOpenDialog();
    EXPECT_TRUE(cHeld::Wait());
    EXPECT_NE(dialog, HeldOpenDialog());
    EXPECT_EQ(worker, ReadyOpenDialogThread());
}

// The numbered files' hook runs on the held dialog as on the system's own: a name that stands
// for no file is told over the dialog, which stays for another; a cancel gives nothing.
TEST_F(HeldStageFolder, ANameThatStandsForNoFileIsToldOverTheHeldDialog)
{
    bool told = false, stayed = false;
    cDialogAnswerer answerer(
        kTitle,
        [&](HWND dialog) {
            TypeFileNameAndEnter(dialog, "none");
            HWND box = nullptr;
            WaitUntil(
                [&] {
                    box = FindThreadWindow(GetWindowThreadProcessId(dialog, nullptr), "#32770",
                                           [&](HWND w) { return GetWindow(w, GW_OWNER) == dialog; });
                    return box != nullptr;
                },
                kWaitMs);
            if (box) {
                char text[512] = "";
                GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
                told = std::string(text).find("ファイルが見つかりません") != std::string::npos;
                PressDialogButton(box, IDOK);
                WaitUntil([&] { return !IsWindow(box); }, kWaitMs);
                stayed = IsWindowVisible(dialog) != FALSE;
            }
            PressDialogButton(dialog, IDCANCEL);
        },
        ReadyOpenDialogThread());
    char file[MAX_PATH];
    EXPECT_EQ(0, Ask(owner.hwnd, folder.Path(), file));
    EXPECT_EQ(1, answerer.Answered());
    EXPECT_TRUE(told);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
}

// A dialog asked with another title, or in another folder, is the system's own on the asking
// thread; the held one stays held for its own.
TEST_F(HeldStageFolder, AnotherDialogIsTheSystemsOwnAndTheHeldOneStays)
{
    ASSERT_TRUE(CreateDirectoryA("other", nullptr));
    HWND dialog = cHeld::Settled();  // made anew for the folder's change
    ASSERT_NE(nullptr, dialog);
    const struct {
        const char* title;
        std::string folder;
    } cases[] = {{"別のファイル", folder.Path()}, {kTitle, folder.File("other")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        cDialogAnswerer answerer(c.title, [](HWND shown) { PressDialogButton(shown, IDCANCEL); });
        char file[MAX_PATH];
        EXPECT_EQ(0, Ask(owner.hwnd, c.folder, file, c.title));
        EXPECT_EQ(1, answerer.Answered());  // found on this thread
        EXPECT_EQ(dialog, HeldOpenDialog());
        EXPECT_FALSE(IsWindowVisible(dialog));
    }
}

// A file made in the folder after the dialog was made ahead is listed when the dialog shows,
// whether the worker has made the dialog anew yet or not.
TEST_F(HeldStageFolder, AFileMadeInTheFolderIsListedWhenTheDialogShows)
{
    const char* const made[] = {"first.stg4_001", "second.stg4_001"};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(made[i]);
        HWND before = nullptr;
        if (i == 1) {
            // The dialog made anew after the first file, no other change pending.
            before = cHeld::Settled();
            ASSERT_NE(nullptr, before);
        }
        ASSERT_TRUE(WriteAll(made[i], {1}));
        // The first is asked for at once; the second once the worker has made the dialog anew.
        if (i == 1) {
            ASSERT_TRUE(PumpUntil([&] { return HeldOpenDialog() && HeldOpenDialog() != before; }));
        }
        std::vector<std::string> names;
        DWORD thread = 0;
        cDialogAnswerer answerer(kTitle, [&](HWND shown) {
            thread = GetWindowThreadProcessId(shown, nullptr);
            PumpUntil([&] { return Lists(names = ListedNames(shown), made[i]); }, 2000);
            PressDialogButton(shown, IDCANCEL);
        }, i == 0 ? GetCurrentThreadId() : ReadyOpenDialogThread());
        char file[MAX_PATH];
        EXPECT_EQ(0, Ask(owner.hwnd, folder.Path(), file));
        ASSERT_EQ(1, answerer.Answered());
        EXPECT_TRUE(Lists(names, made[i]));
        EXPECT_TRUE(Lists(names, "big.stg4_772"));
        if (i == 1) {
            EXPECT_TRUE(PumpUntil([] { return OpenDialogWanted() == 1; }));  // made again by the idle work
            PrepareWantedOpenDialog();
            ASSERT_TRUE(cHeld::Wait());
        }
    }
}

// A quit that comes while the held dialog is up ends the dialog, with nothing chosen, and is
// kept for the loop that asked; an owner closed meanwhile ends it too, as the system's own
// dialog goes with its owner.
TEST(ReadyOpenDialog, AQuitOrTheOwnersEndEndsTheShownDialog)
{
    ASSERT_EQ(nullptr, SetPromptHandler(nullptr));
    cTempFolder folder;
    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "owner closed");
        cOwner owner;
        cHeld held(folder.Path());
        ASSERT_TRUE(cHeld::Wait());
        const DWORD asking = GetCurrentThreadId();
        HWND ownerWindow = owner.hwnd;
        cDialogAnswerer answerer(kTitle, [&](HWND) {
            if (quit)
                PostThreadMessageA(asking, WM_QUIT, 7, 0);
            else
                PostMessageA(ownerWindow, WM_CLOSE, 0, 0);
        }, ReadyOpenDialogThread());
        char file[MAX_PATH];
        EXPECT_EQ(0, Ask(owner.hwnd, folder.Path(), file));
        EXPECT_EQ(1, answerer.Answered());
        MSG msg;
        EXPECT_EQ(quit, PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE);
        EXPECT_EQ(quit, IsWindow(owner.hwnd) != FALSE);
        if (quit) {
            EXPECT_EQ(7u, msg.wParam);
            EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
        }
    }
}

// The system's dialog sets the current folder to the one it shows while it stands; the held
// one leaves the program's as it was, while it is made, held, shown and after.
TEST(ReadyOpenDialog, TheHeldDialogLeavesTheCurrentFolderAsItWas)
{
    ASSERT_EQ(nullptr, SetPromptHandler(nullptr));
    cTempFolder folder;
    ASSERT_TRUE(CreateDirectoryA("stages", nullptr));
    ASSERT_TRUE(WriteAll("stages\\big.stg4_772", {2}));
    auto current = [] {
        char path[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, path);
        return Lower(path);
    };
    const std::string before = current();
    cOwner owner;
    cHeld held("stages");
    int moved = 0;
    ASSERT_TRUE(PumpUntil([&] {
        moved += current() != before;
        return HeldOpenDialog() != nullptr;
    }));
    EXPECT_EQ(0, moved);
    ASSERT_EQ(before, current());  // else the dialog asked for below is not the held one
    std::string whileShown, listedIn;
    cDialogAnswerer answerer(kTitle, [&](HWND dialog) {
        whileShown = current();
        if (Lists(ListedNames(dialog), "big.stg4_772")) listedIn = "stages";
        TypeFileNameAndEnter(dialog, "big");
    }, ReadyOpenDialogThread());
    char file[MAX_PATH];
    ASSERT_EQ(1, Ask(owner.hwnd, "stages", file));
    EXPECT_EQ(1, answerer.Answered());
    EXPECT_EQ(before, whileShown);
    EXPECT_EQ("stages", listedIn);
    EXPECT_EQ(Lower(folder.File("stages\\big.stg4_772")), Lower(file));
    EXPECT_EQ(before, current());
    // The dialog ends on the worker after it has answered.
    EXPECT_TRUE(PumpUntil([] { return OpenDialogWanted() == 1; }));
    EXPECT_EQ(before, current());
}

// A dialog of a plain extension has no hook of its own: the held one answers as it hides too,
// with the file's full path.
TEST(ReadyOpenDialog, ADialogWithoutAHookOfItsOwnAnswersAsItHides)
{
    ASSERT_EQ(nullptr, SetPromptHandler(nullptr));
    cTempFolder folder;
    ASSERT_TRUE(WriteAll("plain.txt", {1}));
    const char filter[] = "Text (*.txt)\0*.txt\0";
    cOwner owner;
    PrepareOpenFileDialog(MAX_PATH, folder.Path().c_str(), kTitle, filter, "txt");
    ASSERT_TRUE(cHeld::Wait());
    HWND dialog = HeldOpenDialog();
    cDialogAnswerer answerer(kTitle, [](HWND shown) { TypeFileNameAndEnter(shown, "plain.txt"); }, ReadyOpenDialogThread());
    char file[MAX_PATH];
    ASSERT_EQ(1, OpenFileDialog(owner.hwnd, file, MAX_PATH, folder.Path().c_str(), kTitle, filter, "txt", 0, nullptr));
    EXPECT_EQ(1, answerer.Answered());
    EXPECT_EQ(Lower(folder.File("plain.txt")), Lower(file));
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(1, DropReadyOpenDialog(kWaitMs));
    EXPECT_FALSE(IsWindow(dialog));
}

// A drop ends the held dialog and its worker, and nothing is wanted after it.
TEST(ReadyOpenDialog, ADropEndsTheHeldDialogAndItsWorker)
{
    ASSERT_EQ(nullptr, SetPromptHandler(nullptr));
    cTempFolder folder;
    {
        cHeld held(folder.Path());
        ASSERT_TRUE(cHeld::Wait());
        HWND dialog = HeldOpenDialog();
        EXPECT_EQ(1, DropReadyOpenDialog(kWaitMs));
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(0u, ReadyOpenDialogThread());
        EXPECT_EQ(0, OpenDialogWanted());
    }
    // A drop while the dialog is still being made ends it too.
    PrepareOpenFileDialog(MAX_PATH, folder.Path().c_str(), kTitle, kFilter, kExt);
    EXPECT_EQ(1, DropReadyOpenDialog(kWaitMs));
    EXPECT_EQ(nullptr, HeldOpenDialog());
    EXPECT_EQ(0, OpenDialogWanted());
    // And one just after the dialog answered, while it still ends.
    ASSERT_TRUE(WriteAll("big.stg4_772", {2}));
    cOwner owner;
    cHeld held(folder.Path());
    ASSERT_TRUE(cHeld::Wait());
    HWND dialog = HeldOpenDialog();
    cDialogAnswerer answerer(kTitle, [](HWND shown) { TypeFileNameAndEnter(shown, "big"); }, ReadyOpenDialogThread());
    char file[MAX_PATH];
    ASSERT_EQ(1, Ask(owner.hwnd, folder.Path(), file));
    EXPECT_EQ(1, answerer.Answered());
    EXPECT_EQ(1, DropReadyOpenDialog(kWaitMs));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(0u, ReadyOpenDialogThread());
    EXPECT_EQ(0, OpenDialogWanted());
}
