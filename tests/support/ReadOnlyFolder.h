#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// A folder this process cannot write to while it lives, whoever runs it:
// owner rights taken away, and for root, who ignores them, the folder made
// immutable. held() is false when neither holds.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path path) : folder(std::move(path)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (geteuid() == 0) chattr("+i");
        std::ofstream probe(folder / "probe");
        readOnly = !probe.good();
        probe.close();
        std::filesystem::remove(folder / "probe");
    }
    ~ReadOnlyFolder() {
        if (geteuid() == 0) chattr("-i");
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool held() const { return readOnly; }

private:
    void chattr(const char* flag) const {
        const std::string command = "chattr " + std::string(flag) + " '" + folder.string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) return;
    }
    std::filesystem::path folder;
    bool readOnly = false;
};
