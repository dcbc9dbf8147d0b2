// Saves through temporaries that belong to their writer: the temporaries' names, their making
// and the move that puts a complete one in place.
#include "base/SafeSave.h"

#include <fcntl.h>
#include <io.h>

#include <cstring>
#include <string>

#include "base/FileIO.h"
#include "base/Path.h"
#include "base/Record.h"
#include "base/SystemError.h"
#include "base/WriterMark.h"

namespace {
const char kTempEnd[] = ".tmp";
const size_t kTempEndLength = sizeof(kTempEnd) - 1;
// The project's work folder, as the editor (which runs in its project folder) names it: where a
// temporary goes whose name beside its target would not fit.
const char kWorkFolder[] = "data\\work\\";
const char kWorkFolderName[] = "data\\work";
// The work folder's stand-in for a target's name.
const char kUnnamed[] = "~";
// The longest name of one folder entry.
const size_t kMaxName = 255;
// Names tried for one temporary before the save gives up: each one taken is a temporary of
// another save of this process's id, a running one or one left by an earlier process.
const unsigned kNamesTried = 1000;

// Where the last component starts: after the last '\' or '/' (neither is ever the second byte
// of a Shift-JIS character that FindLastSeparator would take it for, '/' being below 0x40).
size_t NameStart(const char* path)
{
    size_t start = (size_t)(FindLastSeparator(path) + 1);
    const char* slash = strrchr(path + start, '/');
    return slash ? (size_t)(slash - path) + 1 : start;
}

// A '~' after each '.' of name. A '.' is never the second byte of a Shift-JIS character (those
// are 0x40 and above), so every dot is one.
std::string Escaped(const char* name)
{
    std::string text;
    for (const char* p = name; *p; p++) {
        text += *p;
        if (*p == '.') text += '~';
    }
    return text;
}

std::string TempName(const char* targetName, const char* mark)
{
    return Escaped(targetName) + ".~" + mark + kTempEnd;
}

bool Fits(size_t folder, size_t name)
{
    return name <= kMaxName && folder + name < MAX_PATH;
}

cStr BesideTempPath(const char* target, unsigned n)
{
    const size_t start = NameStart(target);
    const std::string name = TempName(target + start, WriterMark(n).GetStr());
    if (!Fits(start, name.size())) return cStr();
    return cStr(std::string(target, start) + name);
}

cStr WorkTempPath(const char* target, unsigned n)
{
    const char* dot = strrchr(target + NameStart(target), '.');
    const std::string stand = std::string(kUnnamed) + (dot ? dot : "");
    const std::string name = TempName(stand.c_str(), WriterMark(n).GetStr());
    if (!Fits(sizeof(kWorkFolder) - 1, name.size())) return cStr();
    return cStr(kWorkFolder + name);
}

bool NameTooLong(DWORD error)
{
    return error == ERROR_FILENAME_EXCED_RANGE || error == ERROR_INVALID_NAME || error == ERROR_BUFFER_OVERFLOW;
}

// Makes the temporary of target: beside it, or in the work folder where the name beside it does
// not fit (or the file system refuses it as too long). temp receives its path.
FILE* OpenTemp(const char* target, cStr& temp, FILE* (*open)(const char*))
{
    cStr (*const forms[])(const char*, unsigned) = {BesideTempPath, WorkTempPath};
    DWORD error = ERROR_FILENAME_EXCED_RANGE;
    for (auto form : forms) {
        for (unsigned n = 0; n < kNamesTried; n++) {
            temp = form(target, n);
            if (temp.empty()) break;
            if (form == WorkTempPath) CreateDirectoryA(kWorkFolderName, nullptr);
            FILE* file = open(temp.GetStr());
            if (file) return file;
            error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
        }
        if (!NameTooLong(error)) break;
    }
    temp.clear();
    SetLastError(error);
    return nullptr;
}
}  // namespace

