#pragma once
// The gameplay screen's ways to the other screens: into the pause dialog,
// and at the end of a level (half a second after the win or the loss) to the
// failure window, the victory window, the end comic or the credits, each
// with the music that goes with it; what the victory window and the saved
// progress are told of a won level; what the failure window says of a lost
// one. The gameplay screen owns it and forwards to it; it holds the screen,
// which outlives it.
#include "screenbase/Screens.h"

class GameWindow;
enum class LevelLoss;

class PlayScreenChanges {
public:
    explicit PlayScreenChanges(GameWindow& game) : game(game) {}

    // The pause dialog slides in and play pauses, unless paused, a tip shows
    // or the dialog is already sliding in.
    void openPauseDialog();
    // Once the screen has no transition running: the route of a level won
    // (its end comic, the credits or the victory window) or lost (the
    // failure window) when its half second has passed.
    void updateEndOfLevel();
    void toFailureWindow();
    void toVictoryWindow();
    // A second's fade to the background colour; the credits fade in when it ends.
    void toCredits();
    // A second's fade to black; the end comic fades in when it ends.
    void toEndComic();
    // After the plain (not deadly) win of the final journey.
    bool hasCreditsAtEndOfLevel() const;
    // The end of the screen's fade-out to the end comic or the credits.
    void transitionFinished(bool in);
    // The victory window gets the level time in whole milliseconds and the
    // eaten list; the meals join the profile's totals and, unless a
    // developer function changed a goo's size, the result its progress.
    void setVictoryVars();
    // The failure window's message for why the level was lost.
    void showLoss(LevelLoss why);

private:
    // An out-transition on the screen, which then pauses.
    void leaveWithTransition(double seconds);
    // The same, changing to a dialog that slides in when the screen has
    // faded out.
    void leaveFor(ScreenId to);
    // The level's song out, the jukebox off, the front-end loop in.
    void musicToFrontEnd();

    GameWindow& game;
};
