/*
 * Keeps the list of time limits in memory between its XML file and the game's level results.
 * Making the instance loads the file, deleteInstance writes the list back through the destructor,
 * and runLimiter changes matching best times in place. The fetched flag is not written, so a new
 * run starts unfetched.
 */
#include "state/HighScoreLimits.h"

#include "state/LevelProgress.h"
#include "state/SavedFile.h"
#include "state/ValueReader.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"

#include <climits>
#include <utility>

HighScoreLimits* HighScoreLimits::sInstance = nullptr;

HighScoreLimits* HighScoreLimits::instance() {
    if (!sInstance) sInstance = new HighScoreLimits;
    return sInstance;
}

void HighScoreLimits::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

HighScoreLimits::HighScoreLimits() { load(); }

// The save has to come before the reset, or an empty list would replace the file.
HighScoreLimits::~HighScoreLimits() {
    save();
    resetLimits();
}

void HighScoreLimits::addLimit(str levelName, int numPlayers, bool deadly, int beforeGameVersion, int limitTimeMs) {
    limits.push_back({.levelName = std::move(levelName),
                      .numPlayers = numPlayers,
                      .deadly = deadly,
                      .beforeGameVersion = beforeGameVersion,
                      .limitTimeMs = limitTimeMs});
}

// Entries are appended, so a second call without resetLimits would double the list.
void HighScoreLimits::load() {
    const str path = ZGUI::Pathnames::instance()->getPreferences() + filename;
    ZGUI::XmlDocument doc;
    if (SavedFile::load(doc, path, "highscorelimits") != SavedFile::Load::Loaded) return;
    ZGUI::XmlElement root = doc.getRoot("highscorelimits");
    ValueReader values(path);
    for (ZGUI::XmlElement child = root.iterateChildren("highscorelimit"); child.isValid();
         child = root.iterateChildren("highscorelimit")) {
        HighScoreLimit limit;
        child.queryStringAttribute("levelname", limit.levelName);
        // Players are held to 1 or 2, while the version and the time may take the whole int range.
        values.readInt(child, "highscorelimit", "numplayers", limit.numPlayers, 1, 1, 2);
        child.queryBoolAttribute("deadly", limit.deadly);
        values.readInt(child, "highscorelimit", "beforegameversion", limit.beforeGameVersion, 0, INT_MIN, INT_MAX);
        values.readInt(child, "highscorelimit", "limittimems", limit.limitTimeMs, 0, INT_MIN, INT_MAX);
        limits.push_back(limit);
    }
    values.report();
}

void HighScoreLimits::save() {
    ZGUI::XmlElement root("highscorelimits");
    for (const HighScoreLimit& limit : limits) {
        ZGUI::XmlElement child("highscorelimit");
        child.setAttribute("levelname", limit.levelName);
        child.setAttribute("numplayers", limit.numPlayers);
        child.setBoolAttribute("deadly", limit.deadly);
        child.setAttribute("beforegameversion", limit.beforeGameVersion);
        child.setAttribute("limittimems", limit.limitTimeMs);
        root.insertEndChild(child);
    }
    ZGUI::XmlDocument doc;
    doc.setRoot(root);
    SavedFile::save(doc, ZGUI::Pathnames::instance()->getPreferences() + filename);
}

void HighScoreLimits::runLimiter() { runLimiter(*LevelProgress::instance()); }

void HighScoreLimits::runLimiter(const LevelProgress& progress) {
    for (const HighScoreLimit& limit : limits) {
        LevelProgressItem* item = progress.getLevelProgressItem(1, limit.levelName, limit.numPlayers, limit.deadly);
        if (!item) continue;
        // Both tests are strict and the time is only raised. With a limit of 30000 ms below
        // version 120, a 25000 ms result of version 115 becomes 30000, while one of version 120
        // stays. Running again changes nothing, and of several matching limits the highest wins.
        if (item->gameVersion < limit.beforeGameVersion && item->bestTimeMs < limit.limitTimeMs)
            item->bestTimeMs = limit.limitTimeMs;
    }
}
