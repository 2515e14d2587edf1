#include "zgui/core/Pathnames.h"

#include "platform/TFile.h"

namespace ZGUI {

namespace {

// The text after the last folder separator of any kind the names use.
str withoutFolder(const str& path) {
    const size_t cut = path.find_last_of("/:\\");
    return cut == str::npos ? path : path.substr(cut + 1);
}

}  // namespace

Pathnames* Pathnames::sInstance = nullptr;

Pathnames* Pathnames::instance() {
    if (!sInstance) sInstance = new Pathnames;
    return sInstance;
}

void Pathnames::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

// Data and assets share one root; the two names are kept apart so either can
// move without touching the callers.
Pathnames::Pathnames()
    : editableAssets(""),
      assets(""),
      scripts(editableAssets + "scripts/"),
      levels(editableAssets + "levels/"),
      graphics(assets + "graphics/"),
      sound(assets + "sounds/"),
      fonts(assets + "fonts/"),
      preferences("user:"),
      desktop("desktop:") {}

void Pathnames::getAllFilesInFolder(str folder, std::vector<str>& names) const {
    str name;
    while (TFile::GetNextFile(folder, &name, false)) names.push_back(withoutFolder(name));
}

}  // namespace ZGUI
