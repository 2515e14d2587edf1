// A "PFPK" asset pack: registered as the start does, then its entries (those
// of the root folder) read whole and in text mode, and stretches of it read
// piece by piece with seeks.
#include "FuzzPlatform.h"

#include "platform/TFile.h"
#include "text/TFlatFile.h"

#include <fstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = FuzzPlatform::get().dataDir() + "/fuzz.pfp";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    TResourceMap map;
    TFlatFile::ClearFlatFiles();
    TFlatFile::ReadFlatFile(map, path);
    for (const std::string& name : map.List("")) {
        const auto source = map.Find(name);
        std::string bytes;
        if (!source || !source->ReadAll(bytes)) continue;
        std::string text;
        source->ReadText(text);
        if (text.size() > bytes.size()) __builtin_trap();  // text mode only drops bytes
    }
    // The pack reader on stretches of the pack: seeks past either end,
    // steps back, reads cut short by the end.
    for (const long offset : {0L, 1L, long(size / 2)}) {
        TFlatFile file;
        if (!file.Open(TFlatFile::ResourceString(0, offset, long(size) - offset), TFlatFile::kText)) continue;
        char buffer[64];
        file.Read(buffer, sizeof buffer);
        file.Seek(-3, TFlatFile::kFromEnd);
        file.Unget();
        file.Read(buffer, sizeof buffer);
        file.Seek(1L << 40, TFlatFile::kFromCurrent);
        file.Seek(-(1L << 40), TFlatFile::kFromStart);
        file.Read(buffer, sizeof buffer);
    }
    TFlatFile::ClearFlatFiles();
    return 0;
}
