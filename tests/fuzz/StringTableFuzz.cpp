// A string-table file: its rows merged, then every text looked up with
// arguments (escapes, nested keys, a key naming itself).
#include "FuzzPlatform.h"

#include "text/TStringTable.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TStringTable table;
    table.SetQuiet(true);
    table.MergeText(asText(data, size));
    const str args[5] = {"%1%", "%%", "a%b", "", "%key%"};
    std::vector<str> keys;
    for (const auto& [key, text] : table.GetTable()) keys.push_back(key);
    for (const str& key : keys) {
        table.GetString(key, 5, args);
        table.GetString(key, 0, nullptr);
    }
    table.GetString("no such key", 5, args);
    // The same text through a file and a container check of the loader.
    FuzzPlatform::get().writeData("strings.xml", asText(data, size));
    TStringTable loaded;
    loaded.SetQuiet(true);
    loaded.LoadStringTable("strings.xml");
    return 0;
}
