#pragma once
// An entity's travel along one of its level's paths. Type 0 carries the body
// along the path at a steady speed (max speed x width per second) by setting
// its velocities; type 1 steers toward a point a little ahead (aim ahead, in
// entity widths) of the path's point nearest the entity; type 2 does the
// same keeping the sideways distance from the path the entity had when the
// level started. A path that loops is followed round and round; on one that
// does not, the controller gives up for good within 40 world units of the
// end. A position on the path is a fraction 0..1 of it. Made from a level's
// "pathfol" settings (defaults: priority 0, 0.55 in first mode).
//
// Shares its path with the level's path list. Without a path of some length
// (a name no path carries, fewer than two control points) it has priority 0
// and never steers; type 0 without a body does nothing.
#include "world/EntityController.h"

class ElementPath;

namespace ZGUI {
class Path;
}

class ControllerPathFollow : public EntityController {
public:
    ControllerPathFollow();
    ~ControllerPathFollow() override;

    void initPostLoadVars(bool) override {}
    // The start: the position nearest the entity (wrapped on a loop) and,
    // for type 2, the side offset it keeps.
    void postAddElement() override;
    void updateSelf(const WorldTick&, EntityController*) override {}
    // 0 when finished, at or past the end, or without a usable path; else
    // the effective priority.
    double getPriority() override;
    // One update's steering by type; any other type steers nothing.
    void doControl(const WorldTick& tick) override;
    std::shared_ptr<EntityController> clone() const override;

    // The own fields other than the path to their initial values.
    virtual void init();
    // Priority 0, first priority 0.55, affect distances 1, not first.
    virtual void initDefaults();

    void setPath(std::shared_ptr<ElementPath> p) { path = std::move(p); }
    void setLoop(bool l) { loop = l; }
    void setType(int t) { type = t; }
    void setAimAheadOfEntity(double widths) { aimAhead = widths; }

    // The fraction of the path nearest the entity's turning point, by a
    // coarse-to-fine scan of the whole path: 11 samples a pass, the window
    // narrowing tenfold per pass until a step covers 1 world unit; only a
    // strictly nearer sample replaces the best. On a loop the first sample
    // stands for the end point (fraction 1). 0 for a path of 10 units or
    // less, or without a usable path.
    double findClosestPosOnPath() const;

    std::shared_ptr<ElementPath> getPath() const { return path; }
    bool getLoop() const { return loop; }
    int getType() const { return type; }
    double getAimAheadOfEntity() const { return aimAhead; }
    double getPosition() const { return position; }
    double getSideOffset() const { return sideOffset; }
    bool getFinished() const { return finished; }

protected:
    ControllerPathFollow(const ControllerPathFollow& other) = default;

private:
    // The curve, when it has a length to divide by; else null.
    const ZGUI::Path* usablePath() const;
    // A loop wraps the fraction; otherwise the end test may finish the controller.
    void wrapOrEndTest(const ZGUI::Path& curve);
    double wrap(double f) const;
    void carryBody(const ZGUI::Path& curve, double dt);
    void aimAlong(const ZGUI::Path& curve, const WorldTick& tick);

    std::shared_ptr<ElementPath> path;
    double position = 0.0;
    double sideOffset = 0.0;
    bool finished = false;
    double aimAhead = 1.0;
    bool loop = false;
    int type = 0;
};
