/*
 * Keeps one profile's level results in memory and moves them to and from an XML file. A
 * ProfileDataLife member drives the record's creation, loading, saving and freeing through
 * callbacks into load, save and the profile pointer. Won levels pass through setProgressVars into
 * the item list, which save writes out with a check value for each time. The medal counts come
 * from a separate pass over that list, so calcLevelCompletionStats has to run after a load or a
 * change before the count getters are right.
 */
#include "state/LevelProgress.h"

#include "state/LevelDefinitions.h"
#include "state/Profiles.h"
#include "state/SavedFile.h"
#include "state/ValueReader.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"

#include <climits>
#include <cstdint>

LevelProgress* LevelProgress::sInstance = nullptr;

LevelProgress* LevelProgress::instance() {
    if (!sInstance) sInstance = new LevelProgress();
    return sInstance;
}

void LevelProgress::deleteInstance() {
    // finish has to come before the delete, because saving runs callbacks that use this object and
    // its record. Clearing the pointer afterwards lets a later instance() build a fresh object.
    if (sInstance && sInstance->isInitialized()) sInstance->finish();
    delete sInstance;
    sInstance = nullptr;
}

// The callbacks capture this, which stays valid because the class cannot be copied. profile is
// declared before life, so it is already null when life is built.
LevelProgress::LevelProgress()
    : life({
          .startRecord =
              [this] {
                  delete profile;
                  profile = new LevelProgressProfile();
              },
          // The progress file is read whatever became of the profile's other
          // file: otherwise a lost eaten-totals file would leave the progress
          // unread, and the next save would overwrite it.
          .readProfile = [this](const str& name) { load(Profiles::instance()->getProgressFilename(name)); },
          .load = [this](const str& stem) { return load(stem); },
          .save = [this](const str& stem) { return save(stem); },
          .stemOf = [](const str& name) { return Profiles::instance()->getProgressFilename(name); },
          .freeRecord =
              [this] {
                  delete profile;
                  // Null is what save, setProgressVars and the getters test to see that there is
                  // no record.
                  profile = nullptr;
              },
          .consoleSuffix = "pr",
      }) {}

LevelProgress::~LevelProgress() { delete profile; }

void LevelProgress::init(const str& profileName, const str& fileStem) { life.init(profileName, fileStem); }

void LevelProgress::finish() { life.finish(); }

bool LevelProgress::load(const str& stem) {
    ZGUI::XmlDocument doc;
    const str path = ZGUI::Pathnames::instance()->getPreferences() + stem + ".xml";
    // The current record is replaced only after this test, so a failed read leaves it untouched.
    if (SavedFile::load(doc, path, "levelprogress") != SavedFile::Load::Loaded) return false;
    ZGUI::XmlElement root = doc.getRoot("levelprogress");
    ValueReader values(path);

    // Pointers to the old record or its items dangle from here on, so callers must fetch them
    // again after a load. The new record's counts start at 0.
    delete profile;
    profile = new LevelProgressProfile();
    values.readInt(root, "levelprogress", "highscoreprofileid", profile->highScoreProfileId, -1, -1, INT_MAX);
    root.queryStringAttribute("highscorename", profile->highScoreName);
    for (ZGUI::XmlElement level = root.iterateChildren("level"); level.isValid();
         level = root.iterateChildren("level")) {
        auto* item = new LevelProgressItem();
        level.queryStringAttribute("name", item->name);
        values.readInt(level, "level", "gameversion", item->gameVersion, 0, 0, INT_MAX);
        str type;
        level.queryStringAttribute("leveltype", type);
        // Any text other than "timed" gives 0, including the empty text that save writes for an
        // unknown mode.
        item->timeMode = type == "timed" ? 1 : 0;
        values.readInt(level, "level", "numplayers", item->numPlayers, 1, 1, 2);
        level.queryBoolAttribute("deadly", item->deadly);
        level.queryBoolAttribute("completed", item->completed);
        // The check value guards the time as written; a time outside the
        // game's range, even a guarded one, means no time (not the nearest
        // end: a time of 0 would earn every medal).
        int time = item->bestTimeMs;
        // The full int range lets an out-of-range number through unaltered, so the test below can
        // turn it into "no time".
        values.readInt(level, "level", "time", time, LevelProgressItem::noTimeMs, INT_MIN, INT_MAX);
        // A check of 0 never matches a time in range: the smallest value, for time 0 and an empty
        // name, is 1234567 / 7 = 176366. A time without a check value is therefore dropped.
        int check = 0;
        level.queryIntAttribute("tc", check);
        if (time < 0 || time > LevelProgressItem::noTimeMs) {
            str text;
            level.queryStringAttribute("time", text);
            values.note("level", "time", text, std::to_string(LevelProgressItem::noTimeMs) + " (no time)");
            time = LevelProgressItem::noTimeMs;
        }
        // An edited or unguarded time is dropped; the level stays won.
        item->bestTimeMs = intCheck(time, item->name) == check ? time : LevelProgressItem::noTimeMs;
        // The record owns the item from here and deletes it in its destructor. Items with equal
        // keys are not merged.
        profile->items.push_back(item);
    }
    values.report();
    return true;
}

