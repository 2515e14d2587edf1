// The entity gallery in the whole game: its layout, the pages the catalogue
// makes and the order of their tiles, page turns with their transitions and
// picture loading, the tiles' hover, turn and captions, the title's totals,
// and the way back to the main menu. Catalogues of a test's own stand in for
// the built one where a size or an order matters; their prototypes record
// how they are drawn.
#include "FrontFixture.h"

#include "defs/EatenEntityDef.h"
#include "defs/EatenEntityDefs.h"
#include "front/EntityGallery.h"
#include "front/EntityNumImageCmp.h"
#include "front/GalleryItem.h"
#include "front/MainMenu.h"
#include "front/SubWindow.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "state/EntityNum.h"
#include "state/TotalEntitiesEaten.h"
#include "text/TTextGraphic.h"
#include "world/ElementEntity.h"
#include "zgui/core/Functions.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/Cell.h"
#include "zgui/media/Font.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A prototype that records how the gallery draws it, showing one picture.
class RecordingEntity : public ElementEntity {
public:
    struct Drawn {
        double x, y, angle, width, opacity;
        bool shadow;
    };
    void drawToScreen(ZGUI::Vector2d at, double angle, double width, double opacity, bool shadow, float,
                      ZGUI::Vector2d) override {
        drawn.push_back({at.x, at.y, angle, width, opacity, shadow});
    }
    std::vector<Drawn> drawn;
};

struct Kind {
    std::string name;
    std::string cell;  // a registered picture, or "" for none
    bool hasPrototype = true;
};

}  // namespace

class EntityGalleryTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        // The tiles grow, turn and fade as they are drawn: a frame each tick.
        updatesPerFrame = 1;
        toMainMenu();
        menu = screenAs<MainMenu>("mainmenu");
        gallery = screenAs<EntityGallery>("entitygallery");
        ASSERT_NE(gallery, nullptr);
    }
    void TearDown() override {
        if (fixture) {
            manager->getRoot()->removeWindow(fixture.get());
            fixture.reset();
        }
        if (swapped) {
            EatenEntityDefs::instance()->eatenEntityDefs.swap(builtCatalogue);
            TotalEntitiesEaten::deleteInstance();
        }
        FrontTest::TearDown();
    }

    // The main menu's gallery button, and the fade-in.
    void open() {
        click(menu->getGalleryButton());
        settle();
        ASSERT_TRUE(isShownAndActive("entitygallery"));
    }

    // A catalogue of the test's own in place of the built one, with a fresh
    // snapshot of it, and a gallery built over it in the root window in
    // place of the game's own, shown and taking the input.
    EntityGallery* fixtureGallery(const std::vector<Kind>& kinds) {
        std::vector<std::shared_ptr<EatenEntityDef>> catalogue;
        for (const Kind& k : kinds) {
            std::shared_ptr<RecordingEntity> prototype;
            if (k.hasPrototype) {
                prototype = std::make_shared<RecordingEntity>();
                prototype->setName(k.name, false);
                if (!k.cell.empty()) prototype->setImageName(k.cell);
                prototypes.push_back(prototype);
            }
            catalogue.push_back(std::make_shared<EatenEntityDef>(prototype, k.name));
        }
        builtCatalogue.swap(EatenEntityDefs::instance()->eatenEntityDefs);
        EatenEntityDefs::instance()->eatenEntityDefs = catalogue;
        swapped = true;
        TotalEntitiesEaten::deleteInstance();
        TotalEntitiesEaten::instance();
        menu->setAlwaysActive(false);
        menu->setVisible(false);
        fixture = std::make_unique<EntityGallery>();
        manager->getRoot()->addWindow(fixture.get());
        fixture->setAlwaysActive(true);
        fixture->setVisible(true);
        tick();
        return fixture.get();
    }
    static std::vector<Kind> numbered(int n) {
        std::vector<Kind> kinds;
        for (int i = 0; i < n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "kind%03d", i);
            kinds.push_back({name, ""});
        }
        return kinds;
    }
    EntityNum* snapshotOf(const std::string& kind) {
        return TotalEntitiesEaten::instance()->getGalleryEatenNumProfile()->entityNums.at(kind);
    }
    RecordingEntity* prototypeOf(const std::string& kind) {
        const int index = EatenEntityDefs::instance()->getIndexFromName(kind);
        return static_cast<RecordingEntity*>(EatenEntityDefs::instance()->getDef(index)->getDef().get());
    }
    // A cell name of each of two image maps that load only when needed.
    std::vector<std::string> cellsOfMapsLoadedOnDemand(int count) {
        std::vector<std::string> cells;
        ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
        for (const auto& [name, map] : maps->getImageMaps()) {
            if (map->getAlwaysNeeded() || map->getNullPiece() || map->getNumCells() == 0) continue;
            const str cell = maps->getPairName(maps->getPairFromImageAndCell(map.get(), 0));
            if (cell.empty()) continue;
            cells.push_back(cell);
            if (int(cells.size()) == count) break;
        }
        return cells;
    }
    static bool mapLoaded(const std::string& cell) {
        const ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(cell);
        return pair && pair->imageMap->getLoaded();
    }
    void pressAndRelease(ZGUI::Button* b) { gallery->buttonReleased(b); }
    SubWindow* visiblePage(EntityGallery* g) {
        SubWindow* shown = nullptr;
        for (int i = 0; i < g->getNumPages(); ++i)
            if (g->getPage(i)->isVisible()) {
                EXPECT_EQ(shown, nullptr) << "one page at a time";
                shown = g->getPage(i);
            }
        return shown;
    }
    // The text font 0 last drew (the tiles' captions).
    static std::string lastCaption(GalleryItem* tile) { return tile->getFont()->getTextGraphic()->GetText(); }

    MainMenu* menu = nullptr;
    EntityGallery* gallery = nullptr;
    std::unique_ptr<EntityGallery> fixture;
    std::vector<std::shared_ptr<RecordingEntity>> prototypes;
    std::vector<std::shared_ptr<EatenEntityDef>> builtCatalogue;
    bool swapped = false;
};

