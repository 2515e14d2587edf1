#include "SightCheck.h"

#include "ChapterChecks.h"
#include "LevelCheck.h"

#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/ElementWall.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/PrototypeSource.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Settings.h"
#include "zgui/media/Cell.h"
#include "zgui/media/ImageMaps.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <optional>

using ZGUI::Vector2d;

namespace {

// The gameplay screen's panels: each its picture's own size, this far in
// from its corner of the screen.
constexpr double kPanelInset = 10.0;
enum class Corner { TopLeft, TopRight, BottomLeft };
struct PanelCell {
    const char* name;
    const char* cell;
    Corner corner;
};
constexpr PanelCell kSizePanel = {"the size panel", "growthbar_back", Corner::TopLeft};
constexpr PanelCell kSpecialPanel = {"the size panel", "growthbar_countdown", Corner::TopLeft};
constexpr PanelCell kClock = {"the clock", "timer", Corner::TopRight};
constexpr PanelCell kMealCard = {"the card of the last meal", "eatendisplay_background", Corner::BottomLeft};

// The zooms (world units per pixel) of one goo's camera and of two goos'.
constexpr double kOneGooZooms[] = {0.8, 1.3};
constexpr double kTwoGooZooms[] = {1.2, 1.5};
// The growth cap: a goo grows to at most this times the level's target.
constexpr double kGrowthCap = 1.25;
// How many goo sizes and zooms are tried between the least and the greatest
// (a disc's distance from a screen edge is least at one end of the zooms:
// where the camera stops at the edge at the widest, elsewhere at the
// narrowest, the goo then largest on the screen).
constexpr int kAreaSamples = 3;
constexpr int kZoomSamples = 3;
// The grid's step, as a share of the goo's radius, and its bounds (world units).
constexpr double kStepPerRadius = 1.0;
constexpr double kLeastStep = 6.0;
constexpr double kMostStep = 40.0;
// Halvings that bring a place on the grid out to the wall's face.
constexpr int kRefineSteps = 7;
// Less than this (pixels) is rounding, not a goo out of sight.
constexpr double kTolerance = 0.5;
// One update of the fixed tick: the camera comes to rest in it.
constexpr double kTick = 0.016;
// The gameplay screen's camera: it closes this many times its distance to
// the goo each second, and accelerates its zoom as zoom type 0 (one goo) or
// 1 (two).
constexpr double kCameraGain = 8.0;
// Seconds a zoom from the widest to the narrowest takes at most.
constexpr double kZoomInSeconds = 20.0;

// How far (world units, across and down) the view falls back from a level
// edge it stood at while the camera zooms in from the widest to the
// narrowest: the view shrinks away from the edge, and the camera, slowed
// near the edge, follows the goo there only gradually. Measured on the
// game's camera itself.
ZGUI::Vector2d zoomInLag(int zoomType, double zoomFrom, double zoomTo, double width, double height) {
    ZGUI::Vector2d lag;
    if (!(zoomFrom > zoomTo)) return lag;
    const WorldRect level{-100000.0, -100000.0, 100000.0, 100000.0};
    SpriteCamera camera;
    camera.setZoomType(zoomType);
    camera.setZoom(zoomFrom);
    camera.setDesiredZoom(zoomTo);
    // The view at the bottom-right corner, the goo pressed into it.
    camera.setPos({level.right - width * zoomFrom / 2, level.bottom - height * zoomFrom / 2});
    const Vector2d goo(level.right, level.bottom);
    for (double t = 0.0; t < kZoomInSeconds && camera.getZoom() != zoomTo; t += kTick) {
        camera.setVel((goo - camera.getPos()) * kCameraGain);
        camera.update(kTick, level);
        SpriteToScreen view;
        view.setToCamera(&camera, 1.0, 1.0, 0, 0, int(width), int(height));
        lag.x = std::max(lag.x, level.right - view.getSpriteRight());
        lag.y = std::max(lag.y, level.bottom - view.getSpriteBottom());
    }
    return lag;
}

// Left, right, up and down.
const ZGUI::Vector2d gridDirections[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

std::string whole(double v) { return std::to_string(std::llround(v)); }

std::string zoomText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// "is cut 12 px by the screen's left edge", "lies 40 px under the clock",
// or within the margin "touches ...".
std::string said(const SightCheck::Finding& f) {
    const double beyond = f.pixels - SightCheck::kMarginPixels;
    const bool cut = f.what.starts_with("cut by ");
    const std::string thing = cut ? f.what.substr(7) : f.what.substr(6);
    if (beyond < 0.5) return "touches " + thing + " (" + whole(SightCheck::kMarginPixels) + " px of room wanted)";
    return (cut ? "is cut " : "lies ") + whole(std::ceil(beyond)) + " px " + (cut ? "by " : "under ") + thing;
}

SightCheck::ScreenRect panelRect(const PanelCell& p, double width, double height) {
    double w = 0.0, h = 0.0;
    if (const ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(p.cell))
        if (const ZGUI::Cell* cell = pair->getImageMap()->getCell(pair->getCell())) {
            w = cell->origWidth;
            h = cell->origHeight;
        }
    switch (p.corner) {
    case Corner::TopLeft: return {kPanelInset, kPanelInset, kPanelInset + w, kPanelInset + h};
    case Corner::TopRight: return {width - kPanelInset - w, kPanelInset, width - kPanelInset, kPanelInset + h};
    case Corner::BottomLeft: return {kPanelInset, height - kPanelInset - h, kPanelInset + w, height - kPanelInset};
    }
    return {};
}

// The goo's disc at an area: as wide as the goo prototype's picture is at
// that area (its body's circle spans the same width); a round disc of the
// area without a prototype.
class GooSize {
public:
    GooSize() : goo(PrototypeSource::find("goo")) {}
    double width(double area) const {
        return goo ? goo->areaToWidth(area) : 2.0 * std::sqrt(area / std::numbers::pi);
    }

private:
    std::shared_ptr<ElementEntity> goo;
};

// Every shape of the level's walls (all of them stop a goo), to test a disc against.
class WallShapes {
public:
    explicit WallShapes(ElementEngine* engine) {
        if (!engine || !engine->getB2World()) return;
        for (b2Body* body = engine->getB2World()->GetBodyList(); body; body = body->GetNext()) {
            const auto* owner = reinterpret_cast<const std::weak_ptr<Element>*>(body->GetUserData().pointer);
            if (!owner || !dynamic_cast<ElementWall*>(owner->lock().get())) continue;
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    Piece piece{f->GetShape(), child, body->GetTransform(), {}};
                    piece.shape->ComputeAABB(&piece.box, piece.xf, child);
                    pieces.push_back(piece);
                }
        }
    }

    bool free(const Vector2d& centre, double radius) const {
        b2CircleShape disc;
        disc.m_radius = float(ZGUI::PhysicsUnits::spriteToBox2d(radius));
        b2Transform at;
        at.Set(ZGUI::PhysicsUnits::spriteToBox2dVec2(centre), 0.0f);
        b2AABB box;
        disc.ComputeAABB(&box, at, 0);
        for (const Piece& p : pieces)
            if (b2TestOverlap(box, p.box) && b2TestOverlap(&disc, 0, p.shape, p.child, at, p.xf)) return false;
        return true;
    }

private:
    struct Piece {
        const b2Shape* shape;
        int child;
        b2Transform xf;
        b2AABB box;
    };
    std::vector<Piece> pieces;
};

// The places a disc's centre reaches from the seeds without crossing a
// wall, on a square grid over the level and a margin round it, refined
// out to the walls' faces.
class Reach {
public:
    Reach(const WallShapes& walls, const Level& level, double radius)
        : walls(walls), radius(radius), step(std::clamp(radius * kStepPerRadius, kLeastStep, kMostStep)) {
        const double pad = 2.0 * radius + 2.0 * step;
        left = level.edgeLeft - pad;
        top = level.edgeTop - pad;
        columns = int(std::ceil((level.edgeRight - level.edgeLeft + 2.0 * pad) / step));
        rows = int(std::ceil((level.edgeBottom - level.edgeTop + 2.0 * pad) / step));
        state.assign(size_t(columns) * size_t(rows), kUnknown);
    }

