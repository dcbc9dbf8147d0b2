// The real side of the prompt seam: a real message box, real open and save dialogs and the
// real folder browser, each answered from another thread as a user would answer it, and the
// answer arriving where the program asked.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "base/FileDialog.h"
#include "base/Prompt.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/RealInput.h"
#include "tests/support/TempFolder.h"

namespace {
const char kFilter[] = "StagePaletteFile ( *.plt4 )\0*.plt4\0";

// The name of the folder selected in the folder browser's tree.
std::string SelectedFolderName(HWND dialog)
{
    HWND tree = FindChildWindow(dialog, [](HWND item) { return HasClass(item, WC_TREEVIEWA); });
    HTREEITEM item = tree ? (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) : nullptr;
    if (!item) return "";
    char text[MAX_PATH] = "";
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof(text);
    SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&tv);
    return text;
}

// A message box the dialog's thread shows over the dialog, or null.
HWND BoxOver(HWND dialog)
{
    const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
    return FindThreadWindow(thread, "#32770", [&](HWND w) {
        return w != dialog && GetWindow(w, GW_OWNER) == dialog && IsWindowVisible(w);
    });
}

// A dialog that is still open when it should have closed is closed with the boxes over it,
// so that the test fails instead of waiting for ever.
void CloseLeftOpen(HWND dialog)
{
    if (WaitUntil([&] { return !IsWindow(dialog); }, 20000)) return;
    for (int i = 0; i < 3; i++) {
        HWND box = BoxOver(dialog);
        if (!box) break;
        PressDialogButton(box, IDOK);
        WaitUntil([&] { return !IsWindow(box); }, 5000);
    }
    PressDialogButton(dialog, IDCANCEL);
}

// Paths as the dialogs give them may differ in case from the folder's own spelling.
std::string Lower(std::string s)
{
    CharLowerBuffA(&s[0], (DWORD)s.size());
    return s;
}
}  // namespace

