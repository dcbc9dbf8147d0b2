// Vox.dll's side of the decoder protocol.
#include "sound/vox/DecoderClient.h"

#include "sound/VoxPlayer.h"
#include "sound/vox/FileSource.h"

namespace {
// A process whose memory has grown past this by the next open, beside the last file's bytes,
// which it may not have let go yet (what the decoder leaves behind on some failures adds up),
// makes way for a fresh one.
const SIZE_T kRetireMemory = (SIZE_T)64 << 20;
// How long a reader looks for the next record before it sleeps.
const LONGLONG kSpinMs = 2;
// The formats a record may give: what the decoder makes of the rates and channels it takes.
const int32_t kMaxRate = 192000;
// The bytes of records of earlier serials a command may find before its own: what the ring
// holds, and the record the decoder may be writing when it reads the command, twice over. More
// is a decoder that does not stop.
const uint64_t kMaxStaleBytes =
    kRecordRingBytes + 2 * (sizeof(cDecoderMessage) + (uint64_t)kMaxRecordFrames * 2 * sizeof(short));

// Processes an open takes in turn while each fails its start.
const int kStartTries = 3;

// How long since start, in milliseconds.
DWORD Since(DWORD start)
{
    return GetTickCount() - start;
}

// Whether the process failed its start: it ended, or has neither read commands nor marked the
// section as another build does in the time a start may take.
bool FailedStart(const cDecoderProcess* process)
{
    return process->Ended() || (!process->Started() && !process->OtherBuild() && process->Age() >= kDecoderStartMs);
}
}  // namespace

bool cDecoderClient::Take(const cDeadline& deadline)
{
    // The process of the last file makes way for a fresh one when it has ended, when its memory
    // has grown past the bound beside the last file's bytes, which it may not have let go yet
    // (what the decoder leaves behind on some failures adds up), and when it is still at work on
    // what it was sent before (the record of a stopped stream, a long call of the decode core):
    // the open does not wait behind that.
    if (m_lpProcess && (m_lpProcess->Ended() || m_lpProcess->Memory() > kRetireMemory + m_lpProcess->FileBytes() ||
                        !ReadAllSent(deadline)))
        Drop();
    for (int tries = 1; !m_lpProcess; tries++) {
        cDecoderProcess* process = m_Host.Take(deadline.Left());
        const eStart start = process ? AwaitStart(process, deadline) : kStartLate;
        if (start == kStarted) {
            Attach(process);
            break;
        }
        // Ended in its start, or not started in the time a start may take: a fresh one, while
        // the open may wait.
        if (start == kStartFailed) m_Host.GiveUp();
        if (start == kStartFailed && tries < kStartTries && !deadline.Passed()) continue;
        // A decoder of another build of the protocol reads no command of this one: the open fails
        // at once, and every later one as well (the process is kept, so that none waits for a
        // start that would give the same). One still starting is kept for the next open.
        m_nFailure = start == kStartOtherBuild ? kVoxDecoderOtherBuild : kVoxDecoderNotStarted;
        return false;
    }
    return true;
}

void cDecoderClient::Attach(cDecoderProcess* process)
{
    m_lpProcess = process;
    cDecoderSection* section = process->Section();
    m_Commands = cRingWriter(section->m_Commands, kCommandRingBytes, &section->m_nCommandsWritten,
                             &section->m_nCommandsRead);
    m_Records = cRingReader(section->m_Records, kRecordRingBytes, &section->m_nRecordsWritten,
                            &section->m_nRecordsRead);
    m_nRingChannels = 0;
    m_nRecordLeft = 0;
}

cDecoderClient::eStart cDecoderClient::AwaitStart(cDecoderProcess* process, const cDeadline& deadline)
{
    cDecoderSection* section = process->Section();
    HANDLE handles[2] = {process->WakeClient(), process->Process()};
    for (;;) {
        // The decoder wakes whoever sleeps as it marks the section: the flag first, then a look.
        InterlockedExchange(&section->m_bClientSleeps, 1);
        if (FailedStart(process)) return kStartFailed;
        if (process->Started()) return kStarted;
        if (process->OtherBuild()) return kStartOtherBuild;
        const DWORD left = deadline.Left(), age = process->Age();
        if (!left) return kStartLate;
        const DWORD starting = age < kDecoderStartMs ? kDecoderStartMs - age : 0;
        WaitForMultipleObjects(2, handles, FALSE, left < starting ? left : starting);
    }
}

