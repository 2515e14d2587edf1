// ElementEntity: measuring a prototype's look for its natural size, area
// coverage and natural diameter, as the intersections file records them.
#include "world/ElementEntity.h"

#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "world/VisualRep.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A pixel counts as covered from this alpha up (above 50 of 255).
constexpr uint32_t kCoveredAlpha = 51;
// The render-target modes of the two drawing passes.
constexpr int kTargetModes[] = {3, 4};

// 2 x the largest distance from the centre any corner reaches over the whole
// turns, each corner turned by the angle and moved by move(angle).
template <class Move>
double turnedDiameter(double halfW, double halfH, Move move) {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (int angle = 0; angle < 360; ++angle)
        for (const ZGUI::Vector2d corner : {ZGUI::Vector2d(-halfW, -halfH), ZGUI::Vector2d(halfW, -halfH),
                                            ZGUI::Vector2d(halfW, halfH), ZGUI::Vector2d(-halfW, halfH)}) {
            ZGUI::Vector2d p = corner;
            p.rotatePoint(angle);
            p += move(angle);
            if (first || p.x < minX) minX = p.x;
            if (first || p.x > maxX) maxX = p.x;
            if (first || p.y < minY) minY = p.y;
            if (first || p.y > maxY) maxY = p.y;
            first = false;
        }
    return 2 * std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
}

}  // namespace

void ElementEntity::calcSizeAndCoverage() {
    settleRest();
    NaturalExtent e;
    if (sprite)
        e = {sprite->getNaturalExtentX1(), sprite->getNaturalExtentX2(), sprite->getNaturalExtentY1(),
             sprite->getNaturalExtentY2()};
    for (const auto& rep : visualReps) e.join(rep->getNaturalExtent());
    if (e.x1 > e.x2 || e.y1 > e.y2) {
        // Nothing to draw (no picture, or looks whose parts all failed to
        // resolve): no size and no coverage, rather than a picture the size
        // of the empty extent's bounds.
        naturalWidth = naturalHeight = 0;
        aspectRatio = 1.0;
        areaCoverage = 0;
        return;
    }
    naturalWidth = 2 * std::max(std::abs(e.x1), std::abs(e.x2));
    naturalHeight = 2 * std::max(std::abs(e.y1), std::abs(e.y2));
    const double oldWidth = width, oldHeight = height, oldDrawScale = drawScale;
    width = naturalWidth;
    height = naturalHeight;
    drawScale = 1.0;
    aspectRatio = naturalWidth > 0 ? double(naturalHeight) / naturalWidth : 1.0;

    size_t covered = 0;
    for (uint32_t pixel : drawNaturalLook())
        if ((pixel >> 24) >= kCoveredAlpha) ++covered;
    areaCoverage = naturalWidth > 0 && naturalHeight > 0 ? double(covered) / (double(naturalWidth) * naturalHeight) : 0;

    width = oldWidth;
    height = oldHeight;
    drawScale = oldDrawScale;
}

