// The entity sheet: every static object's picture and every creature in each
// of its looks, the creatures put together from their part animations as an
// animated look draws them (each part a sprite at the creature's centre, the
// parts in the order of their priorities), so a person can look at them all
// at the game's sizes in one screenshot. The looks and parts come from the
// creatures' descriptions, the pictures from the built data set. It runs on
// the platform kit and takes the kit's options, for example
//
//   nomlix_entitysheet --headless --virtual-clock --ticks 100 --screenshot 90:entities.png
#include "SheetProgram.h"

#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/Sprite.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sheet, top to bottom: the static objects, then the creatures, two to a
// row, each standing (or in its only look) on the left and walking to the
// right.
constexpr int kWidth = 1024;
constexpr int kMargin = 16;
constexpr int kObjectSlot = 100;
constexpr int kObjectsPerRow = 9;
constexpr int kObjectArea = 92;  // an object is shrunk to fit this, never enlarged
constexpr int kLookW = 246, kLookH = 160;
constexpr int kLooksPerCreature = 2;
constexpr int kCreaturesPerRow = 2;
constexpr int kCreatureArea = 236;  // a creature's box is shrunk to fit this

// One creature in one look: its part sprites, drawn lowest priority first.
struct Look {
    std::vector<ZGUI::Sprite> parts;
    double scale = 1;
};

class Sheet : public sheetprogram::Sheet {
public:
    Sheet() {
        ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
        for (const auto& [name, map] : maps->getImageMaps())
            if (name.rfind("objects_", 0) == 0) objects.push_back(map.get());
        maps->setAllNeeded(true);
        maps->loadUnloadNeeded();
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(NOMLIX_CREATURE_DESCRIPTIONS, ec))
            if (e.path().extension() == ".xml") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) readCreatures(f);
    }

    void update() override {
        ZGUI::Timer::instance()->update(false);
        for (auto& creature : creatures)
            for (Look& look : creature)
                for (ZGUI::Sprite& s : look.parts) s.update();
    }

    void draw() override {
        ZGUI::Shapes* shapes = ZGUI::Shapes::instance();
        // A plain ground, like a level's, shows how the pictures stand out.
        shapes->drawFillRect(nullptr, 0, 0, kWidth, height(), 0.42, 0.5, 0.33, 1);
        int slot = 0;
        for (ZGUI::ImageMap* map : objects)
            for (int i = 0; i < map->getNumCells(); ++i, ++slot) {
                const int x = kMargin + slot % kObjectsPerRow * kObjectSlot;
                const int y = kMargin + slot / kObjectsPerRow * kObjectSlot;
                shapes->drawRectEdge(nullptr, x, y, x + kObjectSlot - 4, y + kObjectSlot - 4, 1, 1, 1, 0.3);
                map->setCell(i);
                map->setBlitColour(1, 1, 1, 1);
                map->setNormalBlending();
                map->setClip(false, 0, 0, 0, 0);
                const double size = std::max(map->getCellOrigWidth(), map->getCellOrigHeight());
                const double scale = size > kObjectArea ? kObjectArea / size : 1.0;
                map->blitAlphaFxFCenter(float(x + (kObjectSlot - 4) / 2.0), float(y + (kObjectSlot - 4) / 2.0), 0,
                                        float(scale), 1, false, false);
            }
        for (size_t c = 0; c < creatures.size(); ++c) {
            const int x0 = kMargin + int(c % kCreaturesPerRow) * (kLookW * kLooksPerCreature + 12);
            const int y = creaturesTop() + int(c / kCreaturesPerRow) * (kLookH + 8);
            for (size_t l = 0; l < creatures[c].size() && l < size_t(kLooksPerCreature); ++l) {
                const int x = x0 + int(l) * kLookW;
                shapes->drawRectEdge(nullptr, x, y, x + kLookW - 4, y + kLookH, 1, 1, l == 0 ? 1 : 0.4, 0.35);
                for (ZGUI::Sprite& s : creatures[c][l].parts) {
                    s.setPos(ZGUI::Vector2d(x + (kLookW - 4) / 2.0, y + kLookH / 2.0));
                    s.setScaleDraw(creatures[c][l].scale);
                    s.draw(nullptr);
                }
            }
        }
    }

    int width() const override { return kWidth; }
    int height() const override {
        return creaturesTop() + int((creatures.size() + kCreaturesPerRow - 1) / kCreaturesPerRow) * (kLookH + 8) +
               kMargin;
    }

private:
    int objectCount() const {
        int n = 0;
        for (const ZGUI::ImageMap* m : objects) n += m->getNumCells();
        return n;
    }
    int creaturesTop() const {
        return kMargin + (objectCount() + kObjectsPerRow - 1) / kObjectsPerRow * kObjectSlot + kMargin;
    }

    // Every creature of one description file: for each look, the animation
    // stem + part of each part.
    void readCreatures(const std::filesystem::path& file) {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) return;
        ZGUI::AnimationDefs* defs = ZGUI::AnimationDefs::instance();
        for (pugi::xml_node c : doc.document_element().children("creature")) {
            std::vector<Look> looks;
            const double w = c.attribute("w").as_double(1), h = c.attribute("h").as_double(1);
            for (pugi::xml_node l : c.children("look")) {
                Look look;
                look.scale = std::min({1.0, kCreatureArea / w, (kLookH - 8.0) / h});
                for (pugi::xml_node p : c.children("part")) {
                    ZGUI::AnimationDef* def =
                        defs->get(std::string(l.attribute("stem").value()) + p.attribute("name").value());
                    if (!def) continue;
                    look.parts.emplace_back();
                    look.parts.back().playAnimation(def, 1, nullptr);
                }
                std::stable_sort(look.parts.begin(), look.parts.end(),
                                 [](const ZGUI::Sprite& a, const ZGUI::Sprite& b) { return a.getPriority() < b.getPriority(); });
                looks.push_back(std::move(look));
            }
            creatures.push_back(std::move(looks));
        }
    }

    std::vector<ZGUI::ImageMap*> objects;
    std::vector<std::vector<Look>> creatures;
};

}  // namespace

int main(int argc, char** argv) {
    return sheetprogram::run(argc, argv, [] { return std::make_unique<Sheet>(); });
}
