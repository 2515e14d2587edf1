#pragma once
// A temporary folder, removed with everything in it when the object goes.
#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    std::string str() const { return mPath.string(); }
    // Writes a file (creating folders) relative to the folder; throws
    // std::runtime_error, writing nothing, where the path leads through a
    // link (a file or folder linked in from elsewhere).
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::filesystem::path mPath;
};
