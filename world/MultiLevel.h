#pragma once
// The sequence of levels played as one: each level drawn at its own scale,
// reaching a level's goal moves play into the next with a short transition,
// and the goos, camera and particles are carried into the new level's
// coordinates through the conversions below. Read from the level folder's
// "multilevels/NAME.xml", which also names the victory rule and the script
// functions run around the level. Owns its levels; the owner window (the
// gameplay screen) is not owned.
#include "platform/str.h"
#include "zgui/core/Vector2d.h"

#include <memory>
#include <vector>

class Level;

namespace ZGUI {
class Window;
class XmlElement;
}  // namespace ZGUI

class MultiLevel {
public:
    explicit MultiLevel(ZGUI::Window* window);
    ~MultiLevel();
    MultiLevel(const MultiLevel&) = delete;
    MultiLevel& operator=(const MultiLevel&) = delete;

    // Loads the sequence the gameplay screen asked for; timeMode 0 (untimed)
    // reads the casual variant of the five levels that have one. The file
    // name stays the name asked for.
    void loadCustomForCasual(const str& name, int timeMode);
    // The multi-level file (its name without ".xml") that a level of that
    // name is read from in that time mode.
    static str fileFor(const str& name, int timeMode);
    // A multi-level file by full path: its settings, then every "level" child
    // loaded whole. A file that does not load leaves no levels (index -1).
    // Every number is checked as it is read (LevelReadCheck).
    void readXML(const str& path);

    // The victory types: by the last level's target area, by a count of
    // special entities eaten.
    static constexpr int kVictoryBySize = 0;
    static constexpr int kVictoryBySpecial = 1;
    // A level's target count of special entities when it has none.
    static constexpr int kNoSpecialTarget = -1;

    const str& getFilename() const { return fileName; }
    // Why the sequence cannot be played, naming the file and what in it
    // ("levels/multilevels/NAME.xml: names no level"); empty when it can.
    // The levels are loaded all the same. A sequence is refused when a file
    // cannot be read, a level was refused (Level::getLoadProblem), the
    // victory type is unknown or a goal is out of range (a target area
    // outside LevelReadCheck's areas, a special count of 0 or beyond its
    // counts, a victory by special entities needing none or too many), its
    // first level has no goo start, or, won by size, its goo would win with
    // nothing eaten (starting at or above the target areas of the levels it
    // passes and of the last).
    const str& getLoadProblem() const { return loadProblem; }
    int getVictoryType() const { return victoryType; }
    int getNumSpecialEntities() const { return numSpecialEntities; }
    const str& getSmallerFailureStringID() const { return smallFailString; }
    const str& getTipScriptFunction() const { return tipScriptFunction; }
    const str& getComicStartFunction() const { return comicStartFunction; }
    const str& getComicEndFunction() const { return comicEndFunction; }
    const str& getMusicLevelFunction() const { return levelMusicFunction; }
    // Kept from the file; play takes both from the level catalogue.
    int getTimeLimit() const { return timeLimit; }
    int getGoldTime() const { return goldTime; }
    int getSilverTime() const { return silverTime; }
    int getBronzeTime() const { return bronzeTime; }

    int getNumLevels() const { return int(levels.size()); }
    // Null outside 0 .. getNumLevels() - 1.
    Level* getLevel(int index) const;
    int getCurrentLevelIndex() const { return currentLevel; }
    // Null before loading or when the index is out of range.
    Level* getCurrentLevel() const { return getLevel(currentLevel); }
    // The level before the current one; null on the first.
    Level* getLastLevel() const;
    bool hasNextLevel() const { return currentLevel < getNumLevels() - 1; }
    // Into the next level and its transition; nothing on the last level.
    void next();
    // Advances the transition by dt seconds; it ends once its time passes
    // the duration (0.5 s).
    void update(double dt);
    bool getTransitioningLevel() const { return transitioning; }
    // The transition's time over its duration, 0..1.
    double getTransitionPosition() const;

    // Between the previous level (old) and the current one, with ratio = the
    // old level's metres per pixel / the current level's and P the old
    // level's position on next: a point p maps to p * ratio + P, a length to
    // length * ratio, and back. Without a previous or current level each
    // gives its argument.
    double oldToCurrentLevelDistance(double length) const;
    double currentToOldLevelDistance(double length) const;
    ZGUI::Vector2d oldToCurrentLevelPoint(ZGUI::Vector2d point) const;
    ZGUI::Vector2d currentToOldLevelPoint(ZGUI::Vector2d point) const;

    // Song numbers the jukebox may choose while this sequence plays, in the
    // order the level's music script added them.
    std::vector<int> allowedSongs;

private:
    void readSettings(ZGUI::XmlElement& root);
    void readLevel(ZGUI::XmlElement& child);
    void refuseUnwinnable();
    static void refuseTarget(const str& where, double triggerArea);

    str loadProblem;
    // The ratio of the conversions; false without two levels to convert between.
    bool ratio(double& r, ZGUI::Vector2d& posOnNext) const;

    ZGUI::Window* window;
    str fileName;
    std::vector<std::unique_ptr<Level>> levels;
    int currentLevel = -1;
    bool transitioning = false;
    double transitionTime = 0.0;
    double transitionDuration = 0.5;
    bool editing = false;
    int timeLimit = 100;
    int victoryType = 0;
    int numSpecialEntities = 1;
    int goldTime = 50;
    int silverTime = 60;
    int bronzeTime = 80;
    str smallFailString;
    str tipScriptFunction;
    str comicStartFunction;
    str comicEndFunction;
    str levelMusicFunction = "levelmusic_default";
};
