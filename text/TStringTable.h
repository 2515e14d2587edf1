#pragma once
// The table of every text the game shows: keyed texts read from a string
// table file ("strings.xml", rows of cells in a spreadsheet saved as XML, or
// the same inside a "ZXML" container), looked up with up to five arguments.
//
// In a text, "%1%".."%5%" insert an argument, "%%" a percent sign and "%key%"
// the stored text of another key. A missing key or a failed escape gives
// "#####". Keys are case-sensitive, as the file spells them.
#include "platform/str.h"

#include <map>
#include <string>

class TStringTable {
public:
    static constexpr const char* kMissing = "#####";

    // Empties the table and merges the file; false when it cannot be read
    // (the table then stays empty).
    bool LoadStringTable(const str& file);
    // Adds the file's rows; a later row of the same key replaces the text.
    // False when the file cannot be opened or is a container that does not
    // inflate; the table is then unchanged.
    bool MergeStringTable(const str& file);
    // Adds the rows of a file's text (already inflated).
    void MergeText(const std::string& text);

    str GetString(const str& key, unsigned count, const str* args) const;
    str GetString(const str& key, const str& a1, const str& a2, const str& a3, const str& a4, const str& a5) const;

    // When quiet, a missing key writes no debug line.
    void SetQuiet(bool quiet) { mQuiet = quiet; }
    bool IsQuiet() const { return mQuiet; }

    void Clear() {
        mTable.clear();
        ++mRevision;
    }
    size_t Size() const { return mTable.size(); }
    const std::map<str, str>& GetTable() const { return mTable; }
    // Counts the loads, merges and clears: a text made from the table under
    // one revision is made alike until the revision changes.
    unsigned long GetRevision() const { return mRevision; }

private:
    std::map<str, str> mTable;
    unsigned long mRevision = 0;
    bool mQuiet = false;
};
