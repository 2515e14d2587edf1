// The framework's binary file reader: the input's first bytes choose a
// sequence of reads (ints, strings, booleans, floats, doubles), the rest is
// the file.
#include "FuzzPlatform.h"

#include "zgui/core/BinaryFile.h"

#include <algorithm>

namespace {

constexpr size_t kMaxReads = 32;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t reads = std::min<size_t>(data[0], kMaxReads);
    const size_t programEnd = std::min(size, 1 + reads);
    FuzzPlatform::get().writeUser("fuzz.bin", asText(data + programEnd, size - programEnd));
    ZGUI::BinaryFile file;
    if (!file.openReadFile("user:fuzz.bin")) return 0;
    for (size_t i = 1; i < programEnd; ++i) {
        switch (data[i] % 5) {
            case 0: file.readInt(); break;
            case 1: file.readString(); break;
            case 2: file.readBoolean(); break;
            case 3: file.readFloat(); break;
            default: file.readDouble(); break;
        }
    }
    const bool failed = file.isFailed();
    // Once failed, a reader stays failed and gives nothing.
    if (failed && (file.readInt() != 0 || !file.readString().empty())) __builtin_trap();
    file.close();
    return 0;
}
