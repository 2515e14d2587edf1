/*
 * Builds the level map from the catalogue and the player's progress, draws it, and turns button
 * releases into a level start or a return to the main menu. calculateScreenState is the way in: it
 * frees the previous widget set, builds a new one for timeMode, numPlayers and levelType, then
 * works out which buttons are enabled. On each update updateSelf stores the pupil positions that
 * drawPupils later uses, and draw paints from the map upward. The chapter pictures and medal cells
 * are set up once in the constructor; widgets, level records and the map picture go when
 * transitionFinished reports a finished fade-out.
 */
#include "front/LevelSelect.h"

#include "front/GraphicButtonHoverText.h"
#include "front/MainMenu.h"
#include "play/Cheats.h"
#include "play/ScriptManager.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "zgui/core/Input.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/ChunkedImage.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <algorithm>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTimed = 1;
constexpr int kUntimed = 0;
constexpr int kMainLevels = 0;
constexpr int kBonusLevels = 1;
constexpr int kMedalGold = 0;
constexpr int kMedalBronze = 2;
constexpr double kBackSeconds = 0.25;
constexpr double kFadeInDegrees = 90.0;
// A level button's picture is centred on the catalogue's map position.
constexpr int kButtonHalf = 13;
// The map goo's eyes, and how far a pupil may move toward the pointer:
// the full reach from kPupilFullReachAt pixels away, proportionally nearer.
constexpr double kLeftEyeX = 373, kLeftEyeY = 169;
constexpr double kRightEyeX = 427, kRightEyeY = 169;
constexpr double kPupilReach = 12.0;
constexpr double kPupilFullReachAt = 150.0;
constexpr double kPupilCentredWithin = 0.1;
// The panel's text colour.
constexpr double kTextR = 0.06, kTextG = 0.11, kTextB = 0.36, kTextA = 1.0;

str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

// The chapter pictures in their drawing order, and the level that opens each.
struct ChapterRow {
    const char* cell;
    const char* firstLevel;
};
constexpr ChapterRow kChapters[] = {
    {.cell = "level_dino_active", .firstLevel = "dinopart1"},
    {.cell = "level_egypt_active", .firstLevel = "egyptpart1"},
    {.cell = "level_future_active", .firstLevel = "futurepart1"},
    {.cell = "level_japan_active", .firstLevel = "japanpart1"},
    {.cell = "level_rome_active", .firstLevel = "romepart1"},
};
// The assertion checks the count alone. The rows must also stay in the order of the Chapter enum,
// because getChapterPicture(chapterEgypt) returns whatever was built from row 1.
static_assert(std::size(kChapters) == LevelSelect::numChapters);

// The title by time mode, level type and players.
struct TitleRow {
    int timeMode;
    int levelType;
    int players;
    const char* key;
};
constexpr TitleRow kTitles[] = {
    {.timeMode = kUntimed, .levelType = kMainLevels, .players = 1, .key = "levelselectuntimed"},
    {.timeMode = kUntimed, .levelType = kMainLevels, .players = 2, .key = "levelselectuntimed2"},
    {.timeMode = kUntimed, .levelType = kBonusLevels, .players = 1, .key = "levelselectuntimedbonus"},
    {.timeMode = kUntimed, .levelType = kBonusLevels, .players = 2, .key = "levelselectuntimedbonus2"},
    {.timeMode = kTimed, .levelType = kMainLevels, .players = 1, .key = "levelselecttimed"},
    {.timeMode = kTimed, .levelType = kMainLevels, .players = 2, .key = "levelselecttimed2"},
    {.timeMode = kTimed, .levelType = kBonusLevels, .players = 1, .key = "levelselecttimedbonus"},
    {.timeMode = kTimed, .levelType = kBonusLevels, .players = 2, .key = "levelselecttimedbonus2"},
};

// The catalogue list a level type and player count show; null for none.
const std::vector<LevelDefinition*>* catalogueList(int levelType, int players) {
    LevelDefinitions* defs = LevelDefinitions::instance();
    // A player count other than 1 selects the two-player list. The pointer refers to the
    // catalogue's own vector, so the caller must not free it.
    if (levelType == kMainLevels) return players == 1 ? &defs->mainSingleLevels : &defs->mainTwoLevels;
    if (levelType == kBonusLevels) return players == 1 ? &defs->bonusSingleLevels : &defs->bonusTwoLevels;
    return nullptr;
}