TEST_F(EntityGalleryTest, TheDialogAndItsWidgetsStandWhereTheLayoutPutsThem) {
    open();
    EXPECT_EQ(gallery->getPixWidth(), 720);
    EXPECT_EQ(gallery->getPixHeight(), 520);
    EXPECT_EQ(gallery->getLeft(), (manager->getWidth() - 720) / 2);
    EXPECT_EQ(gallery->getTop(), (manager->getHeight() - 520) / 2);
    const int left = gallery->getLeft(), top = gallery->getTop();
    const int right = gallery->getRight(), bottom = gallery->getBottom();
    const struct {
        const char* name;
        ZGUI::Window* w;
        int x, y;  // from the edges the alignment names (-1: centred)
        bool fromRight, fromBottom;
        int width, height;
    } widgets[] = {
        {"frame", gallery->getFrame(), 30, 60, false, false, 660, 390},
        {"page", gallery->getPage(0), 25, 20, false, false, 650, 400},
        // A text button is always 36 pixels high.
        {"back", gallery->getBackButton(), 30, 20, true, true, 150, 36},
        {"left arrow", gallery->getLeftButton(), 280, 20, false, true, 32, 32},
        {"right arrow", gallery->getRightButton(), 280, 20, true, true, 32, 32},
        {"label", gallery->getPageLabel(), -1, 29, false, true, -1, -1},
    };
    for (const auto& c : widgets) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.w, nullptr);
        if (c.x == -1)
            EXPECT_NEAR((c.w->getLeft() + c.w->getRight()) / 2.0, (left + right) / 2.0, 1.0);
        else
            EXPECT_EQ(c.fromRight ? right - c.w->getRight() : c.w->getLeft() - left, c.x);
        EXPECT_EQ(c.fromBottom ? bottom - c.w->getBottom() : c.w->getTop() - top, c.y);
        if (c.width >= 0) {
            EXPECT_EQ(c.w->getPixWidth(), c.width);
            EXPECT_EQ(c.w->getPixHeight(), c.height);
        }
    }
    // Tiles 108 x 133 from the page's top left, six to a row.
    SubWindow* page = gallery->getPage(0);
    const auto& tiles = gallery->getTiles();
    for (int k : {0, 1, 5, 6, 11, 12, 17}) {
        SCOPED_TRACE(k);
        GalleryItem* tile = tiles[size_t(k)];
        EXPECT_EQ(tile->getLeft() - page->getLeft(), 12 + (k % 6) * 108);
        EXPECT_EQ(tile->getTop() - page->getTop(), 20 + (k / 6) * 133);
        EXPECT_EQ(tile->getPixWidth(), 108);
        EXPECT_EQ(tile->getPixHeight(), 133);
    }
}