bool cDecoderClient::ReadAllSent(const cDeadline& deadline)
{
    cDecoderSection* section = m_lpProcess->Section();
    for (;;) {
        // The decoder wakes a client that sleeps as it takes a command.
        InterlockedExchange(&section->m_bClientSleeps, 1);
        const int64_t free = m_Commands.Free();
        if (free == (int64_t)kCommandRingBytes) return true;
        const DWORD age = Since(m_nUnreadSince), left = deadline.Left();
        if (free < 0 || m_lpProcess->Ended() || age >= kDecoderBusyMs || !left) return false;
        HANDLE handles[2] = {m_lpProcess->WakeClient(), m_lpProcess->Process()};
        WaitForMultipleObjects(2, handles, FALSE, left < kDecoderBusyMs - age ? left : kDecoderBusyMs - age);
    }
}

bool cDecoderClient::Ready()
{
    // The process an open would take, given up as the open gives it up (the open's own read
    // commands).
    cDecoderProcess* process = m_lpProcess ? nullptr : m_Host.Take(0);
    if (process && FailedStart(process)) m_Host.GiveUp();
    return m_Host.Ready();
}

void cDecoderClient::Drop()
{
    m_Host.GiveUp();
    m_lpProcess = nullptr;
}

void cDecoderClient::Fail(int failure)
{
    m_nFailure = failure;
    if (m_lpProcess) {
        m_lpProcess->End(failure);
        Drop();
    }
    m_bOpen = false;
    m_bStreaming = false;
    m_nRecordLeft = 0;
}

bool cDecoderClient::Send(uint32_t type, uint32_t serial, uint32_t value, const void* payload, uint32_t bytes)
{
    if (!m_lpProcess) return false;
    // The age of what the process has not read counts from the oldest command it has not read.
    if (m_Commands.Free() == (int64_t)kCommandRingBytes) m_nUnreadSince = GetTickCount();
    if (!m_Commands.Write({type, serial, bytes, value}, payload, bytes)) {
        // A ring that stays full is a process that no longer reads.
        Fail(m_Commands.Free() < 0 ? kVoxDecoderMalformed : kVoxDecoderTimedOut);
        return false;
    }
    WakeIfAsleep(&m_lpProcess->Section()->m_bDecoderSleeps, m_lpProcess->WakeDecoder());
    return true;
}

cDecoderClient::eNext cDecoderClient::Next(cDecoderMessage* message, uint32_t* payload)
{
    int64_t available = m_Records.Available();
    if (available < 0) return kNextBroken;
    if (available == 0) return kNextNone;
    // Records are published whole: a part of one is not what the decoder writes.
    if (available < (int64_t)sizeof(*message)) return kNextBroken;
    m_Records.Copy(message, sizeof(*message), 0);
    uint64_t bytes = 0;
    switch (message->m_nType) {
    case kRecordFormat:
        if (message->m_nCount != sizeof(cDecoderFormat)) return kNextBroken;
        bytes = sizeof(cDecoderFormat);
        break;
    case kRecordRefused:
        if (message->m_nCount) return kNextBroken;
        break;
    case kRecordSamples:
        if (!message->m_nCount || message->m_nCount > kMaxRecordFrames || !m_nRingChannels) return kNextBroken;
        bytes = (uint64_t)message->m_nCount * (uint64_t)m_nRingChannels * sizeof(short);
        break;
    case kRecordEnd:
        if (message->m_nCount || (message->m_nValue && !IsFileRefusal((int)message->m_nValue))) return kNextBroken;
        break;
    default:
        return kNextBroken;
    }
    if (message->m_nSerial > m_nSerial || (uint64_t)available < sizeof(*message) + bytes) return kNextBroken;
    *payload = (uint32_t)bytes;
    return kNextRecord;
}

cDecoderClient::eWait cDecoderClient::Wait(HANDLE stop, const cDeadline& deadline, CRITICAL_SECTION* lock)
{
    cDecoderSection* section = m_lpProcess->Section();
    if (m_Records.Publish()) WakeIfAsleep(&section->m_bDecoderSleeps, m_lpProcess->WakeDecoder());
    // The next record is mostly a fraction of a millisecond away: looked for while the thread
    // yields, it costs no round trip through the system, which a sleep on the event costs
    // twice (about a millisecond under Wine) for every record of a decode.
    LARGE_INTEGER frequency, now, spun;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&spun);
    do {
        if (m_Records.Available() != 0) return kWaitMore;
        SwitchToThread();
        QueryPerformanceCounter(&now);
    } while ((now.QuadPart - spun.QuadPart) * 1000 < frequency.QuadPart * kSpinMs);
    for (;;) {
        InterlockedExchange(&section->m_bClientSleeps, 1);
        if (m_Records.Available() != 0) return kWaitMore;
        const DWORD left = deadline.Left();
        if (!left) {
            Fail(kVoxDecoderTimedOut);
            return kWaitFailed;
        }
        HANDLE handles[3] = {m_lpProcess->WakeClient(), m_lpProcess->Process(), stop};
        if (lock) LeaveCriticalSection(lock);
        DWORD result = WaitForMultipleObjects(stop ? 3 : 2, handles, FALSE, left);
        if (lock) EnterCriticalSection(lock);
        // Stopped meanwhile: the client may have been used since, and is not touched.
        if (stop && WaitForSingleObject(stop, 0) == WAIT_OBJECT_0) return kWaitStopped;
        if (result == WAIT_OBJECT_0 + 1) {
            Fail(m_lpProcess->Failure());
            return kWaitFailed;
        }
        if (result == WAIT_OBJECT_0 + 2) return kWaitStopped;
    }
}

