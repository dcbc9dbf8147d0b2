// What make_starter prints about a folder with a Japanese name: a console shows the name in
// its own characters, redirected output carries the program's bytes; and the conversion to a
// console's code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "starter/ConsoleText.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {
const char kDone[] = "make_starter: the starter project is in ";

// make_starter.exe of the build tree, from this program's place in it.
std::string MakeStarterProgram()
{
    std::string path = ThisProgram();
    path.resize(path.find_last_of('\\') + 1);
    return path + "..\\..\\starter\\make_starter.exe";
}

std::wstring Wide(const std::string& text)
{
    std::wstring out(text.size() + 1, L'\0');
    out.resize((size_t)MultiByteToWideChar(932, 0, text.c_str(), -1, &out[0], (int)out.size()) - 1);
    return out;
}

std::string Narrow(const std::wstring& text)
{
    std::string out(text.size() * 2 + 1, '\0');
    out.resize((size_t)WideCharToMultiByte(932, 0, text.c_str(), -1, &out[0], (int)out.size(), nullptr, nullptr) - 1);
    return out;
}

// Runs make_starter for the folder with the given standard output and error; its exit code.
DWORD RunMakeStarter(const std::string& folder, HANDLE out)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION info = {};
    std::string command = "\"" + MakeStarterProgram() + "\" \"" + folder + "\"";
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
        return (DWORD)-1;
    CloseHandle(info.hThread);
    DWORD code = (DWORD)-1;
    if (WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    return code;
}
}  // namespace

TEST(MakeStarterOutput, AConsoleShowsTheFolderInItsOwnCharacters)
{
    cTempFolder temp;
    const std::string folder = temp.File("テスト用フォルダ");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    // A console of the test's own, whose screen it reads; the standard handles come back
    // afterwards.
    const DWORD kinds[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE standard[3];
    for (int i = 0; i < 3; i++) standard[i] = GetStdHandle(kinds[i]);
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE console = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, console);
    CONSOLE_SCREEN_BUFFER_INFO before = {};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &before));
    EXPECT_EQ(0u, RunMakeStarter(folder, console));
    // The line may run on into the next rows of the screen.
    std::vector<WCHAR> row((size_t)before.dwSize.X * 4);
    DWORD read = 0;
    const COORD start = {0, before.dwCursorPosition.Y};
    ReadConsoleOutputCharacterW(console, row.data(), (DWORD)row.size(), start, &read);
    std::wstring shown(row.data(), read);
    shown.erase(shown.find_last_not_of(L' ') + 1);
    CloseHandle(console);
    FreeConsole();
    for (int i = 0; i < 3; i++) SetStdHandle(kinds[i], standard[i]);
    const std::wstring expected = Wide(kDone + folder);
    EXPECT_TRUE(shown == expected) << "the console shows " << shown.size() << " characters, not " << expected.size()
                                   << ": " << Narrow(shown);
}

TEST(MakeStarterOutput, RedirectedOutputCarriesTheProgramsBytes)
{
    cTempFolder temp;
    const std::string folder = temp.File("テスト用フォルダ");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE reader = nullptr, writer = nullptr;
    ASSERT_TRUE(CreatePipe(&reader, &writer, &inherit, 1 << 16));
    SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
    EXPECT_EQ(0u, RunMakeStarter(folder, writer));
    CloseHandle(writer);
    std::string out;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(reader, buffer, sizeof(buffer), &got, nullptr) && got) out.append(buffer, got);
    CloseHandle(reader);
    EXPECT_EQ(kDone + folder + "\r\n", out);
}

TEST(MakeStarterOutput, TextsGoIntoTheConsolesCodePage)
{
    EXPECT_EQ("テスト", std::string(ToCodePage("テスト", 932, 932).GetStr()));
    EXPECT_EQ("\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", std::string(ToCodePage("テスト", 932, CP_UTF8).GetStr()));
    EXPECT_EQ("a???", std::string(ToCodePage("aテスト", 932, 1252).GetStr()));
    EXPECT_EQ("", std::string(ToCodePage("", 932, CP_UTF8).GetStr()));
    EXPECT_EQ("", std::string(ToCodePage(nullptr, 932, CP_UTF8).GetStr()));
}
