// VoxDecoder.exe: the decoder process of Vox.dll. It decodes one file at a time for the player
// that started it, reading commands from the shared section and writing records back
// (DecoderProtocol.h), and ends as soon as that player's process does.
//
// Command line: the inherited handles of the section, of its own wake event, of Vox.dll's
// wake event and of its lifeline (the reading end of a pipe whose writing end only Vox.dll
// holds), as decimal numbers.
//
// In the decoder built for the tests (VELMORA_VOX_DECODER_FAULTS, VoxDecoderForTests), the
// environment variable VELMORA_VOX_DECODER_FAULT makes it fail on purpose: "start:hang" holds it
// for ever before it reads commands, "start:slow" for 1.5 s (a start as slow as a busy machine's),
// "start:oldprotocol" marks the section with the protocol's previous build and reads commands;
// "open:WHAT" at the next open, "stream:WHAT" after the first record of samples of a stream, WHAT
// being "crash" (an access violation), "crashonce" (a crash when it can delete the file
// "crashonce" of its working folder, which the tests make: one decoder crashes, the next goes on),
// "hang" (it sleeps), "flood" (it takes memory without end),
// "stale" (a record of an earlier serial every half millisecond, without end), "staleflood" (the
// same as fast as the ring takes them), one of "type", "overlong", "format", "future", "part" and
// "counter" (records the protocol does not allow, below), or "spawn" (it starts a program) or
// "openparent" (it opens the process that started it to write into it), either of which ends it
// with kAttemptAllowed or kAttemptRefused and the system's error code as its exit code; "slow"
// holds it kSlowMs once and goes on (as a file or a machine that slow would). "readfail" makes every
// later read of the file fail, as a read of a disk that fails does. The shipped decoder reads no
// such variable.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/VoxPlayer.h"
#include "sound/vox/DecoderProtocol.h"
#include "sound/vox/OggDecoder.h"

namespace {
// A record of samples goes out when it is full, when a command waits, or after this long, so
// that a sound decoded slowly still reaches the device bit by bit.
const DWORD kRecordMs = 50;
// How long the fault "slow" holds the decoder.
const DWORD kSlowMs = 1500;

enum eFaultWhen { kFaultNever, kFaultAtStart, kFaultAtOpen, kFaultInStream };

struct cFault {
    eFaultWhen m_When = kFaultNever;
    char m_What[16] = {};
};

cFault ReadFault()
{
    cFault fault;
#ifdef VELMORA_VOX_DECODER_FAULTS
    char value[64];
    DWORD n = GetEnvironmentVariableA("VELMORA_VOX_DECODER_FAULT", value, sizeof(value));
    if (n == 0 || n >= sizeof(value)) return fault;
    const char* what = strchr(value, ':');
    if (!what || strlen(what + 1) >= sizeof(fault.m_What)) return fault;
    if (strncmp(value, "start:", 6) == 0) fault.m_When = kFaultAtStart;
    if (strncmp(value, "open:", 5) == 0) fault.m_When = kFaultAtOpen;
    if (strncmp(value, "stream:", 7) == 0) fault.m_When = kFaultInStream;
    strcpy(fault.m_What, what + 1);
#endif
    return fault;
}

HANDLE HandleArgument(const char* text)
{
    return reinterpret_cast<HANDLE>((uintptr_t)_strtoui64(text, nullptr, 10));
}

// Ends the process at once when its lifeline breaks: Vox.dll closed its end, or its process
// ended, however it ended. Nothing is ever written to it.
DWORD WINAPI WatchLifeline(void* lifeline)
{
    char byte;
    DWORD read = 0;
    while (ReadFile(static_cast<HANDLE>(lifeline), &byte, 1, &read, nullptr)) {
    }
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}

// The exit codes of the faults that try what the decoder's limits forbid: the attempt succeeded,
// was refused (with the system's error code in the low 16 bits), or could not be made.
const UINT kAttemptAllowed = 0x20000;
const UINT kAttemptRefused = 0x10000;
const UINT kAttemptNotMade = 0x30000;

UINT AttemptResult(bool allowed)
{
    return allowed ? kAttemptAllowed : kAttemptRefused | (GetLastError() & 0xFFFF);
}

// Starts a program: this one, without arguments, which ends at once.
UINT TrySpawn()
{
    wchar_t program[1024];
    DWORD n = GetModuleFileNameW(nullptr, program, 1024);
    if (n == 0 || n >= 1024) return kAttemptNotMade;
    STARTUPINFOW startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info;
    wchar_t commandLine[] = L"VoxDecoder";
    bool started = CreateProcessW(program, commandLine, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                                  &startup, &info);
    UINT result = AttemptResult(started);
    if (started) {
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    return result;
}

// Opens the process that started this one with the rights to write into it and run code there.
UINT TryOpenParent()
{
    DWORD parent = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return kAttemptNotMade;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == GetCurrentProcessId()) parent = entry.th32ParentProcessID;
    CloseHandle(snapshot);
    if (!parent) return kAttemptNotMade;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_CREATE_THREAD | PROCESS_DUP_HANDLE,
                                 FALSE, parent);
    UINT result = AttemptResult(process != nullptr);
    if (process) CloseHandle(process);
    return result;
}

