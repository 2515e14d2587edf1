#pragma once
// What the tests of the level behaviours share: an entity that records what
// its controllers ask of goToPos, paths made from control points, and a
// count of the random numbers an action draws.
#include "world/ElementEntity.h"
#include "world/ElementPath.h"
#include "zgui/core/Random.h"
#include "zgui/media/Path.h"

#include "WorldFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Records each goToPos call, then steers as any entity does.
class SteeredEntity : public ElementEntity {
public:
    struct Call {
        ZGUI::Vector2d target;
        double speed, accel;
        bool turnFirst;
    };
    void goToPos(const WorldTick& tick, ZGUI::Vector2d target, double speed, double accel, bool turnFirst) override {
        calls.push_back({target, speed, accel, turnFirst});
        ElementEntity::goToPos(tick, target, speed, accel, turnFirst);
    }
    std::vector<Call> calls;
};

// A path element of that name through the control points (x, y) in order,
// their handles 0, so that the curve is straight from point to point.
inline std::shared_ptr<ElementPath> straightPath(const std::string& name,
                                                 const std::vector<std::pair<double, double>>& points) {
    std::string xml = "<path name=\"" + name + "\"><path>";
    for (const auto& [x, y] : points)
        xml += "<point x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    xml += "</path></path>";
    auto path = std::make_shared<ElementPath>();
    readXml(*path, xml);
    return path;
}

// How many numbers the action draws from the game's generator: the next
// number after it is found again in a freshly seeded run (the virtual clock
// seeds it the same every time). -1 when more than the limit.
inline int drawsTaken(const std::function<void()>& action, int limit = 200) {
    ZGUI::Random::deleteInstance();
    action();
    const unsigned next = ZGUI::Random::instance()->getRand32();
    ZGUI::Random::deleteInstance();
    for (int k = 0; k <= limit; ++k)
        if (ZGUI::Random::instance()->getRand32() == next) return k;
    return -1;
}