// n kinds make ceiling(n / 18) pages; the last is filled from the top left.
TEST_F(EntityGalleryTest, TheKindsMakeAsManyPagesAsTheyNeed) {
    {
        SCOPED_TRACE("the built catalogue");
        const int n = int(EatenEntityDefs::instance()->eatenEntityDefs.size());
        ASSERT_GT(n, 0);
        EXPECT_EQ(int(gallery->getTiles().size()), n);
        EXPECT_EQ(gallery->getNumPages(), (n + 17) / 18);
        EXPECT_EQ(int(gallery->getPage(gallery->getNumPages() - 1)->getChildren().size()),
                  n - 18 * (gallery->getNumPages() - 1));
    }
    const struct {
        int kinds, pages, onLast;
    } cases[] = {{1, 1, 1}, {17, 1, 17}, {18, 1, 18}, {19, 2, 1}, {146, 9, 2}, {240, 14, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        EntityGallery* g = fixtureGallery(numbered(c.kinds));
        ASSERT_EQ(g->getNumPages(), c.pages);
        EXPECT_EQ(int(g->getTiles().size()), c.kinds);
        EXPECT_EQ(g->getCurrentPage(), 0);
        EXPECT_EQ(visiblePage(g), g->getPage(0));
        SubWindow* last = g->getPage(c.pages - 1);
        ASSERT_EQ(int(last->getChildren().size()), c.onLast);
        // Shown, the last page's tiles stand from its top left, row by row.
        g->getPage(0)->setVisible(false);
        last->setVisible(true);
        tick();
        for (int k = 0; k < c.onLast; ++k) {
            GalleryItem* tile = g->getTiles()[size_t(18 * (c.pages - 1) + k)];
            EXPECT_EQ(tile->getLeft() - last->getLeft(), 12 + (k % 6) * 108) << k;
            EXPECT_EQ(tile->getTop() - last->getTop(), 20 + (k / 6) * 133) << k;
        }
        // Back to the game's own catalogue for the next size.
        manager->getRoot()->removeWindow(fixture.get());
        fixture.reset();
        prototypes.clear();
        EatenEntityDefs::instance()->eatenEntityDefs.swap(builtCatalogue);
        builtCatalogue.clear();
        swapped = false;
        TotalEntitiesEaten::deleteInstance();
    }
}

// By the name of one picture each kind needs, then by kind name; kinds
// without a prototype first. The comparison is a strict order.
TEST_F(EntityGalleryTest, TilesStandInTheOrderOfTheirPictureNames) {
    const std::vector<std::string> cells = cellsOfMapsLoadedOnDemand(2);
    ASSERT_EQ(cells.size(), 2u);
    const str mapA = ZGUI::ImageMaps::instance()->getPair(cells[0])->imageMap->getFilename();
    const str mapB = ZGUI::ImageMaps::instance()->getPair(cells[1])->imageMap->getFilename();
    ASSERT_LT(mapA, mapB);
    const std::vector<Kind> kinds = {
        {"zebra", cells[1]}, {"apple", cells[1]}, {"mango", cells[0]}, {"nopicture", ""},
        {"ghost", "", false}, {"berry", cells[0]}, {"aardvark", ""},
    };
    EntityGallery* g = fixtureGallery(kinds);
    std::vector<std::string> order;
    for (GalleryItem* tile : g->getTiles())
        order.push_back(EatenEntityDefs::instance()->getDef(tile->getEntityNum()->eatenIndex)->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"ghost", "aardvark", "nopicture", "berry", "mango", "apple", "zebra"}));

    // Every pair, also entries outside the catalogue: never both a < b and
    // b < a, never a < a, and the order is total among distinct entries.
    std::vector<EntityNum> entries;
    for (const Kind& k : kinds) entries.push_back(*snapshotOf(k.name));
    entries.push_back({-1, 3});
    entries.push_back({9999, 0});
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = 0; j < entries.size(); ++j) {
            EntityNum* a = &entries[i];
            EntityNum* b = &entries[j];
            const bool ab = EntityNumImageCmp(a, b), ba = EntityNumImageCmp(b, a);
            if (i == j)
                EXPECT_FALSE(ab) << i;
            else
                EXPECT_NE(ab, ba) << i << " " << j;
        }
    EntityNum* outside = &entries[entries.size() - 2];
    EntityNum* first = snapshotOf("ghost");
    EXPECT_TRUE(EntityNumImageCmp(outside, first)) << "outside the catalogue sorts first";
}