TEST(RealPrompts, AMessageBoxGivesTheButtonPressed)
{
    ASSERT_EQ(nullptr, SetPromptHandler(nullptr));  // the real prompts are in force
    const struct {
        UINT type;
        int press;
    } cases[] = {{MB_YESNO, IDNO}, {MB_OK, IDOK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        cDialogAnswerer answerer("終了確認", [&](HWND box) { PressDialogButton(box, c.press); });
        EXPECT_EQ(c.press, Prompts().AskMessage(nullptr, "終了しますか？\n", "終了確認", c.type));
        EXPECT_EQ(1, answerer.Answered());
        EXPECT_EQ("終了しますか？\n", answerer.Text());
    }
}

// A real box gets its long lines broken where a reader would break them and shows each line
// it is given as one line: nothing is left for the box to break in the middle of a word, or
// before the "ん！" that ends a sentence. The words stay as they were.
TEST(RealPrompts, AMessageBoxShowsEachLineItIsGivenAsOneLine)
{
    const char* const texts[] = {
        "まだプレイヤーが配置されていないので遊ぶことはできません！",
        "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！",
        "ステージファイル data\\stage\\stage01.stg4_772 の読み込みに失敗しました！",
        "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！",
        "ステージのサイズ変更により、ブロック 12 個、キャラ 3 個、アイテム 5 個が削除されます。\n"
        "範囲外の主人公は左上 (0,0) に移動します。\n元に戻す履歴も消去されます。\nよろしいですか？",
        "終了しますか？\n",
        // Lines with no place a reader would break them at: cut where the width runs out.
        "C:\\Users\\someone\\Documents\\velmora\\projects\\sample_game\\data\\stage\\stage01.stg",
        "読み込めません：data\\ソフト表示\\とても長いフォルダの名前\\さらに長いファイルの名前のビットマップ.bmp",
    };
    auto withoutBreaks = [](const std::string& text) {
        std::string out;
        for (char c : text)
            if (c != '\n' && c != ' ') out += c;
        return out;
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        int shownLines = 0;
        cDialogAnswerer answerer("確かめ", [&](HWND box) {
            HWND label = GetDlgItem(box, 0xFFFF);
            char shown[1024] = "";
            GetWindowTextA(label, shown, sizeof shown);
            RECT client = {};
            GetClientRect(label, &client);
            HDC dc = GetDC(label);
            HGDIOBJ previous = SelectObject(dc, (HFONT)SendMessageA(label, WM_GETFONT, 0, 0));
            TEXTMETRICA metrics = {};
            GetTextMetricsA(dc, &metrics);
            RECT needed = {0, 0, client.right, 0};
            DrawTextA(dc, shown, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
            SelectObject(dc, previous);
            ReleaseDC(label, dc);
            shownLines = metrics.tmHeight > 0 ? (needed.bottom + metrics.tmHeight / 2) / metrics.tmHeight : 0;
            PressDialogButton(box, IDOK);
        });
        EXPECT_EQ(IDOK, Prompts().AskMessage(nullptr, text, "確かめ", MB_OK));
        ASSERT_EQ(1, answerer.Answered());
        const std::string given = answerer.Text();
        int lines = 1;
        for (size_t i = 0; i + 1 < given.size(); i++) lines += given[i] == '\n';
        EXPECT_EQ(lines, shownLines) << given;
        EXPECT_EQ(withoutBreaks(text), withoutBreaks(given));
        EXPECT_EQ(std::string::npos, given.find("\nん！"));
        EXPECT_EQ(std::string::npos, given.find("\nた！"));
    }
}

TEST(RealPrompts, TheOpenDialogGivesTheFileChosen)
{
    cTempFolder folder;
    ASSERT_TRUE(WriteAll("mine.plt4", {1, 2, 3}));
    char file[MAX_PATH];
    cVec<cStr> files;
    {
        cDialogAnswerer answerer("パレットを開く",
                                 [](HWND dialog) { TypeFileNameAndConfirm(dialog, "mine.plt4"); });
        ASSERT_EQ(1, OpenFileDialog(nullptr, file, MAX_PATH, folder.Path().c_str(), "パレットを開く",
                                    kFilter, "plt4", 0, &files));
        EXPECT_EQ(1, answerer.Answered());
    }
    EXPECT_EQ(Lower(folder.File("mine.plt4")), Lower(file));
    ASSERT_EQ(1, files.Size());
    EXPECT_EQ(Lower(folder.File("mine.plt4")), Lower(files[0].GetStr()));
    // Cancelled, the dialog gives nothing.
    cDialogAnswerer answerer("パレットを開く", [](HWND dialog) { PressDialogButton(dialog, IDCANCEL); });
    EXPECT_EQ(0, OpenFileDialog(nullptr, file, MAX_PATH, folder.Path().c_str(), "パレットを開く",
                                kFilter, "plt4", 0, nullptr));
    EXPECT_EQ(1, answerer.Answered());
}

// The open dialog of numbered stage files takes a name typed without its number, finished
// with Enter: the caller gets the newest file of that name. A typed name that stands for no
// file is told over the dialog, which stays open for another name.
TEST(RealPrompts, TheOpenDialogOfNumberedFilesTakesATypedName)
{
    cTempFolder folder;
    ASSERT_TRUE(WriteAll("big.stg4_754", {1}));
    ASSERT_TRUE(WriteAll("big.stg4_772", {2}));
    const char filter[] = "StageFile ( *.stg4_ )\0*.stg4_*\0";
    char file[MAX_PATH];
    {
        cDialogAnswerer answerer("ステージを開く", [](HWND dialog) {
            TypeFileNameAndEnter(dialog, "big");
            CloseLeftOpen(dialog);
        });
        ASSERT_EQ(1, OpenFileDialog(nullptr, file, MAX_PATH, folder.Path().c_str(), "ステージを開く", filter,
                                    "stg4_*", 0, nullptr));
        EXPECT_EQ(1, answerer.Answered());
    }
    EXPECT_EQ(Lower(folder.File("big.stg4_772")), Lower(file));

    bool told = false, stayed = false;
    {
        cDialogAnswerer answerer("ステージを開く", [&](HWND dialog) {
            TypeFileNameAndEnter(dialog, "none");
            HWND box = nullptr;
            WaitUntil([&] { return (box = BoxOver(dialog)) != nullptr; }, 20000);
            if (!box) {
                CloseLeftOpen(dialog);
                return;
            }
            char text[512] = "";
            GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
            told = std::string(text).find("ファイルが見つかりません") != std::string::npos;
            PressDialogButton(box, IDOK);
            WaitUntil([&] { return !IsWindow(box); }, 20000);
            stayed = IsWindow(dialog) && IsWindowVisible(dialog);
            PressDialogButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(0, OpenFileDialog(nullptr, file, MAX_PATH, folder.Path().c_str(), "ステージを開く", filter,
                                    "stg4_*", 0, nullptr));
        EXPECT_EQ(1, answerer.Answered());
    }
    EXPECT_TRUE(told);
    EXPECT_TRUE(stayed);
}

// Every open dialog has a sizing frame, the one of numbered files with its hook too: the
// dialog grows as the user drags its frame, and its file list with it.
TEST(RealPrompts, EveryOpenDialogCanBeResized)
{
    cTempFolder folder;
    ASSERT_TRUE(WriteAll("big.stg4_772", {1}));
    const struct {
        const char* name;
        const char* title;
        const char* filter;
        const char* defExt;
    } cases[] = {
        {"a palette", "パレットを開く", kFilter, "plt4"},
        {"numbered stage files", "ステージを開く", "StageFile ( *.stg4_ )\0*.stg4_*\0", "stg4_*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool sizable = false, grown = false;
        {
            cDialogAnswerer answerer(c.title, [&](HWND dialog) {
                sizable = (GetWindowLongPtrA(dialog, GWL_STYLE) & WS_THICKFRAME) != 0;
                HWND list = FindChildWindow(dialog, [](HWND w) { return HasClass(w, "SysListView32"); });
                RECT before = {}, frame = {};
                if (list) GetWindowRect(list, &before);
                GetWindowRect(dialog, &frame);
                // What a drag of the frame's corner ends in.
                SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 120, frame.bottom - frame.top + 90,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                grown = list && WaitUntil(
                                    [&] {
                                        RECT after = {};
                                        GetWindowRect(list, &after);
                                        return after.right - after.left > before.right - before.left &&
                                               after.bottom - after.top > before.bottom - before.top;
                                    },
                                    5000);
                PressDialogButton(dialog, IDCANCEL);
            });
            char file[MAX_PATH];
            EXPECT_EQ(0, OpenFileDialog(nullptr, file, MAX_PATH, folder.Path().c_str(), c.title, c.filter, c.defExt,
                                        0, nullptr));
            EXPECT_EQ(1, answerer.Answered());
        }
        EXPECT_TRUE(sizable);
        EXPECT_TRUE(grown);
    }
}

TEST(RealPrompts, TheSaveDialogGivesTheNameTyped)
{
    cTempFolder folder;
    char file[MAX_PATH] = "";
    {
        cDialogAnswerer answerer("パレットの保存",
                                 [](HWND dialog) { TypeFileNameAndConfirm(dialog, "new.plt4"); });
        ASSERT_EQ(1, SaveFileDialog(nullptr, file, folder.Path().c_str(), "パレットの保存", kFilter,
                                    "plt4", 0));
        EXPECT_EQ(1, answerer.Answered());
    }
    EXPECT_EQ(Lower(folder.File("new.plt4")), Lower(file));
}

TEST(RealPrompts, TheFolderBrowserGivesTheFolderChosen)
{
    // A folder of its own below the test drive's root, made once and kept, away from the
    // temporary folders that the other tests make and remove while the browser walks past.
    const std::string start = "C:\\velmora-browse\\convert";
    CreateDirectoryA("C:\\velmora-browse", nullptr);
    CreateDirectoryA(start.c_str(), nullptr);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(start.c_str()));
    char result[MAX_PATH] = "";
    {
        // Confirmed once the tree shows the start folder chosen. The browser opens on it; on
        // a loaded machine its walk down there now and then stops short, and the user then
        // picks the folder again.
        cDialogAnswerer answerer("変換元フォルダの選択", [&](HWND dialog) {
            auto chosen = [&] { return SelectedFolderName(dialog) == "convert"; };
            if (!WaitUntil(chosen, 5000))
                SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, (LPARAM)start.c_str());
            WaitUntil(chosen, 5000);
            ConfirmDialog(dialog);
            // A press lost on a loaded machine is made again; a browser still open after that
            // is cancelled, so that the test fails instead of waiting for ever.
            if (!WaitUntil([&] { return !IsWindow(dialog); }, 10000)) ConfirmDialog(dialog);
            CloseLeftOpen(dialog);
        });
        EXPECT_EQ(1, BrowseFolder(nullptr, result, start.c_str(), "変換元フォルダの選択"));
        EXPECT_EQ(1, answerer.Answered());
    }
    EXPECT_EQ(Lower(start), Lower(result));
}
