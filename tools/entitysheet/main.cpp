// The entity sheets: the data set's static objects and creatures on one
// sheet, so a person can look at them all at the game's sizes in one
// screenshot. Top to bottom: every static object, ten to a row, then the
// creatures, two to a row, each standing (or in its one look) on the left
// and walking on the right, over a plain ground like a level's. The first
// argument chooses what is drawn:
//
//   pictures    the pictures themselves: every cell of the static objects'
//               maps ("objects_*") and every creature of the creatures'
//               descriptions put together from its part animations as an
//               animated look draws them (each part a sprite at the
//               creature's centre, in the order of their priorities);
//   prototypes  the entity prototypes as the game builds its table: every
//               static object's picture and every prototype with looks in
//               its first two looks, tinted by its draw colour as a level
//               draws it, at the size of its measured picture,
//               with the collision shapes of the intersections file
//               outlined in yellow.
//
// The other arguments are the platform kit's options, for example
//
//   nomlix_entitysheet prototypes --headless --virtual-clock --ticks 100 --screenshot 90:prototypes.png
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
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/Sprite.h"
#include "zgui/media/TSoundHelper.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kMargin = 16;
constexpr int kObjectSlot = 100;
constexpr int kObjectsPerRow = 10;
constexpr double kObjectArea = 92;  // an object is shrunk to fit this, never enlarged
constexpr int kLookW = 246, kLookH = 160;
constexpr int kLooksPerCreature = 2;
constexpr int kCreaturesPerRow = 2;
constexpr double kCreatureW = 236, kCreatureH = kLookH - 8;  // a creature is shrunk to fit this

// The scale that fits a picture of w x h into the box, never enlarging it.
double fit(double w, double h, double boxW, double boxH) {
    return std::min({1.0, boxW / std::max(w, 1.0), boxH / std::max(h, 1.0)});
}

// What one mode shows: the objects and the creatures' looks, each drawn
// centred at a point of the sheet (sheet pixels are world units here).
class Entries {
public:
    virtual ~Entries() = default;
    virtual int objectCount() const = 0;
    virtual void drawObject(int index, ZGUI::Vector2d at, SpriteToScreen* screen) = 0;
    virtual int creatureCount() const = 0;
    virtual int lookCount(int creature) const = 0;
    virtual void drawLook(int creature, int look, ZGUI::Vector2d at, SpriteToScreen* screen) = 0;
    // One tick of the animations.
    virtual void update() = 0;
};

// The pictures: the objects' cells and the creatures assembled from their descriptions.
class PictureEntries : public Entries {
public:
    PictureEntries() {
        ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
        maps->setAllNeeded(true);
        maps->loadUnloadNeeded();
        for (const auto& [name, map] : maps->getImageMaps())
            if (name.rfind("objects_", 0) == 0)
                for (int i = 0; i < map->getNumCells(); ++i) cells.emplace_back(map.get(), i);
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(NOMLIX_CREATURE_DESCRIPTIONS, ec))
            if (e.path().extension() == ".xml") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) readCreatures(f);
    }

    int objectCount() const override { return int(cells.size()); }
    void drawObject(int index, ZGUI::Vector2d at, SpriteToScreen*) override {
        auto [map, cell] = cells[size_t(index)];
        map->setCell(cell);
        map->setBlitColour(1, 1, 1, 1);
        map->setNormalBlending();
        map->setClip(false, 0, 0, 0, 0);
        const double scale = fit(map->getCellOrigWidth(), map->getCellOrigHeight(), kObjectArea, kObjectArea);
        map->blitAlphaFxFCenter(float(at.x), float(at.y), 0, float(scale), 1, false, false);
    }
    int creatureCount() const override { return int(creatures.size()); }
    int lookCount(int creature) const override { return int(creatures[size_t(creature)].size()); }
    void drawLook(int creature, int look, ZGUI::Vector2d at, SpriteToScreen*) override {
        Look& l = creatures[size_t(creature)][size_t(look)];
        for (ZGUI::Sprite& s : l.parts) {
            s.setPos(at);
            s.setScaleDraw(l.scale);
            s.draw(nullptr);
        }
    }
    void update() override {
        for (auto& creature : creatures)
            for (Look& look : creature)
                for (ZGUI::Sprite& s : look.parts) s.update(ZGUI::Timer::instance()->getDeltaT());
    }

