// The victory fixture's eatable kinds, apart from its header so that its
// tests compile the entity's class only where they use it.
#include "VictoryFixture.h"

#include "world/ElementEntity.h"

#include <iterator>

int VictoryWindowTest::addKinds(int n) {
    auto& defs = EatenEntityDefs::instance()->eatenEntityDefs;
    const int first = int(defs.size());
    static const ZGUI::Colour kColours[] = {
        {1.0f, 0.55f, 0.1f, 1.0f}, {0.3f, 0.85f, 0.2f, 1.0f}, {0.2f, 0.5f, 1.0f, 1.0f},
        {1.0f, 0.3f, 0.6f, 1.0f},  {1.0f, 0.85f, 0.1f, 1.0f}, {0.6f, 0.3f, 0.9f, 1.0f},
    };
    for (int i = 0; i < n; ++i) {
        auto prototype = std::make_shared<ElementEntity>();
        prototype->setColour(kColours[i % std::size(kColours)]);
        defs.push_back(std::make_shared<EatenEntityDef>(prototype, "testkind" + std::to_string(first + i)));
    }
    return first;
}
