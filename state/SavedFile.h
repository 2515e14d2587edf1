#pragma once
// Reading and writing the player's saved XML files (options, profile list,
// progress, eaten totals) so that nothing the player had can be lost: a file
// that is there but cannot be used is copied aside before anything may
// replace it, a file that is there but cannot even be read is never replaced,
// and saves replace a file atomically or not at all.
//
// The copies aside ("rescues") of a file NAME are NAME.bad, NAME.bad1 ...
// NAME.bad4: a new one takes the first free name, and when all are taken it
// replaces the oldest. Bytes already kept in one of them are not kept twice.
#include "platform/str.h"
#include "zgui/core/XmlDocument.h"

#include <functional>
#include <string>
#include <vector>

class SavedFile {
public:
    enum class Load {
        Missing,     // no such file: the caller starts with defaults
        Loaded,      // the document holds the file's root element
        Damaged,     // the file is there but unusable; its bytes were kept as a rescue
        Unreadable,  // something is there that cannot be read; save() leaves it alone
    };

    // How many rescues of one file are kept.
    static constexpr int kRescues = 5;

    // Loads path (a prefixed name such as "user:x.xml") into doc. The file is
    // Damaged when it does not parse or when it has no top-level element
    // named rootName (none at all for an empty rootName: then any name
    // will do); its bytes are then kept as a rescue (not for an empty file:
    // there is nothing to recover), so the save that replaces it later
    // cannot destroy them, and that is said once, naming the rescue.
    static Load load(ZGUI::XmlDocument& doc, const str& path, const str& rootName);

    // Keeps bytes of path as a rescue. Returns the rescue's name (prefixed as
    // path is), or empty when it could not be written (reported).
    static str keepAside(const str& path, const std::string& bytes);

    // Replaces path with the document, atomically. False when the write
    // failed; the old file is then whole and the failure has been reported
    // and kept for the player's notice (takeFailures). Also false, without
    // writing, while something that cannot be read stands at path: its
    // bytes could not be kept aside first.
    static bool save(ZGUI::XmlDocument& doc, const str& path);

    // A save that failed: the file and its folder as the player finds them
    // on disk, and why ("Read-only file system").
    struct Failure {
        str file;
        str folder;
        str reason;
    };
    // The saves that failed since the last call, oldest first.
    static std::vector<Failure> takeFailures();

    // Something is at path (a file, a folder, a broken link) but its bytes
    // cannot be read.
    static bool isUnreadable(const str& path);

    // Anything at all is at path, readable or not.
    static bool isPresent(const str& path);

    // Where the player finds a prefixed file: its path on disk (the name as
    // given when it has none). Messages name files this way.
    static str shown(const str& path);

    // Removes what interrupted saves left in the folder (a prefix such as
    // "user:"): the writers' temporary files, once no running program
    // writes them. Each removal is said once.
    static void removeStaleTemporaries(const str& folder);

    // Told of every file load() read (written false) and save() wrote
    // (written true), in that order; empty for none. For tests that check
    // what the game reads and writes when.
    static void setObserver(std::function<void(const str& path, bool written)> observer);
};
