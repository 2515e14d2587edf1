#include "zgui/core/Pathnames.h"

#include "zgui/core/Functions.h"

#include "platform/TFile.h"

namespace ZGUI {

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
    while (TFile::GetNextFile(folder, &name, false)) names.push_back(ZGUI::stripFolder(name));
}

}  // namespace ZGUI