TEST_F(EntityGalleryTest, ArrowsTurnThePagesRoundAndWaitForEachTurn) {
    open();
    const int pages = gallery->getNumPages();
    ASSERT_GE(pages, 2);
    const str label1 = gallery->getPageLabel()->getText();
    EXPECT_EQ(label1, ZGUI::StringTable::instance()->getString("gallerypagenumber", "1", std::to_string(pages)));

    const struct {
        const char* name;
        bool right;
        int from, to;
        double outAngle, inAngle;
    } turns[] = {
        {"left on the first page shows the last", false, 0, pages - 1, 0.0, 180.0},
        {"right on the last page shows the first", true, pages - 1, 0, 180.0, 0.0},
        {"right", true, 0, 1, 180.0, 0.0},
        {"left", false, 1, 0, 0.0, 180.0},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.name);
        ASSERT_EQ(gallery->getCurrentPage(), t.from);
        const str labelBefore = gallery->getPageLabel()->getText();
        SubWindow* old = gallery->getPage(t.from);
        click(t.right ? static_cast<ZGUI::Window*>(gallery->getRightButton()) : gallery->getLeftButton());
        EXPECT_EQ(gallery->getCurrentPage(), t.to) << "the index changes at once";
        const ZGUI::Transition* out = old->getTransition();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->getType(), ZGUI::transitionSlideTo);
        EXPECT_EQ(out->getType2(), ZGUI::transitionOpacityOut);
        EXPECT_DOUBLE_EQ(out->getAngle(), t.outAngle);
        EXPECT_DOUBLE_EQ(out->getTotalTime(), 0.35);
        ASSERT_NE(out->getNextTransition(), nullptr);
        EXPECT_EQ(out->getNextTransition()->getType(), ZGUI::transitionSlideFrom);
        EXPECT_EQ(out->getNextTransition()->getType2(), ZGUI::transitionOpacityIn);
        EXPECT_DOUBLE_EQ(out->getNextTransition()->getAngle(), t.inAngle);
        EXPECT_DOUBLE_EQ(out->getNextTransition()->getTotalTime(), 0.35);
        EXPECT_EQ(out->getNextWindow(), gallery->getPage(t.to));
        EXPECT_TRUE(gallery->subWindowTransitioning());

        // Every button waits while the pages move; the label with them.
        for (ZGUI::Button* b : std::initializer_list<ZGUI::Button*>{gallery->getLeftButton(), gallery->getRightButton(),
                                                                    gallery->getBackButton()})
            pressAndRelease(b);
        EXPECT_EQ(gallery->getCurrentPage(), t.to);
        EXPECT_TRUE(gallery->isAlwaysActive()) << "the back button waited";
        EXPECT_EQ(gallery->getPageLabel()->getText(), labelBefore);
        int ticks = 0;
        while (old->getTransition() && ticks < 100) {
            tick();
            ++ticks;
        }
        EXPECT_NEAR(ticks, 0.35 / 0.016, 2);
        EXPECT_FALSE(old->isVisible());
        EXPECT_EQ(gallery->getPageLabel()->getText(),
                  ZGUI::StringTable::instance()->getString("gallerypagenumber", std::to_string(t.to + 1),
                                                           std::to_string(pages)))
            << "the label changes once the old page has gone";
        settle();
        EXPECT_FALSE(gallery->subWindowTransitioning());
        EXPECT_EQ(visiblePage(gallery), gallery->getPage(t.to));
    }
}

