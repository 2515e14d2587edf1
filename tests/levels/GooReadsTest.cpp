// The goo reads on the screen in every level of every journey the catalogue
// holds, as a player meets the level: at its start (a later level of a
// journey right after the hand-over into it, the goo as big as the
// hand-over makes it from the earlier level's target) and at the widest
// zoom the camera takes there (one goo 1.3 world units a pixel, two 1.5,
// never wider than the level), each goo is measured across on the 800 x 600
// screen, and its body against the ground round it by their luminance
// contrast. Measured in the frames the game draws: each frame is drawn
// twice, with the goos and without them, so what lies under and round a
// goo is seen as it is. One test per journey and player count; each leaves
// its figures as records in level-results/goo/ (order, chapter, journey,
// players, level, file, goo, then zoom, pixels and contrast at the start and
// at the widest zoom), and the first level of each chapter for one player
// also its frames, put together in level-results/goo/goo-reads.png. Every
// goo must stand out by kLeastContrast; a chapter held to the width
// (kHeldToSize) fails on a goo narrower than kLeastPixels, the others'
// widths are written down, not enforced, until their levels are mended.
#include "../play/GameFixture.h"
#include "support/BuildPaths.h"

#include "ChapterChecks.h"

#include "play/GameWindow.h"
#include "platform/TRenderer.h"
#include "state/LevelDefinitionsTable.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kLeastPixels = 24.0;
constexpr double kLeastContrast = 3.0;
// The chapters whose every level meets the least width: all six (their
// levels drawn larger by their sources' scale).
const std::set<int> kHeldToSize = {0, 1, 2, 3, 4, 5};
constexpr int kScreenWidth = 800, kScreenHeight = 600;
// The camera's widest zoom, one goo and two.
constexpr double kWidestOne = 1.3, kWidestTwo = 1.5;
// Updates after a start or a hand-over for the camera and the fades to settle.
constexpr int kSettleTicks = 90;
// The body is read inside this share of the goo's drawn radius (clear of its
// rim), the ground in a disc of this share round the goo's centre.
constexpr double kBodyShare = 0.7;
constexpr double kGroundShare = 1.6;

// A journey as a list holds it.
struct Journey {
    std::string name;
    int chapter;
    int players;
    int order;
};

// The chapter in brackets: the sweep groups the journeys by it
// (tests/levels/SweepGroups.cmake).
void PrintTo(const Journey& j, std::ostream* os) {
    *os << j.name << " (" << chapterChecks(LevelTable::Chapter(j.chapter)).name << ")"
        << (j.players == 2 ? ", two players" : ", one player");
}

std::vector<Journey> journeys() {
    using namespace LevelTable;
    std::vector<Journey> out;
    std::set<std::pair<std::string, int>> seen;
    const auto add = [&](const auto& rows, int players) {
        for (const Row& r : rows)
            if (seen.insert({r.name, players}).second)
                out.push_back({r.name, static_cast<int>(r.chapter), players, int(out.size())});
    };
    add(mainSingleRows, 1);
    add(bonusSingleRows, 1);
    add(mainTwoRows, 2);
    add(bonusTwoRows, 2);
    return out;
}

