#pragma once
// A player that wins levels through the game's input alone: each update it
// reads the world (positions, sizes, kinds, special marks) through the
// public getters, picks a meal for each goo and steers it there with the
// keys or the mouse the goo's control option names, as a person at the
// keyboard would, keeping clear of what could bite or eat it (running along
// a wall it would flee into; with two goos far apart on their one screen,
// the one nothing is after goes the way the other flees) and stepping out
// of the line of a shot that would end it at a touch. It jumps with
// the left button in side-scrolling levels and closes a tip with its
// "continue" button. It never touches an entity, the cheats, the script or
// the console: all it changes goes through the events it sends.
#include "platform/TEvent.h"
#include "zgui/core/Vector2d.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ElementEntity;
class GameWindow;

class AutoPlayer {
public:
    // What a level's row in a test table may tell the player: kinds of
    // entity (prototype names) never to go near, and points to pass through,
    // in order, whenever no meal is in sight (past the walls between rooms).
    struct Hints {
        std::vector<std::string> shun;
        std::vector<ZGUI::Vector2d> route;
    };

    // How a play ended: won, lost, or stopped at the limit; with how far it got.
    struct Result {
        bool won = false;
        bool failed = false;
        double time = 0.0;        // the level's time, seconds
        double area = 0.0;        // the largest goo's area
        double targetArea = 0.0;  // the current level's target
        int levelIndex = 0;       // the current level of the multi-level, from 0
        int numLevels = 0;
        int specialEaten = 0;
        int specialNeeded = 0;
        int updates = 0;
        // "won at 28.544 s", or how far it got.
        std::string describe() const;
    };

    // The game screen; how to send an event, how to advance one update, and
    // how a player clicks a tip's continue button.
    AutoPlayer(GameWindow& game, std::function<void(const TEvent&)> send, std::function<void()> step,
               std::function<void()> continueTip);

    void setHints(Hints h) { hints = std::move(h); }
    // What the levels' table tells the player about a level; none for most.
    static Hints hintsFor(const std::string& levelName);

    // Plays until the level is won or lost, or until the level's time passes
    // the limit plus the margin (a stalled level ends there too).
    Result play(double limitSeconds, double marginSeconds = 5.0);
    // The aimless player, to weigh a level's medal times against: each goo
    // steered right, down, left and up, kSpiralLeg seconds each, over and
    // over, whatever lies about, until the level is won or lost or its time
    // passes the given seconds, or its goos have not grown by a hundredth
    // for kSpiralStall seconds (going round a square it has emptied).
    Result spiral(double untilSeconds);
    static constexpr double kSpiralLeg = 1.5;
    static constexpr double kSpiralStall = 60.0;

    // The control option numbers the goo controller knows.
    static constexpr int kDeviceMouse = 1, kDeviceArrows = 2, kDeviceAsdf = 3;

private:
    struct GooState {
        std::shared_ptr<ElementEntity> target;
        double bestGap = 0.0;                                                    // the closest it came to it
        double sinceCloser = 0.0;                                                // seconds since it came closer
        std::vector<std::pair<std::shared_ptr<ElementEntity>, double>> skipped;  // left until the time
        size_t routeStep = 0;
        std::set<int> held;  // keys down for this goo
        bool buttonDown = false;
        double stuck = 0.0;  // seconds pushing without moving
        bool deathTraced = false;
        ZGUI::Vector2d flee;  // its last step away from what could bite
    };

    std::vector<std::shared_ptr<ElementEntity>> entities() const;
    bool edible(const ElementEntity& e, const ElementEntity& goo) const;
    // No wall lies across the goo's way straight to the point.
    bool clearPath(const ElementEntity& goo, ZGUI::Vector2d to) const;
    bool threat(ElementEntity& e, const ElementEntity& goo) const;
    // How far apart two goos may go; the other live goo of two.
    static double tether(const ElementEntity& goo);
    std::shared_ptr<ElementEntity> partner(int index) const;
    void chooseTarget(int index, const std::vector<std::shared_ptr<ElementEntity>>& all, const ElementEntity* other);
    ZGUI::Vector2d steer(int index, const std::vector<std::shared_ptr<ElementEntity>>& all);
    void press(int index, int device, const ZGUI::Vector2d& d, bool jump);
    void releaseAll();
    // The control option of each goo: the arrows for one, the two-player
    // controls for two.
    std::vector<int> devices() const;
    Result result(int updates) const;

    GameWindow& game;
    std::function<void(const TEvent&)> send;
    std::function<void()> step;
    std::function<void()> continueTip;
    Hints hints;
    std::vector<GooState> goos;
    double now = 0.0;
    bool trace = false;  // NOMLIX_AUTOPLAYER_TRACE is set (play)
};
