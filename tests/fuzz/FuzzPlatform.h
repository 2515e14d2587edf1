#pragma once
// The kit started once per fuzz process: headless, silent, on the virtual
// clock, with a data root and a per-user folder of its own (removed when the
// process ends). Targets write their input where the game would find it.
#include <cstddef>
#include <cstdint>
#include <string>

class FuzzPlatform {
public:
    // Starts the kit on first use.
    static FuzzPlatform& get();

    const std::string& dataDir() const { return data; }
    const std::string& userDir() const { return user; }

    // Writes a file under the data root (folders made) and registers the
    // assets again, as a start would.
    void writeData(const std::string& relative, const std::string& bytes) const;
    void writeUser(const std::string& relative, const std::string& bytes) const;
    // The file's bytes; empty when it does not exist.
    std::string readUser(const std::string& relative) const;
    // Empties the per-user folder.
    void clearUser() const;

    // A file of the built data set the runner names in NOMLIX_FUZZ_DATA;
    // empty when it is not set or has no such file.
    static std::string dataSetFile(const std::string& relative);

private:
    FuzzPlatform();
    std::string data, user, common, desktop;
};

inline std::string asText(const uint8_t* bytes, size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes), size);
}