TEST_F(EntityGalleryTest, ASinglePageSlidesOutAndInAgain) {
    EntityGallery* g = fixtureGallery(numbered(5));
    for (ZGUI::GraphicButton* arrow : {g->getRightButton(), g->getLeftButton()}) {
        g->buttonReleased(arrow);
        const ZGUI::Transition* out = g->getPage(0)->getTransition();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->getNextWindow(), g->getPage(0));
        settle();
        EXPECT_EQ(g->getCurrentPage(), 0);
        EXPECT_TRUE(g->getPage(0)->isVisible());
        EXPECT_FALSE(g->subWindowTransitioning());
    }
}

// Only the pictures of the eaten kinds of the page shown are loaded, when
// the gallery opens and when the old page has gone.
TEST_F(EntityGalleryTest, OnlyThePicturesOfTheShownPagesEatenKindsLoad) {
    const std::vector<std::string> cells = cellsOfMapsLoadedOnDemand(3);
    ASSERT_EQ(cells.size(), 3u);
    // Page 1: 17 kinds without a picture and one of map A; page 2: one of
    // map B (eaten) and one of map C (not eaten).
    std::vector<Kind> kinds = numbered(17);
    kinds.push_back({"zz1", cells[0]});
    kinds.push_back({"zz2", cells[1]});
    kinds.push_back({"zz3", cells[2]});
    // Kinds without a picture sort first: the 17 fill page 1 before zz1.
    EntityGallery* g = fixtureGallery(kinds);
    snapshotOf("zz1")->num = 1;
    snapshotOf("zz2")->num = 4;
    // Where the order put them.
    int pageOf1 = -1, pageOf2 = -1, pageOf3 = -1;
    for (size_t i = 0; i < g->getTiles().size(); ++i) {
        const EntityNum* n = g->getTiles()[i]->getEntityNum();
        if (n == snapshotOf("zz1")) pageOf1 = int(i) / 18;
        if (n == snapshotOf("zz2")) pageOf2 = int(i) / 18;
        if (n == snapshotOf("zz3")) pageOf3 = int(i) / 18;
    }
    ASSERT_EQ(pageOf1, 0);
    ASSERT_EQ(pageOf2, 1);
    ASSERT_EQ(pageOf3, 1);
    g->setAlwaysActive(false);
    tick();
    g->setAlwaysActive(true);  // as the main menu opens it
    tick();
    EXPECT_TRUE(mapLoaded(cells[0]));
    EXPECT_FALSE(mapLoaded(cells[1]));
    EXPECT_FALSE(mapLoaded(cells[2]));

    g->buttonReleased(g->getRightButton());
    tick();
    EXPECT_TRUE(mapLoaded(cells[0])) << "nothing changes before the old page has gone";
    while (g->getPage(0)->getTransition()) tick();
    EXPECT_FALSE(mapLoaded(cells[0]));
    EXPECT_TRUE(mapLoaded(cells[1]));
    EXPECT_FALSE(mapLoaded(cells[2])) << "not eaten: a question mark";
    EXPECT_TRUE(mapLoaded("questionmark"));
    EXPECT_TRUE(mapLoaded("arrow_button_left"));
}

TEST_F(EntityGalleryTest, BackFadesToTheMainMenuAndTheNextVisitOpensOnTheSamePage) {
    open();
    click(gallery->getRightButton());
    settle();
    ASSERT_EQ(gallery->getCurrentPage(), 1);
    click(gallery->getBackButton());
    const ZGUI::Transition* out = gallery->getTransition();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getType(), ZGUI::transitionFadeOut);
    EXPECT_DOUBLE_EQ(out->getTotalTime(), 0.25);
    ASSERT_NE(out->getNextTransition(), nullptr);
    EXPECT_EQ(out->getNextTransition()->getType(), ZGUI::transitionFadeIn);
    EXPECT_DOUBLE_EQ(out->getNextTransition()->getTotalTime(), 0.25);
    EXPECT_EQ(out->getNextWindow(), menu);
    EXPECT_TRUE(menu->isAlwaysActive());
    EXPECT_FALSE(gallery->isAlwaysActive());
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    EXPECT_FALSE(gallery->isVisible());

    open();
    EXPECT_EQ(gallery->getCurrentPage(), 1);
    EXPECT_EQ(visiblePage(gallery), gallery->getPage(1));
    EXPECT_EQ(gallery->getPageLabel()->getText(),
              ZGUI::StringTable::instance()->getString("gallerypagenumber", "2",
                                                       std::to_string(gallery->getNumPages())));
}

