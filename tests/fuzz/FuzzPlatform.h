#pragma once
// The kit started once per fuzz process: headless, silent, on the virtual
// clock, with a data root and a per-user folder of its own (removed when the
// process ends). Targets write their input where the game would find it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FuzzPlatform {
public:
    // Starts the kit on first use.
    static FuzzPlatform& get();

    const std::string& dataDir() const { return data; }
    const std::string& userDir() const { return user; }

    // Set before the first get: runs with the data root made, before the kit
    // starts (a target that starts the whole game configures the kit here).
    static void setBeforeStart(std::function<void(const std::string& dataDir)> prepare);

    // Writes a file under the data root (folders made); a new file has the
    // assets registered again, as a start would (a file written before
    // keeps its registration, so rewriting it costs no scan).
    void writeData(const std::string& relative, const std::string& bytes) const;
    // A level's two files from one input: 4 bytes (the XML's length,
    // little-endian), the XML, then the binary file; "levels/NAME.xml" and
    // "levels/NAME.bin".
    void writeLevel(const std::string& name, const uint8_t* bytes, size_t size) const;
    void writeUser(const std::string& relative, const std::string& bytes) const;
    // The file's bytes; empty when it does not exist.
    std::string readUser(const std::string& relative) const;
    // The names of what is in the per-user folder, in no set order.
    std::vector<std::string> userFiles() const;
    // Empties the per-user folder.
    void clearUser() const;

    // A file of the built data set the runner names in NOMLIX_FUZZ_DATA;
    // empty when it is not set or has no such file.
    static std::string dataSetFile(const std::string& relative);

private:
    FuzzPlatform();
    std::string data, user, common, desktop;
    // The per-user folder, open for listing it again and again (rewound):
    // an input lists it several times, and opening it each time costs more
    // than the saved files' own reading.
    struct __dirstream* userListing = nullptr;
};

inline std::string asText(const uint8_t* bytes, size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes), size);
}
