#pragma once
// Shared steps of the in-game dialogs: the set-up each of them starts with,
// a text from the string table, and play starting again on the level the
// gameplay screen is playing.
#include "platform/str.h"

class GameWindow;

namespace ZGUI {
class FancyWindow;
}  // namespace ZGUI

namespace DialogParts {

// A dialog's own settings: its screen name, its title (the key's text), not
// always-active, not raised by a press, a fixed size in screen pixels,
// centred on the screen, goo blobs scattered from the seed.
void setUp(ZGUI::FancyWindow& dialog, const char* name, const char* titleKey, int width, int height, int gooSeed);

// The string table's text of the key.
str text(const str& key);

// The gameplay screen takes the input, loads its level again (the same
// multi-level, time mode, players and deadly flag) and is unpaused.
void restartLevel(GameWindow& game);

}  // namespace DialogParts
