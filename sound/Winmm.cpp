// The real side of the multimedia seam: each call is the winmm function of the same name.
#include "sound/Winmm.h"

#include <cstdio>

namespace {
// Its address also marks the state without a fake: SetWinmm compares against it.
cWinmm RealWinmm;
// Not owned: an installed fake must live until another SetWinmm call replaces it.
cWinmm* CurrentWinmm = &RealWinmm;
}  // namespace

UINT cWinmm::MidiOutDevices()
{
    return midiOutGetNumDevs();
}

UINT cWinmm::WaveOutDevices()
{
    return waveOutGetNumDevs();
}

MMRESULT cWinmm::StreamOpen(HMIDISTRM* stream, UINT* device, DWORD_PTR callback,
                            DWORD_PTR instance, DWORD flags)
{
    // The 1 is the number of device ids behind device, which midiStreamOpen requires to be 1.
    return midiStreamOpen(stream, device, 1, callback, instance, flags);
}

MMRESULT cWinmm::StreamProperty(HMIDISTRM stream, LPBYTE data, DWORD property)
{
    return midiStreamProperty(stream, data, property);
}

MMRESULT cWinmm::PrepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size)
{
    // winmm has no stream variant of this call; it takes a stream handle cast to HMIDIOUT.
    return midiOutPrepareHeader(reinterpret_cast<HMIDIOUT>(stream), header, size);
}

MMRESULT cWinmm::UnprepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size)
{
    return midiOutUnprepareHeader(reinterpret_cast<HMIDIOUT>(stream), header, size);
}

MMRESULT cWinmm::StreamOut(HMIDISTRM stream, MIDIHDR* header, UINT size)
{
    return midiStreamOut(stream, header, size);
}

MMRESULT cWinmm::StreamRestart(HMIDISTRM stream)
{
    return midiStreamRestart(stream);
}

MMRESULT cWinmm::StreamPause(HMIDISTRM stream)
{
    return midiStreamPause(stream);
}

MMRESULT cWinmm::StreamStop(HMIDISTRM stream)
{
    return midiStreamStop(stream);
}

MMRESULT cWinmm::OutReset(HMIDISTRM stream)
{
    return midiOutReset(reinterpret_cast<HMIDIOUT>(stream));
}

MMRESULT cWinmm::StreamClose(HMIDISTRM stream)
{
    return midiStreamClose(stream);
}

MCIERROR cWinmm::MciCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR params)
{
    // The ANSI entry point: strings in the structure behind params are char, not wide.
    return mciSendCommandA(device, message, flags, params);
}

// Tries the MCI table, then the MIDI output's; a code that neither knows, say 9999, comes out as
// "(9999)", cut to fit size.
void cWinmm::ErrorText(DWORD code, char* text, UINT size)
{
    if (!text || !size) return;
    text[0] = 0;
    // The stream's codes are no MCI errors: their texts come from the MIDI output's table.
    if (!mciGetErrorStringA(code, text, size) && midiOutGetErrorTextA(code, text, size) != MMSYSERR_NOERROR)
        snprintf(text, size, "(%lu)", (unsigned long)code);
}

cWinmm& Winmm()
{
    // Read anew at each call, so a reference kept across SetWinmm still leads to the earlier
    // object.
    return *CurrentWinmm;
}

cWinmm* SetWinmm(cWinmm* winmm)
{
    // The result can be handed back to undo the call: with A installed, SetWinmm(B) gives A, and
    // SetWinmm(A) reinstates it.
    cWinmm* previous = CurrentWinmm == &RealWinmm ? nullptr : CurrentWinmm;
    CurrentWinmm = winmm ? winmm : &RealWinmm;
    return previous;
}