TEST_F(EntityGalleryTest, TheTitleGivesTheProfilesTotalFromTheNextOpening) {
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    EXPECT_EQ(gallery->getTitle(), strings->getString("galleryemptytitle"));
    EXPECT_EQ(gallery->getPageLabel()->getText(), "none");
    open();
    EXPECT_EQ(gallery->getTitle(), strings->getString("gallerytitle", "0"));
    click(gallery->getBackButton());
    settle();

    // A level won meanwhile: its meals count at the next opening.
    std::shared_ptr<EatenEntityDef> kind = EatenEntityDefs::instance()->getDef(0);
    ASSERT_NE(kind, nullptr);
    TotalEntitiesEaten::instance()->addEntities(kind->getDef(), 1234);
    EXPECT_EQ(gallery->getTitle(), strings->getString("gallerytitle", "0"));
    open();
    EXPECT_EQ(gallery->getTitle(), strings->getString("gallerytitle", "1,234"));
    const auto& tiles = gallery->getTiles();
    const auto eaten = std::find_if(tiles.begin(), tiles.end(), [](GalleryItem* t) { return t->getEntityNum()->num > 0; });
    ASSERT_NE(eaten, tiles.end());
    EXPECT_EQ((*eaten)->getEntityNum()->num, 1234);
}

// A tile's hover, size, turn, opacity and captions, drawn tick by tick.
TEST_F(EntityGalleryTest, AnEatenKindGrowsTurnsAndNamesItselfUnderThePointer) {
    EntityGallery* g = fixtureGallery({{"mouse", ""}, {"cat", ""}});
    snapshotOf("cat")->num = 1;
    snapshotOf("mouse")->num = 1234;
    GalleryItem* cat = nullptr;
    for (GalleryItem* t : g->getTiles())
        if (t->getEntityNum() == snapshotOf("cat")) cat = t;
    ASSERT_NE(cat, nullptr);
    RecordingEntity* drawn = prototypeOf("cat");
    const double cx = cat->getLeft() + 54, cy = cat->getTop() + 66;

    const struct {
        const char* name;
        int ticks;
        bool over;
        double hover, width;
    } steps[] = {
        {"at rest", 1, false, 0.0, 43},
        {"half-way after 0.048 s", 3, true, 0.48, 63},
        {"grown after 0.1 s", 4, true, 1.0, 86},
        {"still grown", 30, true, 1.0, 86},
        {"shrunk again", 7, false, 0.0, 43},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.over) moveTo(int(cx), int(cy)); else moveTo(5, 5);
        drawn->drawn.clear();
        tick(s.ticks);
        EXPECT_NEAR(cat->getHoverAmount(), s.hover, 1e-9);
        ASSERT_EQ(drawn->drawn.size(), size_t(2 * s.ticks)) << "shadow and body, once per frame";
        const RecordingEntity::Drawn& shadow = drawn->drawn[drawn->drawn.size() - 2];
        const RecordingEntity::Drawn& body = drawn->drawn.back();
        EXPECT_TRUE(shadow.shadow);
        EXPECT_FALSE(body.shadow);
        EXPECT_DOUBLE_EQ(body.width, s.width);
        EXPECT_DOUBLE_EQ(body.x, cx);
        EXPECT_DOUBLE_EQ(body.y, cy);
        EXPECT_NEAR(body.opacity, 0.75 + 0.25 * s.hover, 1e-9);
        EXPECT_DOUBLE_EQ(shadow.angle, body.angle);
    }

    // Turning clockwise at 90 degrees a second while hovered...
    moveTo(int(cx), int(cy));
    tick();
    const double before = cat->getAngle();
    tick(10);
    EXPECT_NEAR(ZGUI::angleDifference(before, cat->getAngle()), 90 * 0.16, 1e-6);
    // ...and swinging back upright the shorter way once left.
    moveTo(5, 5);
    int ticks = 0;
    double previous = std::fabs(ZGUI::angleDifference(0, cat->getAngle()));
    while (cat->getAngle() != 0.0 && ticks < 400) {
        tick();
        ++ticks;
        const double now = std::fabs(ZGUI::angleDifference(0, cat->getAngle()));
        EXPECT_LE(now, previous + 1e-9) << "always toward upright";
        previous = now;
    }
    EXPECT_EQ(cat->getAngle(), 0.0);
    EXPECT_LT(ticks, 400);

    // The captions: the name, then the count; none at rest.
    moveTo(int(cx), int(cy));
    tick(10);
    cat->draw();
    EXPECT_EQ(lastCaption(cat), "1 eaten");
    GalleryItem* mouse = g->getTiles()[0] == cat ? g->getTiles()[1] : g->getTiles()[0];
    moveTo(mouse->getLeft() + 54, mouse->getTop() + 66);
    tick(10);
    mouse->draw();
    EXPECT_EQ(lastCaption(mouse), "1,234 eaten") << "grouped digits";
    moveTo(5, 5);
    tick(10);
    mouse->getFont()->getTextGraphic()->SetText("untouched");
    cat->draw();
    mouse->draw();
    EXPECT_EQ(lastCaption(cat), "untouched") << "no text at rest";
}

