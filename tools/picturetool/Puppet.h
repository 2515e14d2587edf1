#pragma once
// The moving parts of a creature, apart from their pictures: where each
// part's pivot is, which part it hangs from and how it moves in each look,
// and from that the pose of every part at any moment of a look's cycle and
// the key frames that retrace it. Coordinates are the creature's box pixels
// about its centre, y down; angles are degrees counter-clockwise on screen,
// as the game turns sprites.
#include <string>
#include <vector>

namespace picturetool {

// How a part moves over one cycle of a look, relative to its parent.
struct Motion {
    double swing = 0;             // degrees about the pivot
    double slideX = 0, slideY = 0;  // pixels
    double pulse = 0;             // scale 1 + pulse
    double fade = 0;              // opacity 1 - fade
    double phase = 0;             // a share of the cycle
    bool saw = false;             // rises to the full amount and starts again, instead of a sine

    bool moves() const { return carries() || pulse != 0 || fade != 0; }
    // Whether it moves the parts that hang from it (turning and sliding do;
    // scaling and fading stay with the part).
    bool carries() const { return swing != 0 || slideX != 0 || slideY != 0; }
    // The same motion seen in the mirror across the long axis, later by phaseShift.
    Motion mirrored(double phaseShift) const;
};

// "swing 12, slide 6 0, pulse 0.02, fade 0.5, phase 0.25, saw"; false with
// a reason for anything else.
bool parseMotion(const std::string& text, Motion& out, std::string& error);

struct Pose {
    double x = 0, y = 0;  // where the pivot is
    double angle = 0;     // the part's turn, its chain's included
    double scale = 1, opacity = 1;
};

// One key of a cycle: its moment (0 <= t < 1) and whether it holds its pose
// until the next key instead of gliding to it.
struct Key {
    double t = 0;
    bool hold = false;
};

class Puppet {
public:
    struct Part {
        std::string name;
        double pivotX = 0, pivotY = 0;
        int parent = -1;              // index into parts, -1 for none
        std::vector<Motion> motions;  // one per look
    };

    // The parts; a parent chain must not loop (hasLoop finds one).
    std::vector<Part> parts;

    // True when following parents from some part comes back to it.
    bool hasLoop() const;
    // Whether a part moves in the look, or a part it hangs from carries it.
    bool moves(int part, int look) const;
    // The part's pose at moment t of the look's cycle (t in [0, 1)).
    Pose pose(int part, int look, double t) const;
    // frames keys evenly spread over the cycle; where a saw motion of the
    // part's chain starts again, a held key just before the restart so the
    // part jumps back instead of gliding back. One key when nothing moves.
    std::vector<Key> keys(int part, int look, int frames) const;
};

}  // namespace picturetool
