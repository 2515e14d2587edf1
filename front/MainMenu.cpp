/*
 * Builds the main menu once and turns its button presses into screen changes. buttonReleased()
 * finds the button by its pointer; the screens that fade in go through changeTo(), while the exit
 * dialog and the high scores are brought up directly. Becoming visible works out which trophies
 * are earned and has their maps loaded, draw() shows them, and becoming invisible releases the
 * maps. updateSelf() keeps the welcome line in step with the active profile.
 */
#include "front/MainMenu.h"

#include "front/ChangePlayerWindow.h"
#include "front/ConfirmExitWindow.h"
#include "front/EntityGallery.h"
#include "front/ModeSelectWindow.h"
#include "front/OptionsWindow.h"
#include "online/HighScoreStartWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "state/Profiles.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/ChunkedImage.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <memory>

namespace {

constexpr double kChangeSeconds = 0.25;
constexpr double kExitDialogSeconds = 0.3;
constexpr double kSlideFromAboveDegrees = 90.0;

str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

// A panel button: centred across, y from the panel's top, 140 wide.
std::unique_ptr<ZGUI::TextButton> makePanelButton(ZGUI::Listener* listener, const str& key, const str& tipKey, int y) {
    // The caller takes ownership: the constructor hands the button to widgets and keeps a plain
    // pointer, which buttonReleased() compares.
    auto b = std::make_unique<ZGUI::TextButton>();
    b->setText(text(key));
    b->setTooltip(true, text(tipKey));
    b->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    b->setPixAlPos(0, y);
    b->setPixSize(140, 36);
    b->setListener(listener);
    return b;
}

}  // namespace

MainMenu::MainMenu() {
    setName("mainmenu");
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(800, 600);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    setFillOutside(true);
    // Sprite coordinates have their origin in the window's centre. The ranges span 800 by 600
    // units, the same as the pixel size, so one unit is one pixel.
    setSpriteLeft(-400);
    setSpriteRight(400);
    setSpriteTop(-300);
    setSpriteBottom(300);
    setAlwaysActive(false);
    setMouseMoveToTop(false);

    // Held for the menu's whole life, unlike the trophy maps, which are asked for only while the
    // menu is visible.
    mainPicture = std::make_unique<ZGUI::ChunkedImage>(ZGUI::Pathnames::instance()->getGraphics(), "main_page");

    buttonPanel = widgets.make<ZGUI::FancyWindow>(false, "");
    buttonPanel->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    buttonPanel->setPixAlPos(0, 170);
    buttonPanel->setPixSize(181, 252);
    buttonPanel->setAlwaysOnTop(true);
    addWindow(buttonPanel);

    // The buttons are 36 high but placed 35 apart, so neighbours share one pixel row: the first
    // covers rows 21 to 56 and the second begins at 56. The last ends at 196 + 36 = 232, which
    // leaves 20 below it in the panel of 252.
    singlePlayerButton = widgets.add(makePanelButton(this, "singleplayer", "singleplayertip", 21));
    twoPlayerButton = widgets.add(makePanelButton(this, "twoplayer", "twoplayertip", 56));
    highScoresButton = widgets.add(makePanelButton(this, "highscores", "highscorestip", 91));
    galleryButton = widgets.add(makePanelButton(this, "gallery", "gallerytip", 126));
    optionsButton = widgets.add(makePanelButton(this, "options", "optionstip", 161));
    exitButton = widgets.add(makePanelButton(this, "exit", "exittip", 196));
    for (ZGUI::TextButton* b :
         {singlePlayerButton, twoPlayerButton, highScoresButton, galleryButton, optionsButton, exitButton})
        buttonPanel->addWindow(b);

    noticeLabel = widgets.make<ZGUI::Label>();
    noticeLabel->setText(text("copyrightnotice"));
    // At the bottom left, clear of the welcome line and the change-player
    // button, which hold the bottom right.
    noticeLabel->setAlign(ZGUI::alignLeft, ZGUI::alignBottom);
    noticeLabel->setPixAlPos(14, 4);
    noticeLabel->setColour(1, 1, 1, 1);
    noticeLabel->setAlwaysOnTop(true);
    noticeLabel->setVisible(true);
    addWindow(noticeLabel);

    // Gets no text here: updateSelf() sets it once a profile is active and hides the label until
    // then.
    welcomeLabel = widgets.make<ZGUI::Label>();
    welcomeLabel->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    // Sets the line at the top edge of the change-player button, which reaches 10 + 36 = 46 up
    // from the bottom.
    welcomeLabel->setPixAlPos(15, 45);
    welcomeLabel->setColour(1, 1, 1, 1);
    welcomeLabel->setShadow(true, 1, 1);
    welcomeLabel->setShadowColour(0, 0, 0, 1);
    addWindow(welcomeLabel);

    changePlayerButton = widgets.make<ZGUI::TextButton>();
    changePlayerButton->setText(text("changeplayer"));
    changePlayerButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    changePlayerButton->setPixAlPos(10, 10);
    changePlayerButton->setPixSize(135, 36);
    changePlayerButton->setListener(this);
    addWindow(changePlayerButton);

    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    // The registry owns these pairs. Either may be null, which setTrophyMapsNeeded() and
    // drawTrophy() check before use.
    onePlayerTrophyPicture = maps->getPair("main_trophy_gold");
    twoPlayerTrophyPicture = maps->getPair("main_trophy_two");
}