bool LevelProgress::save(const str& stem) {
    if (!profile) return false;
    ZGUI::XmlElement root("levelprogress");
    root.setAttribute("highscoreprofileid", profile->highScoreProfileId);
    root.setAttribute("highscorename", profile->highScoreName);
    for (const LevelProgressItem* item : profile->items) {
        ZGUI::XmlElement level("level");
        level.setAttribute("name", item->name);
        level.setAttribute("gameversion", item->gameVersion);
        level.setAttribute("leveltype", str(item->timeMode == 1 ? "timed" : item->timeMode == 0 ? "untimed" : ""));
        level.setAttribute("numplayers", item->numPlayers);
        level.setBoolAttribute("deadly", item->deadly);
        level.setBoolAttribute("completed", item->completed);
        level.setAttribute("time", item->bestTimeMs);
        // Computed afresh from the current time and name, so items changed in place through
        // getLevelProgressItem still load correctly later.
        level.setAttribute("tc", intCheck(item->bestTimeMs, item->name));
        root.insertEndChild(level);
    }
    ZGUI::XmlDocument doc;
    doc.setRoot(root);
    return SavedFile::save(doc, ZGUI::Pathnames::instance()->getPreferences() + stem + ".xml");
}

bool LevelProgress::saveActive() { return life.saveActive(); }

// A linear search in list order. All four key parts must match, so one level name can have
// separate items for each mode, player count and deadly flag.
LevelProgressItem* LevelProgress::getLevelProgressItem(int timeMode, const str& name, int numPlayers,
                                                       bool deadly) const {
    if (!profile) return nullptr;
    for (LevelProgressItem* item : profile->items)
        if (item->timeMode == timeMode && item->numPlayers == numPlayers && item->deadly == deadly &&
            item->name == name)
            return item;
    return nullptr;
}

void LevelProgress::getProgressVars(int timeMode, const str& name, int numPlayers, bool deadly, bool& completed,
                                    int& bestTimeMs) const {
    if (const LevelProgressItem* item = getLevelProgressItem(timeMode, name, numPlayers, deadly)) {
        completed = item->completed;
        bestTimeMs = item->bestTimeMs;
    } else {
        // Without an item the time is 0, whereas an item without a time gives 7200000. A 0 here
        // must not be taken for a very fast run.
        completed = false;
        bestTimeMs = 0;
    }
}

void LevelProgress::setProgressVars(int timeMode, const str& name, int numPlayers, bool deadly, bool completed,
                                    int timeMs) {
    if (!profile || !levelsCount) return;
    LevelProgressItem* item = getLevelProgressItem(timeMode, name, numPlayers, deadly);
    if (!item) {
        // A new item starts at noTimeMs, so a first time under two hours beats it below and is
        // stored.
        item = new LevelProgressItem();
        item->name = name;
        item->timeMode = timeMode;
        item->numPlayers = numPlayers;
        item->deadly = deadly;
        item->gameVersion = gameVersion;
        profile->items.push_back(item);
    }
    // The flag is overwritten on each call, even by false, while the time can only go down. With a
    // best of 50000, a run of 52000 changes neither the time nor its version stamp.
    item->completed = completed;
    if (timeMs < item->bestTimeMs) {
        item->bestTimeMs = timeMs;
        item->gameVersion = gameVersion;
    }
}

