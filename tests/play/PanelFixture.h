#pragma once
// Shared pieces of the play panels' tests: the widget tests' headless
// platform and frame readers over the built data set (or over fonts alone,
// for missing pictures), panels that the fixture owns and shows in the root
// window, texts and prototypes a test adds, a multi-level filled with levels
// of given targets, and the spans of text a frame drew.
#include "support/TempDir.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/WorldFixture.h"
#include "zgui/core/Colour.h"
#include "zgui/ui/Window.h"
#include "zgui/widgets/WidgetFixture.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class TTextGraphic;

// A multi-level of levels with the given target areas, read from a file in
// the per-user folder (the levels' own files are not there, so they stay empty), playing
// the level at the given index; -1 (or no targets) plays none.
class FixtureMultiLevel : public MultiLevel {
public:
    FixtureMultiLevel(const std::vector<double>& targets, int current) : MultiLevel(nullptr) {
        std::string xml = "<multilevel>";
        for (double t : targets) xml += "<level name=\"fixture\" triggerarea=\"" + std::to_string(int(t)) + "\"/>";
        xml += "</multilevel>";
        userDir->write("fixture.xml", xml);
        if (current >= 0) readXML("user:fixture.xml");
        for (int i = 0; i < current; ++i) next();
    }
    // The running platform's per-user folder, set by the panel tests.
    static inline const TempDir* userDir = nullptr;
};

// One horizontal span of text ink: from (x1, y) to (x2, y) with its alpha.
using Span = std::tuple<float, float, float, int>;

class PanelTest : public WidgetTest {
protected:
    explicit PanelTest(Pictures pictures = kDataSetPictures);
    ~PanelTest() override;

    // Makes a panel, shows it in the root window and keeps it until the end.
    template <typename T, typename... Args>
    T* make(Args&&... args) {
        auto panel = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = panel.get();
        root()->addWindow(raw);
        panels.push_back(std::move(panel));
        return raw;
    }

    // Adds rows to the string table (after it has loaded).
    static void addTexts(const std::vector<std::pair<std::string, std::string>>& rows);
    // An entity of that name, display-name key and colour.
    static std::shared_ptr<ElementEntity> entity(const std::string& name, const std::string& displayKey,
                                                 ZGUI::Colour colour = ZGUI::Colour(0));

    // The spans of text drawn, sorted; each moved by (dx, dy).
    static std::vector<Span> textSpans(const std::vector<TDrawRecord>& records, float dx = 0, float dy = 0);
    // What the text graphic draws with its box's top-left corner at (x, y).
    static std::vector<Span> drawnAt(TTextGraphic* text, int x, int y, int extraSpacing);

    std::unique_ptr<TestPrototypes> prototypes;

private:
    std::vector<std::unique_ptr<ZGUI::Window>> panels;
};
