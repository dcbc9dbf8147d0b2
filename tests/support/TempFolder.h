// A fresh folder under the system temp folder that a test works in; it becomes the current
// folder for the test and is removed with everything in it afterwards.
#pragma once
#include <string>
#include <vector>

class cTempFolder {
public:
    cTempFolder();
    ~cTempFolder();
    const std::string& Path() const { return m_strPath; }
    // path\name
    std::string File(const std::string& name) const;

private:
    std::string m_strPath;
    std::string m_strPrevious;
};

// Whole-file helpers for fixtures.
std::vector<unsigned char> ReadAll(const std::string& path);
bool WriteAll(const std::string& path, const std::vector<unsigned char>& bytes);
bool FileExists(const std::string& path);