void LevelProgress::calcLevelCompletionStats() {
    if (!profile) return;
    LevelProgressProfile& p = *profile;
    // Zeroed first because the loop only adds; without this a second call would double the counts.
    p.numSingleTimedCompleted = p.numSingleBronzeTimed = p.numSingleSilverTimed = p.numSingleGoldTimed = 0;
    p.numTwoTimedCompleted = p.numTwoBronzeTimed = p.numTwoSilverTimed = p.numTwoGoldTimed = 0;
    const LevelDefinitions* catalogue = LevelDefinitions::instance();
    for (const LevelProgressItem* item : p.items) {
        if (item->timeMode != 1) continue;
        const bool single = item->numPlayers == 1;
        // The references choose the one-player or the other set of counts once, so the counting
        // below is written a single time.
        int& completedCount = single ? p.numSingleTimedCompleted : p.numTwoTimedCompleted;
        int& bronze = single ? p.numSingleBronzeTimed : p.numTwoBronzeTimed;
        int& silver = single ? p.numSingleSilverTimed : p.numTwoSilverTimed;
        int& gold = single ? p.numSingleGoldTimed : p.numTwoGoldTimed;
        if (item->completed) ++completedCount;
        // A medal counts for itself and for every lesser medal.
        const int medal = catalogue->getMedalType(item->name, item->numPlayers, item->deadly, item->bestTimeMs);
        // Lower numbers are better medals: 0 raises all three counts, 1 raises bronze and silver,
        // 2 only bronze, and anything higher none. The completed flag plays no part here.
        if (medal <= 2) ++bronze;
        if (medal <= 1) ++silver;
        if (medal == 0) ++gold;
    }
}

// These getters return the stored counts without recounting, and 0 when there is no record.
int LevelProgress::getNumSingleTimedCompleted() const { return profile ? profile->numSingleTimedCompleted : 0; }
int LevelProgress::getNumSingleBronzeTimed() const { return profile ? profile->numSingleBronzeTimed : 0; }
int LevelProgress::getNumSingleSilverTimed() const { return profile ? profile->numSingleSilverTimed : 0; }
int LevelProgress::getNumSingleGoldTimed() const { return profile ? profile->numSingleGoldTimed : 0; }
int LevelProgress::getNumTwoTimedCompleted() const { return profile ? profile->numTwoTimedCompleted : 0; }
int LevelProgress::getNumTwoBronzeTimed() const { return profile ? profile->numTwoBronzeTimed : 0; }
int LevelProgress::getNumTwoSilverTimed() const { return profile ? profile->numTwoSilverTimed : 0; }
int LevelProgress::getNumTwoGoldTimed() const { return profile ? profile->numTwoGoldTimed : 0; }

bool LevelProgress::getCompletedMainGame(int timeMode, int numPlayers) const {
    const LevelProgressItem* item = getLevelProgressItem(timeMode, "futurefull", numPlayers, false);
    return item && item->completed;
}

// Searches for the words anywhere in the text: "one_deadly" gives 1 and true, "two" gives 2 and
// false. Text without "one" counts as two players.
void LevelProgress::HSTypeToInGame(const str& type, int& numPlayers, bool& deadly) {
    numPlayers = type.find("one") != str::npos ? 1 : 2;
    deadly = type.find("deadly") != str::npos;
}

// The check value: ((time * 37 + 1234567) / 7) + the byte value (0..255) of
// the name's first character (nothing for an empty name). The multiplication
// and addition wrap around in 32 bits (two's complement) and the division
// truncates towards zero, so every machine computes the same value for every
// time, also for times far outside the game's range. Saved files carry these
// values: the constants must never change.
int LevelProgress::intCheck(int timeMs, const str& name) {
    // Unsigned arithmetic makes the wrap-around well defined, where signed overflow would not be.
    // For time 60000 and a name starting with 'a' (97): 60000 * 37 + 1234567 = 3454567, divided by
    // 7 is 493509, plus 97 is 493606.
    constexpr uint32_t multiplier = 37, addend = 1234567;
    constexpr int32_t divisor = 7;
    // Back to signed before the division, since an unsigned division would give another result for
    // values with the top bit set.
    const auto scrambled = int32_t(uint32_t(timeMs) * multiplier + addend);
    int32_t check = scrambled / divisor;
    // Plain char is signed on some platforms; the cast makes byte 0xE9 add 233 everywhere, not -23
    // on some.
    if (!name.empty()) check = int32_t(uint32_t(check) + uint32_t(static_cast<unsigned char>(name[0])));
    return check;
}
