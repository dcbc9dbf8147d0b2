// A stand-in for Vox.dll that plays nothing and writes down every call the editor makes, so
// tests see the binding's side of the protocol. A file opens when it starts with "OggS", and
// loads as well unless "!" follows (a sound the output device does not take); when "?" follows,
// its play starts nothing, as a device that does not open (VoxPlayFailure).
#include <windows.h>

#include <string>

#include "sound/VoxPlayer.h"

namespace {
std::string Calls;
int FailCreate = 0;
int Created = 0;

void Add(int player, const std::string& call)
{
    if (!Calls.empty()) Calls += ' ';
    if (player) Calls += "p" + std::to_string(player) + ":";
    Calls += call;
}

// The first bytes of the file, "" when it cannot be read.
std::string Head(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    char head[5] = {};
    DWORD read = 0;
    ReadFile(file, head, 5, &read, nullptr);
    CloseHandle(file);
    return std::string(head, read);
}

bool StartsLikeOgg(const char* path)
{
    return Head(path).compare(0, 4, "OggS") == 0;
}

class cRecordingPlayer final : public cVoxPlayer {
public:
    explicit cRecordingPlayer(int id) : m_nId(id) {}
    unsigned char Load(const char* path) override
    {
        Add(m_nId, std::string("load ") + path);
        m_bSilent = Head(path) == "OggS?";
        return StartsLikeOgg(path) && Head(path) != "OggS!" ? 1 : 0;
    }
    void Play() override
    {
        Add(m_nId, "play");
        m_nPlayFailure = m_bSilent ? kVoxDeviceNotOpened : kVoxNoFailure;
    }
    int PlayFailure() const { return m_nPlayFailure; }
    void Stop() override { Add(m_nId, "stop"); }
    void Unload() override { Add(m_nId, "unload"); }
    void SetLoop(int count) override { Add(m_nId, "loop " + std::to_string(count)); }
    unsigned char Open(const char* path) override { return StartsLikeOgg(path) ? 1 : 0; }
    void GetInfo(int* channels, int* rate, unsigned* frames) override
    {
        *channels = *rate = 0;
        *frames = 0;
    }
    int Decode(short*, int) override { return 0; }
    int IsPlaying() override { return 0; }
    void Release() override
    {
        Add(m_nId, "release");
        delete this;
    }

private:
    ~cRecordingPlayer() {}
    int m_nId;
    bool m_bSilent = false;
    int m_nPlayFailure = kVoxNoFailure;
};
}  // namespace

extern "C" __declspec(dllexport) cVoxPlayer* CreateVox()
{
    if (FailCreate) {
        Add(0, "create-null");
        return nullptr;
    }
    Add(Created, "create");
    return new cRecordingPlayer(Created++);
}

extern "C" __declspec(dllexport) int VoxPlayFailure(cVoxPlayer* player)
{
    return player ? static_cast<cRecordingPlayer*>(player)->PlayFailure() : kVoxNoFailure;
}

extern "C" __declspec(dllexport) const char* RecordedVoxCalls()
{
    return Calls.c_str();
}

// Forgets the calls; failCreate makes CreateVox return null from now on.
extern "C" __declspec(dllexport) void ResetRecordingVox(int failCreate)
{
    Calls.clear();
    FailCreate = failCreate;
    Created = 0;
}
