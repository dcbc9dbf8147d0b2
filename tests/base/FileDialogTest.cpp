// File and folder dialogs, answered through the prompt seam.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/FileDialog.h"
#include "base/StepMarks.h"
#include "tests/support/StepProbeWindow.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

TEST(FileDialog, OpenSplitsAMultipleSelection)
{
    cScriptedPrompts prompts;
    prompts.AnswerFile(std::string("C:\\bmp\0a.bmp\0b.bmp\0c.bmp", 25));
    std::vector<char> buffer(260000, 'x');
    cVec<cStr> files;
    const char filter[] = "BitmapFile ( *.bmp )\0*.bmp\0";
    ASSERT_EQ(1, OpenFileDialog(nullptr, buffer.data(), (int)buffer.size(), "bmp\\", "title", filter,
                                "bmp", 1, &files));
    EXPECT_EQ((cVec<cStr>{cStr("C:\\bmp\\a.bmp"), cStr("C:\\bmp\\b.bmp"), cStr("C:\\bmp\\c.bmp")}),
              files);
    const OPENFILENAMEA& ofn = prompts.Seen()[0].ofn;
    EXPECT_EQ((DWORD)(kOpenDialogFlags | OFN_ALLOWMULTISELECT), ofn.Flags);
    EXPECT_EQ(260000u, ofn.nMaxFile);
    EXPECT_STREQ("bmp\\", ofn.lpstrInitialDir);
}

TEST(FileDialog, OpenWithOneFileAppendsItsFullPath)
{
    cScriptedPrompts prompts;
    prompts.AnswerFile("C:\\data\\stg4\\a.stg4_772");
    char buffer[MAX_PATH];
    cVec<cStr> files;
    ASSERT_EQ(1, OpenFileDialog(nullptr, buffer, MAX_PATH, "data\\stg4\\", "t", "", "", 0, &files));
    EXPECT_EQ((cVec<cStr>{cStr("C:\\data\\stg4\\a.stg4_772")}), files);
    EXPECT_STREQ("C:\\data\\stg4\\a.stg4_772", buffer);
    EXPECT_EQ(kOpenDialogFlags, prompts.Seen()[0].ofn.Flags);
}

TEST(FileDialog, CancelReturnsZero)
{
    cScriptedPrompts prompts;
    prompts.AnswerFile("", false);
    prompts.AnswerFile("", false);
    prompts.AnswerFolder("", false);
    char buffer[MAX_PATH];
    EXPECT_EQ(0, OpenFileDialog(nullptr, buffer, MAX_PATH, "", "", "", "", 0, nullptr));
    EXPECT_EQ(0, SaveFileDialog(nullptr, buffer, "", "", "", "", 0));
    EXPECT_EQ(0, BrowseFolder(nullptr, buffer, "bmp", "t"));
    EXPECT_EQ(0, prompts.Unexpected());
}

TEST(FileDialog, SaveOffersTheNameOnlyWhenKept)
{
    cScriptedPrompts prompts;
    prompts.AnswerFile("C:\\new.plt4");
    prompts.AnswerFile("C:\\new.plt4");
    char buffer[MAX_PATH] = "proposed.stg4_772";
    ASSERT_EQ(1, SaveFileDialog(nullptr, buffer, "data\\plt4\\", "t", "", "plt4", 1));
    EXPECT_STREQ("C:\\new.plt4", buffer);
    const OPENFILENAMEA& kept = prompts.Seen()[0].ofn;
    // The file to save need not exist; overwriting asks first.
    EXPECT_EQ(0u, kept.Flags & OFN_FILEMUSTEXIST);
    EXPECT_NE(0u, kept.Flags & OFN_OVERWRITEPROMPT);
    EXPECT_EQ((DWORD)MAX_PATH, kept.nMaxFile);

    strcpy(buffer, "proposed");
    ASSERT_EQ(1, SaveFileDialog(nullptr, buffer, "", "t", "", "", 0));
}

TEST(FileDialog, BrowseStartsOnTheAbsoluteFolder)
{
    cTempFolder folder;
    cScriptedPrompts prompts;
    prompts.AnswerFolder("C:\\chosen");
    char result[MAX_PATH];
    ASSERT_EQ(1, BrowseFolder(nullptr, result, "bmp", "フォルダ"));
    EXPECT_STREQ("C:\\chosen", result);
    EXPECT_EQ(folder.Path() + "\\bmp", prompts.Seen()[0].text);
    EXPECT_EQ("フォルダ", prompts.Seen()[0].caption);
}

