// The player object of the Ogg Vorbis library "Vox.dll", as the editor and the library both
// see it: its export "CreateVox" makes one, and its operations are called through these
// slots in this order. The editor calls Load, Play, Stop, Unload, SetLoop and Release; the
// slots between them serve tools that decode without playing.
#pragma once

class cVoxPlayer {
public:
    // Opens the file and checks that an output device takes its format; nonzero on success.
    virtual unsigned char Load(const char* path) = 0;
    // Plays the loaded sound from its start, repeating as SetLoop says.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Drops the loaded sound; the editor calls it before every Load.
    virtual void Unload() = 0;
    // Repeats after the first play: kVoxLoopEndless for endless play, 0 for one play.
    virtual void SetLoop(int count) = 0;
    // Opens the file for decoding only; nonzero when it is Ogg Vorbis.
    virtual unsigned char Open(const char* path) = 0;
    // The opened sound's channels, sample rate and length in sample frames (0 when none).
    virtual void GetInfo(int* channels, int* rate, unsigned* frames) = 0;
    // Decodes up to frames sample frames of 16-bit interleaved samples from where the last
    // call stopped (the start after Open); the frames decoded, 0 at the end or while playing.
    virtual int Decode(short* samples, int frames) = 0;
    // Nonzero while the sound plays on the device.
    virtual int IsPlaying() = 0;
    // Stops, unloads and destroys the player.
    virtual void Release() = 0;

protected:
    ~cVoxPlayer() {}
};

typedef cVoxPlayer* (*CreateVoxFunction)();

const int kVoxLoopEndless = 0x7FFFFFFF;

// Why a player's last Load or Open failed, why its sound ended before its time, or why its last
// Play started nothing.
enum eVoxFailure {
    kVoxNoFailure = 0,
    kVoxUnreadable = 1,        // the file cannot be opened, or the decoder refused it unsaid why
    kVoxUnplayable = 2,        // no output device takes its format
    kVoxDecoderCrashed = 3,    // the decoder process ended
    kVoxDecoderTimedOut = 4,   // the decoder process did not answer in time
    kVoxDecoderMemory = 5,     // the decoder process went past its memory cap
    kVoxDecoderMalformed = 6,  // the decoder process sent what the protocol does not allow
    kVoxDecoderNotStarted = 7, // no decoder process could be started
    // What the decoder found the file to be when it refused it.
    kVoxEmptyFile = 8,
    kVoxNotOgg = 9,            // no Ogg page where the file begins
    kVoxOggOpus = 10,          // an Ogg file of another codec, and no Vorbis stream in it
    kVoxOggFlac = 11,
    kVoxOggSpeex = 12,
    kVoxOggTheora = 13,
    kVoxOggOtherCodec = 14,
    kVoxCutShort = 15,         // the file ends within its Vorbis headers
    kVoxDamagedHeaders = 16,   // headers the decoder refuses, or a link whose decoder cannot start
    // Over a bound of the decoder's budget, which each names.
    kVoxOverFileSize = 17,
    kVoxOverFormat = 18,       // a rate or channel count beyond the player's
    kVoxOverBookEntries = 19,  // one codebook
    kVoxOverSetupTables = 20,  // the entries and values of the setup headers' books
    kVoxOverResidues = 21,     // the residues' partitions
    kVoxOverComments = 22,
    kVoxOverPacket = 23,       // one header packet
    kVoxOverHeaderBytes = 24,  // the headers of all links together
    kVoxOverLinks = 25,
    kVoxOverStreams = 26,      // pages that begin a stream
    kVoxUnconvertible = 27,    // a link whose rate or channels the first link's cannot take
    // Why a Play started nothing.
    kVoxDeviceNotOpened = 28,  // the output device did not open
    kVoxPlayNotStarted = 29,   // nothing loaded, or no thread or memory for the play
    kVoxOverPageSearch = 30,   // over the bytes the open's page search may pass
    kVoxDecoderOtherBuild = 31,  // the decoder process is of another build of the protocol
    kVoxReadFailed = 32,       // a read of the file failed
    kVoxLastFailure = kVoxReadFailed,
};

// Whether the failure was the decoder process's rather than the file's or the device's.
inline bool IsDecoderFailure(int failure)
{
    return (failure >= kVoxDecoderCrashed && failure <= kVoxDecoderNotStarted) || failure == kVoxDecoderOtherBuild;
}

// Whether the failure is a reason the decoder gave for refusing a file, or for the end of a sound
// it could not decode to its end.
inline bool IsFileRefusal(int failure)
{
    return failure == kVoxUnreadable || (failure >= kVoxEmptyFile && failure <= kVoxUnconvertible) ||
           failure == kVoxOverPageSearch || failure == kVoxReadFailed;
}

// Exports of the library beside "CreateVox", which a binding may do without:
// "VoxFailure" gives the eVoxFailure of a player's last failed Load or Open (kVoxNoFailure after
// one that succeeded), or of a failure that ended the sound since; "VoxSetFailureReport" names a
// function the library calls, from the player's own thread, when a sound that plays ends by a
// failure (null: none). "VoxPlayFailure" gives the eVoxFailure of a player's last Play when it
// started nothing (Play itself returns nothing), kVoxNoFailure when it started the sound.
// "VoxDecoderReady" is nonzero once the player's decoder process reads commands (it starts
// with the player and after any failure; until then an open waits for it within the open's cap,
// and asking, on the player's thread, gives up one that failed its start as an open would): tests
// wait for it before they time an open. "VoxShortenAnswerCap" shortens the deadline of a stream's
// answers to ms below its cap (0: the cap again): tests give a decoder that hangs in a stream up
// sooner.
//
// The limits a decoder process runs under, each where the system takes it: a set of these bits.
// "VoxSetLimitsReport" names a function the library calls once, from a thread of its own, when
// the first decoder process it starts runs without some of them (the bits missing);
// "VoxDecoderLimits" gives those a player's decoder process runs under, as the system reads them
// back (-1 while it has none).
enum eVoxDecoderLimit {
    kVoxLimitJob = 1,            // a job of its own, which ends it with its player or the editor
    kVoxLimitJobAtStart = 2,     // put in that job by its creation, not after it
    kVoxLimitOneProcess = 4,     // the job lets it start no program
    kVoxLimitMemory = 8,         // the job bounds its memory as the library's watch does
    kVoxLimitUi = 16,            // the job keeps it from the desktop, clipboard, global atoms and
                                 // other programs' windows
    kVoxLimitLowIntegrity = 32,  // its token is of low integrity
    kVoxLimitNoPrivileges = 64,  // its token holds no privilege beyond passing through folders
    kVoxAllLimits = 127,
};
typedef int (*VoxFailureFunction)(cVoxPlayer* player);
typedef int (*VoxDecoderReadyFunction)(cVoxPlayer* player);
typedef void (*VoxFailureReport)(cVoxPlayer* player, int failure);
typedef void (*VoxSetFailureReportFunction)(VoxFailureReport report);
typedef int (*VoxDecoderLimitsFunction)(cVoxPlayer* player);
typedef void (*VoxLimitsReport)(int missing);
typedef void (*VoxSetLimitsReportFunction)(VoxLimitsReport report);
typedef void (*VoxShortenAnswerCapFunction)(unsigned ms);
