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