// A pupil: toward the pointer by up to the full reach, centred when the
// pointer is (nearly) on the eye.
ZGUI::Vector2d pupilFor(ZGUI::Vector2d eye, ZGUI::Vector2d pointer) {
    ZGUI::Vector2d d = pointer - eye;
    const double r = d.getR();
    // A zero offset has no direction to normalise, so tiny distances are handled apart. Otherwise
    // a pointer 75 pixels away gives 75 / 150 = 0.5 and moves the pupil 6 pixels, while 300 pixels
    // clamps to 1.0 and moves it the full 12.
    if (r > kPupilCentredWithin) {
        d.normalize();
        d.setR(kPupilReach * std::clamp(r / kPupilFullReachAt, 0.0, 1.0));
    } else {
        d = ZGUI::Vector2d(0, 0);
    }
    return eye + d;
}

}  // namespace

LevelSelect::LevelSelect() {
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    pupil = maps->getPair("level_goo_pupil");
    glow = maps->getPair("level_button_active_glow");
    flashRising = true;
    flashLevel = 0.0;
    goldMedal = maps->getPair("level_medal_gold");
    silverMedal = maps->getPair("level_medal_silver");
    bronzeMedal = maps->getPair("level_medal_bronze");

    setName("levelselect");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(kWidth, kHeight);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    setFillOutside(true);

    ScriptManager::instance()->setLevelSelect(this);

    const Options* options = Options::instance();
    for (size_t i = 0; i < chapterPictures.size(); ++i) {
        auto picture = std::make_unique<ZGUI::Graphic>();
        // Centres the 800 by 600 map area in the configured size: at 1024 by 768 the offset is
        // (112, 84). It is worked out once, when the screen is constructed.
        picture->setPixAlPos((options->getWidth() - kWidth) / 2, (options->getHeight() - kHeight) / 2);
        picture->calcAlignCoord();
        // A missing cell leaves the picture empty: it draws nothing.
        if (ZGUI::ImageMapCellPair* pair = maps->getPair(kChapters[i].cell))
            picture->setGraphic(pair->getImageMap(), pair->getCell());
        picture->setNeverContains(true);
        chapterPictures[i] = std::move(picture);
    }
}

LevelSelect::~LevelSelect() {
    // The registration is cleared only while it still names this screen, so that another level
    // select registered since keeps its entry.
    if (ScriptManager::exists() && ScriptManager::instance()->getLevelSelect() == this)
        ScriptManager::instance()->setLevelSelect(nullptr);
    // This must run before the pictures are reset: when a map picture is still held, it ends in
    // setChapterMapsNeeded, which dereferences each chapter picture.
    deleteButtonsAndBackground();
    for (auto& picture : chapterPictures) picture.reset();
}

void LevelSelect::messageActivate() { ZGUI::Window::messageActivate(); }

// ------------------------------------------------------------ the widgets

template <typename T, typename... Args>
T* LevelSelect::makeWidget(Args&&... args) {
    // The widgets vector owns the object, and the returned raw pointer is borrowed, valid until
    // deleteButtonsAndBackground. The caller still has to add the widget to a parent window.
    auto widget = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = widget.get();
    raw->setUseVirtCoordPos(false, false);
    raw->setUseVirtCoordDim(false, false);
    widgets.push_back(std::move(widget));
    return raw;
}

ZGUI::Label* LevelSelect::makePanelLabel(ZGUI::Window* parent, const str& key, int alignX, int x, int y) {
    auto* label = makeWidget<ZGUI::Label>();
    label->setAlign(alignX, ZGUI::alignTop);
    label->setPixAlPos(x, y);
    label->setColour(kTextR, kTextG, kTextB, kTextA);
    if (!key.empty()) label->setText(text(key));
    parent->addWindow(label);
    return label;
}

// A text button in the bottom right corner, above the other widgets.
ZGUI::TextButton* LevelSelect::makeCornerButton(const str& key, const str& tipKey, int bottom) {
    auto* button = makeWidget<ZGUI::TextButton>();
    button->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    button->setPixAlPos(10, bottom);
    button->setPixSize(150, 36);
    button->setText(text(key));
    button->setAlwaysOnTop(true);
    button->setTooltip(true, text(tipKey));
    button->setListener(this);
    addWindow(button);
    return button;
}

