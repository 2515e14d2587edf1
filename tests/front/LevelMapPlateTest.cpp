// The level map's parchment plate, on which the screen writes a level's name
// and times (data/pictures/chunked/level_page.xml draws it, and the Egypt
// and Rome pictures draw it again over their islands): no level button of
// any list stands on it, everything the hover panel writes fits on it, and
// it leaves the islands' pictures clear.
#include "LevelSelectFixture.h"

#include "front/LevelButton.h"
#include "state/LevelDefinition.h"
#include "state/LevelDefinitionsTable.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/TextBox.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

// The plate's rectangle on the map, pixels: left, top, right, bottom.
struct Rect {
    int left, top, right, bottom;
};
constexpr Rect kPlate = {288, 297, 514, 405};
// What the panel writes keeps this far inside the plate's edge (its rim).
constexpr int kInside = 5;
// A level button is 26 pixels square round its map position.
constexpr int kButtonHalf = 13;
// An island's buttons stand on a ring 102 pixels round its centre and its
// pictures inside the ring: the plate may lie over the rim beyond the
// pictures where no button stands, never within this far of a centre. The
// plate's corners are rounded by the second radius.
constexpr double kIslandPicture = 60.0;
constexpr double kPlateCorner = 26.0;

bool overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The distance from a point to the plate, its corners rounded.
double distanceToPlate(double x, double y) {
    const double innerLeft = kPlate.left + kPlateCorner, innerRight = kPlate.right - kPlateCorner;
    const double innerTop = kPlate.top + kPlateCorner, innerBottom = kPlate.bottom - kPlateCorner;
    const double dx = std::max({innerLeft - x, 0.0, x - innerRight});
    const double dy = std::max({innerTop - y, 0.0, y - innerBottom});
    return std::max(std::hypot(dx, dy) - kPlateCorner, 0.0);
}

// Light parchment: every channel well above the sea's.
bool parchment(uint32_t argb) {
    const int r = int(argb >> 16 & 0xff), g = int(argb >> 8 & 0xff), b = int(argb & 0xff);
    return r > 220 && g > 205 && b > 160;
}

}  // namespace

class LevelMapPlateTest : public LevelSelectTest {
protected:
    // Every label and text box of the hover panel that shows, as a rectangle of the map.
    std::vector<std::pair<std::string, Rect>> panelTexts() const {
        std::vector<std::pair<std::string, Rect>> out;
        const std::pair<std::string, ZGUI::Window*> widgets[] = {
            {"name", levels->getLevelNameLabel()},        {"completed", levels->getCompletedLabel()},
            {"unlock box", levels->getUnlockText()},      {"best caption", levels->getBestTimeCaption()},
            {"best", levels->getBestTimeValue()},         {"gold caption", levels->getGoldCaption()},
            {"gold", levels->getGoldValue()},             {"silver caption", levels->getSilverCaption()},
            {"silver", levels->getSilverValue()},         {"bronze caption", levels->getBronzeCaption()},
            {"bronze", levels->getBronzeValue()},
        };
        for (const auto& [what, w] : widgets)
            if (w && w->isVisible() && w->getRight() > w->getLeft())
                out.push_back({what, {w->getLeft() - levels->getLeft(), w->getTop() - levels->getTop(),
                                      w->getRight() - levels->getLeft(), w->getBottom() - levels->getTop()}});
        return out;
    }
};

// Every list, every button: none stands on the plate, and what the panel
// writes while the pointer is on it, its name, times, completed mark or the
// medals it needs, lies on the plate.
TEST_F(LevelMapPlateTest, NoButtonStandsOnThePlateAndThePanelsTextsFitOnIt) {
    const struct {
        int timeMode, players, type;
    } lists[] = {{kTimed, 1, kMain}, {kTimed, 1, kBonus}, {kTimed, 2, kMain}, {kTimed, 2, kBonus},
                 {kUntimed, 1, kMain}};
    // Completed at a long time, so the best times show as the longest text they take.
    // The bonus levels stay locked: their buttons show the medals they need.
    for (const auto* list : {&catalogue()->mainSingleLevels, &catalogue()->mainTwoLevels}) {
        complete(kTimed, *list, 0, list->size(), 1.2);
        complete(kUntimed, *list, 0, list->size());
    }
    for (const auto& l : lists) {
        SCOPED_TRACE("time mode " + std::to_string(l.timeMode) + ", " + std::to_string(l.players) +
                     " players, level type " + std::to_string(l.type));
        enter(l.timeMode, l.players, l.type);
        for (const auto& level : levels->getLevels()) {
            SCOPED_TRACE(level->name);
            ZGUI::GraphicButton* b = level->getButton();
            const int x = (b->getLeft() + b->getRight()) / 2 - levels->getLeft();
            const int y = (b->getTop() + b->getBottom()) / 2 - levels->getTop();
            EXPECT_FALSE(overlaps({x - kButtonHalf, y - kButtonHalf, x + kButtonHalf, y + kButtonHalf}, kPlate))
                << "a button at (" << x << ", " << y << ") on the plate";
            pointAt(level->name);
            const auto texts = panelTexts();
            EXPECT_FALSE(texts.empty()) << "the panel shows something";
            for (const auto& [what, r] : texts) {
                EXPECT_GE(r.left, kPlate.left + kInside) << what;
                EXPECT_LE(r.right, kPlate.right - kInside) << what;
                EXPECT_GE(r.top, kPlate.top + kInside) << what;
                EXPECT_LE(r.bottom, kPlate.bottom - kInside) << what;
            }
        }
    }
}

// The plate the test measures is the one the map draws, with every island
// shown (the bonus levels' map shows all five): parchment inside its corners
// and its middle, the sea or an island just outside each side; and it keeps
// clear of the pictures in the islands' middles.
TEST_F(LevelMapPlateTest, TheMapDrawsThePlateWhereTheScreenWritesAndTheIslandsStayClear) {
    enter(kTimed, 1, kBonus);
    pointAtNothing();
    const int left = levels->getLeft(), top = levels->getTop();
    const struct {
        int x, y;
        bool onPlate;
    } probes[] = {
        {kPlate.left + 20, kPlate.top + 20, true},     {kPlate.right - 20, kPlate.top + 20, true},
        {kPlate.left + 20, kPlate.bottom - 20, true},  {kPlate.right - 20, kPlate.bottom - 20, true},
        {(kPlate.left + kPlate.right) / 2, (kPlate.top + kPlate.bottom) / 2, true},
        {(kPlate.left + kPlate.right) / 2, kPlate.top - 8, false},
        {(kPlate.left + kPlate.right) / 2, kPlate.bottom + 8, false},
        {kPlate.left - 8, (kPlate.top + kPlate.bottom) / 2, false},
        {kPlate.right + 8, (kPlate.top + kPlate.bottom) / 2, false},
    };
    for (const auto& p : probes)
        EXPECT_EQ(parchment(platform.pixel(left + p.x, top + p.y)), p.onPlate) << "at (" << p.x << ", " << p.y << ")";
    for (const LevelTable::Arc& arc : LevelTable::arcs)
        EXPECT_GE(distanceToPlate(arc.centreX, arc.centreY), kIslandPicture)
            << "the island at (" << arc.centreX << ", " << arc.centreY << ")";
}