private:
    // One creature in one look: its part sprites, lowest priority first.
    struct Look {
        std::vector<ZGUI::Sprite> parts;
        double scale = 1;
    };

    // Every creature of one description file: for each look, the animation
    // stem + part of each part.
    void readCreatures(const std::filesystem::path& file) {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) return;
        ZGUI::AnimationDefs* defs = ZGUI::AnimationDefs::instance();
        for (pugi::xml_node c : doc.document_element().children("creature")) {
            std::vector<Look> looks;
            const double scale =
                fit(c.attribute("w").as_double(1), c.attribute("h").as_double(1), kCreatureW, kCreatureH);
            for (pugi::xml_node l : c.children("look")) {
                Look look{.parts = {}, .scale = scale};
                for (pugi::xml_node p : c.children("part"))
                    if (ZGUI::AnimationDef* def =
                            defs->get(std::string(l.attribute("stem").value()) + p.attribute("name").value())) {
                        look.parts.emplace_back();
                        look.parts.back().playAnimation(def, 1, nullptr);
                    }
                std::stable_sort(look.parts.begin(), look.parts.end(), [](const ZGUI::Sprite& a, const ZGUI::Sprite& b) {
                    return a.getPriority() < b.getPriority();
                });
                looks.push_back(std::move(look));
            }
            creatures.push_back(std::move(looks));
        }
    }

    std::vector<std::pair<ZGUI::ImageMap*, int>> cells;
    std::vector<std::vector<Look>> creatures;
};

// The table's prototypes in build order (the categories hold the first
// phase's rows in order), leaving out the variants that use their base's
// measurements.
class PrototypeEntries : public Entries {
public:
    PrototypeEntries() {
        ZGUI::ImageMaps::instance()->setAllNeeded(true);
        ZGUI::ImageMaps::instance()->loadUnloadNeeded();
        for (const auto& [name, e] : ElementEntityDefs::instance()->getDefs()) {
            if (e->getUseOthersInterVars()) continue;
            (e->getVisualReps().empty() ? objects : creatures).push_back({.prototype = e});
        }
        auto byCategory = [](const Shown& a, const Shown& b) {
            return a.prototype->getAICategory() < b.prototype->getAICategory();
        };
        std::sort(objects.begin(), objects.end(), byCategory);
        std::sort(creatures.begin(), creatures.end(), byCategory);
        for (Shown& s : objects)
            s.scale = fit(s.prototype->getNaturalWidth(), s.prototype->getNaturalHeight(), kObjectArea, kObjectArea);
        for (Shown& s : creatures) {
            s.scale = fit(s.prototype->getNaturalWidth(), s.prototype->getNaturalHeight(), kCreatureW, kCreatureH);
            // A look places its parts by the entity's width: a copy at the drawn width.
            s.posed = s.prototype->cloneEntity();
            s.posed->setWidth(s.prototype->getNaturalWidth() * s.scale);
            const auto& looks = s.prototype->getVisualReps();
            for (size_t l = 0; l < looks.size() && l < size_t(kLooksPerCreature); ++l)
                s.looks.push_back(looks[l]->clone());
        }
    }
    ~PrototypeEntries() override {
        objects.clear();
        creatures.clear();
        ElementEntityDefs::deleteInstance();
        EatenEntityDefs::deleteInstance();
        EntityAICategories::deleteInstance();
        SoundEffectSystem::deleteInstance();
        TSoundHelper::deleteInstance();
    }

    int objectCount() const override { return int(objects.size()); }
    void drawObject(int index, ZGUI::Vector2d at, SpriteToScreen* screen) override {
        const Shown& s = objects[size_t(index)];
        if (ZGUI::Sprite* sprite = s.prototype->getSprite()) {
            sprite->setPos(at);
            sprite->setAngle(0);
            sprite->setScaleDraw(s.scale);
            const ZGUI::Colour c = s.prototype->getColour();
            sprite->setBlitColour(c.r, c.g, c.b, c.a);
            sprite->draw(screen);
        }
        drawShapes(s, at, screen);
    }
    int creatureCount() const override { return int(creatures.size()); }
    int lookCount(int creature) const override { return int(creatures[size_t(creature)].looks.size()); }
    void drawLook(int creature, int look, ZGUI::Vector2d at, SpriteToScreen* screen) override {
        const Shown& s = creatures[size_t(creature)];
        VisualRep* rep = s.looks[size_t(look)].get();
        if (auto* animated = dynamic_cast<VisualRepAnimations*>(rep)) animated->sortSprites();
        rep->setPos(at);
        rep->setAngle(0);
        rep->setScaleDraw(s.scale);
        rep->updateDontAnim(s.posed.get(), WorldTick{ZGUI::Timer::instance()->getDeltaT(), nullptr});
        // Tinted by the prototype's draw colour, as a level draws it.
        const ZGUI::Colour c = s.prototype->getColour();
        rep->setBlitColour(c.r, c.g, c.b, c.a);
        rep->draw(screen);
        drawShapes(s, at, screen);
    }
    void update() override {
        const double dt = ZGUI::Timer::instance()->getDeltaT();
        for (Shown& s : creatures)
            for (auto& look : s.looks)
                if (auto* animated = dynamic_cast<VisualRepAnimations*>(look.get()))
                    for (int i = 0; i < animated->getNumSprites(); ++i) animated->getSprite(i)->update(dt);
    }

private:
    // One prototype, posed for the sheet.
    struct Shown {
        std::shared_ptr<ElementEntity> prototype;
        std::vector<std::unique_ptr<VisualRep>> looks = {};
        std::shared_ptr<ElementEntity> posed = nullptr;
        double scale = 1;  // sheet pixels per picture pixel
    };