    // Spreads from the seeds; false when a seed or what it reaches leaves
    // the grid (no wall holds the goo), with where.
    bool spread(const std::vector<Vector2d>& seeds, Vector2d& escape) {
        std::vector<int> queue;
        for (const Vector2d& s : seeds) {
            const int c = int(std::floor((s.x - left) / step)), r = int(std::floor((s.y - top) / step));
            if (c < 0 || r < 0 || c >= columns || r >= rows) continue;
            const int i = r * columns + c;
            if (isFree(i) && !reached(i)) {
                state[size_t(i)] |= kReached;
                queue.push_back(i);
            }
        }
        for (size_t next = 0; next < queue.size(); ++next) {
            const int i = queue[next], c = i % columns, r = i / columns;
            if (c == 0 || r == 0 || c == columns - 1 || r == rows - 1) {
                escape = centreOf(i);
                return false;
            }
            for (const int n : {i - 1, i + 1, i - columns, i + columns})
                if (isFree(n) && !reached(n)) {
                    state[size_t(n)] |= kReached;
                    queue.push_back(n);
                }
        }
        reachedCells = std::move(queue);
        return true;
    }
    bool none() const { return reachedCells.empty(); }

    // Every free cell inside the edges (and inside `within`, when given),
    // for a goo that may be anywhere.
    std::vector<Vector2d> everywhereInside(const Level& level, const std::optional<WorldRect>& within = {}) {
        std::vector<Vector2d> out;
        for (int i = 0; i < columns * rows; ++i) {
            const Vector2d p = centreOf(i);
            if (p.x > level.edgeLeft && p.x < level.edgeRight && p.y > level.edgeTop && p.y < level.edgeBottom &&
                (!within || (p.x >= within->left && p.x <= within->right && p.y >= within->top &&
                             p.y <= within->bottom)) &&
                isFree(i))
                out.push_back(p);
        }
        return out;
    }

