// Database records of animations: cEdAnimeSet (the four animes a chara stands, moves, flies
// and flies moving with), cEdAnime (a sequence of frames of a graphic sheet), cEdAnimeFrame.
#pragma once
#include <cstdint>

#include "base/Record.h"

class cEdAnimeFrame : public cRecord {
public:
    cEdAnimeFrame() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdAnimeFrame(const cEdAnimeFrame& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cEdAnimeFrame& operator=(const cEdAnimeFrame& o);
    bool operator==(const cEdAnimeFrame& o) const { return IsEqualRecord(*this, o) == 1; }
    void RegisterFields(int nVersion) override;
    void Init();

    int32_t m_nFrame;       // the cell shown
    int32_t m_nTime;        // display time in tenths of a second
    int32_t m_bRunCommand;  // the frame at which the command is carried out
};

// Sheets a preview sample can come from (GraphicKindNames).
const int kSampleKindCount = 5;

class cEdAnime : public cRecord {
public:
    cEdAnime() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdAnime(const cEdAnime& o);
    cEdAnime& operator=(const cEdAnime& o);
    bool operator==(const cEdAnime& o) const;
    void RegisterFields(int nVersion) override;
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // An anime plays at least one frame and its sample sheet is one of the five.
    void Validate();

    cStr m_strName;
    cVec<cEdAnimeFrame> m_vFrame;
    int16_t m_sSampleGraphic;  // graphic number of the preview sample on its sheet
    int8_t m_cSampleKind;      // sheet of the preview sample (GraphicKindNames)
    int16_t m_sSampleFrame;    // first cell of the preview sample
};

// The four animes of a set, in this order.
enum eAnimeSetSlot { kAnimeStand = 0, kAnimeMove = 1, kAnimeFly = 2, kAnimeFlyMove = 3 };
const int kAnimeSetAnimes = 4;
extern const char* const kAnimeSetAnimeNames[kAnimeSetAnimes];

class cEdAnimeSet : public cRecord {
public:
    cEdAnimeSet() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdAnimeSet(const cEdAnimeSet& o);
    cEdAnimeSet& operator=(const cEdAnimeSet& o);
    bool operator==(const cEdAnimeSet& o) const;
    void RegisterFields(int nVersion) override;
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // A set holds at least its four animes; missing ones get their slot's name.
    void Validate();

    cStr m_strName;
    int32_t m_nInvincibleShift;  // frame shift while the chara is invincible
    int32_t m_nBlockShift;       // frame shift while blocking
    int32_t m_nFlyShift;         // frame shift while flying
    cVec<cEdAnime> m_vAnime;
};
