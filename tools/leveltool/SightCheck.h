#pragma once
// Whether a goo stays in sight: wherever a goo can go in a level, its whole
// disc must be on the screen and clear of the gameplay screen's panels (the
// size panel in the top-left corner, the clock in the top-right one in a
// timed game, the card of the last meal in the bottom-left one), at every
// zoom the camera takes there. Proved from the level's geometry, with the
// game's own camera:
// - where a goo can go: the centres a disc of the goo's size reaches from
//   the level's goo starts without crossing a wall, found on a grid and
//   refined to the walls' faces, for goos from the size the goo enters the
//   level with to the growth cap (1.25 times the target);
// - where the camera stands: at rest on the goo (as one goo's camera comes
//   to rest, and two goos' while they keep together), kept inside the
//   level's edges by SpriteCamera itself, at zooms from the least to the
//   greatest the player count gives (one goo 0.8 to 1.3 world units a pixel,
//   two 1.2 to 1.5), never wider or taller than the level, and right after
//   a hand-over from a level of another scale, while the goo is as large as
//   it entered, the zoom it brings along;
//   and fallen back from the level's edges as far as the game's camera falls
//   back while it zooms in from the widest to the narrowest (the view
//   shrinks away from an edge faster than the camera, slowed near the edge,
//   follows), still keeping the goo's box in view as the gameplay screen
//   has it do;
// - the panels: their pictures' own sizes, 10 pixels in from their corners.
// A goo must keep kMarginPixels clear of every panel and of the screen's
// edges. What the check cannot see: two goos spread further apart than the
// widest view (the camera then holds each at the view's edge wherever they
// are), and a camera still catching up with a goo that has just stopped.
#include "MultiLevelPlayCheck.h"

#include "world/WorldRect.h"
#include "zgui/core/Vector2d.h"

#include <functional>
#include <optional>

#include <string>
#include <vector>

class Level;
class MultiLevel;

class SightCheck {
public:
    static constexpr double kMarginPixels = 2.0;

    // A rectangle of the screen, pixels, y down.
    struct ScreenRect {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    };
    struct Panel {
        std::string name;
        ScreenRect rect;
    };
    // The gameplay screen as a player sees it over a multi-level of that
    // victory type (0 by size: the growth bar; 1 by special entities: the
    // countdown badge), timed or untimed.
    struct Screen {
        double width = 800.0, height = 600.0;
        std::vector<Panel> panels;
    };
    static Screen gameScreen(int victoryType, bool timed);

    // How a level of a multi-level is met.
    struct Seen {
        double zoomLow = 0.8, zoomHigh = 1.3;
        // The camera's zoom type (its zoom accelerations): 0 for one goo, 1 for two.
        int zoomType = 0;
        // The least zoom while the goo is as large as it entered (a hand-over
        // brings the last level's zoom along, in this level's units).
        double zoomEntered = 0.8;
        double areaLow = 1000.0, areaHigh = 1000.0;
        // Entered where the goo was in the level before: it may be anywhere
        // inside the edges, not only at the starts; within `enteredWithin`
        // where that is known (where the goos of the level before reached,
        // carried over by the hand-over's scale and offset).
        bool anywhere = false;
        std::optional<WorldRect> enteredWithin;
    };
    // The zooms a player count's camera takes in a level, before the cut to
    // the level's size.
    static Seen zoomsFor(int players);

    // The worst place of one kind: a goo of that area centred there, at that
    // zoom, is by `pixels` under a panel or past a screen edge.
    struct Finding {
        std::string what;  // "under the size panel", "cut by the screen's left edge", ...
        double pixels = 0.0;
        ZGUI::Vector2d centre;
        double area = 0.0;
        double width = 0.0;
        double zoom = 0.0;
    };
    struct LevelResult {
        std::vector<Finding> findings;  // the worst of each kind, in a fixed order
        // A goo reaches the grid's rim: no wall keeps it inside the edges.
        bool escapes = false;
        ZGUI::Vector2d escape;
    };
    // The level's places out of sight, seen so, on that screen: reach, then look.
    static LevelResult check(Level& level, const Seen& seen, const Screen& screen);
    // Where goos of the areas seen (the least, the greatest and between)
    // can be: the places beside the walls their discs reach, or that one
    // reaches the grid's rim.
    struct Places {
        double area = 0.0;
        double width = 0.0;
        std::vector<ZGUI::Vector2d> at;
        bool escapes = false;
        ZGUI::Vector2d escape;
    };
    static std::vector<Places> reach(Level& level, const Seen& seen);
    // Those places, and a goo in the middle of the screen, as the camera shows them.
    static LevelResult look(const Level& level, const std::vector<Places>& places, const Seen& seen,
                            const Screen& screen);

    // Every level of a loaded multi-level, played by the player counts
    // given, each problem said as shown + ": level N (NAME), one player: ...".
    static void run(const MultiLevel& multiLevel, const std::string& shown, bool timed, PlayerCounts players,
                    std::vector<std::string>& problems);

    // The check of the multi-level files of a data root's levels folder
    // (the platform running over that data root) that `wanted` asks for
    // (given the group's name and the file's, without ".xml"), grouped by
    // chapter: each catalogue name played timed by the player counts its
    // lists give it, each untimed variant untimed by those of its name, and
    // the test levels (a group of their own, "test") by both, untimed. Every
    // group, in chapter order, then the test levels, lists all its files.
    struct Group {
        std::string name;   // "lab" ... "future", "test"
        std::string title;  // "the laboratory" ...
        bool held = false;  // the chapter is held to the check (ChapterChecks)
        std::vector<std::string> multiLevels;  // its files
        std::vector<std::string> checked;      // those checked
        std::vector<std::string> failing;      // those with a problem
        std::vector<std::string> problems;
    };
    static std::vector<Group> runFolder(const std::string& levelsFolder,
                                        const std::function<bool(const std::string&, const std::string&)>& wanted);

    // The view (world units) of the game's camera (SpriteCamera) standing
    // at `at` with no motion left, at that zoom (cut to the level's size),
    // after its update has shifted it to show the box `keep` and to lie
    // inside the level's edges, on a screen of width x height pixels. The
    // check asks it for every place and zoom; a test holds it to the camera.
    static WorldRect cameraView(const ZGUI::Vector2d& at, double zoom, const WorldRect& edges, double width,
                                double height, const std::optional<WorldRect>& keep = std::nullopt);

    // The walls that keep a goo in sight on that screen, seen so in a level
    // whose zoom is cut to `fit` (the level's width over the screen's, or
    // height over height, whichever is less): how far inside the level's
    // edges (left, top, right, bottom, world units) the goo's disc must stay.
    // Each panel is cleared from the nearer side of the screen it lies
    // against, at the greatest zoom, with the camera's fall-back while
    // zooming in besides.
    static ScreenRect insets(const Screen& screen, const Seen& seen, double fit = 1e9);
};
