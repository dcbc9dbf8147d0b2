// The multimedia calls of the MIDI player and of MCI sound pass through one seam: the
// program calls winmm itself, tests install a fake that records the calls and plays the
// stream's part.
#pragma once
#include <windows.h>
#include <mmsystem.h>

class cWinmm {
public:
    virtual ~cWinmm() {}
    // The output devices there are; with none, opening a stream or MCI device is not tried
    // (Wine's MIDI mapper damages the heap when it opens without a port).
    virtual UINT MidiOutDevices();
    virtual UINT WaveOutDevices();
    // The MIDI stream interface.
    virtual MMRESULT StreamOpen(HMIDISTRM* stream, UINT* device, DWORD_PTR callback,
                                DWORD_PTR instance, DWORD flags);
    virtual MMRESULT StreamProperty(HMIDISTRM stream, LPBYTE data, DWORD property);
    virtual MMRESULT PrepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size);
    virtual MMRESULT UnprepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size);
    virtual MMRESULT StreamOut(HMIDISTRM stream, MIDIHDR* header, UINT size);
    virtual MMRESULT StreamRestart(HMIDISTRM stream);
    virtual MMRESULT StreamPause(HMIDISTRM stream);
    virtual MMRESULT StreamStop(HMIDISTRM stream);
    virtual MMRESULT OutReset(HMIDISTRM stream);
    virtual MMRESULT StreamClose(HMIDISTRM stream);
    // The media control interface.
    virtual MCIERROR MciCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags,
                                DWORD_PTR params);
    // The text of an error code of either interface into text (size bytes, NUL-ended).
    virtual void ErrorText(DWORD code, char* text, UINT size);
};

// The seam in force; never null.
cWinmm& Winmm();
// Installs a fake (null restores winmm); returns the previous fake, null for winmm.
cWinmm* SetWinmm(cWinmm* winmm);