void cDecoderClient::SkipRecordLeft()
{
    if (m_nRecordLeft && m_lpProcess) m_Records.Skip((size_t)m_nRecordLeft * (size_t)m_nRingChannels * sizeof(short));
    m_nRecordLeft = 0;
}

bool cDecoderClient::Open(const char* path)
{
    // The caller's window waits: the take of a process and the answer have one deadline, however
    // the decoder works.
    const cDeadline deadline(kDecoderOpenCapMs);
    Close();
    m_nFailure = kVoxNoFailure;
    m_bDecoderFailed = false;
    HANDLE file = OpenSharedForReading(path);
    if (file == INVALID_HANDLE_VALUE) {
        m_nFailure = kVoxUnreadable;
        return false;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) size.QuadPart = 0;
    bool taken = Take(deadline);
    // What the decoder holds of the file: its window of it, never the whole.
    const LONGLONG held = size.QuadPart < (LONGLONG)kDecoderFileWindowBytes ? size.QuadPart : kDecoderFileWindowBytes;
    if (taken) m_lpProcess->SetFileBytes((SIZE_T)held);
    HANDLE given = taken ? m_lpProcess->GiveFile(file) : nullptr;
    CloseHandle(file);
    if (!taken) return false;
    if (!given) {
        Fail(m_lpProcess->Ended() ? m_lpProcess->Failure() : kVoxDecoderCrashed);
        return false;
    }
    m_nOpen = ++m_nSerial;
    cOpenCommand command = {(uint64_t)(uintptr_t)given};
    if (!Send(kCommandOpen, m_nOpen, 0, &command, sizeof(command))) return false;
    uint64_t stale = 0;
    for (;;) {
        cDecoderMessage message;
        uint32_t payload = 0;
        eNext next = Next(&message, &payload);
        if (next == kNextBroken) {
            Fail(kVoxDecoderMalformed);
            return false;
        }
        if (next == kNextNone) {
            if (Wait(nullptr, deadline, nullptr) == kWaitFailed) return false;
            continue;
        }
        bool reply = message.m_nType == kRecordFormat || message.m_nType == kRecordRefused;
        if (reply && message.m_nSerial != m_nOpen) {
            Fail(kVoxDecoderMalformed);
            return false;
        }
        if (message.m_nType == kRecordRefused) {
            // The reason the decoder gives, none from a decoder that gives none.
            const int why = message.m_nValue ? (int)message.m_nValue : kVoxUnreadable;
            if (!IsFileRefusal(why)) {
                Fail(kVoxDecoderMalformed);
                return false;
            }
            m_Records.Skip(sizeof(message));
            // A decoder that the system refused memory past its job's limit fails the file as
            // it may: the reason is the memory's.
            if (m_lpProcess->PassedMemoryLimit()) {
                Fail(kVoxDecoderMemory);
                return false;
            }
            m_lpProcess->Unwatch(m_Commands.Written());
            m_nFailure = why;
            return false;
        }
        if (message.m_nType == kRecordFormat) {
            cDecoderFormat format;
            m_Records.Copy(&format, sizeof(format), sizeof(message));
            m_Records.Skip(sizeof(message) + sizeof(format));
            if (format.m_nChannels < 1 || format.m_nChannels > 2 || format.m_nRate < 1 || format.m_nRate > kMaxRate) {
                Fail(kVoxDecoderMalformed);
                return false;
            }
            m_nRingChannels = format.m_nChannels;
            m_nChannels = format.m_nChannels;
            m_nRate = format.m_nRate;
            m_nFrames = format.m_nFrames;
            m_bOpen = true;
            // The decoder waits for the next command now.
            m_lpProcess->Unwatch(m_Commands.Written());
            return true;
        }
        // What is left of an earlier stream: passed over within its bound and the deadline.
        m_Records.Skip(sizeof(message) + payload);
        if (!PassedStale(sizeof(message) + payload, &stale, deadline)) return false;
    }
}

bool cDecoderClient::PassedStale(uint64_t bytes, uint64_t* stale, const cDeadline& deadline)
{
    *stale += bytes;
    if (*stale > kMaxStaleBytes || deadline.Passed()) {
        Fail(*stale > kMaxStaleBytes ? kVoxDecoderMalformed : kVoxDecoderTimedOut);
        return false;
    }
    return true;
}

