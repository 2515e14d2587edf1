#include "front/LoadingDisplay.h"

#include "zgui/core/StringTable.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"

LoadingDisplay* LoadingDisplay::sInstance = nullptr;

LoadingDisplay* LoadingDisplay::instance() {
    if (!sInstance) sInstance = new LoadingDisplay;
    return sInstance;
}

void LoadingDisplay::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

void LoadingDisplay::drawLoadingMessage() {
    const str text = ZGUI::StringTable::instance()->getString("ingameloading");
    ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(0);
    if (!font) return;
    font->setColour(0, 0, 0.2, 1);
    font->drawStringFromLeft(text, 21, 21);
    font->setColour(1, 1, 1, 1);
    font->drawStringFromLeft(text, 20, 20);
}
