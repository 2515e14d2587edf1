#pragma once
// The folder prefixes of every file the game reads or saves. A file name is a
// prefix joined to a plain name by concatenation ("levels/" + "lab1.xml");
// the platform's file layer resolves the prefixes. Singleton.
#include "platform/str.h"

#include <vector>

namespace ZGUI {

class Pathnames {
public:
    static Pathnames* instance();
    static void deleteInstance();

    // The data root (the empty prefix): "strings.xml", "animationdefs.xml" ...
    str getEditableAssets() const { return editableAssets; }
    str getScripts() const { return scripts; }
    str getLevels() const { return levels; }
    str getGraphics() const { return graphics; }
    str getSound() const { return sound; }
    str getFonts() const { return fonts; }
    // The per-user folder every saved file goes to.
    str getPreferences() const { return preferences; }
    str getDesktop() const { return desktop; }

    // Appends the names, without their folder part, of the files the
    // platform knows in the folder, in the platform's order.
    void getAllFilesInFolder(str folder, std::vector<str>& names) const;

private:
    Pathnames();

    str editableAssets;
    str assets;
    str scripts;
    str levels;
    str graphics;
    str sound;
    str fonts;
    str preferences;
    str desktop;

    static Pathnames* sInstance;
};

}  // namespace ZGUI