MainMenu::~MainMenu() = default;

void MainMenu::ensureGameWindowInitialized() {
    Profiles* profiles = Profiles::instance();
    // With a profile already active nothing is made or loaded, so calling this before each change
    // of screen is harmless to its progress.
    if (profiles->hasActiveProfile()) return;
    profiles->createDefaultProfile();
    profiles->forceActiveProfile();
    // Making a profile active by name loads nothing: its progress and eaten
    // totals are loaded here, so that what is played next is recorded.
    if (!profiles->hasActiveProfile()) return;
    // Each store is loaded only if it is not initialized yet, so data already in memory is not
    // loaded over.
    if (!LevelProgress::instance()->isInitialized()) LevelProgress::instance()->init(profiles->activeProfile, "");
    if (!TotalEntitiesEaten::instance()->isInitialized())
        TotalEntitiesEaten::instance()->init(profiles->activeProfile, "");
}

// Shared path for the screens that fade in. prepare runs inside this call, before changeScreen(),
// so the target has its settings by the time the change begins, and the callable need not outlive
// the call. Both transitions are moved into changeScreen() and must not be used afterwards.
void MainMenu::changeTo(ScreenId target, bool slideIn, const std::function<void()>& prepare) {
    std::unique_ptr<ZGUI::Transition> out = ScreenParts::make(ZGUI::transitionFadeOut, kChangeSeconds);
    std::unique_ptr<ZGUI::Transition> in =
        slideIn ? ScreenParts::make(ZGUI::transitionFadeIn, kChangeSeconds, ZGUI::transitionSlideFrom,
                                    kSlideFromAboveDegrees)
                : ScreenParts::make(ZGUI::transitionFadeIn, kChangeSeconds);
    // The menu's fade covers the whole screen from the top.
    ZGUI::Manager::instance()->moveChildToTopMes(this);
    prepare();
    ScreenParts::changeScreen(this, std::move(out), std::move(in), target);
}

// Buttons are told apart by pointer, not by text; one that matches no branch does nothing.
void MainMenu::buttonReleased(ZGUI::Button* button) {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    // Both play buttons lead to the same mode screen and differ only in the player count passed
    // on.
    if (button == singlePlayerButton || button == twoPlayerButton) {
        const int players = button == singlePlayerButton ? 1 : 2;
        ensureGameWindowInitialized();
        ModeSelectWindow* modes = Screens::instance()->modeSelect;
        changeTo(ScreenId::modeSelect, false, [modes, players] {
            // The player count first: becoming active computes the bonus locks for it.
            modes->setNumPlayers(players);
            modes->setAlwaysActive(true);
        });
    } else if (button == galleryButton) {
        ensureGameWindowInitialized();
        // The gallery shows the totals of the moment of the press.
        TotalEntitiesEaten::instance()->copyActiveToGallery();
        EntityGallery* gallery = Screens::instance()->entityGallery;
        changeTo(ScreenId::entityGallery, false, [gallery] { gallery->setAlwaysActive(true); });
    } else if (button == optionsButton) {
        ensureGameWindowInitialized();
        OptionsWindow* options = Screens::instance()->optionsWindow;
        changeTo(ScreenId::optionsWindow, true, [options] {
            options->setFromWindow(1);
            options->setAlwaysActive(true);
        });
    } else if (button == changePlayerButton) {
        // No call to ensureGameWindowInitialized() is needed: updateSelf() shows this button only
        // while a profile is active.
        ChangePlayerWindow* players = Screens::instance()->changePlayerWindow;
        changeTo(ScreenId::changePlayerWindow, true, [players] {
            players->setAlwaysActive(true);
            players->loadPlayerButtons();
            players->setSelectedToActive();
        });
    } else if (button == exitButton) {
        // The menu stays visible behind the confirmation.
        setAlwaysActive(false);
        ConfirmExitWindow* confirm = Screens::instance()->confirmExitWindow;
        // The dialog is raised before its transition is set, so that it slides in above the menu
        // and not behind it.
        manager->moveChildToTopMes(confirm);
        confirm->setTransition(ScreenParts::make(ZGUI::transitionSlideFrom, kExitDialogSeconds,
                                                 ZGUI::transitionOpacityIn, kSlideFromAboveDegrees));
        confirm->setAlwaysActive(true);
    } else if (button == highScoresButton) {
        // The online screens take over at once, without a transition.
        HighScoreStartWindow* start = Screens::instance()->highScoreStartWindow;
        start->setAlwaysActive(true);
        start->initVars(2);
        start->setVisible(true);
        // changeScreen() is not used on this path, so the menu has to end its own activity and
        // hide itself.
        setAlwaysActive(false);
        setVisible(false);
    }
}