std::string journeyName(const testing::TestParamInfo<Journey>& info) {
    std::string s = info.param.name + (info.param.players == 2 ? "_two" : "_one");
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

// Relative luminance of an sRGB pixel (0xAARRGGBB).
double luminance(uint32_t argb) {
    const auto channel = [](uint32_t v) {
        const double c = double(v & 0xff) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Frame {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The median luminance of a frame's pixels within radius r of (cx, cy), on the screen.
double medianLuminance(const Frame& f, double cx, double cy, double r) {
    std::vector<double> values;
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x)
            if (f.inside(x, y) && std::hypot(x - cx, y - cy) <= r) values.push_back(luminance(f.at(x, y)));
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// How a goo was seen in one frame.
struct Seen {
    double zoom = 0.0;
    double pixels = 0.0;    // across, as drawn
    double body = 0.0;      // luminance
    double ground = 0.0;
    double contrast = 0.0;
    int screenX = 0, screenY = 0;
};

class GooReadsTest : public GameTest, public testing::WithParamInterface<Journey> {
protected:
    // The frame drawn after one update (the goos and all), and the same view
    // drawn again without the goos.
    void drawBoth(Frame& withGoos, Frame& withoutGoos) {
        tick();
        withGoos.pixels = platform.pixels(&withGoos.width, &withGoos.height);
        std::vector<std::shared_ptr<Element>> goos;
        for (int i = 0; i < game->getNumGreyGoos(); ++i)
            if (auto g = game->getGreyGoo(i)) goos.push_back(g);
        SpriteCamera* camera = game->getSpriteCamera();
        camera->setHiddenElements(goos);
        TRenderer::GetInstance()->BeginFrame();
        manager->draw();
        withoutGoos.pixels = platform.pixels(&withoutGoos.width, &withoutGoos.height);
        camera->setHiddenElements({});
    }

    // Goo i in the two frames: its drawn size, measured from its centre to
    // where the frames stop differing leftward and upward (its shadow, if
    // any, falls the other way), and its body against the ground.
    Seen measure(int i, const Frame& with, const Frame& without) {
        Seen s;
        const std::shared_ptr<ElementEntity> goo = game->getGreyGoo(i);
        if (!goo) return s;
        SpriteToScreen view;
        view.setToCamera(game->getSpriteCamera(), 1.0, 1.0, 0, 0, kScreenWidth, kScreenHeight);
        s.zoom = game->getSpriteCamera()->getZoom();
        const double cx = view.spriteToScreenX(goo->getPos().x), cy = view.spriteToScreenY(goo->getPos().y);
        s.screenX = int(cx);
        s.screenY = int(cy);
        const double expected = view.spriteToScreenWidth(goo->getWidth()) / 2.0;
        const auto differs = [&](int x, int y) {
            if (!with.inside(x, y)) return false;
            const uint32_t a = with.at(x, y), b = without.at(x, y);
            int d = 0;
            for (int shift = 0; shift < 24; shift += 8) d += std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff));
            return d > 24;
        };
        // The farthest differing pixel along each way out, within twice the
        // radius the goo's width gives.
        const auto reach = [&](int dx, int dy) {
            int last = 0;
            for (int k = 1; k <= int(2 * expected) + 2; ++k)
                if (differs(int(cx) + dx * k, int(cy) + dy * k)) last = k;
            return last;
        };
        const int left = reach(-1, 0), up = reach(0, -1);
        s.pixels = double(left + up);
        const double radius = s.pixels / 2.0;
        s.body = medianLuminance(with, cx, cy, kBodyShare * radius);
        s.ground = medianLuminance(without, cx, cy, kGroundShare * radius);
        s.contrast = contrast(s.body, s.ground);
        return s;
    }

    // The widest zoom the camera takes in the level for this many goos.
    double widestZoom(int players) const {
        const WorldRect e = game->getLevel()->getEdges();
        const double fit = std::min((e.right - e.left) / kScreenWidth, (e.bottom - e.top) / kScreenHeight);
        return std::min(players == 1 ? kWidestOne : kWidestTwo, fit);
    }

    // Into the journey's next level as a goo grown to the current level's
    // target reaches it (a level won by special entities hands over at the
    // script's word, the goos at least that size too).
    bool handOver() {
        const int before = game->getMultiLevel()->getCurrentLevelIndex();
        const double target = game->getLevel()->targetArea;
        for (int i = 0; i < game->getNumGreyGoos(); ++i)
            if (auto g = game->getGreyGoo(i)) {
                g->setActualArea(std::max(g->getActualArea(), target));
                g->setDisplayArea(g->getActualArea());
                g->calcOtherVars();
            }
        if (game->getLevel()->targetSpecialCount >= 0)
            ScriptManager::instance()->getScript()->DoLuaString("nextInMultiLevel()");
        else
            step();
        stepUntil([&] { return game->getMultiLevel()->getCurrentLevelIndex() > before; }, 5);
        return game->getMultiLevel()->getCurrentLevelIndex() > before;
    }

    static void record(const Journey& j, int levelIndex, const std::string& file, int goo, const Seen& start,
                       const Seen& widest) {
        const std::filesystem::path dir = std::filesystem::path(BuildPaths::levelResultsDir()) / "goo";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        char name[48];
        std::snprintf(name, sizeof name, "%03d-%d-%d.tsv", j.order, levelIndex, goo);
        std::FILE* f = std::fopen((dir / name).c_str(), "w");
        if (!f) return;
        std::fprintf(f, "%d\t%d\t%s\t%d\t%d\t%s\t%d\t%.2f\t%.0f\t%.2f\t%.2f\t%.0f\t%.2f\n", j.order, j.chapter,
                     j.name.c_str(), j.players, levelIndex + 1, file.c_str(), goo + 1, start.zoom, start.pixels,
                     start.contrast, widest.zoom, widest.pixels, widest.contrast);
        std::fclose(f);
    }

    // A piece of the frame round the goo, kept for the sheet of first levels.
    static void keepPiece(const Frame& f, const Seen& s, const std::string& file) {
        constexpr int kPieceWidth = 260, kPieceHeight = 195;
        SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormat(0, kPieceWidth, kPieceHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!piece) return;
        const int left = std::clamp(s.screenX - kPieceWidth / 2, 0, f.width - kPieceWidth);
        const int top = std::clamp(s.screenY - kPieceHeight / 2, 0, f.height - kPieceHeight);
        for (int y = 0; y < kPieceHeight; ++y)
            for (int x = 0; x < kPieceWidth; ++x)
                static_cast<uint32_t*>(piece->pixels)[size_t(y) * size_t(piece->pitch / 4) + size_t(x)] =
                    f.at(left + x, top + y) | 0xff000000u;
        const std::filesystem::path dir = std::filesystem::path(BuildPaths::levelResultsDir()) / "goo";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        IMG_SavePNG(piece, (dir / file).c_str());
        SDL_FreeSurface(piece);
        composeSheet(dir, kPieceWidth, kPieceHeight);
    }

    // The sheet of the pieces kept so far: a row per chapter, its start on
    // the left and its widest zoom on the right (the chapters' tests run
    // apart, so each puts together what the others have left).
    static void composeSheet(const std::filesystem::path& dir, int pieceWidth, int pieceHeight) {
        constexpr int kChapters = 6;
        SDL_Surface* sheet =
            SDL_CreateRGBSurfaceWithFormat(0, 2 * pieceWidth, kChapters * pieceHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!sheet) return;
        SDL_FillRect(sheet, nullptr, 0xff000000u);
        for (int c = 0; c < kChapters; ++c)
            for (int column = 0; column < 2; ++column) {
                const std::string file = (column ? "widest-" : "start-") + std::to_string(c) + ".png";
                if (SDL_Surface* piece = IMG_Load((dir / file).c_str())) {
                    SDL_Rect to{column * pieceWidth, c * pieceHeight, pieceWidth, pieceHeight};
                    SDL_BlitSurface(piece, nullptr, sheet, &to);
                    SDL_FreeSurface(piece);
                }
            }
        IMG_SavePNG(sheet, (dir / "goo-reads.png").c_str());
        SDL_FreeSurface(sheet);
    }
};

TEST_P(GooReadsTest, AtEachLevelsStartAndWidestZoom) {
    const Journey& j = GetParam();
    ASSERT_TRUE(play(j.name, 1, j.players));
    continuePastTip();
    const int levels = game->getMultiLevel()->getNumLevels();
    const bool firstOfChapter = j.players == 1 && [&] {
        for (const LevelTable::Row& r : LevelTable::mainSingleRows)
            if (static_cast<int>(r.chapter) == j.chapter) return r.name == j.name;
        return false;
    }();
    for (int index = 0; index < levels; ++index) {
        const std::string file = game->getLevel()->getFilename();
        SCOPED_TRACE("level " + std::to_string(index + 1) + " (" + file + ")");
        step(kSettleTicks);
        Frame with, without;
        drawBoth(with, without);
        std::vector<Seen> starts;
        for (int i = 0; i < game->getNumGreyGoos(); ++i) starts.push_back(measure(i, with, without));
        if (firstOfChapter && index == 0) keepPiece(with, starts[0], "start-" + std::to_string(j.chapter) + ".png");

        SpriteCamera* camera = game->getSpriteCamera();
        const double widest = widestZoom(j.players);
        camera->setZoom(widest);
        camera->setDesiredZoom(widest);
        camera->setZoomVel(0.0);
        drawBoth(with, without);
        for (int i = 0; i < game->getNumGreyGoos(); ++i) {
            SCOPED_TRACE("goo " + std::to_string(i + 1));
            const Seen w = measure(i, with, without);
            if (firstOfChapter && index == 0) keepPiece(with, w, "widest-" + std::to_string(j.chapter) + ".png");
            record(j, index, file, i, starts[size_t(i)], w);
            const Seen* both[] = {&starts[size_t(i)], &w};
            for (const Seen* s : both) {
                SCOPED_TRACE(s == &w ? "at the widest zoom" : "at the start");
                if (kHeldToSize.count(j.chapter)) {
                    EXPECT_GE(s->pixels, kLeastPixels) << "at zoom " << s->zoom;
                }
                EXPECT_GE(s->contrast, kLeastContrast) << "body " << s->body << " on ground " << s->ground;
            }
        }
        if (index + 1 < levels) {
            ASSERT_TRUE(handOver()) << "no hand-over into level " << index + 2;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, GooReadsTest, testing::ValuesIn(journeys()), journeyName);

}  // namespace