std::vector<uint32_t> ElementEntity::drawNaturalLook() {
    settleRest();
    const double oldWidth = width, oldHeight = height, oldDrawScale = drawScale;
    width = naturalWidth;
    height = naturalHeight;
    drawScale = 1.0;
    // Pose what draws at scale 1 (one world unit per picture pixel); a look
    // that places its parts from the entity (the goo's eyes) places them now.
    VisualRep* rep = nullptr;
    applyPendingPose();
    if (!visualReps.empty()) {
        currentVisualRep = 0;
        rep = visualReps[0].get();
        rep->setPos(pos);
        rep->setAngle(angle);
        rep->setFlip(false, flipY);
        rep->setScaleDraw(drawScale);
        rep->setBlitColour(colour.r, colour.g, colour.b, colour.a);
        rep->updateDontAnim(this, WorldTick{ZGUI::Timer::kFixedStep, nullptr});
    }
    if (sprite) {
        sprite->setPos(pos);
        sprite->setAngle(angle);
        sprite->setFlip(false, flipY);
        sprite->setScaleDraw(drawScale);
        sprite->setBlitColour(colour.r, colour.g, colour.b, colour.a);
    }
    width = oldWidth;
    height = oldHeight;
    drawScale = oldDrawScale;

    std::vector<uint32_t> out;
    if (naturalWidth <= 0 || naturalHeight <= 0) return out;
    out.assign(size_t(naturalWidth) * size_t(naturalHeight), 0);
    std::shared_ptr<TTexture> texture = TTexture::Create(uint32_t(naturalWidth), uint32_t(naturalHeight), true);
    TRenderer* renderer = TRenderer::GetInstance();
    if (!texture || !renderer) return out;
    // World (0, 0) at the picture's centre, one world unit per pixel.
    SpriteCamera camera;
    camera.setPos(ZGUI::Vector2d(0, 0));
    camera.setZoom(1.0);
    SpriteToScreen screen;
    screen.setToCamera(&camera, 1.0, 1.0, 0, 0, naturalWidth, naturalHeight);
    for (int mode : kTargetModes) {
        renderer->Begin2d();
        if (renderer->BeginRenderTarget(texture, mode)) {
            if (sprite) sprite->draw(&screen);
            if (rep) rep->draw(&screen);
            renderer->EndRenderTarget();
        }
        renderer->End2d();
    }
    uint32_t pitch = 0;
    if (const uint32_t* pixels = texture->Lock(&pitch)) {
        for (int y = 0; y < naturalHeight; ++y)
            for (int x = 0; x < naturalWidth; ++x)
                out[size_t(y) * size_t(naturalWidth) + size_t(x)] = pixels[size_t(y) * pitch + size_t(x)];
        texture->Unlock();
    }
    return out;
}

double ElementEntity::measureTurningReach() {
    settleRest();
    if (naturalWidth <= 0 || naturalHeight <= 0) return 0.0;
    const double halfW = naturalWidth / 2.0, halfH = naturalHeight / 2.0;
    const double halfTaller = std::max(halfW, halfH);
    const ZGUI::Vector2d oldPos = pos;
    const double oldAngle = angle;
    pos = ZGUI::Vector2d(0, 0);
    angle = 0.0;
    const std::vector<uint32_t> pixels = drawNaturalLook();
    pos = oldPos;
    angle = oldAngle;

    // Each covered pixel by its corner farthest from the centre.
    double farthest = -1.0;
    for (int y = 0; y < naturalHeight && size_t(y + 1) * size_t(naturalWidth) <= pixels.size(); ++y) {
        const double dy = std::max(std::fabs(y - halfH), std::fabs(y + 1 - halfH));
        for (int x = 0; x < naturalWidth; ++x) {
            if ((pixels[size_t(y) * size_t(naturalWidth) + size_t(x)] >> 24) < kCoveredAlpha) continue;
            const double dx = std::max(std::fabs(x - halfW), std::fabs(x + 1 - halfW));
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    }
    return farthest < 0.0 ? 0.0 : std::sqrt(farthest) / halfTaller;
}

void ElementEntity::calcDiameter() {
    const double w = naturalWidth, h = naturalHeight;
    const double d0 = std::sqrt(w * w + h * h);
    double ds = 0.0;
    if (shadowType == 2) {
        ds = turnedDiameter(w / 2, h / 2, [&](int) { return shadowOffsetEnt * w; });
    } else if (shadowType == 1) {
        ds = turnedDiameter(w * shadowWidthEnt / 2, h * shadowHeightEnt / 2, [&](int angle) {
            ZGUI::Vector2d source = shadowSourceOffsetEnt;
            source.rotatePoint(angle);
            return (source + shadowOffsetEnt) * w;
        });
    }
    naturalDiameter = std::max(d0, ds);
}