    // The reached cells' centres, and beside a wall the farthest place
    // toward it (and into a corner of two walls).
    // Only the cells beside a wall: away from the walls the screen shows a
    // goo no worse than at a wall further out (where the camera stops at an
    // edge, a goo nearer the edge is nearer the screen's edge too; where it
    // does not, the goo is in the middle of the screen, wherever it is).
    template <typename Visit>
    void places(Visit visit) {
        for (const int i : reachedCells) {
            const Vector2d centre = centreOf(i);
            const int c = i % columns, r = i / columns;
            std::array<std::optional<Vector2d>, 4> toward;
            bool beside = false;
            for (size_t d = 0; d < std::size(gridDirections); ++d) {
                const Vector2d dir = gridDirections[d];
                const int n = (r + int(dir.y)) * columns + c + int(dir.x);
                if (isFree(n)) continue;
                beside = true;
                const Vector2d far = farthest(centre, centre + dir * step);
                visit(far);
                toward[d] = far;
            }
            if (beside) visit(centre);
            for (const auto& across : {toward[0], toward[1]})
                for (const auto& down : {toward[2], toward[3]})
                    if (across && down) {
                        const Vector2d corner(across->x, down->y);
                        if (walls.free(corner, radius)) visit(corner);
                    }
        }
    }

private:
    static constexpr unsigned char kUnknown = 0, kFree = 1, kBlocked = 2, kReached = 4;

    Vector2d centreOf(int i) const { return {left + (i % columns + 0.5) * step, top + (i / columns + 0.5) * step}; }
    bool isFree(int i) {
        unsigned char& s = state[size_t(i)];
        if ((s & 3) == kUnknown) s |= walls.free(centreOf(i), radius) ? kFree : kBlocked;
        return (s & 3) == kFree;
    }
    bool reached(int i) const { return (state[size_t(i)] & kReached) != 0; }
    // The free place nearest to `to` on the way from a free `from`.
    Vector2d farthest(Vector2d from, Vector2d to) const {
        for (int k = 0; k < kRefineSteps; ++k) {
            const Vector2d mid = (from + to) * 0.5;
            (walls.free(mid, radius) ? from : to) = mid;
        }
        return from;
    }

