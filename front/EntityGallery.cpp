/*
 * Shows the eatable kinds as pages of tiles and lets the player leaf through them. The constructor
 * sorts the snapshot once and lays the tiles out in that order, so tile i stays on page i / 18,
 * and loadCurrentSubWindowImages finds a page's tiles by that sum alone. Activation loads the
 * current page's pictures and refreshes the title. A button release leads to turnTo or goBack,
 * provided subWindowTransitioning finds no page change running; currentPage is the state they
 * share.
 */
#include "front/EntityGallery.h"

#include "defs/EatenEntityDefs.h"
#include "front/EntityNumImageCmp.h"
#include "front/GalleryItem.h"
#include "front/MainMenu.h"
#include "front/SubWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/TotalEntitiesEaten.h"
#include "world/ElementEntity.h"
#include "zgui/core/Functions.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <algorithm>

namespace {

constexpr double kSlideRight = 0.0;
constexpr double kSlideLeft = 180.0;

str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

void placePixels(ZGUI::Window* w, int x, int y, int alignX, int alignY) {
    w->setUseVirtCoordPos(false, false);
    w->setUseVirtCoordDim(false, false);
    w->setAlign(alignX, alignY);
    w->setPixAlPos(x, y);
}

std::unique_ptr<ZGUI::GraphicButton> makeArrow(ZGUI::Listener* listener, const str& stem, int alignX) {
    auto b = std::make_unique<ZGUI::GraphicButton>();
    placePixels(b.get(), 280, 20, alignX, ZGUI::alignBottom);
    b->setGraphic(stem, stem + "_down", stem + "_over", stem);
    b->setListener(listener);
    return b;
}

}  // namespace

EntityGallery::EntityGallery() : ZGUI::FancyWindow(false, "") {
    setTitle(text("galleryemptytitle"));
    setName("entitygallery");
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(720, 520);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    setAlwaysActive(false);
    setMouseMoveToTop(false);

    frame = widgets.make<ZGUI::GraphicGroupBox>();
    placePixels(frame, 30, 60, ZGUI::alignLeft, ZGUI::alignTop);
    frame->setPixSize(660, 390);
    addWindow(frame);

    initSubWindows();

    backButton = widgets.make<ZGUI::TextButton>();
    placePixels(backButton, 30, 20, ZGUI::alignRight, ZGUI::alignBottom);
    backButton->setPixSize(150, 30);
    backButton->setText(text("mainmenu"));
    backButton->setTooltip(true, text("mainmenutip"));
    backButton->setListener(this);
    addWindow(backButton);

    leftButton = widgets.add(makeArrow(this, "arrow_button_left", ZGUI::alignLeft));
    addWindow(leftButton);
    rightButton = widgets.add(makeArrow(this, "arrow_button_right", ZGUI::alignRight));
    addWindow(rightButton);

    pageLabel = widgets.make<ZGUI::Label>();
    pageLabel->setUseVirtCoordPos(false, false);
    pageLabel->setAlign(ZGUI::alignCenter, ZGUI::alignBottom);
    pageLabel->setPixAlPos(200, 29);
    pageLabel->setText("none");
    addWindow(pageLabel);

    currentPage = 0;
    for (auto& page : pages) page->setVisible(false);
    if (!pages.empty()) pages.front()->setVisible(true);
}

// Defined here because the header just declares SubWindow and GalleryItem, and destroying the
// owning pointers needs the full types.
EntityGallery::~EntityGallery() = default;

// Null for an index out of range, which with no pages includes 0; turnTo and
// subWindowTransitioning test for it.
SubWindow* EntityGallery::getPage(int index) const {
    return index >= 0 && index < int(pages.size()) ? pages[size_t(index)].get() : nullptr;
}

SubWindow* EntityGallery::createSubWindow() {
    auto page = std::make_unique<SubWindow>(this);
    placePixels(page.get(), 25, 20, ZGUI::alignLeft, ZGUI::alignTop);
    page->setPixSize(650, 400);
    page->setAlwaysActive(false);
    pages.push_back(std::move(page));
    return pages.back().get();
}

void EntityGallery::initSubWindows() {
    std::vector<EntityNum*> kinds;
    // No snapshot leaves the list empty, which gives no pages.
    if (TotalEntitiesEatenProfile* snapshot = TotalEntitiesEaten::instance()->getGalleryEatenNumProfile())
        for (auto& entry : snapshot->entityNums) kinds.push_back(entry.second);
    std::sort(kinds.begin(), kinds.end(), EntityNumImageCmp);

    // The division is done in double so that a part page rounds up: 19 kinds give 19 / 18 = 1.06,
    // so 2 pages, where whole-number division would give 1.
    const int numPages = ZGUI::roundUpToInt(double(kinds.size()) / kPerPage);
    size_t next = 0;
    for (int p = 0; p < numPages; ++p) {
        SubWindow* page = createSubWindow();
        const int tileWidth = 650 / kColumns;
        const int tileHeight = 400 / kRows;
        for (int k = 0; k < kPerPage && next < kinds.size(); ++k, ++next) {
            auto tile = std::make_unique<GalleryItem>(kinds[next]);
            // Fills row by row. With tiles of 650 / 6 = 108 by 400 / 3 = 133 pixels, k = 8 falls
            // in column 2, row 1, at x = 12 + 2 * 108 = 228 and y = 20 + 133 = 153.
            tile->setPixAlPos(12 + (k % kColumns) * tileWidth, 20 + (k / kColumns) * tileHeight);
            tile->setPixSize(tileWidth, tileHeight);
            page->addWindow(tile.get());
            tiles.push_back(tile.get());
            ownedTiles.push_back(std::move(tile));
        }
        page->setAlwaysOnTop(true);
        addWindow(page);
    }
}

