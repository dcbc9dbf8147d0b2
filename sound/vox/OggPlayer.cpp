// The player of Vox.dll: a decoder process decodes, a playback plays.
#include "sound/vox/OggPlayer.h"

#include "sound/vox/WavePlayback.h"

cOggPlayer::~cOggPlayer()
{
    Close();
}

void cOggPlayer::Release()
{
    delete this;
}

unsigned char cOggPlayer::Open(const char* path)
{
    Close();
    return OpenKept(path) ? 1 : 0;
}

bool cOggPlayer::OpenKept(const char* path)
{
    // The full path: the current folder may change before the file is opened again.
    if (path != m_szPath) {
        const DWORD length = path ? GetFullPathNameA(path, sizeof(m_szPath), m_szPath, nullptr) : 0;
        if (!length || length >= sizeof(m_szPath)) m_szPath[0] = 0;
    }
    bool opened = m_Decoder.Open(path);
    InterlockedExchange(&m_nFailure, opened ? kVoxNoFailure : m_Decoder.Failure());
    m_nChannels = m_Decoder.Channels();
    m_nRate = m_Decoder.Rate();
    m_nFrames = m_Decoder.Frames();
    return opened;
}

bool cOggPlayer::Reopen()
{
    if (!m_bLetGo) return true;
    m_bLetGo = false;
    return OpenKept(m_szPath);
}

unsigned char cOggPlayer::Load(const char* path)
{
    if (!Open(path)) return 0;
    // A sound no device can play is not loaded: the caller learns it now, not in silence.
    WAVEFORMATEX format = PcmFormat(m_Decoder.Channels(), m_Decoder.Rate());
    if (waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) != MMSYSERR_NOERROR) {
        Close();
        InterlockedExchange(&m_nFailure, kVoxUnplayable);
        return 0;
    }
    return 1;
}

void cOggPlayer::Unload()
{
    Close();
}

void cOggPlayer::Close()
{
    StopPlayback();
    m_Decoder.Close();
    m_bStreamStarted = false;
    m_bLetGo = false;
    m_szPath[0] = 0;
    m_nChannels = m_nRate = 0;
    m_nFrames = 0;
}

void cOggPlayer::SetLoop(int count)
{
    m_nLoop = count < 0 ? 0 : count;
}

void cOggPlayer::GetInfo(int* channels, int* rate, unsigned* frames)
{
    if (channels) *channels = m_nChannels;
    if (rate) *rate = m_nRate;
    if (frames) *frames = m_nFrames;
}

int cOggPlayer::Decode(short* samples, int frames)
{
    if (!samples || frames <= 0 || m_lpPlayback || !Reopen() || !m_Decoder.IsOpen()) return 0;
    if (!m_bStreamStarted) {
        m_bStreamStarted = true;
        if (!m_Decoder.Start(0)) return 0;
    }
    int n = m_Decoder.Read(samples, frames, nullptr);
    if (n <= 0 && m_Decoder.Failure() != kVoxNoFailure) InterlockedExchange(&m_nFailure, m_Decoder.Failure());
    return n > 0 ? n : 0;
}

int cOggPlayer::IsPlaying()
{
    return m_lpPlayback && m_lpPlayback->IsPlaying() ? 1 : 0;
}

void cOggPlayer::Play()
{
    StopPlayback();
    m_nPlayFailure = kVoxNoFailure;
    // What a Stop let go of is opened again (the caller waits for it as for a Load).
    Reopen();
    // Nothing loaded (or what was loaded failed since), or a sound whose decoder failed on the
    // way (a read of the file that failed, a link whose decoder did not start): the play plays
    // nothing, and says why.
    const int failure = m_Decoder.Failure();
    int why = !m_Decoder.IsOpen()         ? (failure != kVoxNoFailure ? failure : kVoxPlayNotStarted)
              : m_Decoder.DecoderFailed() ? (failure != kVoxNoFailure ? failure : kVoxDamagedHeaders)
                                          : kVoxNoFailure;
    if (why == kVoxNoFailure) {
        // Decode's stream, if any, gives way to the play's.
        m_bStreamStarted = false;
        m_lpPlayback = cWavePlayback::Start(&m_Decoder, m_nLoop, this, &m_nFailure, &why);
        if (m_lpPlayback) return;
    }
    m_nPlayFailure = why;
    InterlockedExchange(&m_nFailure, why);
}

void cOggPlayer::Stop()
{
    StopPlayback();
    m_Decoder.Halt();
    // Nothing plays: the decoder lets go of the file (and its memory is no longer watched), and
    // a Play or a Decode opens it again. A file whose name was not kept stays open, as it was.
    if (m_Decoder.IsOpen() && m_szPath[0]) {
        m_Decoder.Close();
        m_bStreamStarted = false;
        m_bLetGo = true;
    }
}

void cOggPlayer::StopPlayback()
{
    if (m_lpPlayback) m_lpPlayback->Stop();
    m_lpPlayback = nullptr;
}