    const WallShapes& walls;
    double radius;
    double step;
    double left = 0.0, top = 0.0;
    int columns = 0, rows = 0;
    std::vector<unsigned char> state;
    std::vector<int> reachedCells;
};

// The gap (pixels) between a disc and a rectangle; negative when they overlap.
double gapToRect(double x, double y, double radius, const SightCheck::ScreenRect& r) {
    const double dx = std::max({r.left - x, 0.0, x - r.right});
    const double dy = std::max({r.top - y, 0.0, y - r.bottom});
    if (dx == 0.0 && dy == 0.0) return -radius - std::min({x - r.left, r.right - x, y - r.top, r.bottom - y});
    return std::sqrt(dx * dx + dy * dy) - radius;
}

}  // namespace

WorldRect SightCheck::cameraView(const Vector2d& at, double zoom, const WorldRect& edges, double width, double height,
                                 const std::optional<WorldRect>& keep) {
    // One axis: the view [lo, hi] shifted to show [showLo, showHi], then to
    // lie inside [edgeLo, edgeHi] (a span wider than the other gets both
    // pushes, which partly cancel).
    const auto axis = [](double lo, double hi, std::optional<std::pair<double, double>> show, double edgeLo,
                         double edgeHi) {
        if (show) {
            double d = 0.0;
            if (lo > show->first) d = show->first - lo;
            if (show->second > hi) d += show->second - hi;
            lo += d;
            hi += d;
        }
        double d = 0.0;
        if (edgeLo > lo) d = edgeLo - lo;
        if (hi > edgeHi) d += edgeHi - hi;
        return std::pair(lo + d, hi + d);
    };
    zoom = std::clamp(zoom, 0.0, std::min((edges.right - edges.left) / width, (edges.bottom - edges.top) / height));
    const double halfW = width * zoom / 2, halfH = height * zoom / 2;
    const auto [left, right] = axis(at.x - halfW, at.x + halfW,
                                    keep ? std::optional(std::pair(keep->left, keep->right)) : std::nullopt,
                                    edges.left, edges.right);
    const auto [top, bottom] = axis(at.y - halfH, at.y + halfH,
                                    keep ? std::optional(std::pair(keep->top, keep->bottom)) : std::nullopt,
                                    edges.top, edges.bottom);
    return {left, top, right, bottom};
}

SightCheck::Screen SightCheck::gameScreen(int victoryType, bool timed) {
    Screen s;
    s.width = ZGUI::Settings::current().width;
    s.height = ZGUI::Settings::current().height;
    std::vector<PanelCell> cells = {victoryType == 1 ? kSpecialPanel : kSizePanel};
    if (timed) cells.push_back(kClock);
    cells.push_back(kMealCard);
    for (const PanelCell& p : cells) s.panels.push_back({p.name, panelRect(p, s.width, s.height)});
    return s;
}

SightCheck::Seen SightCheck::zoomsFor(int players) {
    const double* zooms = players == 1 ? kOneGooZooms : kTwoGooZooms;
    Seen seen;
    seen.zoomLow = zooms[0];
    seen.zoomHigh = zooms[1];
    seen.zoomType = players == 1 ? 0 : 1;
    seen.zoomEntered = zooms[0];
    return seen;
}

std::vector<SightCheck::Places> SightCheck::reach(Level& level, const Seen& seen) {
    std::vector<Places> out;
    const WallShapes walls(level.getElementEngine());
    const GooSize gooSize;
    std::vector<Vector2d> starts;
    for (const auto& s : level.gooStarts) starts.push_back(s->getPos());
    for (int a = 0; a < kAreaSamples; ++a) {
        Places p;
        p.area = seen.areaLow * std::pow(seen.areaHigh / seen.areaLow, double(a) / (kAreaSamples - 1));
        p.width = gooSize.width(p.area);
        Reach reach(walls, level, p.width * 0.5);
        bool held = reach.spread(seen.anywhere     ? reach.everywhereInside(level, seen.enteredWithin)
                                 : starts.empty() ? reach.everywhereInside(level)
                                                  : starts,
                                 p.escape);
        // Starts inside walls reach nothing: the goo may then be anywhere.
        if (held && reach.none()) held = reach.spread(reach.everywhereInside(level), p.escape);
        p.escapes = !held;
        if (held) reach.places([&](const Vector2d& centre) { p.at.push_back(centre); });
        out.push_back(std::move(p));
        if (!held) break;
    }
    return out;
}

