// The picture sheet: every cell of the data set's image maps, every
// animation at several moments and running, the effect particles in flight
// and the chunked pictures, drawn by the game's own picture code so a person
// can look at the data set in one screenshot. The creatures' and static
// objects' maps ("creature_*", "objects_*") and the creatures' animations are
// left to the entity sheet (tools/entitysheet), which shows them assembled. It runs on the platform kit
// and takes the kit's options, for example
//
//   nomlix_picturesheet --headless --virtual-clock --ticks 40 --screenshot 30:sheet.png
#include "SheetProgram.h"

#include "platform/TFile.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ChunkedImage.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sheet, top to bottom: every cell, every animation, a panel of
// particles, then every chunked picture at its own size. Its height follows
// from what the data set holds.
constexpr int kWidth = 1024;
constexpr int kMargin = 16;
constexpr int kSlot = 72;          // a cell's place on the sheet
constexpr int kSlotsPerRow = 13;
constexpr int kCellArea = 64;      // larger cells are shrunk to this
constexpr int kMoments = 6;        // still moments of each animation; one more runs
constexpr int kAnimationRowHeight = 136;
constexpr int kParticlePanelHeight = 400;

class Sheet : public sheetprogram::Sheet {
public:
    Sheet() : particles(nullptr, 300) {
        ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
        maps->setAllNeeded(true);
        maps->loadUnloadNeeded();
        for (const auto& [name, map] : maps->getImageMaps())
            if (!map->getNullPiece() && !entityMap(name)) shown.push_back(map.get());
        for (const auto& [name, def] : ZGUI::AnimationDefs::instance()->getAnimationDefs()) {
            if (def->getNumFrames() > 0 && std::find(shown.begin(), shown.end(), def->getFrame(0)->imageMap) == shown.end())
                continue;
            std::vector<ZGUI::Sprite> row(kMoments + 1);
            for (int i = 0; i <= kMoments; ++i) {
                row[size_t(i)].playAnimation(def.get(), 1, nullptr);
                row[size_t(i)].setNaturalSize(true);
                if (i < kMoments) row[size_t(i)].getAnimation()->setTimePosition(def->getTime() * i / kMoments);
            }
            animations.push_back(std::move(row));
        }
        // Every chunked picture of the graphics folder.
        const std::filesystem::path graphics = std::filesystem::path(TFile::GetFolders().data) /
                                               ZGUI::Pathnames::instance()->getGraphics();
        std::error_code ec;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(graphics, ec))
            if (e.path().extension() == ".xml" && e.path().filename() != "imagemaps.xml")
                names.push_back(e.path().stem().string());
        std::sort(names.begin(), names.end());
        for (const std::string& n : names)
            chunked.push_back(std::make_unique<ZGUI::ChunkedImage>(ZGUI::Pathnames::instance()->getGraphics(), n));
    }

    void update() override {
        ZGUI::Timer::instance()->update(false);
        for (auto& row : animations) row[kMoments].update(ZGUI::Timer::instance()->getDeltaT());
        emitParticles();
        particles.update(ZGUI::Timer::instance()->getDeltaT());
        ++ticks;
    }

    void draw() override {
        ZGUI::Shapes* shapes = ZGUI::Shapes::instance();
        // A checkerboard shows what is transparent.
        for (int y = 0, h = height(); y < h; y += 16)
            for (int x = 0; x < kWidth; x += 16) {
                const double g = ((x + y) / 16) % 2 ? 0.30 : 0.36;
                shapes->drawFillRect(nullptr, x, y, x + 16, y + 16, g, g, g + 0.04, 1);
            }
        drawCells();
        drawAnimations();
        shapes->drawRectEdge(nullptr, kMargin, particleTop(), kWidth - kMargin, particleTop() + kParticlePanelHeight, 1,
                             1, 1, 0.6);
        particles.draw(nullptr);
        int top = chunkedTop();
        for (const auto& c : chunked) {
            shapes->drawRectEdge(nullptr, kMargin - 1, top - 1, kMargin + c->getWidth() + 1, top + c->getHeight() + 1, 1,
                                 1, 1, 0.6);
            c->blitAlphaRectFx(kMargin, top, 1);
            top += c->getHeight() + kMargin;
        }
    }

    // The whole sheet's height.
    int width() const override { return kWidth; }
    int height() const override {
        int h = chunkedTop();
        for (const auto& c : chunked) h += c->getHeight() + kMargin;
        return h;
    }

