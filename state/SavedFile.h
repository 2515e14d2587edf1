#pragma once
// Reading and writing the player's saved XML files (options, profile list,
// progress, eaten totals) so that nothing the player had can be lost: a file
// that is there but cannot be used is copied aside before anything may
// replace it, a file that is there but cannot even be read is never replaced,
// and saves replace a file atomically or not at all.
#include "platform/str.h"
#include "zgui/core/XmlDocument.h"

#include <functional>

class SavedFile {
public:
    enum class Load {
        Missing,     // no such file: the caller starts with defaults
        Loaded,      // the document holds the file's root element
        Damaged,     // the file is there but unusable; a copy was kept as path + ".bad"
        Unreadable,  // something is there that cannot be read; save() leaves it alone
    };

    // Loads path (a prefixed name such as "user:x.xml") into doc. The file is
    // Damaged when it does not parse or, with a root name given, when it has
    // no top-level element of that name; its bytes are then copied to
    // path + ".bad" (not for an empty file: there is nothing to recover), so
    // the save that replaces it later cannot destroy them.
    static Load load(ZGUI::XmlDocument& doc, const str& path, const str& rootName = str());

    // Replaces path with the document, atomically. False when the write
    // failed; the old file is then whole and the failure has been reported.
    // Also false, without writing, while something that cannot be read
    // stands at path: its bytes could not be kept aside first.
    static bool save(ZGUI::XmlDocument& doc, const str& path);

    // Something is at path (a file, a folder, a broken link) but its bytes
    // cannot be read.
    static bool isUnreadable(const str& path);

    // Anything at all is at path, readable or not.
    static bool isPresent(const str& path);

    // Told of every file load() read (written false) and save() wrote
    // (written true), in that order; empty for none. For tests that check
    // what the game reads and writes when.
    static void setObserver(std::function<void(const str& path, bool written)> observer);
};