SightCheck::LevelResult SightCheck::look(const Level& level, const std::vector<Places>& places, const Seen& seen,
                                         const Screen& screen) {
    LevelResult result;
    const WorldRect edges = level.getEdges();
    const double fit = std::min((edges.right - edges.left) / screen.width, (edges.bottom - edges.top) / screen.height);
    const double zoomLow = std::min(seen.zoomLow, fit), zoomHigh = std::min(seen.zoomHigh, fit);
    const double zoomEntered = std::min(seen.zoomEntered, zoomLow);
    const Vector2d lag = zoomInLag(seen.zoomType, zoomHigh, zoomLow, screen.width, screen.height);

    // The kinds of place out of sight, each with its worst finding.
    std::vector<Finding> worst;
    for (const char* side : {"left", "top", "right", "bottom"})
        worst.push_back(Finding{.what = std::string("cut by the screen's ") + side + " edge"});
    for (const Panel& p : screen.panels) worst.push_back(Finding{.what = "under " + p.name});
    // How far short of its margin a disc at (x, y) on the screen, of that
    // radius, is of each side and panel.
    const auto judge = [&](double x, double y, double r, const Vector2d& centre, const Places& p, double zoom) {
        for (size_t k = 0; k < worst.size(); ++k) {
            double shortBy = 0.0;
            switch (k) {
            case 0: shortBy = kMarginPixels - (x - r); break;
            case 1: shortBy = kMarginPixels - (y - r); break;
            case 2: shortBy = kMarginPixels - (screen.width - x - r); break;
            case 3: shortBy = kMarginPixels - (screen.height - y - r); break;
            default: shortBy = kMarginPixels - gapToRect(x, y, r, screen.panels[k - 4].rect);
            }
            if (shortBy > kTolerance && shortBy > worst[k].pixels)
                worst[k] = {worst[k].what, shortBy, centre, p.area, p.width, zoom};
        }
    };

    for (size_t a = 0; a < places.size(); ++a) {
        const Places& p = places[a];
        if (p.escapes) {
            result.escapes = true;
            result.escape = p.escape;
            return result;
        }
        const double radius = p.width * 0.5;
        // The goo enters at its least size, with the zoom it brings along.
        const double least = a == 0 ? zoomEntered : zoomLow;
        for (int z = 0; z < kZoomSamples; ++z) {
            const double zoom = least + (zoomHigh - least) * z / (kZoomSamples - 1);
            const double r = radius / zoom;
            // Away from the edges the camera stands on the goo, in the middle
            // of the screen.
            judge(screen.width / 2, screen.height / 2, r, level.gooStarts.empty() ? Vector2d() : level.gooStarts[0]->getPos(),
                  p, zoom);
            for (const Vector2d& centre : p.at) {
                // At rest on the goo ...
                const WorldRect rest = cameraView(centre, zoom, edges, screen.width, screen.height);
                judge((centre.x - rest.left) / zoom, (centre.y - rest.top) / zoom, r, centre, p, zoom);
                // ... and, where an edge stopped it short of the goo, fallen
                // back from that edge toward the level's middle while zooming
                // in, still keeping the goo's box (half its width each way, as
                // the gameplay screen gives it) in view. Below the least
                // zoom, after a hand-over, it only zooms out.
                if (zoom < zoomLow) continue;
                const double reach = kTolerance * zoom;
                const double across = rest.left <= edges.left + reach     ? lag.x
                                      : rest.right >= edges.right - reach ? -lag.x
                                                                          : 0.0;
                const double down = rest.top <= edges.top + reach         ? lag.y
                                    : rest.bottom >= edges.bottom - reach ? -lag.y
                                                                          : 0.0;
                if (across == 0.0 && down == 0.0) continue;
                const Vector2d moved((rest.left + rest.right) / 2 + across, (rest.top + rest.bottom) / 2 + down);
                const WorldRect behind = cameraView(moved, zoom, edges, screen.width, screen.height,
                                                    WorldRect::around(centre.x, centre.y, radius * 0.5));
                judge((centre.x - behind.left) / zoom, (centre.y - behind.top) / zoom, r, centre, p, zoom);
            }
        }
    }
    for (Finding& f : worst)
        if (f.pixels > 0.0) result.findings.push_back(std::move(f));
    return result;
}