private:
    static bool entityMap(const std::string& name) {
        return name.rfind("creature_", 0) == 0 || name.rfind("objects_", 0) == 0;
    }
    int cellCount() const {
        int n = 0;
        for (const ZGUI::ImageMap* map : shown) n += map->getNumCells();
        return n;
    }
    int animationTop() const { return kMargin + (cellCount() + kSlotsPerRow - 1) / kSlotsPerRow * kSlot + kMargin; }
    int particleTop() const { return animationTop() + int(animations.size()) * kAnimationRowHeight + kMargin; }
    int chunkedTop() const { return particleTop() + kParticlePanelHeight + kMargin; }

    // Every cell of every map in name order, each in its slot.
    void drawCells() {
        ZGUI::Shapes* shapes = ZGUI::Shapes::instance();
        int slot = 0;
        for (ZGUI::ImageMap* map : shown) {
            for (int i = 0; i < map->getNumCells(); ++i, ++slot) {
                const int x = kMargin + slot % kSlotsPerRow * kSlot, y = kMargin + slot / kSlotsPerRow * kSlot;
                shapes->drawRectEdge(nullptr, x, y, x + kSlot - 4, y + kSlot - 4, 1, 1, 1, 0.35);
                map->setCell(i);
                map->setBlitColour(1, 1, 1, 1);
                map->setNormalBlending();
                map->setClip(false, 0, 0, 0, 0);
                const double size = std::max(map->getCellOrigWidth(), map->getCellOrigHeight());
                const double scale = size > kCellArea ? kCellArea / size : 1.0;
                map->blitAlphaFxFCenter(float(x + (kSlot - 4) / 2.0), float(y + (kSlot - 4) / 2.0), 0, float(scale),
                                        1, false, false);
            }
        }
    }

    // Each animation at its still moments, then running.
    void drawAnimations() {
        ZGUI::Shapes* shapes = ZGUI::Shapes::instance();
        double y = animationTop();
        for (auto& row : animations) {
            for (int i = 0; i <= kMoments; ++i) {
                const double x = 16 + i * 128 + (i == kMoments ? 32 : 0);
                shapes->drawRectEdge(nullptr, x, y, x + 120, y + kAnimationRowHeight - 8, 1, 1, i == kMoments ? 0.3 : 1,
                                     0.35);
                // Low in the box: some animations hang from a pivot near their feet and jump.
                row[size_t(i)].setPos(ZGUI::Vector2d(x + 60, y + 80));
                row[size_t(i)].draw(nullptr);
            }
            y += kAnimationRowHeight;
        }
    }

    // Fire, sparkles, smoke and fragments from four points of the panel.
    void emitParticles() {
        struct Emitter {
            int type;
            double x, y;
            bool additive;
        };
        const double top = particleTop();
        const Emitter emitters[] = {
            {1, 150, top + 200, true}, {2, 390, top + 200, true}, {3, 630, top + 200, false}, {5, 870, top + 200, false}};
        for (const Emitter& e : emitters) {
            for (int n = 0; n < 2; ++n) {
                Particle* p = particles.popInactive();
                if (!p) return;
                p->setParticleType(e.type);
                p->pos = ZGUI::Vector2d(e.x, e.y);
                p->vel.setPolar(ZGUI::randomDouble(30, 110), ZGUI::randomDouble(0, 360));
                p->angle = float(ZGUI::randomDouble(0, 360));
                p->angleVel = float(ZGUI::randomDouble(-90, 90));
                p->life = float(ZGUI::randomDouble(0.5, 1.0));
                p->additive = e.additive;
                switch (e.type) {
                    case 1:  // fire
                        p->red = 1;
                        p->green = float(ZGUI::randomDouble(0.3, 0.6));
                        p->blue = 0.1f;
                        p->size = float(ZGUI::randomDouble(10, 24));
                        break;
                    case 2:  // victory sparkles
                        p->red = float(ZGUI::randomDouble(0.3, 1));
                        p->green = float(ZGUI::randomDouble(0.3, 1));
                        p->blue = float(ZGUI::randomDouble(0.3, 1));
                        p->size = float(ZGUI::randomDouble(30, 45));
                        break;
                    case 3:  // smoke
                        p->red = p->green = p->blue = 0.5f;
                        p->size = 30;
                        p->sizeVel = 30;
                        break;
                    default:  // fragments of a green creature
                        p->red = 0.4f;
                        p->green = 0.9f;
                        p->blue = 0.4f;
                        p->size = float(ZGUI::randomDouble(8, 14));
                        break;
                }
                particles.pushActive(p);
            }
        }
    }

    ParticleEngine particles;
    std::vector<ZGUI::ImageMap*> shown;  // the maps whose cells the sheet shows
    std::vector<std::vector<ZGUI::Sprite>> animations;
    std::vector<std::unique_ptr<ZGUI::ChunkedImage>> chunked;
    int ticks = 0;
};

}  // namespace

int main(int argc, char** argv) {
    return sheetprogram::run(argc, argv, [] { return std::make_unique<Sheet>(); });
}
