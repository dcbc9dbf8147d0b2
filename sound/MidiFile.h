// cMidiFile: reads a Standard MIDI File of format 0 or 1 and merges its tracks into one
// format-0 image whose events all carry their status byte, in time order. Damaged files are
// refused with a line in the main log and leave no image.
#pragma once
#include <cstdint>
#include <vector>

#include "base/Str.h"

// The image header: "MThd", length 6, format 0, one track, the division, "MTrk", length.
const uint32_t kMidiImageHeaderSize = 22;
// The largest delta time and absolute time the image can carry.
const uint32_t kMidiMaxTime = 0x0FFFFFFF;
// Files larger than this are not music a preview plays (a file of 8 MB of two-byte events
// takes about 100 MB while it is merged).
const uint32_t kMidiMaxFileSize = 8u << 20;

// A variable-length number of up to four bytes at bytes, reading no more than available
// bytes: the bytes used, 0 when it is longer than four bytes or runs past available.
int ReadVarLen(const uint8_t* bytes, uint32_t* value, size_t available = 4);
// Writes value (at most kMidiMaxTime) and returns the bytes written (1 to 4), 0 when too large.
int WriteVarLen(uint8_t* out, uint32_t value);
// The number of bytes after the status byte of an image event whose status and following
// bytes stand at event (metas and system exclusive messages count their length field), or 0
// when the event runs past available bytes.
uint32_t MidiEventLength(const uint8_t* event, size_t available);

class cMidiFile {
public:
    explicit cMidiFile(const char* path);
    virtual ~cMidiFile() {}
    cMidiFile(const cMidiFile&) = delete;
    cMidiFile& operator=(const cMidiFile&) = delete;

    // The single-track image, null when the file was not read or was refused.
    const uint8_t* GetImage() const { return m_Image.empty() ? nullptr : m_Image.data(); }
    uint32_t GetImageSize() const { return (uint32_t)m_Image.size(); }
    const cStr& GetName() const { return m_strName; }

    // Checks the header of a whole file's bytes and converts them into the single-track
    // image; an empty result when they are refused (logged with name).
    static std::vector<uint8_t> Parse(const uint8_t* bytes, size_t size, const char* name);

protected:
    std::vector<uint8_t> m_Image;
    cStr m_strName;

private:
    void Load(const char* path);
};