void cDecoderClient::Close()
{
    Halt();
    if (m_bOpen) Send(kCommandClose, m_nOpen, 0, nullptr, 0);
    if (m_lpProcess) m_lpProcess->Unwatch(m_Commands.Written());
    m_bOpen = false;
    m_nChannels = m_nRate = 0;
    m_nFrames = 0;
}

bool cDecoderClient::Start(int repeats)
{
    if (!m_bOpen || m_bDecoderFailed || !m_lpProcess) return false;
    // A process that ended since the open would take the command and send nothing.
    if (m_lpProcess->Ended()) {
        Fail(m_lpProcess->Failure());
        return false;
    }
    Halt();
    m_nStream = ++m_nSerial;
    m_nStaleBytes = 0;
    m_lpProcess->Watch();
    if (!Send(kCommandStart, m_nStream, (uint32_t)(repeats < 0 ? 0 : repeats), nullptr, 0)) return false;
    m_bStreaming = true;
    return true;
}

void cDecoderClient::Halt()
{
    SkipRecordLeft();
    if (!m_bStreaming) return;
    m_bStreaming = false;
    // What the stream has sent is of no use now: passed over, so that a decoder that waits for
    // room in the ring writes its record and reads the halt (and goes idle) rather than waiting
    // for the next stream to read it.
    const int64_t available = m_Records.Available();
    if (available > 0) m_Records.Skip((size_t)available);
    m_Records.Publish();
    if (Send(kCommandHalt, m_nStream, 0, nullptr, 0)) m_lpProcess->Unwatch(m_Commands.Written());
}

int cDecoderClient::Read(short* samples, int frames, HANDLE stop, CRITICAL_SECTION* lock)
{
    if (!m_bStreaming || !m_lpProcess || !samples || frames <= 0) return 0;
    int copied = 0;
    cDeadline deadline(DecoderAnswerCapMs());
    while (copied < frames) {
        if (m_nRecordLeft) {
            uint32_t n = m_nRecordLeft < (uint32_t)(frames - copied) ? m_nRecordLeft : (uint32_t)(frames - copied);
            size_t bytes = (size_t)n * (size_t)m_nRingChannels * sizeof(short);
            m_Records.Copy(samples + (size_t)copied * m_nRingChannels, bytes, 0);
            m_Records.Skip(bytes);
            m_nRecordLeft -= n;
            copied += (int)n;
            continue;
        }
        cDecoderMessage message;
        uint32_t payload = 0;
        eNext next = Next(&message, &payload);
        if (next == kNextBroken) {
            Fail(kVoxDecoderMalformed);
            break;
        }
        if (next == kNextRecord) {
            bool ours = message.m_nSerial == m_nStream;
            if (message.m_nType == kRecordSamples && ours) {
                m_Records.Skip(sizeof(message));
                m_nRecordLeft = message.m_nCount;
                deadline = cDeadline(DecoderAnswerCapMs());
                continue;
            }
            if (message.m_nType == kRecordEnd && ours) {
                m_Records.Skip(sizeof(message));
                m_bStreaming = false;
                // The decoder failed on the way: the sound ends here, for the reason it gives (a
                // read of the file that failed, a link whose decoder did not start), unless the
                // system refused it memory past its job's limit.
                m_bDecoderFailed = message.m_nValue != 0;
                if (m_bDecoderFailed) m_nFailure = m_lpProcess->PassedMemoryLimit() ? kVoxDecoderMemory : (int)message.m_nValue;
                m_lpProcess->Unwatch(m_Commands.Written());
                break;
            }
            if (message.m_nType == kRecordFormat || message.m_nType == kRecordRefused) {
                Fail(kVoxDecoderMalformed);
                break;
            }
            // Left of an earlier stream: passed over within its bound and the deadline, and not
            // past a stop (the thread that set it waits for the lock held here).
            m_Records.Skip(sizeof(message) + payload);
            if (!PassedStale(sizeof(message) + payload, &m_nStaleBytes, deadline)) break;
            if (stop && WaitForSingleObject(stop, 0) == WAIT_OBJECT_0) {
                if (!copied) return -1;
                break;
            }
            continue;
        }
        // What came so far goes out without a wait.
        if (copied) break;
        eWait wait = Wait(stop, deadline, lock);
        if (wait == kWaitStopped) return -1;
        if (wait == kWaitFailed) break;
    }
    if (m_lpProcess && m_Records.Publish())
        WakeIfAsleep(&m_lpProcess->Section()->m_bDecoderSleeps, m_lpProcess->WakeDecoder());
    return copied;
}
