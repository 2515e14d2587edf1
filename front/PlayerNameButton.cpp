/*
 * Passes on the base button's caption, which is the profile name.
 */
#include "front/PlayerNameButton.h"

str PlayerNameButton::getText() const { return ZGUI::MenuButton::getText(); }
