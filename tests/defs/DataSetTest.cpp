// The rows against the built data set: every cell, animation, sound and
// display text they name is there and used, and every prototype of the first
// phase with a picture or a look has its measured entry in
// "entityintersections.xml".
#include "DefsFixture.h"
#include "support/BuildPaths.h"

#include "world/ShapeDef.h"
#include "world/ShapeDefs.h"
#include "world/VisualRepAnimations.h"
#include "world/VisualRepGoo.h"
#include "world/VisualRepImages.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/Sprite.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using DataSetTest = BuiltTable;

// The names the rows ask for, by kind ("cell", "animation", "sound",
// "key"), from the list the data set was made to; under "row" the rows that
// name them.
std::map<std::string, std::set<std::string>> rowNames() {
    std::map<std::string, std::set<std::string>> out;
    const std::string names = std::string(NOMLIX_TEST_SOURCE_DIR) + "/support/entity-row-names.txt";
    std::ifstream in(names);
    EXPECT_TRUE(in) << names;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind, name, row;
        fields >> kind >> name >> row;
        out[kind].insert(name);
        out["row"].insert(row);
    }
    return out;
}

void addSound(std::set<std::string>& names, const SoundEffect* effect) {
    if (!effect) return;
    SoundEffectSystem* sounds = SoundEffectSystem::instance();
    for (const str& name : sounds->getSoundEffectNames())
        if (sounds->getSoundEffect(name) == effect) names.insert(name);
}

TEST_F(DataSetTest, EveryNameTheRowsGiveResolvesAndIsShown) {
    // What the built prototypes show: a name that did not resolve shows as
    // nothing and is missing here. The goo's look is not one of these rows'.
    std::set<std::string> cells, animations, sounds, texts;
    for (const auto& [name, e] : table()->getDefs()) {
        if (ZGUI::Sprite* s = e->getSprite()) cells.insert(s->getCellOrAnimation().getCellPairName());
        addSound(sounds, e->getSettings().eatenSound);
        addSound(sounds, e->getSettings().normalDeathSound);
        addSound(sounds, e->getAttackSound());
        if (!e->getDisplayName().empty()) texts.insert(e->getDisplayName());
        for (const auto& rep : e->getVisualReps()) {
            // The goo's own look, the player's and the enemy goo's, names
            // none of these.
            if (dynamic_cast<const VisualRepGoo*>(rep.get())) continue;
            // Still pictures: their layers and mini picture are cells.
            if (auto* images = dynamic_cast<const VisualRepImages*>(rep.get())) {
                for (int i = 0; i < images->getNumLayers(); ++i)
                    cells.insert(images->getLayer(i)->getCellOrAnimation().getCellPairName());
                if (const ZGUI::Sprite* mini = images->getMiniImage())
                    cells.insert(mini->getCellOrAnimation().getCellPairName());
                continue;
            }
            auto* look = dynamic_cast<const VisualRepAnimations*>(rep.get());
            ASSERT_NE(look, nullptr) << name;
            for (int i = 0; i < look->getNumSprites(); ++i)
                animations.insert(look->getSprite(i)->getCellOrAnimation().getAnimationDefName());
            for (int i = 0; i < look->getNumSounds(); ++i) {
                EXPECT_NE(look->getSoundEffect(i), nullptr) << name << " timed sound " << i;
                addSound(sounds, look->getSoundEffect(i));
            }
        }
    }
    std::map<std::string, std::set<std::string>> listed = rowNames();
    // A row left out of the build (a copy whose base is missing) shows here.
    for (const std::string& row : listed["row"]) EXPECT_NE(table()->getDef(row), nullptr) << row << " was not built";
    EXPECT_EQ(cells, listed["cell"]);
    EXPECT_EQ(animations, listed["animation"]);
    EXPECT_EQ(sounds, listed["sound"]);
    EXPECT_EQ(listed["cell"].size(), 150u);
    EXPECT_EQ(listed["animation"].size(), 1170u);

    std::set<std::string> keyTexts;
    for (const std::string& key : listed["key"]) {
        const str text = ZGUI::StringTable::instance()->getString(key);
        EXPECT_FALSE(text.empty() || text == key) << key << " has no text";
        keyTexts.insert(text);
    }
    EXPECT_EQ(texts, keyTexts);
}

