// Database records of files the game shows or plays: pictures, sound effects and music.
// The three share their members, registration and file form (flag, then name and path).
#pragma once
#include <cstdint>

#include "base/Record.h"

class cEdMediaFile : public cRecord {
public:
    cEdMediaFile() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdMediaFile(const cEdMediaFile& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cEdMediaFile& operator=(const cEdMediaFile& o);
    void RegisterFields(int nVersion) override;
    void Init();
    int Load(FILE* file) override;

    cStr m_strName;
    int32_t m_bNameFromFile;  // the page derives the name from the file name
    cStr m_strPath;           // the file, relative to the project folder
};

// A picture bitmap (bmp\picture).
class cEdPicture : public cEdMediaFile {
public:
    bool operator==(const cEdPicture& o) const { return IsEqualRecord(*this, o) == 1; }
};

// A sound-effect file (wave).
class cEdSound : public cEdMediaFile {
public:
    bool operator==(const cEdSound& o) const { return IsEqualRecord(*this, o) == 1; }
};

// A music file (bgm), Standard MIDI File or Ogg Vorbis.
class cEdBgm : public cEdMediaFile {
public:
    bool operator==(const cEdBgm& o) const { return IsEqualRecord(*this, o) == 1; }
};