    static void drawShapes(const Shown& s, ZGUI::Vector2d at, SpriteToScreen* screen) {
        const double width = s.prototype->getNaturalWidth() * s.scale;
        for (const auto& shape : s.prototype->getShapeDefs()->getShapes())
            shape->draw(screen, at, 0, width, false, ZGUI::Colour(1, 1, 0, 0.9f), false);
    }

    std::vector<Shown> objects, creatures;
};

// The layout, the same for both modes.
class Sheet : public sheetprogram::Sheet {
public:
    explicit Sheet(std::unique_ptr<Entries> made) : entries(std::move(made)) {
        camera.setPos(ZGUI::Vector2d(kWidth / 2.0, height() / 2.0));
        camera.setZoom(1.0);
        screen.setToCamera(&camera, 1.0, 1.0, 0, 0, kWidth, height());
    }

    void update() override {
        ZGUI::Timer::instance()->update(false);
        entries->update();
    }

    void draw() override {
        ZGUI::Shapes* shapes = ZGUI::Shapes::instance();
        shapes->drawFillRect(nullptr, 0, 0, kWidth, height(), 0.42, 0.5, 0.33, 1);
        for (int i = 0; i < entries->objectCount(); ++i) {
            const int x = kMargin + i % kObjectsPerRow * kObjectSlot;
            const int y = kMargin + i / kObjectsPerRow * kObjectSlot;
            shapes->drawRectEdge(nullptr, x, y, x + kObjectSlot - 4, y + kObjectSlot - 4, 1, 1, 1, 0.3);
            entries->drawObject(i, ZGUI::Vector2d(x + (kObjectSlot - 4) / 2.0, y + (kObjectSlot - 4) / 2.0), &screen);
        }
        for (int c = 0; c < entries->creatureCount(); ++c) {
            const int x0 = kMargin + c % kCreaturesPerRow * (kLookW * kLooksPerCreature + 12);
            const int y = creaturesTop() + c / kCreaturesPerRow * (kLookH + 8);
            for (int l = 0; l < entries->lookCount(c) && l < kLooksPerCreature; ++l) {
                const int x = x0 + l * kLookW;
                shapes->drawRectEdge(nullptr, x, y, x + kLookW - 4, y + kLookH, 1, 1, l == 0 ? 1 : 0.4, 0.35);
                entries->drawLook(c, l, ZGUI::Vector2d(x + (kLookW - 4) / 2.0, y + kLookH / 2.0), &screen);
            }
        }
    }

    int width() const override { return kWidth; }
    int height() const override {
        return creaturesTop() + (entries->creatureCount() + kCreaturesPerRow - 1) / kCreaturesPerRow * (kLookH + 8) +
               kMargin;
    }

private:
    int creaturesTop() const {
        return kMargin + (entries->objectCount() + kObjectsPerRow - 1) / kObjectsPerRow * kObjectSlot + kMargin;
    }

    std::unique_ptr<Entries> entries;
    SpriteCamera camera;
    SpriteToScreen screen;
};

}  // namespace

int main(int argc, char** argv) {
    const bool pictures = argc > 1 && std::strcmp(argv[1], "pictures") == 0;
    if (!pictures && (argc < 2 || std::strcmp(argv[1], "prototypes") != 0)) {
        std::fprintf(stderr, "usage: %s pictures|prototypes [platform options]\n",
                     argc > 0 ? argv[0] : "nomlix_entitysheet");
        return 2;
    }
    // The kit reads the rest as its options.
    argv[1] = argv[0];
    return sheetprogram::run(argc - 1, argv + 1, [pictures]() -> std::unique_ptr<sheetprogram::Sheet> {
        if (pictures) return std::make_unique<Sheet>(std::make_unique<PictureEntries>());
        return std::make_unique<Sheet>(std::make_unique<PrototypeEntries>());
    });
}