SightCheck::LevelResult SightCheck::check(Level& level, const Seen& seen, const Screen& screen) {
    return look(level, reach(level, seen), seen, screen);
}

SightCheck::ScreenRect SightCheck::insets(const Screen& screen, const Seen& seen, double fit) {
    const double zoomHigh = std::min(seen.zoomHigh, fit);
    const Vector2d lag = zoomInLag(seen.zoomType, zoomHigh, std::min(seen.zoomLow, fit), screen.width, screen.height);
    ScreenRect in{kMarginPixels, kMarginPixels, kMarginPixels, kMarginPixels};
    for (const Panel& p : screen.panels) {
        // Each panel is kept clear from the nearer of the two sides it lies against.
        const bool leftSide = p.rect.left < screen.width - p.rect.right;
        const bool topSide = p.rect.top < screen.height - p.rect.bottom;
        const double across = (leftSide ? p.rect.right : screen.width - p.rect.left) + kMarginPixels;
        const double down = (topSide ? p.rect.bottom : screen.height - p.rect.top) + kMarginPixels;
        if (across < down)
            (leftSide ? in.left : in.right) = std::max(leftSide ? in.left : in.right, across);
        else
            (topSide ? in.top : in.bottom) = std::max(topSide ? in.top : in.bottom, down);
    }
    return {in.left * zoomHigh + lag.x, in.top * zoomHigh + lag.y, in.right * zoomHigh + lag.x,
            in.bottom * zoomHigh + lag.y};
}

void SightCheck::run(const MultiLevel& multiLevel, const std::string& shown, bool timed, PlayerCounts players,
                     std::vector<std::string>& problems) {
    const Screen screen = gameScreen(multiLevel.getVictoryType(), timed);
    // Where the goos of the level before reached, in its own units.
    std::optional<WorldRect> reachedBefore;
    for (int i = 0; i < multiLevel.getNumLevels(); ++i) {
        Level& level = *multiLevel.getLevel(i);
        const Level* previous = i > 0 ? multiLevel.getLevel(i - 1) : nullptr;
        const double ratio = previous ? previous->meterPerPix / level.meterPerPix : 1.0;
        double areaLow = 0.0;
        if (previous)
            areaLow = previous->targetArea * ratio * ratio;
        else
            for (const auto& s : level.gooStarts)
                areaLow = areaLow > 0.0 ? std::min(areaLow, s->getArea()) : s->getArea();
        if (!(areaLow > 0.0)) {
            reachedBefore.reset();
            continue;
        }
        // Where the goo can go is the same for one player and for two.
        std::vector<Places> places;
        for (const int count : {1, 2}) {
            if ((count == 1 && !players.one) || (count == 2 && !players.two)) continue;
            Seen seen = zoomsFor(count);
            // Right after a hand-over the camera keeps its zoom, in the new
            // level's units, while the goo is as large as it entered.
            seen.zoomEntered = std::min(seen.zoomLow, seen.zoomLow * ratio);
            seen.zoomHigh = std::max(seen.zoomHigh, seen.zoomHigh * ratio);
            seen.areaLow = areaLow;
            seen.areaHigh = std::max(areaLow, level.targetArea * kGrowthCap);
            seen.anywhere = previous && !level.gooToStart && level.sideScroll == previous->sideScroll;
            // The hand-over carries a place p of the level before to
            // p * ratio + its offset (MultiLevel::oldToCurrentLevelPoint).
            if (seen.anywhere && reachedBefore)
                seen.enteredWithin = WorldRect{reachedBefore->left * ratio + previous->posOnNext.x,
                                               reachedBefore->top * ratio + previous->posOnNext.y,
                                               reachedBefore->right * ratio + previous->posOnNext.x,
                                               reachedBefore->bottom * ratio + previous->posOnNext.y};
            if (places.empty()) places = reach(level, seen);
            const LevelResult r = look(level, places, seen, screen);
            const std::string where = shown + ": level " + std::to_string(i) + " (" + level.getFilename() + "), " +
                                      (count == 1 ? "one player" : "two players");
            if (r.escapes) {
                problems.push_back(where + ": no wall keeps the goo inside the level's edges: it reaches (" +
                                   whole(r.escape.x) + ", " + whole(r.escape.y) + ")");
                continue;
            }
            for (const Finding& f : r.findings)
                problems.push_back(where + ": a goo of area " + whole(f.area) + " (" + whole(f.width) +
                                   " units across) at (" + whole(f.centre.x) + ", " + whole(f.centre.y) +
                                   "), zoom " + zoomText(f.zoom) + ", " + said(f));
            if (!r.findings.empty()) {
                const WorldRect e = level.getEdges();
                const double fit = std::min((e.right - e.left) / screen.width, (e.bottom - e.top) / screen.height);
                const ScreenRect in = insets(screen, seen, fit);
                problems.push_back(where + ": in sight with the goo's disc kept " + whole(std::ceil(in.left)) +
                                   " units inside the left edge, " + whole(std::ceil(in.top)) + " inside the top, " +
                                   whole(std::ceil(in.right)) + " inside the right and " +
                                   whole(std::ceil(in.bottom)) + " inside the bottom (walls or edges placed so)");
            }
        }
        // The goos reach no further than the places beside the walls that
        // hold them; unknown once one escapes.
        reachedBefore.reset();
        bool escaped = places.empty();
        for (const Places& p : places) {
            escaped = escaped || p.escapes;
            for (const Vector2d& at : p.at)
                reachedBefore = reachedBefore ? WorldRect{std::min(reachedBefore->left, at.x),
                                                          std::min(reachedBefore->top, at.y),
                                                          std::max(reachedBefore->right, at.x),
                                                          std::max(reachedBefore->bottom, at.y)}
                                              : WorldRect{at.x, at.y, at.x, at.y};
        }
        if (escaped) reachedBefore.reset();
    }
}

