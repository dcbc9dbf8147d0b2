// VoxDecoder.exe: the decoder process of Vox.dll. It decodes one file at a time for the player
// that started it, reading commands from the shared section and writing records back
// (DecoderProtocol.h), and ends as soon as that player's process does.
//
// Command line: the inherited handles of the section, of its own wake event, of Vox.dll's
// wake event and of the process that started it, as decimal numbers.
//
// VELMORA_VOX_DECODER_FAULT, which only the tests set, makes it fail on purpose: "open:WHAT" at
// the next open, "stream:WHAT" after the first record of samples of a stream, WHAT being
// "crash" (an access violation), "hang" (it sleeps), "flood" (it takes memory without end) or
// "garbage" (a record the protocol does not allow).
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/vox/DecoderProtocol.h"
#include "sound/vox/OggDecoder.h"

namespace {
// A record of samples goes out when it is full, when a command waits, or after this long, so
// that a sound decoded slowly still reaches the device bit by bit.
const DWORD kRecordMs = 50;

enum eFaultWhen { kFaultNever, kFaultAtOpen, kFaultInStream };

struct cFault {
    eFaultWhen m_When = kFaultNever;
    char m_What[16] = {};
};

cFault ReadFault()
{
    cFault fault;
    char value[64];
    DWORD n = GetEnvironmentVariableA("VELMORA_VOX_DECODER_FAULT", value, sizeof(value));
    if (n == 0 || n >= sizeof(value)) return fault;
    const char* what = strchr(value, ':');
    if (!what || strlen(what + 1) >= sizeof(fault.m_What)) return fault;
    if (strncmp(value, "open:", 5) == 0) fault.m_When = kFaultAtOpen;
    if (strncmp(value, "stream:", 7) == 0) fault.m_When = kFaultInStream;
    strcpy(fault.m_What, what + 1);
    return fault;
}

HANDLE HandleArgument(const char* text)
{
    return reinterpret_cast<HANDLE>((uintptr_t)_strtoui64(text, nullptr, 10));
}

// Ends the process at once when the process that started it ends, however it ended.
DWORD WINAPI WatchParent(void* parent)
{
    WaitForSingleObject(static_cast<HANDLE>(parent), INFINITE);
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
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

    cDecoderSection* m_lpSection;
    HANDLE m_hWake;
    HANDLE m_hWakeClient;
    cRingReader m_Commands;
    cRingWriter m_Records;
    cFault m_Fault;
    cOggDecoder m_Decoder;
    std::vector<short> m_Samples;
    uint32_t m_nStream = 0;
    bool m_bStreaming = false;
};

void cDecoderServer::Run()
{
    InterlockedExchange(&m_lpSection->m_nProtocol, kDecoderProtocol);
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
    switch (command.m_nType) {
    case kCommandOpen:
        Open(command.m_nSerial, reinterpret_cast<HANDLE>((uintptr_t)open.m_nFile));
        break;
    case kCommandStart:
        m_nStream = command.m_nSerial;
        m_bStreaming = m_Decoder.Rewind((int)command.m_nValue);
        if (!m_bStreaming) Send({kRecordEnd, m_nStream, 0, 1}, nullptr, 0);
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
    m_bStreaming = false;
    m_Decoder.Close();
    if (m_Fault.m_When == kFaultAtOpen) Fail(kFaultAtOpen);
    bool opened = file && m_Decoder.OpenFile(file);
    if (file) CloseHandle(file);
    if (!opened) {
        Send({kRecordRefused, serial, 0, 0}, nullptr, 0);
        return;
    }
    cDecoderFormat format = {m_Decoder.Channels(), m_Decoder.Rate(), m_Decoder.Frames()};
    Send({kRecordFormat, serial, sizeof(format), 0}, &format, sizeof(format));
}

void cDecoderServer::SendSamples()
{
    const int channels = m_Decoder.Channels();
    const DWORD start = GetTickCount();
    uint32_t frames = 0;
    bool ended = false;
    while (frames < kMaxRecordFrames) {
        int n = m_Decoder.Decode(m_Samples.data() + (size_t)frames * channels, (int)(kMaxRecordFrames - frames));
        if (n <= 0) {
            ended = true;
            break;
        }
        frames += (uint32_t)n;
        if (CommandWaits() || GetTickCount() - start >= kRecordMs) break;
    }
    if (frames) {
        Send({kRecordSamples, m_nStream, frames, 0}, m_Samples.data(), (size_t)frames * channels * sizeof(short));
        if (m_Fault.m_When == kFaultInStream) Fail(kFaultInStream);
    }
    if (ended) {
        Send({kRecordEnd, m_nStream, 0, m_Decoder.Failed() ? 1u : 0u}, nullptr, 0);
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

// The faults the tests ask for.
void cDecoderServer::Fail(eFaultWhen when)
{
    if (m_Fault.m_When != when) return;
    if (strcmp(m_Fault.m_What, "crash") == 0) *static_cast<volatile int*>(nullptr) = 0;
    if (strcmp(m_Fault.m_What, "hang") == 0) ::Sleep(INFINITE);
    if (strcmp(m_Fault.m_What, "flood") == 0) {
        for (;;) {
            const size_t chunk = 4 << 20;
            char* block = static_cast<char*>(malloc(chunk));
            if (block) memset(block, 1, chunk);
        }
    }
    if (strcmp(m_Fault.m_What, "garbage") == 0) {
        const uint32_t nonsense[4] = {0x7F, 1, 0xFFFFFFFF, 0};
        Send({kRecordSamples, m_nStream, kMaxRecordFrames * 64, 0}, nonsense, sizeof(nonsense));
        ::Sleep(INFINITE);
    }
}
}  // namespace

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnFault);
    if (argc != 5) return 2;
    HANDLE parent = HandleArgument(argv[4]);
    HANDLE watcher = CreateThread(nullptr, 64 << 10, WatchParent, parent, 0, nullptr);
    if (!watcher) return 2;
    void* view = MapViewOfFile(HandleArgument(argv[1]), FILE_MAP_WRITE, 0, 0, sizeof(cDecoderSection));
    if (!view) return 2;
    cDecoderServer server(static_cast<cDecoderSection*>(view), HandleArgument(argv[2]), HandleArgument(argv[3]));
    server.Run();
    return 1;
}