// The entries of the built intersections file by name.
std::map<std::string, ZGUI::XmlElement> fileEntries(ZGUI::XmlDocument& doc) {
    std::map<std::string, ZGUI::XmlElement> out;
    doc.loadFile("entityintersections.xml");
    EXPECT_TRUE(doc.isLoadOkay());
    ZGUI::XmlElement root = doc.getRoot();
    for (ZGUI::XmlElement e = root.iterateChildren("entitydef"); e.isValid(); e = root.iterateChildren("entitydef")) {
        str name;
        e.queryStringAttribute("name", name);
        EXPECT_EQ(out.count(name), 0u) << name << " is measured once";
        out[name] = e;
    }
    return out;
}

TEST_F(DataSetTest, EveryPrototypeWithAPictureIsMeasured) {
    ZGUI::XmlDocument doc;
    std::map<std::string, ZGUI::XmlElement> entries = fileEntries(doc);
    int measured = 0;
    for (const auto& [name, e] : table()->getDefs()) {
        if (e->getUseOthersInterVars()) {
            EXPECT_EQ(entries.count(name), 0u) << name << ": a copy takes its base's values";
            continue;
        }
        ASSERT_TRUE(e->getSprite() || !e->getVisualReps().empty()) << name << " shows nothing";
        auto it = entries.find(name);
        ASSERT_NE(it, entries.end()) << name << " is not in the file";
        ++measured;
        int width = 0, height = 0;
        it->second.queryIntAttribute("natwidth", width);
        it->second.queryIntAttribute("natheight", height);
        EXPECT_GT(width, 0) << name;
        EXPECT_GT(height, 0) << name;
        EXPECT_EQ(e->getNaturalWidth(), width) << name << ": the table read the file";
        EXPECT_EQ(e->getNaturalHeight(), height) << name;
        EXPECT_GT(e->getAreaCoverage(), 0) << name;
        EXPECT_LE(e->getAreaCoverage(), 1) << name;
        EXPECT_GE(e->getNaturalDiameter(), std::hypot(width, height) * (1 - 1e-6)) << name << ": holds the picture at any angle";
        EXPECT_FALSE(e->getShapeDefs()->getShapes().empty()) << name << " has no shape";
        for (const auto& shape : e->getShapeDefs()->getShapes()) {
            // Shapes are in widths: within the picture's box, about its centre.
            EXPECT_GE(shape->getExtentX1(), -0.51) << name;
            EXPECT_LE(shape->getExtentX2(), 0.51) << name;
            EXPECT_GE(shape->getExtentY1(), -0.51 * height / width) << name;
            EXPECT_LE(shape->getExtentY2(), 0.51 * height / width) << name;
        }
    }
    EXPECT_EQ(measured, 252) << "every row of the first phase";
    EXPECT_EQ(def("goo")->getShapeDefs()->getShapes().at(0)->getType(), ShapeDef::circle) << "the goo is round";
}

// A movement look shows for as long as the entity moves within its speeds,
// so its animations run on; an action look (attack, spin, turn) stays until
// its animations are done, so they play once: a looping one would hold it
// for ever, as a ballista that never leaves its fire look.
TEST_F(DataSetTest, MovementLooksRunOnAndActionLooksEnd) {
    for (const auto& [name, e] : table()->getDefs()) {
        if (name == "goo") continue;
        for (const auto& rep : e->getVisualReps()) {
            auto* look = dynamic_cast<const VisualRepAnimations*>(rep.get());
            if (!look) continue;
            const bool action = look->getType() != VisualRep::movement;
            for (int i = 0; i < look->getNumSprites(); ++i) {
                const str animation = look->getSprite(i)->getCellOrAnimation().getAnimationDefName();
                const ZGUI::AnimationDef* d = ZGUI::AnimationDefs::instance()->get(animation);
                if (!d) continue;  // a missing name fails the names test
                EXPECT_EQ(d->getLooping(), !action)
                    << name << ": " << animation << (action ? " ends its action look" : " runs while it moves");
            }
        }
    }
}

}  // namespace
