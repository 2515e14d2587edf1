#pragma once
// The main menu, named "mainmenu": the main picture, a framed panel of six
// buttons (one player, two players, high scores, gallery, options, quit), a
// welcome line naming the active profile with a change-player button beside
// it, a notice line, and up to two trophies for a gold medal on every one-
// or two-player level. Every front-end screen starts from here. Owns its
// widgets, its panel and its picture; the trophy cells belong to the
// picture registry.
#include "screenbase/Screens.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"
#include "zgui/ui/Window.h"

#include <functional>
#include <memory>

namespace ZGUI {
class ChunkedImage;
class FancyWindow;
class ImageMapCellPair;
class Label;
class TextButton;
}  // namespace ZGUI

class MainMenu : public ZGUI::Window, public ZGUI::Listener {
public:
    MainMenu();
    ~MainMenu() override;

    void updateSelf() override;
    void drawBetweenWindowAndTransition() override;
    void draw() override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageBecomeVisible() override;
    void messageBecomeInvisible() override;
    void buttonReleased(ZGUI::Button* button) override;

    // Makes the default profile active when none is.
    void ensureGameWindowInitialized();

    bool hasOnePlayerTrophy() const { return onePlayerTrophy; }
    bool hasTwoPlayerTrophy() const { return twoPlayerTrophy; }
    ZGUI::TextButton* getSinglePlayerButton() const { return singlePlayerButton; }
    ZGUI::TextButton* getTwoPlayerButton() const { return twoPlayerButton; }
    ZGUI::TextButton* getGalleryButton() const { return galleryButton; }
    ZGUI::TextButton* getOptionsButton() const { return optionsButton; }
    ZGUI::TextButton* getHighScoresButton() const { return highScoresButton; }
    ZGUI::TextButton* getExitButton() const { return exitButton; }
    ZGUI::TextButton* getChangePlayerButton() const { return changePlayerButton; }
    ZGUI::Label* getWelcomeLabel() const { return welcomeLabel; }

private:
    // Fades the menu out and the target in (0.25 s each; slideIn adds a
    // slide from above to the target's fade); prepare gives the target its
    // setters and makes it always-active before the transitions are chained.
    void changeTo(ScreenId target, bool slideIn, const std::function<void()>& prepare);
    void setTrophyMapsNeeded(bool needed);
    void drawTrophy(ZGUI::ImageMapCellPair* pair);

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* singlePlayerButton = nullptr;
    ZGUI::TextButton* twoPlayerButton = nullptr;
    ZGUI::TextButton* galleryButton = nullptr;
    ZGUI::TextButton* optionsButton = nullptr;
    ZGUI::TextButton* highScoresButton = nullptr;
    ZGUI::TextButton* exitButton = nullptr;
    ZGUI::TextButton* changePlayerButton = nullptr;
    ZGUI::Label* welcomeLabel = nullptr;
    ZGUI::Label* noticeLabel = nullptr;
    std::unique_ptr<ZGUI::ChunkedImage> mainPicture;
    ZGUI::FancyWindow* buttonPanel = nullptr;
    bool onePlayerTrophy = false;
    bool twoPlayerTrophy = false;
    ZGUI::ImageMapCellPair* onePlayerTrophyPicture = nullptr;
    ZGUI::ImageMapCellPair* twoPlayerTrophyPicture = nullptr;
};