std::vector<SightCheck::Group> SightCheck::runFolder(
    const std::string& levelsFolder, const std::function<bool(const std::string&, const std::string&)>& wanted) {
    std::vector<Group> groups;
    for (const ChapterChecks& c : kChapterChecks) groups.push_back({c.name, c.title, c.inSight, {}, {}, {}, {}});
    groups.push_back({"test", "the test levels", false, {}, {}, {}, {}});

    // Which group, player counts and time mode each file is played in.
    struct Played {
        size_t group;
        PlayerCounts players;
        bool timed;
    };
    std::map<std::string, Played> played;
    const std::map<std::string, PlayerCounts> catalogue = LevelCheck::catalogue();
    const auto chapterOf = [](const std::string& name) {
        const auto find = [&](const auto& list) -> std::optional<LevelTable::Chapter> {
            for (const LevelTable::Row& row : list)
                if (name == row.name) return row.chapter;
            return std::nullopt;
        };
        for (const auto& found : {find(LevelTable::mainSingleRows), find(LevelTable::bonusSingleRows),
                                  find(LevelTable::mainTwoRows), find(LevelTable::bonusTwoRows)})
            if (found) return *found;
        return LevelTable::Chapter::Lab;
    };
    for (const auto& [name, players] : catalogue) {
        const size_t group = size_t(chapterOf(name));
        played[name] = {group, players, true};
        const str untimed = MultiLevel::fileFor(name, 0);
        if (untimed != name) played[untimed] = {group, players, false};
    }

    const std::filesystem::path folder(levelsFolder);
    for (const std::string& stem : LevelCheck::xmlStems((folder / "multilevels").string())) {
        const auto it = played.find(stem);
        const Played p = it != played.end() ? it->second : Played{groups.size() - 1, {}, false};
        Group& g = groups[p.group];
        g.multiLevels.push_back(stem);
        if (!wanted(g.name, stem)) continue;
        g.checked.push_back(stem);
        MultiLevel multiLevel(nullptr);
        multiLevel.readXML(ZGUI::Pathnames::instance()->getLevels() + "multilevels/" + stem + ".xml");
        const size_t before = g.problems.size();
        run(multiLevel, "levels/multilevels/" + stem + ".xml", p.timed, p.players, g.problems);
        if (g.problems.size() != before) g.failing.push_back(stem);
    }
    return groups;
}
