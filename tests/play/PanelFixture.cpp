/*
 * Brings up the shared singletons a panel test runs on and takes them down again, and turns
 * recorded draw calls into text spans that can be compared. A test adds its strings and entities,
 * records a frame, and can match its spans against those of a text graphic drawn alone.
 */
#include "PanelFixture.h"

#include "platform/TPlatform.h"
#include "play/ScriptManager.h"
#include "play/UnitConverter.h"
#include "play/Cheats.h"
#include "text/TStringTable.h"
#include "text/TTextGraphic.h"
#include "world/ElementEntity.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/Manager.h"

#include <algorithm>

PanelTest::PanelTest(Pictures pictures) : WidgetTest(pictures), prototypes(std::make_unique<TestPrototypes>()) {
    ZGUI::StringTable::instance();
    // Must be set before a FixtureMultiLevel is constructed, as its constructor writes its file
    // through this pointer.
    FixtureMultiLevel::userDir = &platform->userDir();
}

PanelTest::~PanelTest() {
    // The root window was given raw pointers, so each panel leaves it before clear() destroys the
    // panel.
    for (auto& panel : panels) root()->removeWindow(panel.get());
    panels.clear();
    // Cleared before the prototypes are freed, so the current source can't dangle during the rest
    // of the teardown.
    PrototypeSource::setCurrent(nullptr);
    prototypes.reset();
    UnitConverter::deleteInstance();
    ScriptManager::deleteInstance();
    SoundEffectSystem::deleteInstance();
    ZGUI::SaveReplay::deleteInstance();
    Cheats::deleteInstance();
    ZGUI::StringTable::deleteInstance();
}

void PanelTest::addTexts(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string xml = "<Workbook><Worksheet><Table>";
    for (const auto& [key, text] : rows)
        xml += "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
    xml += "</Table></Worksheet></Workbook>";
    TPlatform::GetInstance()->GetStringTable()->MergeText(xml);
}

std::shared_ptr<ElementEntity> PanelTest::entity(const std::string& name, const std::string& displayKey,
                                                 ZGUI::Colour colour) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(name, false);
    e->setDisplayNameFromTable(displayKey);
    e->setColour(colour);
    return e;
}

std::vector<Span> PanelTest::textSpans(const std::vector<TDrawRecord>& records, float dx, float dy) {
    std::vector<Span> out;
    for (const TDrawRecord& r : records) {
        if (r.kind != TDrawRecord::kLines || r.texture) continue;
        // Vertices pair up as line ends: four give two spans, and an odd last one is ignored.
        for (size_t i = 0; i + 1 < r.vertices.size(); i += 2)
            out.emplace_back(r.vertices[i].pos.x + dx, r.vertices[i].pos.y + dy, r.vertices[i + 1].pos.x + dx,
                             int(r.vertices[i].color.Alpha()));
    }
    // Orders by x1, then y, x2 and alpha, so drawing order doesn't affect a comparison.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Span> PanelTest::drawnAt(TTextGraphic* text, int x, int y, int extraSpacing) {
    const TRect box(x, y, x + 1000, y + 1000);
    return textSpans(record([&] { text->Draw(box, 1.0f, extraSpacing, 1.0f, nullptr); }));
}
