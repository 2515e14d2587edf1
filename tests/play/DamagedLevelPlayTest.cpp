// Damaged level files as a level start meets them: one value of the
// multi-level file, the level file or a binary record damaged (NaN, the
// infinities, 1e308, -1, 0, the limits of an int; a goo start of 1e20; the
// byte of "lab2.bin" that gave an entity a starting velocity of -1.7e38).
// Each sequence is refused with one message naming the file, or plays its
// first seconds, drawn, with no win and every place and velocity a number.
#include "GameFixture.h"

#include "platform/TFile.h"

#include "world/ElementDecoration.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Pathnames.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Updates played: past the two seconds a victory by special entities waits
// for; a second where the victory is by size (a free one comes at the first
// update that weighs the goo).
constexpr int kSpecialTicks = 140;
constexpr int kSizeTicks = 64;

std::string readBuilt(const std::string& relative) {
    std::ifstream in(fs::path(NOMLIX_DATA_DIR) / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Case {
    std::string what;
    // The multi-level's name; the level files it names (empty: the test
    // level's own), and which file holds the damage.
    std::string name, multi, xml, bin, damagedFile;
};

class DamagedLevelPlayTest : public GameTest {
protected:
    // The cases' files, each under a name of its own ("@" in a multi-level
    // names its own level files), made visible to the running game.
    std::vector<Case> writeCases() {
        std::vector<Case> all = make();
        for (size_t i = 0; i < all.size(); ++i) {
            Case& c = all[i];
            c.name = "fixturedamage" + std::to_string(i);
            for (size_t at = c.multi.find('@'); at != std::string::npos; at = c.multi.find('@')) c.multi.replace(at, 1, c.name);
            multiLevel(c.name, c.multi);
            if (!c.xml.empty()) root.write("levels/" + c.name + ".xml", c.xml);
            if (!c.bin.empty()) root.write("levels/" + c.name + ".bin", c.bin);
        }
        TFile::ScanFolderForResources(root.str() + "/");
        return all;
    }

    // Where each entity record of a built level's ".bin" starts (after its
    // name), walked with the game's own readers over the level's layers.
    static std::vector<size_t> entityRecords(const std::string& level) {
        const std::string bytes = readBuilt("levels/" + level + ".bin");
        Level l;
        l.setElementEngine(new ElementEngine);
        l.readNewXML(ZGUI::Pathnames::instance()->getLevels() + level + ".xml");
        ZGUI::BinaryFile file;
        std::vector<size_t> out;
        if (!file.openReadFile(ZGUI::Pathnames::instance()->getLevels() + level + ".bin")) return out;
        const int version = file.readInt();
        file.readInt();
        for (int layer = 0; layer < l.getElementEngine()->getNumLayers(); ++layer) {
            const int entities = file.readInt();
            for (int i = 0; i < entities; ++i) {
                file.readString();
                out.push_back(bytes.size() - size_t(file.bytesLeft()));
                ElementEntity scratch;
                scratch.readBinary(file, version);
            }
            const int decorations = file.readInt();
            for (int i = 0; i < decorations; ++i) ElementDecoration().readBinary(file, version);
        }
        return out;
    }

    static std::string multi(const std::string& level, const std::string& root, const std::string& attributes) {
        return "<multilevel " + root + "><level name=\"" + level + "\" " + attributes + "/></multilevel>";
    }

    // Every attribute of that name inside the elements of that tag given
    // the value.
    static std::string damageXml(std::string xml, const std::string& tag, const std::string& attribute,
                                 const std::string& value) {
        for (size_t at = xml.find("<" + tag); at != std::string::npos; at = xml.find("<" + tag, at + 1)) {
            const size_t end = xml.find('>', at);
            const size_t a = xml.find(attribute + "=\"", at);
            if (a == std::string::npos || a > end) continue;
            const size_t from = a + attribute.size() + 2;
            xml.replace(from, xml.find('"', from) - from, value);
        }
        return xml;
    }

    static std::vector<Case> make() {
        std::vector<Case> out;
        const char* const texts[] = {"nan", "inf", "-inf", "1e308", "-1", "0", "2147483647", "-2147483648"};
        const std::string size = "victorytype=\"0\"";
        for (const char* t : texts) {
            const std::string v = t;
            out.push_back({"triggerarea " + v, "", multi("testopen", size, "triggerarea=\"" + v + "\""), "", "", "multi"});
            out.push_back({"triggerspecial " + v, "",
                           multi("testopen", size, "triggerarea=\"3000\" triggerspecial=\"" + v + "\""), "", "", "multi"});
            out.push_back({"victorytype " + v, "", multi("testopen", "victorytype=\"" + v + "\"", "triggerarea=\"3000\""),
                           "", "", "multi"});
            out.push_back({"numspecialentities " + v, "",
                           multi("testopen", "victorytype=\"1\" numspecialentities=\"" + v + "\"", "triggerarea=\"3000\""),
                           "", "", "multi"});
            out.push_back({"meterperpix " + v, "", multi("testopen", size, "triggerarea=\"3000\" meterperpix=\"" + v + "\""),
                           "", "", "multi"});
        }
        const std::string xml = readBuilt("levels/testopen.xml"), bin = readBuilt("levels/testopen.bin");
        std::vector<std::string> starts(std::begin(texts), std::end(texts));
        starts.push_back("1e20");
        const std::string own = multi("@", size, "triggerarea=\"3000\"");
        for (const std::string& v : starts) {
            out.push_back({"goo start area " + v, "", own, damageXml(xml, "goostart", "area", v), bin, "xml"});
            out.push_back({"goo start x " + v, "", own, damageXml(xml, "goostart", "x", v), bin, "xml"});
            out.push_back({"growth rate " + v, "", own, damageXml(xml, "level", "growthrate", v), bin, "xml"});
        }
        // The first entity's record of the test level.
        const std::vector<size_t> records = entityRecords("testopen");
        if (records.empty()) return out;
        const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
        const struct {
            const char* field;
            size_t offset;
            char kind;
        } fields[] = {{"posx", 0, 'i'},     {"posy", 4, 'i'},        {"initvelx", 16, 'f'},
                      {"initvely", 20, 'f'}, {"initangvel", 24, 'f'}, {"area", 68, 'd'}};
        for (const auto& f : fields) {
            std::vector<double> values = {-1, 0, 2147483647.0, -2147483648.0};
            if (f.kind != 'i') values.insert(values.end(), {nan, inf, -inf, -1.7014118346046923e38});
            if (f.kind == 'd') values.push_back(1e308);
            for (double v : values) {
                std::string damaged = bin;
                char bytes[8];
                if (f.kind == 'i') {
                    const int32_t i = int32_t(v);
                    std::memcpy(bytes, &i, 4);
                }
                if (f.kind == 'f') {
                    const float fl = float(v);
                    std::memcpy(bytes, &fl, 4);
                }
                if (f.kind == 'd') std::memcpy(bytes, &v, 8);
                damaged.replace(records[0] + f.offset, f.kind == 'd' ? 8 : 4, bytes, f.kind == 'd' ? 8 : 4);
                out.push_back({std::string(f.field) + " " + std::to_string(v), "", own, xml, damaged, "bin"});
            }
        }
        // The laboratory's first bench with the top byte of an entity's
        // starting velocity (y) turned from 0x00 to 0xff: the byte at 2411
        // when the built file still has a still entity's velocity there.
        std::string lab = readBuilt("levels/lab2.bin");
        size_t flipped = 0;
        for (size_t record : entityRecords("lab2")) {
            const size_t top = record + 23;
            if (top < lab.size() && lab.compare(record + 20, 4, std::string(4, '\0')) == 0 && (!flipped || top == 2411))
                flipped = top;
        }
        if (flipped) {
            lab[flipped] = char(0xff);
            out.push_back({"lab2.bin byte " + std::to_string(flipped), "",
                           "<multilevel victorytype=\"0\"><level name=\"@\" meterperpix=\"0.002\" triggerarea=\"5000\"/>"
                           "</multilevel>",
                           readBuilt("levels/lab2.xml"), lab, "bin"});
        }
        return out;
    }
};

TEST_F(DamagedLevelPlayTest, ADamagedLevelIsRefusedOrPlaysItsFirstSecondsWithoutAWin) {
    int refused = 0, played = 0;
    for (const Case& c : writeCases()) {
        SCOPED_TRACE(c.what + " (" + c.name + ")");
        ::testing::internal::CaptureStderr();
        const bool started = play(c.name);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (!started) {
            ++refused;
            size_t lines = 0, at = 0;
            for (; (at = said.find("cannot start", at)) != std::string::npos; ++at) ++lines;
            EXPECT_EQ(lines, 1u) << said;
            const std::string file = c.damagedFile == "multi" ? "levels/multilevels/" + c.name + ".xml"
                                     : c.damagedFile == "xml" ? "levels/" + c.name + ".xml"
                                                              : "levels/" + c.name + ".bin";
            EXPECT_NE(said.find(file), std::string::npos) << said;
            continue;
        }
        ++played;
        continuePastTip();
        const int ticks = game->getMultiLevel()->getVictoryType() == MultiLevel::kVictoryBySpecial ? kSpecialTicks : kSizeTicks;
        for (int i = 0; i < ticks && !game->getVictoryAchieved(); ++i) step();
        EXPECT_FALSE(game->getVictoryAchieved()) << "won at " << game->getLevelTime() << " s";
        std::vector<std::shared_ptr<Element>> entities;
        ElementEngine* engine = game->getLevel()->getElementEngine();
        for (int i = 0; i < engine->getNumLayers(); ++i) engine->getLayer(i)->getAllEntities(entities);
        EXPECT_GT(entities.size(), 1u) << "never an empty level";
        for (const auto& e : entities) {
            const ZGUI::Vector2d p = e->getPos();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << static_cast<ElementEntity*>(e.get())->getName();
            if (b2Body* body = static_cast<ElementEntity*>(e.get())->getB2Body()) {
                const b2Vec2 v = body->GetLinearVelocity();
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << static_cast<ElementEntity*>(e.get())->getName();
            }
        }
    }
    // Both ways are taken: the table is no list of refusals only.
    EXPECT_GT(refused, 10);
    EXPECT_GT(played, 10);
}

}  // namespace
