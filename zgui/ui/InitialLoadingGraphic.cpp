/*
 * Keeps one shared caption object, built on the first call of instance and drawn centred across
 * the screen in a colour given per call.
 */
#include "zgui/ui/InitialLoadingGraphic.h"

#include "text/TTextGraphic.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Settings.h"
#include "zgui/core/StringTable.h"

namespace ZGUI {

namespace {
constexpr unsigned kCaptionBox = 800;
constexpr unsigned kCentredLines = 1;
constexpr unsigned kLineHeight = 45;
}  // namespace

InitialLoadingGraphic* InitialLoadingGraphic::sInstance = nullptr;

InitialLoadingGraphic* InitialLoadingGraphic::instance() {
    if (!sInstance) sInstance = new InitialLoadingGraphic;
    return sInstance;
}

void InitialLoadingGraphic::deleteInstance() {
    delete sInstance;
    // Makes exists() false again; a later instance() would build a new caption.
    sInstance = nullptr;
}

InitialLoadingGraphic::InitialLoadingGraphic() {
    const str text = StringTable::instance()->getString("startgameloading");
    const str font = Pathnames::instance()->getFonts() + "sh.mvec";
    // With an empty text no graphic is made, and draw returns at once.
    if (!text.empty())
        caption = TTextGraphic::Create(text, kCaptionBox, kCaptionBox, kCentredLines, font.c_str(), kLineHeight,
                                       TColor(1, 1, 1, 1));
}

InitialLoadingGraphic::~InitialLoadingGraphic() { TTextGraphic::Destroy(caption); }

void InitialLoadingGraphic::draw(float r, float g, float b) {
    if (!caption) return;
    const int w = Settings::current().width, h = Settings::current().height;
    caption->SetColor(TColor(r, g, b, 1));
    // At 1024 x 768 the 800-wide box starts at x = 112, y = 688. On a screen narrower than 800 x
    // goes negative, which keeps the box centred.
    caption->Draw(TVec2(float((w - int(kCaptionBox)) / 2), float(h - 80)), 200, 1.0f, 0, 1.0f, nullptr);
}

}  // namespace ZGUI
