// File and folder dialogs, answered through the prompt seam.
#include <gtest/gtest.h>

#include <cstring>

#include "base/FileDialog.h"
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