// A fault ends the process without a debugger or a message.
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* exception)
{
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

class cDecoderServer {
public:
    cDecoderServer(cDecoderSection* section, HANDLE wake, HANDLE wakeClient)
        : m_lpSection(section),
          m_hWake(wake),
          m_hWakeClient(wakeClient),
          m_Commands(section->m_Commands, kCommandRingBytes, &section->m_nCommandsWritten,
                     &section->m_nCommandsRead),
          m_Records(section->m_Records, kRecordRingBytes, &section->m_nRecordsWritten, &section->m_nRecordsRead),
          m_Fault(ReadFault()),
          m_Samples((size_t)kMaxRecordFrames * 2)
    {
    }
    void Run();

private:
    bool CommandWaits() const { return m_Commands.Available() != 0; }
    void TakeCommand();
    void Open(uint32_t serial, HANDLE file);
    void SendSamples();
    // Writes a record, sleeping while the ring is full.
    void Send(const cDecoderMessage& message, const void* payload, size_t bytes);
    void Sleep();
    void Fail(eFaultWhen when);
    static void Flood();
    // Each read of the file; false fails it (the fault "readfail").
    static bool FileRead(void* server);
    // The value of the end record of a stream: why the decoder failed on the way, 0 for none.
    uint32_t EndValue() const;

    cDecoderSection* m_lpSection;
    HANDLE m_hWake;
    HANDLE m_hWakeClient;
    cRingReader m_Commands;
    cRingWriter m_Records;
    cFault m_Fault;
    cOggDecoder m_Decoder;
    std::vector<short> m_Samples;
    uint32_t m_nOpen = 0;
    uint32_t m_nStream = 0;
    bool m_bStreaming = false;
    bool m_bFlooding = false;
    bool m_bReadsFail = false;
    bool m_bOldProtocol = false;
};

void cDecoderServer::Run()
{
    m_Decoder.SetReadHook(FileRead, this);
    Fail(kFaultAtStart);
    InterlockedExchange(&m_lpSection->m_nProtocol, m_bOldProtocol ? kDecoderProtocol - 1 : kDecoderProtocol);
    WakeIfAsleep(&m_lpSection->m_bClientSleeps, m_hWakeClient);
    for (;;) {
        // A command ring out of its range: Vox.dll is gone or another program writes here.
        if (m_Commands.Available() < 0) return;
        if (CommandWaits()) {
            TakeCommand();
            continue;
        }
        int64_t free = m_Records.Free();
        if (free < 0) return;
        if (m_bStreaming && (uint64_t)free >= sizeof(cDecoderMessage) + m_Samples.size() * sizeof(short)) {
            SendSamples();
            continue;
        }
        Sleep();
    }
}

void cDecoderServer::Sleep()
{
    InterlockedExchange(&m_lpSection->m_bDecoderSleeps, 1);
    // What came before the flag was set would wake no one: look once more.
    int64_t free = m_Records.Free();
    if (CommandWaits() || (m_bStreaming && free >= (int64_t)(sizeof(cDecoderMessage) + m_Samples.size() * sizeof(short))))
        return;
    WaitForSingleObject(m_hWake, INFINITE);
}

void cDecoderServer::TakeCommand()
{
    cDecoderMessage command;
    int64_t available = m_Commands.Available();
    if (available < (int64_t)sizeof(command)) ExitProcess(1);
    m_Commands.Copy(&command, sizeof(command), 0);
    if (command.m_nCount > kCommandRingBytes || available < (int64_t)(sizeof(command) + command.m_nCount))
        ExitProcess(1);
    cOpenCommand open = {};
    if (command.m_nType == kCommandOpen && command.m_nCount == sizeof(open))
        m_Commands.Copy(&open, sizeof(open), sizeof(command));
    m_Commands.Skip(sizeof(command) + command.m_nCount);
    m_Commands.Publish();
    // Vox.dll may wait for the commands it sent before an open to be read.
    WakeIfAsleep(&m_lpSection->m_bClientSleeps, m_hWakeClient);
    switch (command.m_nType) {
    case kCommandOpen:
        Open(command.m_nSerial, reinterpret_cast<HANDLE>((uintptr_t)open.m_nFile));
        break;
    case kCommandStart:
        m_nStream = command.m_nSerial;
        m_bStreaming = m_Decoder.Rewind((int)command.m_nValue);
        if (!m_bStreaming) Send({kRecordEnd, m_nStream, 0, EndValue()}, nullptr, 0);
        break;
    case kCommandHalt:
        if (command.m_nSerial == m_nStream) m_bStreaming = false;
        break;
    case kCommandClose:
        m_Decoder.Close();
        m_bStreaming = false;
        break;
    }
}

void cDecoderServer::Open(uint32_t serial, HANDLE file)
{
    m_nOpen = serial;
    m_bStreaming = false;
    m_Decoder.Close();
    Fail(kFaultAtOpen);
    // The decoder reads the file through a handle of its own as it decodes.
    const bool opened = file && m_Decoder.OpenFile(file);
    if (file) CloseHandle(file);
    if (!opened) {
        Send({kRecordRefused, serial, 0, file ? (uint32_t)m_Decoder.Refusal() : 0u}, nullptr, 0);
        return;
    }
    cDecoderFormat format = {m_Decoder.Channels(), m_Decoder.Rate(), m_Decoder.Frames()};
    Send({kRecordFormat, serial, sizeof(format), 0}, &format, sizeof(format));
}

bool cDecoderServer::FileRead(void* server)
{
    return !static_cast<cDecoderServer*>(server)->m_bReadsFail;
}

uint32_t cDecoderServer::EndValue() const
{
    if (!m_Decoder.Failed() && m_Decoder.IsOpen()) return 0;
    // A stream that could not start says why as well: without a file, or decoder failed.
    const int failure = m_Decoder.Failure();
    return (uint32_t)(failure != kVoxNoFailure ? failure : kVoxDamagedHeaders);
}

void cDecoderServer::SendSamples()
{
    const int channels = m_Decoder.Channels();
    const DWORD start = GetTickCount();
    uint32_t frames = 0;
    bool ended = false;
    while (frames < kMaxRecordFrames) {
        const int n = m_Decoder.Decode(m_Samples.data() + (size_t)frames * channels, (int)(kMaxRecordFrames - frames));
        if (n <= 0) {
            ended = true;
            break;
        }
        frames += (uint32_t)n;
        if (CommandWaits() || GetTickCount() - start >= kRecordMs) break;
    }
    if (frames) {
        Send({kRecordSamples, m_nStream, frames, 0}, m_Samples.data(), (size_t)frames * channels * sizeof(short));
        if (m_bFlooding) Flood();
        Fail(kFaultInStream);
    }
    if (ended) {
        Send({kRecordEnd, m_nStream, 0, EndValue()}, nullptr, 0);
        m_bStreaming = false;
    }
}

void cDecoderServer::Send(const cDecoderMessage& message, const void* payload, size_t bytes)
{
    while (!m_Records.Write(message, payload, bytes)) {
        if (m_Records.Free() < 0) ExitProcess(1);
        InterlockedExchange(&m_lpSection->m_bDecoderSleeps, 1);
        int64_t free = m_Records.Free();
        if (free >= 0 && (uint64_t)free >= sizeof(message) + bytes) continue;
        WaitForSingleObject(m_hWake, INFINITE);
    }
    WakeIfAsleep(&m_lpSection->m_bClientSleeps, m_hWakeClient);
}

// Takes 32 MB and writes to it: memory of the process's own, as a decoder gone wrong takes it.
void cDecoderServer::Flood()
{
    const size_t chunk = 32 << 20;
    char* block = static_cast<char*>(VirtualAlloc(nullptr, chunk, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (block) memset(block, 1, chunk);
}

// The faults the tests ask for.
void cDecoderServer::Fail(eFaultWhen when)
{
    if (m_Fault.m_When != when) return;
    const char* what = m_Fault.m_What;
    if (strcmp(what, "slow") == 0) {
        m_Fault.m_When = kFaultNever;
        ::Sleep(kSlowMs);
        return;
    }
    if (strcmp(what, "oldprotocol") == 0) {
        m_bOldProtocol = true;
        return;
    }
    if (strcmp(what, "readfail") == 0) {
        m_bReadsFail = true;
        return;
    }
    if (strcmp(what, "crashonce") == 0) {
        if (DeleteFileA("crashonce")) *static_cast<volatile int*>(nullptr) = 0;
        return;
    }
    if (strcmp(what, "crash") == 0) *static_cast<volatile int*>(nullptr) = 0;
    if (strcmp(what, "spawn") == 0) ExitProcess(TrySpawn());
    if (strcmp(what, "openparent") == 0) ExitProcess(TryOpenParent());
    // A flood at the open takes memory without end; in a stream, it takes a lot with every
    // record and goes on answering, so that only the memory cap ends it.
    if (strcmp(what, "flood") == 0) {
        if (when == kFaultInStream) {
            m_bFlooding = true;
            return;
        }
        for (;;) Flood();
    }
    // What the protocol does not allow: a record of no known type, samples past the bound of a
    // record, a format of more channels than the device gets, a record for a serial not yet
    // sent, part of a record, and a counter past the ring.
    const uint32_t nonsense[4] = {0x7F, 1, 0xFFFFFFFF, 0};
    if (strcmp(what, "type") == 0) Send({0x7F, m_nStream, 0, 0}, nullptr, 0);
    if (strcmp(what, "overlong") == 0) Send({kRecordSamples, m_nStream, kMaxRecordFrames + 1, 0}, nonsense, sizeof(nonsense));
    if (strcmp(what, "format") == 0) {
        cDecoderFormat format = {3, 22050, 100};
        Send({kRecordFormat, m_nOpen, sizeof(format), 0}, &format, sizeof(format));
    }
    if (strcmp(what, "future") == 0) Send({kRecordEnd, (m_nOpen > m_nStream ? m_nOpen : m_nStream) + 100, 0, 0}, nullptr, 0);
    if (strcmp(what, "part") == 0 || strcmp(what, "counter") == 0) {
        LONG64 written = InterlockedCompareExchange64(&m_lpSection->m_nRecordsWritten, 0, 0);
        InterlockedExchange64(&m_lpSection->m_nRecordsWritten, written + (what[0] == 'p' ? 8 : 3 * kRecordRingBytes));
        WakeIfAsleep(&m_lpSection->m_bClientSleeps, m_hWakeClient);
    }
    // Records of a serial before the open's or the stream's, which Vox.dll passes over: one every
    // half millisecond (less than a reader looks for the next record before it sleeps, counted
    // on the processor's clock: a sleep of the system lasts longer), or as fast as the ring
    // takes them (after each wake of the reader as many as the ring has room for, then a wake
    // for them: a busy machine's slow wakes do not pace them).
    if (strcmp(what, "stale") == 0 || strcmp(what, "staleflood") == 0) {
        const cDecoderMessage stale = {kRecordEnd, (when == kFaultInStream ? m_nStream : m_nOpen) - 1, 0, 0};
        const bool flood = what[5] == 'f';
        LARGE_INTEGER frequency, sent, now;
        QueryPerformanceFrequency(&frequency);
        for (;;) {
            Send(stale, nullptr, 0);
            if (flood) {
                while (m_Records.Write(stale, nullptr, 0)) {
                }
                WakeIfAsleep(&m_lpSection->m_bClientSleeps, m_hWakeClient);
            }
            QueryPerformanceCounter(&sent);
            do QueryPerformanceCounter(&now);
            while (!flood && (now.QuadPart - sent.QuadPart) * 2000 < frequency.QuadPart);
        }
    }
    // "hang", and after any of the above: no more.
    ::Sleep(INFINITE);
}
}  // namespace

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnFault);
    if (argc != 5) return 2;
    HANDLE watcher = CreateThread(nullptr, 64 << 10, WatchLifeline, HandleArgument(argv[4]), 0, nullptr);
    if (!watcher) return 2;
    void* view = MapViewOfFile(HandleArgument(argv[1]), FILE_MAP_WRITE, 0, 0, sizeof(cDecoderSection));
    if (!view) return 2;
    cDecoderServer server(static_cast<cDecoderSection*>(view), HandleArgument(argv[2]), HandleArgument(argv[3]));
    server.Run();
    return 1;
}