// Expects the previous set to be gone, because makeWidget and addLevelButton append to their
// lists. The two panels are made before the labels that go into them, an order the freeing loop
// relies on as well.
void LevelSelect::createButtonsAndBackground() {
    backButton = makeCornerButton("levelselectbackbutton", "levelselectbackbuttontip", 10);
    playButton = makeCornerButton("levelselectplaygame", "levelselectplaygametip", 45);

    levelNameHeightTimed = 2;
    levelNameHeightUntimed = 35;

    infoPanel = makeWidget<ZGUI::Window>();
    infoPanel->setPixAlPos(285, 303);
    infoPanel->setPixSize(231, 96);
    addWindow(infoPanel);
    timePanel = makeWidget<ZGUI::Window>();
    timePanel->setPixAlPos(276, 330);
    timePanel->setPixSize(130, 200);
    addWindow(timePanel);

    levelNameLabel = makePanelLabel(infoPanel, "", ZGUI::alignCenter, 0, levelNameHeightTimed);
    completedLabel = makePanelLabel(infoPanel, "levelcompleted", ZGUI::alignCenter, 0, 50);
    unlockText = makeWidget<ZGUI::TextBox>(ZGUI::alignCenter, ZGUI::alignCenter);
    unlockText->setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    unlockText->setPixSize(200, 96);
    unlockText->setText("no text");
    unlockText->setBackColour(1, 1, 1, 0);
    infoPanel->addWindow(unlockText);

    bestTimeCaption = makePanelLabel(timePanel, "levelselecttimeleft", ZGUI::alignRight, 0, 0);
    // Captions sit inside timePanel but values are children of the screen, so the rows are kept
    // level by matching numbers: the panel's top of 330 plus the gold caption's 17 gives the gold
    // value's 347. The panel ends at 276 + 130 = 406, ten pixels left of the values.
    bestTimeValue = makePanelLabel(this, "", ZGUI::alignLeft, 416, 330);
    goldCaption = makePanelLabel(timePanel, "levelselectgoldtime", ZGUI::alignRight, 0, 17);
    goldValue = makePanelLabel(this, "", ZGUI::alignLeft, 416, 347);
    silverCaption = makePanelLabel(timePanel, "levelselectsilvertime", ZGUI::alignRight, 0, 34);
    silverValue = makePanelLabel(this, "", ZGUI::alignLeft, 416, 364);
    bronzeCaption = makePanelLabel(timePanel, "levelselectbronzetime", ZGUI::alignRight, 0, 51);
    bronzeValue = makePanelLabel(this, "", ZGUI::alignLeft, 416, 381);

    titleLabel = makeWidget<ZGUI::Label>();
    titleLabel->setPixAlPos(276, 14);
    addWindow(titleLabel);

    if (const std::vector<LevelDefinition*>* list = catalogueList(levelType, numPlayers))
        for (const LevelDefinition* def : *list)
            addLevelButton(def->name, def->numPlayers, def->deadly, def->bonus, def->unlockRequireCompleted,
                           def->unlockRequireBronze, def->unlockRequireSilver, def->unlockRequireGold, def->buttonX,
                           def->buttonY);

    mapPicture = std::make_unique<ZGUI::ChunkedImage>(ZGUI::Pathnames::instance()->getGraphics(), "level_page");
    setTitle();
    setChapterMapsNeeded(true);
}

void LevelSelect::setTitle() {
    for (const TitleRow& row : kTitles)
        if (row.timeMode == timeMode && row.levelType == levelType && row.players == numPlayers) {
            titleLabel->setText(text(row.key));
            return;
        }
    titleLabel->setText("");
}

void LevelSelect::addLevelButton(const str& name, int players, bool deadly, bool bonus, int completedNeeded,
                                 int bronzeNeeded, int silverNeeded, int goldNeeded, int x, int y) {
    // Ownership passes to the LevelButton made at the end; addWindow links the button into the
    // screen. Its hover text starts empty, so it draws none until setHoverText is called.
    auto* button = new GraphicButtonHoverText();
    button->setGraphic("level_button_active", "level_button_active_down", "level_button_active_over",
                       "level_button_inactive");
    button->setUseVirtCoordPos(false, false);
    button->setUseVirtCoordDim(false, false);
    button->setPixAlPos(x - kButtonHalf, y - kButtonHalf);
    button->setListener(this);
    button->setName(name);
    addWindow(button);
    levels.push_back(std::make_unique<LevelButton>(name, players, deadly, bonus, completedNeeded, bronzeNeeded,
                                                   silverNeeded, goldNeeded, button));
}

