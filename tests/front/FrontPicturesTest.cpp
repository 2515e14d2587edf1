// Pictures of front-end screens for a person to look at, written into the
// test's working folder and kept in screenshots/ by screenshots/make:
// "gallery-page.png" (the gallery's first page, a few kinds eaten, one under
// the pointer) and "credits.png" (the credits risen a little over halfway
// up the screen).
#include "FrontFixture.h"

#include "defs/EatenEntityDef.h"
#include "defs/EatenEntityDefs.h"
#include "front/CreditsWindow.h"
#include "front/EntityGallery.h"
#include "front/GalleryItem.h"
#include "front/MainMenu.h"
#include "platform/TRenderer.h"
#include "screenbase/ScreenParts.h"
#include "state/Options.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

class FrontPicturesTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        toMainMenu();
    }
    // The next frame, drawn whole, into the file.
    void saveNextFrame(const char* file) {
        tick();
        frame();
        EXPECT_TRUE(TRenderer::GetInstance()->SaveScreenshot(file));
    }
};

TEST_F(FrontPicturesTest, GalleryPageWithAHoveredKind) {
    auto* menu = screenAs<MainMenu>("mainmenu");
    menu->ensureGameWindowInitialized();
    const struct {
        const char* kind;
        int count;
    } eaten[] = {{"agomphus", 3}, {"ant_base", 1234}, {"butterfly1_base", 2}, {"dragonfly_base", 7}, {"lava", 1}};
    for (const auto& e : eaten) {
        std::shared_ptr<EatenEntityDef> kind =
            EatenEntityDefs::instance()->getDef(EatenEntityDefs::instance()->getIndexFromName(e.kind));
        ASSERT_NE(kind, nullptr) << e.kind;
        TotalEntitiesEaten::instance()->addEntities(kind->getDef(), e.count);
    }
    moveTo(790, 590);
    click(menu->getGalleryButton());
    moveTo(790, 590);
    settle();
    auto* gallery = screenAs<EntityGallery>("entitygallery");
    GalleryItem* first = gallery->getTiles().front();
    moveTo((first->getLeft() + first->getRight()) / 2, (first->getTop() + first->getBottom()) / 2);
    tick(40);
    saveNextFrame("gallery-page.png");
}

TEST_F(FrontPicturesTest, Credits) {
    Options::instance()->setPlayedCredits(true);
    ZGUI::Window* menu = screen("mainmenu");
    menu->setAlwaysActive(false);
    menu->setVisible(false);
    auto* credits = screenAs<CreditsWindow>("creditswindow");
    credits->setAlwaysActive(true);
    credits->setTransition(ScreenParts::make(ZGUI::transitionFadeIn, 1.0));
    moveTo(790, 590);
    for (int i = 0; i < 2000 && credits->getScrollPosition() > 250; ++i) tick();
    saveNextFrame("credits.png");
}
