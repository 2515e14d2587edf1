// The prototype sheet: the entity definitions as the game builds them, so a
// person can check the rows and the intersections file at once. Every static
// object's picture, then every prototype with looks in its first two looks
// (standing left, walking right; the lava, the volcano and the goo in their
// one look), each with its collision shapes outlined in yellow, at the size
// of its measured picture (shrunk to fit). It runs on the platform kit and
// takes the kit's options, for example
//
//   nomlix_prototypesheet --headless --virtual-clock --ticks 100 --screenshot 90:prototypes.png
#include "SheetProgram.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "world/ElementEntity.h"
#include "world/EntityAICategories.h"
#include "world/ShapeDef.h"
#include "world/ShapeDefs.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "world/VisualRepAnimations.h"
#include "zgui/core/Timer.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/Sprite.h"
#include "zgui/media/TSoundHelper.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kMargin = 16;
constexpr int kObjectSlot = 100;
constexpr int kObjectsPerRow = 10;
constexpr int kObjectArea = 92;  // an object is shrunk to fit this, never enlarged
constexpr int kLookW = 246, kLookH = 160;
constexpr int kCreaturesPerRow = 2;
constexpr int kCreatureArea = 236;

// One prototype in one look (or its picture), posed for the sheet.
struct Shown {
    std::shared_ptr<ElementEntity> prototype;
    std::unique_ptr<VisualRep> look = nullptr;  // null: the prototype's picture
    std::shared_ptr<ElementEntity> posed = nullptr;  // a copy at the drawn width, for a look placing parts by it
    double scale = 1;                 // screen pixels per picture pixel
    double x = 0, y = 0;              // centre on the sheet
};

double fitScale(const ElementEntity& e, double w, double h) {
    const double nw = std::max(1, e.getNaturalWidth()), nh = std::max(1, e.getNaturalHeight());
    return std::min({1.0, w / nw, h / nh});
}

class Sheet : public sheetprogram::Sheet {
public:
    Sheet() {
        ZGUI::ImageMaps::instance()->setAllNeeded(true);
        ZGUI::ImageMaps::instance()->loadUnloadNeeded();
        const ElementEntityDefs* table = ElementEntityDefs::instance();
        // In build order: the categories hold the first phase's rows in order.
        std::vector<std::shared_ptr<ElementEntity>> objects, creatures;
        for (const auto& [name, e] : table->getDefs()) {
            if (e->getUseOthersInterVars()) continue;
            (e->getVisualReps().empty() ? objects : creatures).push_back(e);
        }
        auto byCategory = [](const auto& a, const auto& b) { return a->getAICategory() < b->getAICategory(); };
        std::sort(objects.begin(), objects.end(), byCategory);
        std::sort(creatures.begin(), creatures.end(), byCategory);
        for (size_t i = 0; i < objects.size(); ++i) {
            Shown s{.prototype = objects[i]};
            s.scale = fitScale(*s.prototype, kObjectArea, kObjectArea);
            s.x = kMargin + double(i % kObjectsPerRow) * kObjectSlot + (kObjectSlot - 4) / 2.0;
            s.y = kMargin + double(i / kObjectsPerRow) * kObjectSlot + (kObjectSlot - 4) / 2.0;
            shown.push_back(std::move(s));
        }
        creaturesTop = kMargin + int((objects.size() + kObjectsPerRow - 1) / kObjectsPerRow) * kObjectSlot + kMargin;
        for (size_t c = 0; c < creatures.size(); ++c) {
            const auto& looks = creatures[c]->getVisualReps();
            for (size_t l = 0; l < looks.size() && l < 2; ++l) {
                Shown s{.prototype = creatures[c], .look = looks[l]->clone()};
                s.scale = fitScale(*s.prototype, kCreatureArea, kLookH - 8);
                s.posed = s.prototype->cloneEntity();
                s.posed->setWidth(s.prototype->getNaturalWidth() * s.scale);
                s.x = kMargin + double(c % kCreaturesPerRow) * (2 * kLookW + 12) + double(l) * kLookW + (kLookW - 4) / 2.0;
                s.y = creaturesTop + double(c / kCreaturesPerRow) * (kLookH + 8) + kLookH / 2.0;
                shown.push_back(std::move(s));
            }
        }
        rows = int((creatures.size() + kCreaturesPerRow - 1) / kCreaturesPerRow);
        camera.setPos(ZGUI::Vector2d(kWidth / 2.0, height() / 2.0));
        camera.setZoom(1.0);
        screen.setToCamera(&camera, 1.0, 1.0, 0, 0, kWidth, height());
    }

    ~Sheet() override {
        shown.clear();
        ElementEntityDefs::deleteInstance();
        EatenEntityDefs::deleteInstance();
        EntityAICategories::deleteInstance();
        SoundEffectSystem::deleteInstance();
        TSoundHelper::deleteInstance();
    }

    void update() override {
        ZGUI::Timer::instance()->update(false);
        for (Shown& s : shown)
            if (auto* look = dynamic_cast<VisualRepAnimations*>(s.look.get()))
                for (int i = 0; i < look->getNumSprites(); ++i) look->getSprite(i)->update();
    }

    void draw() override {
        ZGUI::Shapes* shapes = ZGUI::Shapes::instance();
        shapes->drawFillRect(nullptr, 0, 0, kWidth, height(), 0.42, 0.5, 0.33, 1);
        for (Shown& s : shown) {
            const ZGUI::Vector2d at(s.x, s.y);
            const double half = s.look ? kLookW / 2.0 - 2 : kObjectSlot / 2.0 - 2;
            const double halfH = s.look ? kLookH / 2.0 : kObjectSlot / 2.0 - 2;
            shapes->drawRectEdge(nullptr, int(s.x - half), int(s.y - halfH), int(s.x + half), int(s.y + halfH), 1, 1,
                                 1, 0.3);
            if (s.look) {
                if (auto* look = dynamic_cast<VisualRepAnimations*>(s.look.get())) look->sortSprites();
                s.look->setPos(at);
                s.look->setAngle(0);
                s.look->setScaleDraw(s.scale);
                s.look->updateDontAnim(s.posed.get());
                s.look->draw(&screen);
            } else if (ZGUI::Sprite* sprite = s.prototype->getSprite()) {
                sprite->setPos(at);
                sprite->setAngle(0);
                sprite->setScaleDraw(s.scale);
                sprite->draw(&screen);
            }
            const double width = s.prototype->getNaturalWidth() * s.scale;
            for (const auto& shape : s.prototype->getShapeDefs()->getShapes())
                shape->draw(&screen, at, 0, width, false, ZGUI::Colour(1, 1, 0, 0.9f), false);
        }
    }

    int width() const override { return kWidth; }
    int height() const override { return creaturesTop + rows * (kLookH + 8) + kMargin; }

private:
    std::vector<Shown> shown;
    int creaturesTop = 0;
    int rows = 0;
    SpriteCamera camera;
    SpriteToScreen screen;
};

}  // namespace

int main(int argc, char** argv) {
    return sheetprogram::run(argc, argv, [] { return std::make_unique<Sheet>(); });
}