void LevelSelect::deleteButtonsAndBackground() {
    // The buttons are unlinked from the screen first, since clearing the list destroys them and
    // the window would be left with dead children.
    for (auto& level : levels) removeWindow(level->getButton());
    levels.clear();
    // Working from the back frees a label before the panel that holds it, so getParent() still
    // returns a live window when the label is unlinked.
    while (!widgets.empty()) {
        ZGUI::Window* w = widgets.back().get();
        if (ZGUI::Window* parent = w->getParent()) parent->removeWindow(w);
        widgets.pop_back();
    }
    backButton = playButton = nullptr;
    infoPanel = timePanel = nullptr;
    levelNameLabel = completedLabel = nullptr;
    unlockText = nullptr;
    bestTimeCaption = bestTimeValue = goldCaption = goldValue = nullptr;
    silverCaption = silverValue = bronzeCaption = bronzeValue = titleLabel = nullptr;
    // The map picture doubles as the sign that the chapter maps are held, so a repeated call does
    // not release them again.
    if (mapPicture) {
        mapPicture.reset();
        setChapterMapsNeeded(false);
    }
}

// The chapter pictures' maps are held while the map is in use.
void LevelSelect::setChapterMapsNeeded(bool needed) {
    for (const auto& picture : chapterPictures)
        if (ZGUI::ImageMap* map = picture->getImageMap()) {
            map->setAlwaysNeeded(needed);
            map->setNeeded(needed);
        }
    ZGUI::ImageMaps::instance()->loadUnloadNeeded();
}

// ------------------------------------------------------------ which levels are open

void LevelSelect::calculateScreenState() {
    // The counts come first because decideOpenLevels asks lockedButtonUnlocked, which compares
    // against them. The widgets must exist before the levels are decided, and the chapter pictures
    // come last because for main levels they follow the enabled state of the level buttons.
    LevelProgress::instance()->calcLevelCompletionStats();
    deleteButtonsAndBackground();
    createButtonsAndBackground();
    if (levelType == kMainLevels)
        playButton->setVisible(true);
    else if (levelType == kBonusLevels)
        playButton->setVisible(false);
    decideOpenLevels();
    showChapterPictures();
}

// Goes through the list in order, enabling finished levels and the first unfinished main level.
// For four main levels of which the first and last are finished, levels 0, 1 and 3 are enabled,
// level 2 is disabled and firstOpenLevel becomes 1.
void LevelSelect::decideOpenLevels() {
    LevelProgress* progress = LevelProgress::instance();
    const bool allLevels = Cheats::instance()->getAllLevels();
    firstOpenLevel = -1;
    bool firstOpenToFind = true;
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelButton& level = *levels[i];
        level.completed = false;
        if (timeMode == kTimed) {
            progress->getProgressVars(kTimed, level.name, numPlayers, level.deadly, level.completed, level.bestTime);
            level.calculateMedal();
        } else if (timeMode == kUntimed) {
            // A level finished against the clock counts as finished here too.
            progress->getProgressVars(kUntimed, level.name, numPlayers, level.deadly, level.completed,
                                      level.bestTime);
            if (!level.completed)
                progress->getProgressVars(kTimed, level.name, numPlayers, level.deadly, level.completed,
                                          level.bestTime);
        }
        ZGUI::GraphicButton* button = level.getButton();
        // With the all-levels cheat each level leaves here, so firstOpenLevel stays -1 even if
        // some are unfinished.
        if (level.completed || allLevels) {
            button->setDisabled(false);
            continue;
        }
        button->setDisabled(true);
        if (!level.bonus) {
            if (firstOpenToFind) {
                button->setDisabled(false);
                firstOpenLevel = int(i);
                firstOpenToFind = false;
            }
        } else if (level.lockedButtonUnlocked()) {
            // Bonus levels open by their own requirements, whatever their place in the list, and
            // never become firstOpenLevel.
            button->setDisabled(false);
        }
    }
}

void LevelSelect::showChapterPictures() {
    for (size_t i = 0; i < chapterPictures.size(); ++i) {
        // A chapter counts as reached when its opening level has an enabled button, so the
        // all-levels cheat reveals it too; a list without that level hides the picture.
        if (levelType == kMainLevels)
            chapterPictures[i]->setVisible(getLevelButtonAvailable(kChapters[i].firstLevel));
        else if (levelType == kBonusLevels)
            chapterPictures[i]->setVisible(true);
    }
}

bool LevelSelect::getLevelButtonAvailable(const str& name) const {
    for (const auto& level : levels)
        if (level->name == name) return level->getButton()->isEnabled();
    return false;
}

// ------------------------------------------------------------ buttons

void LevelSelect::buttonReleased(ZGUI::Button* button) {
    if (!button) return;
    if (button == backButton) {
        goToMainMenu();
        return;
    }
    if (button == playButton) {
        // The target may be -1, and it is kept across rebuilds, so it can also lie beyond the end
        // of a shorter list. In either case the release does nothing.
        if (playTarget >= 0 && playTarget < int(levels.size())) {
            const LevelButton& level = *levels[size_t(playTarget)];
            setTransitionToLevel(level.name, timeMode, numPlayers, level.deadly, this);
        }
        return;
    }
    for (const auto& level : levels)
        if (level->getButton() == button) {
            setTransitionToLevel(level->name, timeMode, numPlayers, level->deadly, this);
            return;
        }
}

