/*
 * Hands the platform three callbacks and owns the string table they work with. The platform gets
 * only a raw pointer while ownership stays in gTable, so the two must change together. A start
 * replaces the table and fills it; a request made before any table exists gets an empty one.
 */
#include "text/TextEngine.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TXmlNode.h"
#include "text/TFlatFile.h"
#include "text/TStringTable.h"
#include "text/TZxmlContainer.h"

#include <memory>

namespace {

std::unique_ptr<TStringTable> gTable;

void mergeStringFiles(TStringTable& table, const str& folder) {
    str name;
    while (TFile::GetNextFile(folder, &name, false)) {
        // Cuts the folder prefix for the test only: "user:strings_a.xml" is matched as
        // "strings_a.xml" but merged under its full name.
        const str file = name.substr(folder.size());
        if (file.compare(0, 6, "string") == 0 && file.find(".xml") != str::npos) table.MergeStringTable(name);
    }
}

}  // namespace

void TextEngine::installPlatformHooks() {
    TFile::SetPackScanner([](const str& folder, TResourceMap& map) {
        // The kit's scan starts the map afresh, and so do the pack indices.
        TFlatFile::ClearFlatFiles();
        TFlatFile::InitFlatFiles(folder, map);
    });
    TPlatform::SetStringTableLoader([](TPlatform& platform) { loadStartStrings(platform); });
    TXmlNode::SetDecompressor(&TZxmlContainer::Inflate);
}

void TextEngine::loadStartStrings(TPlatform& platform) {
    // A new start gets a new table (not quiet until the framework says so).
    gTable = std::make_unique<TStringTable>();
    // The assignment above has freed any earlier table, so the platform's pointer must be replaced
    // before anything uses it.
    platform.SetStringTable(gTable.get());
    if (!gTable->LoadStringTable("strings.xml")) WriteDbg("strings.xml: the string table could not be read");
    mergeStringFiles(*gTable, "user:");
    mergeStringFiles(*gTable, "common:");
}

TStringTable* TextEngine::platformStringTable() {
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform->GetStringTable()) {
        // An existing table is handed over again with its contents.
        if (!gTable) gTable = std::make_unique<TStringTable>();
        platform->SetStringTable(gTable.get());
    }
    return platform->GetStringTable();
}
