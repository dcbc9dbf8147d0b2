// Under Wine, the Linux processes behind the Windows ones, for the sound tests that kill an editor
// by a Linux signal or look at what the system does not show. Wine maps the root of the Linux
// file system to drive Z:, and its server opens the files there: /proc/self is the server's, so a
// process is found by number. Everything here fails (empty, -1, false) where there is no Wine.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

typedef LONG(__cdecl* UnixSpawnFunction)(char* const argv[], int wait);

// Wine's start of a Linux program, null where there is none.
inline UnixSpawnFunction UnixSpawn()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll ? reinterpret_cast<UnixSpawnFunction>(
                       reinterpret_cast<void*>(GetProcAddress(ntdll, "__wine_unix_spawnvp")))
                 : nullptr;
}

// Runs the Linux program with the arguments (found on the search path) and waits for it; false
// when it cannot be run.
inline bool RunLinux(std::initializer_list<std::string> arguments)
{
    UnixSpawnFunction spawn = UnixSpawn();
    if (!spawn) return false;
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv;
    for (std::string& argument : copies) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    return spawn(argv.data(), 1) == 0;
}

// A small file whole ("" when it cannot be read): the files of /proc tell no size.
inline std::string ReadSmallFile(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

// The arguments of the Linux process id (Wine gives a process those of its Windows command line).
inline std::vector<std::string> LinuxArguments(const std::string& id)
{
    const std::string text = ReadSmallFile("Z:\\proc\\" + id + "\\cmdline");
    std::vector<std::string> arguments;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\0', at);
        if (end == std::string::npos) end = text.size();
        arguments.push_back(text.substr(at, end - at));
    }
    return arguments;
}

inline bool HasLinuxArgument(const std::string& id, const std::string& argument)
{
    for (const std::string& given : LinuxArguments(id))
        if (given == argument) return true;
    return false;
}

// The ids of the Linux processes, -1 alone where they cannot be listed.
inline std::vector<std::string> LinuxProcesses()
{
    std::vector<std::string> ids;
    WIN32_FIND_DATAA found;
    HANDLE search = UnixSpawn() ? FindFirstFileA("Z:\\proc\\*", &found) : INVALID_HANDLE_VALUE;
    if (search == INVALID_HANDLE_VALUE) return {"-1"};
    do {
        const std::string name = found.cFileName;
        if (name.find_first_not_of("0123456789") == std::string::npos) ids.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return ids;
}

// The Linux process id of the process started with the argument, "" when none is found.
inline std::string LinuxProcessWith(const std::string& argument)
{
    for (const std::string& id : LinuxProcesses())
        if (id != "-1" && HasLinuxArgument(id, argument)) return id;
    return "";
}

// What a Linux shell script started by this process writes into a file of the current folder,
// "" when it cannot be run. The script's $PPID is this process.
inline std::string LinuxScriptOutput(const std::string& script, const char* fileName)
{
    typedef char*(__cdecl * UnixNameFunction)(LPCWSTR path);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    UnixNameFunction unixName = kernel ? reinterpret_cast<UnixNameFunction>(reinterpret_cast<void*>(
                                             GetProcAddress(kernel, "wine_get_unix_file_name")))
                                       : nullptr;
    char path[MAX_PATH];
    wchar_t widePath[MAX_PATH];
    if (!unixName || !GetFullPathNameA(fileName, MAX_PATH, path, nullptr) ||
        !MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH))
        return "";
    char* name = unixName(widePath);
    if (!name) return "";
    const std::string file = name;
    HeapFree(GetProcessHeap(), 0, name);
    if (!RunLinux({"sh", "-c", "{ " + script + "; } > '" + file + "'"})) return "";
    const std::string text = ReadSmallFile(path);
    DeleteFileA(path);
    return text;
}

// The Linux process id of this process.
inline std::string OwnLinuxId()
{
    const long value = atol(LinuxScriptOutput("echo $PPID", "linux-id.txt").c_str());
    return value > 0 ? std::to_string(value) : "";
}

// The other Linux processes that hold this process's output or error output open, a line each:
// the id, the state, the kernel's wait and the command line, its backslashes as they stand. Under
// Wine every process started from this one gets its error output, and a test runner waits for the
// end of that output. The processes this one runs under (a shell that started it, whose output it
// shares) are not listed.
inline std::string LinuxHoldersOfOwnOutput()
{
    return LinuxScriptOutput(
        "out=$(readlink /proc/$PPID/fd/1); err=$(readlink /proc/$PPID/fd/2); "
        "up=' '; a=$PPID; while [ \"$a\" -gt 1 ] 2>/dev/null; do up=\"$up$a \"; "
        "a=$(sed 's/.*) //' /proc/$a/stat | cut -d' ' -f2); done; "
        "for d in /proc/[0-9]*; do p=${d#/proc/}; [ \"$p\" = $$ ] && continue; "
        "case \"$up\" in *\" $p \"*) continue;; esac; "
        "for f in 1 2; do l=$(readlink $d/fd/$f 2>/dev/null) || continue; "
        "if [ \"$l\" = \"$out\" ] || [ \"$l\" = \"$err\" ]; then "
        "printf '%s %s %s %s\\n' \"$p\" \"$(cut -d' ' -f3 $d/stat 2>/dev/null)\" \"$(cat $d/wchan 2>/dev/null)\" "
        "\"$(tr '\\0' ' ' < $d/cmdline)\"; break; fi; done; done 2>/dev/null",
        "linux-holders.txt");
}
