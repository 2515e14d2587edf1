#include "state/SavedFile.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "zgui/core/Functions.h"

SavedFile::Load SavedFile::load(ZGUI::XmlDocument& doc, const str& path, const str& rootName) {
    if (!ZGUI::fileExists(path)) return Load::Missing;
    doc.loadFile(path);
    if (doc.isLoadOkay() && (rootName.empty() || doc.getRoot(rootName).isValid())) return Load::Loaded;

    std::string bytes;
    if (!TFile::ReadWholeFile(path, bytes)) {
        WriteErr("%s: cannot be read; starting from defaults", path.c_str());
        return Load::Damaged;
    }
    if (bytes.empty()) {
        WriteDbg("%s: empty; starting from defaults", path.c_str());
        return Load::Damaged;
    }
    const str aside = path + ".bad";
    if (TFile::WriteWholeFile(aside, bytes))
        WriteDbg("%s: %s; starting from defaults, the old file is kept as %s", path.c_str(),
                 doc.isLoadOkay() ? ("no root element \"" + rootName + "\"").c_str() : "does not parse",
                 aside.c_str());
    else
        WriteErr("%s: unusable, and the copy %s could not be written", path.c_str(), aside.c_str());
    return Load::Damaged;
}

bool SavedFile::save(ZGUI::XmlDocument& doc, const str& path) {
    if (doc.saveFile(path)) return true;
    WriteErr("%s: could not be saved; the previous file is unchanged", path.c_str());
    return false;
}