// Under the pointer a kind turns at 80 % of the tile's width; a picture
// drawn to its corners is drawn narrower, so that no turn carries a corner
// past that width's circle (over the caption or the next tile), while a
// round one keeps nearly the whole width.
TEST_F(EntityGalleryTest, AHoveredKindTurnsWithinItsTile) {
    EntityGallery* g = fixtureGallery({{"medal", "level_medal_gold"}, {"plate", "gui_window_fill"}});
    const struct {
        const char* kind;
        double least, most;
    } cases[] = {
        {"plate", 55.0, 43.2 * 2 / std::sqrt(2.0) + 0.5},
        {"medal", 78.0, 86.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        snapshotOf(c.kind)->num = 1;
        RecordingEntity* drawn = prototypeOf(c.kind);
        drawn->calcSizeAndCoverage();
        GalleryItem* tile = nullptr;
        for (GalleryItem* t : g->getTiles())
            if (t->getEntityNum() == snapshotOf(c.kind)) tile = t;
        ASSERT_NE(tile, nullptr);
        moveTo(tile->getLeft() + 54, tile->getTop() + 66);
        drawn->drawn.clear();
        tick(30);
        ASSERT_FALSE(drawn->drawn.empty());
        EXPECT_EQ(tile->getHoverAmount(), 1.0);
        EXPECT_NE(drawn->drawn.back().angle, 0.0) << "turning";
        EXPECT_GE(drawn->drawn.back().width, c.least);
        EXPECT_LE(drawn->drawn.back().width, c.most);
        moveTo(5, 5);
        tick(30);
    }
}

// A kind never eaten: the question mark in its colour, its shadow and
// "Unknown" only while hovered. A kind without a prototype: white.
TEST_F(EntityGalleryTest, AnUneatenKindIsAQuestionMarkInItsColour) {
    EntityGallery* g = fixtureGallery({{"plum", ""}, {"ghost", "", false}});
    prototypeOf("plum")->setColour(ZGUI::Colour(0.5f, 0.25f, 1.0f, 1.0f));
    const ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair("questionmark");
    ZGUI::ImageMap* marks = pair->imageMap;
    const ZGUI::Cell* cell = marks->getCell(pair->cell);
    // The map also holds the arrows: the question mark by its rectangle.
    auto questionMarks = [&](const std::vector<TDrawRecord>& frame) {
        std::vector<TDrawRecord> out;
        for (const TDrawRecord& r : frame)
            if (r.kind == TDrawRecord::kSprite && r.texture == marks->getTexture() &&
                r.spec.mSourceRect.left == cell->x1 && r.spec.mSourceRect.top == cell->y1)
                out.push_back(r);
        return out;
    };
    GalleryItem* plum = nullptr;
    GalleryItem* ghost = nullptr;
    for (GalleryItem* t : g->getTiles()) (t->getEntityNum() == snapshotOf("plum") ? plum : ghost) = t;
    ASSERT_NE(plum, nullptr);
    ASSERT_NE(ghost, nullptr);

    // Tile by tile, the shadow, then the body in its tint.
    struct Marks {
        std::vector<TDrawRecord> shadows, bodies;
    };
    auto split = [&](const std::vector<TDrawRecord>& frame) {
        Marks m;
        const std::vector<TDrawRecord> found = questionMarks(frame);
        for (size_t i = 0; i < found.size(); ++i) (i % 2 == 0 ? m.shadows : m.bodies).push_back(found[i]);
        return m;
    };
    auto height = [](const TDrawRecord& r) {
        return std::hypot(r.vertices[3].pos.x - r.vertices[0].pos.x, r.vertices[3].pos.y - r.vertices[0].pos.y);
    };
    const size_t plumAt = g->getTiles()[0] == plum ? 0 : 1;

    moveTo(5, 5);
    tick();
    const Marks atRest = split(tickRecorded());
    ASSERT_EQ(atRest.bodies.size(), 2u);
    for (const TDrawRecord& r : atRest.shadows) EXPECT_EQ(r.spec.mAlpha, 0.0f) << "no shadow at rest";
    const TDrawRecord& plumBody = atRest.bodies[plumAt];
    const TDrawRecord& ghostBody = atRest.bodies[1 - plumAt];
    EXPECT_FLOAT_EQ(plumBody.spec.mTint.r, 0.5f);
    EXPECT_FLOAT_EQ(plumBody.spec.mTint.g, 0.25f);
    EXPECT_FLOAT_EQ(plumBody.spec.mTint.b, 1.0f);
    EXPECT_NEAR(plumBody.spec.mAlpha, 0.75, 1e-6);
    EXPECT_FLOAT_EQ(ghostBody.spec.mTint.r, 1.0f) << "white without a prototype";
    EXPECT_FLOAT_EQ(ghostBody.spec.mTint.b, 1.0f);

    moveTo(plum->getLeft() + 54, plum->getTop() + 66);
    tick(10);
    const Marks hovered = split(tickRecorded());
    ASSERT_EQ(hovered.bodies.size(), 2u);
    float shadowAlpha = 0;
    for (const TDrawRecord& r : hovered.shadows) shadowAlpha = std::max(shadowAlpha, r.spec.mAlpha);
    EXPECT_NEAR(shadowAlpha, 0.5, 1e-6) << "the shadow shows while hovered";
    EXPECT_NEAR(hovered.bodies[plumAt].spec.mAlpha, 1.0, 1e-6);
    // The longer side from 40 % to 80 % of the tile's width: 43 to 86 pixels.
    EXPECT_NEAR(height(hovered.bodies[plumAt]) / height(plumBody), 86.0 / 43.0, 0.02);
    plum->draw();
    EXPECT_EQ(lastCaption(plum), "Unknown");
}

// Entries the gallery cannot draw leave their tiles empty: an eaten count
// whose entry lies outside the catalogue, before it or past its end, and an
// eaten kind without a prototype to draw.
TEST_F(EntityGalleryTest, TilesItCannotDrawStayEmpty) {
    EntityGallery* g = fixtureGallery({{"ghost", "", false}});
    const auto drawn = [](GalleryItem& tile) {
        TRenderer::GetInstance()->StartRecording();
        tile.draw();
        return TRenderer::GetInstance()->StopRecording().size();
    };
    EntityNum outside{-1, 7};
    EntityNum pastTheEnd{500, 2};
    for (EntityNum* n : {&outside, &pastTheEnd}) {
        SCOPED_TRACE("entry " + std::to_string(n->eatenIndex));
        GalleryItem tile(n);
        tile.setPixSize(108, 133);
        g->getPage(0)->addWindow(&tile);
        tick();
        EXPECT_EQ(drawn(tile), 0u);
        g->getPage(0)->removeWindow(&tile);
    }
    snapshotOf("ghost")->num = 3;
    tick(3);
    ASSERT_EQ(g->getTiles().size(), 1u);
    EXPECT_EQ(drawn(*g->getTiles()[0]), 0u) << "eaten, but no prototype to draw";
}

