// The protocol between Vox.dll and its decoder process VoxDecoder.exe. They share one section
// of memory holding two rings: commands to the decoder and records back from it, each a
// message header and its payload. Each side counts the bytes it wrote or read in a counter of
// its own and sleeps on its own wake event, which the other side sets only when the sleeper said
// it sleeps: the decoder wakes Vox.dll as it writes a record and as it takes a command. Vox.dll takes nothing of the section on trust: a counter out of its range, a
// message of an unknown type, a count beyond its bound or a record longer than what was
// published is malformed, and ends the decoder process.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// The decoder sets this in the section once it reads commands; another value is another
// build of the protocol.
const LONG kDecoderProtocol = 0x564F5804;

const uint32_t kCommandRingBytes = 4096;
const uint32_t kRecordRingBytes = 1 << 20;
// Frames of one record of samples: its payload is frames x channels (1 or 2) 16-bit samples.
const uint32_t kMaxRecordFrames = 8192;
// What the decoder holds of the file it reads, beside what its decoder gathers of a page: it
// reads the file as it decodes, through a window of this many bytes.
const uint32_t kDecoderFileWindowBytes = 64 << 10;

enum eDecoderCommand : uint32_t {
    kCommandOpen = 1,   // payload: cOpenCommand; the file's format or its refusal comes back
    kCommandStart = 2,  // the sound from its start as stream m_nSerial, m_nValue repeats after
    kCommandHalt = 3,   // stream m_nSerial stops
    kCommandClose = 4,  // the file is closed
};

enum eDecoderRecord : uint32_t {
    kRecordFormat = 1,   // payload: cDecoderFormat, for open m_nSerial
    kRecordRefused = 2,  // open m_nSerial is not a sound the decoder plays; m_nValue why (an
                         // eVoxFailure the decoder gives for a file, 0 for none)
    kRecordSamples = 3,  // m_nCount frames of stream m_nSerial
    kRecordEnd = 4,      // stream m_nSerial ended; m_nValue why, when the decoder failed on the
                         // way (an eVoxFailure it gives for a file), 0 at the sound's end
};

struct cDecoderMessage {
    uint32_t m_nType;
    uint32_t m_nSerial;  // the open or stream the message belongs to
    uint32_t m_nCount;   // frames of samples, bytes of any other payload
    uint32_t m_nValue;
};

struct cOpenCommand {
    uint64_t m_nFile;  // the file's handle in the decoder process, opened for reading
};

struct cDecoderFormat {
    int32_t m_nChannels;  // as the device gets them: 1 or 2
    int32_t m_nRate;
    uint32_t m_nFrames;
};

// The shared section. The counters only grow; each is written by one side alone.
struct cDecoderSection {
    alignas(64) volatile LONG m_nProtocol;  // by the decoder, kDecoderProtocol when it runs
    alignas(64) volatile LONG64 m_nCommandsWritten;  // by Vox.dll
    alignas(64) volatile LONG64 m_nCommandsRead;     // by the decoder
    alignas(64) volatile LONG64 m_nRecordsWritten;   // by the decoder
    alignas(64) volatile LONG64 m_nRecordsRead;      // by Vox.dll
    alignas(64) volatile LONG m_bDecoderSleeps;      // by the decoder, cleared by Vox.dll
    alignas(64) volatile LONG m_bClientSleeps;       // by Vox.dll, cleared by the decoder
    alignas(64) unsigned char m_Commands[kCommandRingBytes];
    alignas(64) unsigned char m_Records[kRecordRingBytes];
};

// The side of a ring that writes: its own counter is kept here and published; the reader's is
// read from the section and checked.
class cRingWriter {
public:
    cRingWriter(unsigned char* bytes, uint32_t size, volatile LONG64* written, volatile LONG64* read)
        : m_lpBytes(bytes), m_nSize(size), m_lpWritten(written), m_lpRead(read)
    {
    }
    // Bytes free, -1 when the reader's counter is out of its range.
    int64_t Free() const;
    // Writes the message and its payload and publishes them at once; false without the room.
    bool Write(const cDecoderMessage& message, const void* payload, size_t bytes);
    // The bytes written so far.
    int64_t Written() const { return m_nWritten; }

private:
    unsigned char* m_lpBytes;
    uint32_t m_nSize;
    volatile LONG64* m_lpWritten;
    volatile LONG64* m_lpRead;
    int64_t m_nWritten = 0;
};

// The side of a ring that reads: bytes are copied out before they are looked at.
class cRingReader {
public:
    cRingReader(const unsigned char* bytes, uint32_t size, volatile LONG64* written, volatile LONG64* read)
        : m_lpBytes(bytes), m_nSize(size), m_lpWritten(written), m_lpRead(read)
    {
    }
    // Bytes published and not yet read, -1 when the writer's counter is out of its range.
    int64_t Available() const;
    // Copies bytes from offset bytes past the read position; the caller checked Available.
    void Copy(void* out, size_t bytes, size_t offset) const;
    // Takes bytes as read (published by Publish).
    void Skip(size_t bytes) { m_nRead += (int64_t)bytes; }
    // Publishes what was read; true when it changed since the last time.
    bool Publish();

private:
    const unsigned char* m_lpBytes;
    uint32_t m_nSize;
    volatile LONG64* m_lpWritten;
    volatile LONG64* m_lpRead;
    int64_t m_nRead = 0;
    int64_t m_nPublished = 0;
};

// Sets the wake event of the other side when its flag says it sleeps.
void WakeIfAsleep(volatile LONG* sleeps, HANDLE wake);