cStr SaveTempPath(const char* target, unsigned n)
{
    if (!target || !*target) return cStr();
    const cStr beside = BesideTempPath(target, n);
    return beside.empty() ? WorkTempPath(target, n) : beside;
}

cStr SaveTempPattern(const char* target)
{
    if (!target || !*target) return cStr();
    const size_t start = NameStart(target);
    const std::string name = Escaped(target + start) + ".~*" + kTempEnd;
    if (!Fits(start, name.size())) return cStr();
    return cStr(std::string(target, start) + name);
}

int ReadSaveTempName(const char* name, cSaveTempName& out)
{
    if (!name) return 0;
    const size_t length = strlen(name);
    if (length <= kTempEndLength || strcmp(name + length - kTempEndLength, kTempEnd) != 0) return 0;
    const std::string body(name, length - kTempEndLength);
    const size_t markStart = body.rfind(".~");
    if (markStart == std::string::npos || markStart == 0) return 0;
    const DWORD writer = WriterOfMark(body.c_str() + markStart + 2, body.size() - markStart - 2);
    if (!writer) return 0;
    // Every dot of the target's name is followed by the '~' the name added.
    std::string target;
    for (size_t i = 0; i < markStart; i++) {
        target += body[i];
        if (body[i] != '.') continue;
        if (i + 1 >= markStart || body[i + 1] != '~') return 0;
        i++;
    }
    out.target = cStr(target);
    out.writer = writer;
    return 1;
}

FILE* CreateNewFile(const char* path)
{
    HANDLE handle = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    const int descriptor = _open_osfhandle((intptr_t)handle, _O_BINARY | _O_WRONLY);
    FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
    if (file) return file;
    cKeepLastError keep;
    if (descriptor < 0)
        CloseHandle(handle);
    else
        _close(descriptor);
    DeleteFileA(path);
    return nullptr;
}

int CloseNewFile(FILE* file)
{
    const int flushed = fflush(file) == 0;
    return (fclose(file) == 0) && flushed;
}

// ---- the writer

cSafeFileWriter::cSafeFileWriter(const cSaveFileOps* ops)
    : m_lpOpen(ops && ops->Open ? ops->Open : CreateNewFile), m_lpClose(ops && ops->Close ? ops->Close : CloseNewFile)
{
}

cSafeFileWriter::~cSafeFileWriter()
{
    Abandon();
}

// A failure leaves its reason in GetLastError for the caller's report.
FILE* cSafeFileWriter::Open(const char* path)
{
    Abandon();
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    // A read-only file is not replaced (the platform's move would replace it regardless).
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    m_strPath = path;
    m_lpFile = OpenTemp(path, m_strTemp, m_lpOpen);
    if (!m_lpFile) return nullptr;
    BeginFileWrite(m_lpFile);
    if (!WriteI32(m_lpFile, DataVersion)) {
        cKeepLastError keep;
        Abandon();
    }
    return m_lpFile;
}

// The reason of the first step that failed is what GetLastError gives afterwards: the
// removal of the temporary would replace it.
int cSafeFileWriter::Commit(int ok)
{
    if (!m_lpFile) return 0;
    FILE* file = m_lpFile;
    m_lpFile = nullptr;
    DWORD error = ok ? 0 : GetLastError();
    auto step = [&](bool done) {
        if (done || !ok) return;
        error = GetLastError();
        ok = 0;
    };
    step(EndFileWrite(file) != 0);
    step(m_lpClose(file) != 0);
    if (ok)
        step(MoveFileExA(m_strTemp.GetStr(), m_strPath.GetStr(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
             0);
    if (!ok) {
        DeleteFileA(m_strTemp.GetStr());
        SetLastError(error);
    }
    m_strTemp.clear();
    return ok;
}

void cSafeFileWriter::Abandon()
{
    if (m_lpFile) {
        EndFileWrite(m_lpFile);
        m_lpClose(m_lpFile);
        m_lpFile = nullptr;
    }
    if (!m_strTemp.empty()) DeleteFileA(m_strTemp.GetStr());
    m_strTemp.clear();
}