void LevelSelect::goToMainMenu() {
    ZGUI::Window* mainMenu = Screens::instance()->window(ScreenId::mainMenu);
    if (!mainMenu) return;
    mainMenu->setAlwaysActive(true);
    ZGUI::Manager::instance()->moveChildToTopMes(mainMenu);
    // The menu has been made active and moved to the top before the fades are requested. When this
    // screen's fade-out ends, transitionFinished frees its widgets.
    ScreenParts::changeScreen(this, ScreenParts::make(ZGUI::transitionFadeOut, kBackSeconds),
                              ScreenParts::make(ZGUI::transitionFadeIn, kBackSeconds, 0, kFadeInDegrees),
                              ScreenId::mainMenu);
}

// ------------------------------------------------------------ the frame

void LevelSelect::updateSelf() {
    updateMedalTimeDisplay();
    updateHighlightFlash();
    ZGUI::Window::updateSelf();

    ZGUI::Input* input = ZGUI::Input::instance();
    // Eye positions are relative to the screen's corner, so the pointer is converted to match:
    // with the left edge at 112, a mouse x of 485 becomes 373, the left eye's x.
    const ZGUI::Vector2d pointer(input->getMouseX() - getLeft(), input->getMouseY() - getTop());
    leftPupil = pupilFor(ZGUI::Vector2d(kLeftEyeX, kLeftEyeY), pointer);
    rightPupil = pupilFor(ZGUI::Vector2d(kRightEyeX, kRightEyeY), pointer);
}

void LevelSelect::draw() {
    const float opacity = float(getOpacity());
    if (mapPicture) mapPicture->blitAlphaRectFx(getLeft(), getTop(), opacity);
    for (const auto& picture : chapterPictures)
        if (picture->isVisible()) {
            // Chapter pictures are drawn by hand and not as children, so the screen's current
            // opacity has to be given to them before each draw.
            picture->setOpacity(opacity);
            picture->draw();
        }
    drawHighlightFlash();
    ZGUI::Window::draw();
}

void LevelSelect::drawBetweenWindowAndTransition() {
    drawMedals();
    drawPupils();
}

void LevelSelect::drawMedals() {
    // decideOpenLevels rates levels in timed mode only, so untimed records hold no medal to show.
    if (timeMode != kTimed) return;
    ZGUI::ImageMapCellPair* medals[] = {goldMedal, silverMedal, bronzeMedal};
    const float opacity = float(getOpacity());
    for (const auto& level : levels) {
        // The code 3 for no medal is skipped here, which also keeps the index inside the
        // three-entry array.
        if (level->medal < kMedalGold || level->medal > kMedalBronze) continue;
        ZGUI::ImageMapCellPair* cell = medals[level->medal];
        if (!cell) continue;
        ZGUI::GraphicButton* button = level->getButton();
        // A pressed button's medal moves one pixel right and down, so a button at x 187 has its
        // medal drawn at 188 from the screen's left edge.
        const int pressed = button->getState() == ZGUI::buttonDown ? 1 : 0;
        cell->setCell();
        ZGUI::ImageMap* map = cell->getImageMap();
        map->setBlitColour(1, 1, 1, 1);
        map->blitAlphaRectFx(getLeft() + button->getPixPosX() + pressed, getTop() + button->getPixPosY() + pressed,
                             0.0f, 1.0f, opacity, false, false);
    }
}

void LevelSelect::drawPupils() {
    if (!pupil) return;
    pupil->setCell();
    ZGUI::ImageMap* map = pupil->getImageMap();
    map->setBlitColour(1, 1, 1, 1);
    const float opacity = float(getOpacity());
    // The stored points already include the eye's centre, so the pupil is centred on them: looking
    // fully right, the left one lands at 373 + 12 = 385.
    for (const ZGUI::Vector2d& at : {leftPupil, rightPupil})
        map->blitAlphaFxFCenter(float(getLeft() + at.x), float(getTop() + at.y), 0.0f, 1.0f, opacity, false, false);
}

void LevelSelect::transitionFinished(bool isIn) {
    ZGUI::Window::transitionFinished(isIn);
    // A finished fade-in must keep the widgets, as the screen is then in use. After a fade-out,
    // calculateScreenState has to run before the map and its buttons can appear again.
    if (!isIn) deleteButtonsAndBackground();
}