// The active profile is read anew on each update. A change of player, or a default profile made by
// a button press, therefore shows up without the menu being told.
void MainMenu::updateSelf() {
    ZGUI::Window::updateSelf();
    Profiles* profiles = Profiles::instance();
    const bool active = profiles->hasActiveProfile();
    welcomeLabel->setVisible(active);
    changePlayerButton->setVisible(active);
    if (active) welcomeLabel->setText(ZGUI::StringTable::instance()->getString("profilewelcome", profiles->activeProfile));
}

// Only marks the maps; the loading and unloading happen in loadUnloadNeeded(), which both callers
// run afterwards.
void MainMenu::setTrophyMapsNeeded(bool needed) {
    for (ZGUI::ImageMapCellPair* pair : {onePlayerTrophyPicture, twoPlayerTrophyPicture}) {
        if (!pair) continue;
        pair->getImageMap()->setAlwaysNeeded(needed);
        // The needed flag is separate from the always-needed one; left set, it could keep the map
        // loaded after the menu is gone.
        if (!needed) pair->getImageMap()->setNeeded(false);
    }
}

void MainMenu::messageBecomeVisible() {
    setTrophyMapsNeeded(true);
    LevelProgress* progress = LevelProgress::instance();
    // The medal counts are brought up to date before they are compared below.
    progress->calcLevelCompletionStats();
    // Gold on every level, main and bonus together, in timed mode.
    LevelDefinitions* levels = LevelDefinitions::instance();
    // With 50 main and 20 bonus levels, 70 gold medals earn the trophy and 69 do not. One- and
    // two-player levels are counted apart, so either trophy can be earned without the other.
    const int onePlayerLevels = int(levels->mainSingleLevels.size() + levels->bonusSingleLevels.size());
    const int twoPlayerLevels = int(levels->mainTwoLevels.size() + levels->bonusTwoLevels.size());
    onePlayerTrophy = progress->getNumSingleGoldTimed() >= onePlayerLevels;
    twoPlayerTrophy = progress->getNumTwoGoldTimed() >= twoPlayerLevels;
    // Has to come after the marking above. Both maps are asked for whichever trophy is earned;
    // draw() goes by the two flags.
    ZGUI::ImageMaps::instance()->loadUnloadNeeded();
    ZGUI::Window::messageBecomeVisible();
}

void MainMenu::messageBecomeInvisible() {
    // Unmarked first, so that the pass on the next line can let the maps go.
    setTrophyMapsNeeded(false);
    ZGUI::ImageMaps::instance()->loadUnloadNeeded();
    ZGUI::Window::messageBecomeInvisible();
}

void MainMenu::drawTrophy(ZGUI::ImageMapCellPair* pair) {
    // A missing or unloaded picture leaves out the trophy and nothing else.
    if (!pair || !pair->getImageMap()->getLoaded()) return;
    ZGUI::ImageMap* map = pair->getImageMap();
    // The map belongs to the registry and may be used elsewhere, so the cell and a plain white
    // colour are set before each blit and not assumed.
    pair->setCell();
    map->setBlitColour(1, 1, 1, 1);
    map->blitAlphaRectFx(0, 0, 0, 1, float(getOpacity()), false, false);
}

// Draws from back to front: the main picture, the earned trophies, then the window's own drawing
// on top. Picture and trophies take the window's opacity, so they fade with the menu during a
// transition.
void MainMenu::draw() {
    mainPicture->blitAlphaRectFx(getLeft(), getTop(), float(getOpacity()));
    if (onePlayerTrophy) drawTrophy(onePlayerTrophyPicture);
    if (twoPlayerTrophy) drawTrophy(twoPlayerTrophyPicture);
    ZGUI::Window::draw();
}

void MainMenu::drawBetweenWindowAndTransition() {}

void MainMenu::messageMouseMove(int x, int y, int button, bool moved) { ZGUI::Window::messageMouseMove(x, y, button, moved); }