// A default extension of numbered files ("stg4_*") cannot be appended by the dialog: the
// dialog takes the name as typed, and a name without its number stands for the newest
// numbered file of that name. A full name, or a name the dialog cannot resolve, is given as
// it is. Other default extensions leave the dialog's own check and the name alone.
TEST(FileDialog, ANameTypedWithoutItsNumberOpensTheNewestNumberedFile)
{
    cTempFolder folder;
    for (const char* name : {"big.stg4_754", "big.stg4_772", "big.stg4_7x9", "small.stg4_700", "note", "big.plt4"})
        ASSERT_TRUE(WriteAll(name, {1}));
    ASSERT_TRUE(CreateDirectoryA("dir.stg4_800", nullptr));
    ASSERT_TRUE(CreateDirectoryA("big.stg4_999", nullptr));  // a folder is no version
    const struct {
        const char* typed;
        const char* defExt;
        const char* given;  // what the caller gets
    } cases[] = {
        {"big", "stg4_*", "big.stg4_772"},
        {"big.stg4", "stg4_*", "big.stg4_772"},
        {"big.stg4_*", "stg4_*", "big.stg4_772"},
        {"BIG", "stg4_*", "BIG.stg4_772"},
        {"small", "stg4_*", "small.stg4_700"},
        {"big.stg4_754", "stg4_*", "big.stg4_754"},
        {"big.stg4_999", "stg4_*", "big.stg4_999"},
        {"none", "stg4_*", "none"},
        {"note", "stg4_*", "note"},
        {"dir", "stg4_*", "dir"},
        {"big", "plt4", "big"},
        {"big", nullptr, "big"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.defExt ? c.defExt : "(none)");
        cScriptedPrompts prompts;
        prompts.AnswerFile(folder.File(c.typed));
        char buffer[MAX_PATH];
        ASSERT_EQ(1, OpenFileDialog(nullptr, buffer, MAX_PATH, "", "t", "", c.defExt, 0, nullptr));
        EXPECT_EQ(folder.File(c.given), buffer);
        const OPENFILENAMEA& ofn = prompts.Seen()[0].ofn;
        const bool numbered = c.defExt && std::string(c.defExt) == "stg4_*";
        // The hook stands in for OFN_FILEMUSTEXIST; every other flag stays, and the sizing
        // frame a dialog with a hook has only when asked for.
        EXPECT_EQ(numbered ? (kOpenDialogFlags & ~(DWORD)OFN_FILEMUSTEXIST) | OFN_ENABLEHOOK | OFN_ENABLESIZING
                           : kOpenDialogFlags,
                  ofn.Flags);
        EXPECT_EQ(std::string(numbered || !c.defExt ? "" : c.defExt), prompts.Seen()[0].defExt);
        EXPECT_EQ(numbered, ofn.lpfnHook != nullptr);
    }
    // A buffer too short for the newest file's name keeps the name as it was given.
    cScriptedPrompts prompts;
    const std::string typed = folder.File("big");
    prompts.AnswerFile(typed);
    std::vector<char> shortBuffer(typed.size() + 5);
    ASSERT_EQ(1, OpenFileDialog(nullptr, shortBuffer.data(), (int)shortBuffer.size(), "", "t", "", "stg4_*", 0,
                                nullptr));
    EXPECT_EQ(typed, shortBuffer.data());
}

TEST(FileDialog, OnlyAnExtensionEndingInUnderscoreStarIsNumbered)
{
    const struct {
        const char* ext;
        int numbered;
    } cases[] = {{"stg4_*", 1}, {"a_*", 1}, {"_*", 0}, {"stg4", 0}, {"stg4_?", 0}, {"*_*", 0}, {"stg4*", 0},
                 {"", 0},       {nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.numbered, IsNumberedExt(c.ext)) << (c.ext ? c.ext : "null");
}

namespace {
std::vector<int> MarkedSteps;

LRESULT CALLBACK MarkProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kStepMarkMessage) {
        MarkedSteps.push_back((int)wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void TakeMarks()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, kStepMarkMessage, kStepMarkMessage, PM_REMOVE)) DispatchMessageA(&msg);
}
}  // namespace

// The benchmark times the stage open dialog from its marks: asked for, its controls made (the
// hook's first message), filled and about to show (CDN_INITDONE). Other notifications mark
// nothing, and without the benchmark's window nothing is posted.
TEST(FileDialog, TheNumberedOpenDialogMarksItsStepsToTheBenchmark)
{
    HWND probe = MakeStepProbeWindow(MarkProbeProc);
    ASSERT_NE(nullptr, probe);
    SetStepProbe(probe);
    MarkedSteps.clear();
    cScriptedPrompts prompts;
    prompts.AnswerFile("", false);
    char buffer[MAX_PATH];
    EXPECT_EQ(0, OpenFileDialog(nullptr, buffer, MAX_PATH, "data\\stg4", "t", "", "stg4_*", 0, nullptr));
    const OPENFILENAMEA& ofn = prompts.Seen()[0].ofn;
    ASSERT_NE(nullptr, ofn.lpfnHook);
    ofn.lpfnHook(nullptr, WM_INITDIALOG, 0, 0);
    for (UINT code : {CDN_FOLDERCHANGE, CDN_INITDONE, CDN_SELCHANGE}) {
        OFNOTIFYA notify = {};
        notify.hdr.code = code;
        EXPECT_EQ(0u, ofn.lpfnHook(nullptr, WM_NOTIFY, 0, (LPARAM)&notify));
    }
    TakeMarks();
    EXPECT_EQ((std::vector<int>{kStepOpenDialog, kStepOpenDialogMade, kStepOpenDialogReady}), MarkedSteps);

    SetStepProbe(nullptr);
    MarkedSteps.clear();
    prompts.AnswerFile("", false);
    EXPECT_EQ(0, OpenFileDialog(nullptr, buffer, MAX_PATH, "data\\stg4", "t", "", "stg4_*", 0, nullptr));
    prompts.Seen()[1].ofn.lpfnHook(nullptr, WM_INITDIALOG, 0, 0);
    TakeMarks();
    EXPECT_TRUE(MarkedSteps.empty());
    DestroyWindow(probe);
    UnregisterClassA(kStepProbeClass, GetModuleHandleA(nullptr));
}