void EntityGallery::loadCurrentSubWindowImages() {
    const int n = int(tiles.size());
    pageLabel->setText(ZGUI::StringTable::instance()->getString(
        "gallerypagenumber", ZGUI::intToString(currentPage + 1), ZGUI::intToString(getNumPages())));
    const int first = kPerPage * currentPage;
    // The last page may be short: with 20 tiles, currentPage 1 gives first = 18 and last = 36 cut
    // to 20, so tiles 18 and 19.
    const int last = std::clamp(first + kPerPage, 0, n);
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    // The marks are cleared first, then the eaten kinds of this page set theirs, and the final
    // call loads and unloads by the marks. Without the clearing, pictures of a page seen earlier
    // would stay marked.
    maps->setAllNeeded(false);
    for (int i = std::max(first, 0); i < last; ++i) {
        const EntityNum* kind = tiles[size_t(i)]->getEntityNum();
        if (!kind || kind->num <= 0) continue;
        std::shared_ptr<EatenEntityDef> entry = EatenEntityDefs::instance()->getDef(kind->eatenIndex);
        if (!entry) continue;
        if (std::shared_ptr<ElementEntity> prototype = entry->getDef()) prototype->setNeededImages();
    }
    maps->loadUnloadNeeded();
}

void EntityGallery::setTotalEatenCount() {
    setTitle(ZGUI::StringTable::instance()->getString(
        "gallerytitle", ZGUI::intToCommaString(TotalEntitiesEaten::instance()->getTotalEntitiesEaten())));
}

bool EntityGallery::subWindowTransitioning() {
    SubWindow* current = getPage(currentPage);
    // turnTo makes the new page current while it may still be hidden, waiting for the old one to
    // slide out, so a hidden current page means a change is under way. With no pages the answer is
    // false and the back button still works.
    if (current && !current->isVisible()) return true;
    for (auto& page : pages)
        if (page->getTransition()) return true;
    return false;
}

void EntityGallery::messageActivate() {
    loadCurrentSubWindowImages();
    setTotalEatenCount();
    ZGUI::FancyWindow::messageActivate();
}

void EntityGallery::messageDeactivate() { ZGUI::FancyWindow::messageDeactivate(); }

// Goes straight to Window, past whatever FancyWindow does with events.
void EntityGallery::messageCallback(ZGUI::ZEvent& event) { ZGUI::Window::messageCallback(event); }

void EntityGallery::updateSelf() {
    ZGUI::Manager::instance()->setFillBack();
    ZGUI::FancyWindow::updateSelf();
}

void EntityGallery::draw() { ZGUI::FancyWindow::draw(); }

void EntityGallery::buttonReleased(ZGUI::Button* button) {
    if (subWindowTransitioning()) return;
    const int numPages = getNumPages();
    if (button == backButton) {
        goBack();
    } else if (button == leftButton && numPages > 0) {
        // Left from page 0 wraps to the last page. The old page leaves to the right (0 degrees),
        // then the new one comes in from the left (180); the right arrow mirrors both.
        turnTo(currentPage - 1 < 0 ? numPages - 1 : currentPage - 1, kSlideRight, kSlideLeft);
    } else if (button == rightButton && numPages > 0) {
        turnTo(currentPage + 1 >= numPages ? 0 : currentPage + 1, kSlideLeft, kSlideRight);
    }
}

void EntityGallery::turnTo(int next, double outAngle, double inAngle) {
    SubWindow* current = getPage(currentPage);
    SubWindow* target = getPage(next);
    if (!current || !target) return;
    std::unique_ptr<ZGUI::Transition> out =
        ScreenParts::make(ZGUI::transitionSlideTo, kPageSeconds, ZGUI::transitionOpacityOut, outAngle);
    // The slide-in hangs on the slide-out and follows it on the target page, so a turn takes 0.35
    // + 0.35 = 0.7 s. Both it and the target have to be attached before the move below, which
    // empties out.
    out->setNextTransition(
        ScreenParts::make(ZGUI::transitionSlideFrom, kPageSeconds, ZGUI::transitionOpacityIn, inAngle));
    out->setNextWindow(target);
    current->setTransition(std::move(out));
    currentPage = next;
}

void EntityGallery::goBack() {
    ZGUI::Window* menu = Screens::instance()->window(ScreenId::mainMenu);
    if (!menu) return;
    std::unique_ptr<ZGUI::Transition> out = ScreenParts::make(ZGUI::transitionFadeOut, kBackSeconds);
    std::unique_ptr<ZGUI::Transition> in = ScreenParts::make(ZGUI::transitionFadeIn, kBackSeconds);
    // The menu is made active and brought to the top before the change of screen starts.
    menu->setAlwaysActive(true);
    ZGUI::Manager::instance()->moveChildToTopMes(menu);
    ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::mainMenu);
}
