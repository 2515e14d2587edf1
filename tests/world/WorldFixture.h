#pragma once
// What the world's tests share: a world host that records the calls the
// world makes and answers as told, a prototype source filled by the test, a
// plain element for the quadtree, byte records and a look that draws
// nothing. They name the entity without its class: a test that calls it
// includes world/ElementEntity.h (RecordingEntity.h records the contact
// effects an entity is asked to carry out).
#include "world/Element.h"
#include "world/PrototypeSource.h"
#include "world/VisualRep.h"
#include "world/WorldHost.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Timer.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The current host while it lives.
class RecordingHost : public WorldHost {
public:
    RecordingHost() { WorldHost::setCurrent(this); }
    ~RecordingHost() override = default;

    bool getDeadly() override { return deadly; }
    double getGrowthRate() override { return growthRate; }
    double getPlayerGrowthRate(double) override { return growthRate; }
    void setSinglePlayerGrowthTracker(double area) override {
        calls.push_back("setSinglePlayerGrowthTracker");
        tracker = area;
    }
    void addSinglePlayerGrowth(double area) override { tracker += area; }
    void removeSinglePlayerGrowth(ElementEntity*) override { calls.push_back("removeSinglePlayerGrowth"); }
    int getGooIndex(ElementEntity* e) override {
        for (size_t i = 0; i < goos.size(); ++i)
            if (goos[i].get() == e) return int(i);
        return -1;
    }
    void gooAteEntity(int, std::shared_ptr<ElementEntity>) override { calls.push_back("gooAteEntity"); }
    int getNumGreyGoos() override { return int(goos.size()); }
    std::shared_ptr<ElementEntity> getGreyGoo(int i) override { return goos.at(size_t(i)); }
    // The first goo's place; the point itself without a goo.
    ZGUI::Vector2d getClosestGooPos(ZGUI::Vector2d p) override;
    ParticleEngine* getParticleEngine() override { return nullptr; }
    MultiLevel* getMultiLevel() override { return nullptr; }
    Level* getLevel() override { return level; }
    double getGameTime() override { return 0.0; }
    void shoot(str, Level*, int, int, ZGUI::Vector2d, double, double, double) override { calls.push_back("shoot"); }
    void addGooEatWarning(ElementEntity*) override { calls.push_back("addGooEatWarning"); }
    bool getEyeBallTarget(ElementEntity*, ZGUI::Vector2d&) override { return false; }
    bool getShowCollisionInfo() override { return showCollisionInfo; }
    bool getShowGrid() override { return showGrid; }
    bool getShowPaths() override { return showPaths; }

    bool deadly = false;
    double growthRate = 0.1;
    double tracker = -1.0;
    bool showCollisionInfo = false;
    bool showGrid = false;
    bool showPaths = false;
    Level* level = nullptr;
    std::vector<std::shared_ptr<ElementEntity>> goos;
    std::vector<std::string> calls;
};

// A tick of the fixed step handed the host; the second, the host the test
// installed (or none).
inline WorldTick tickWith(WorldHost* host) { return WorldTick{ZGUI::Timer::kFixedStep, host}; }
inline WorldTick installedTick() { return tickWith(WorldHost::current()); }

// The current source of prototypes while it lives.
class TestPrototypes : public PrototypeSource {
public:
    TestPrototypes() { PrototypeSource::setCurrent(this); }
    std::shared_ptr<ElementEntity> getDef(const str& name) const override {
        auto it = defs.find(name);
        return it == defs.end() ? nullptr : it->second;
    }
    std::map<str, std::shared_ptr<ElementEntity>> defs;
};

// An element that is nothing but a square box of a given size at a place,
// for the quadtree; it remembers its node as an entity does.
class BoxElement : public Element {
public:
    BoxElement(double x, double y, double size) : pos(x, y), size(size) {}

    ZGUI::Vector2d getPos() const override { return pos; }
    void setPos(ZGUI::Vector2d p) override { pos = p; }
    double getAngle() const override { return 0.0; }
    double getWidth() const override { return size; }
    double getHeight() const override { return size; }
    void calcOtherVars() override {}
    double getExtentX1() const override { return pos.x - size / 2; }
    double getExtentX2() const override { return pos.x + size / 2; }
    double getExtentY1() const override { return pos.y - size / 2; }
    double getExtentY2() const override { return pos.y + size / 2; }
    double getExtentCenterX() const override { return pos.x; }
    double getExtentCenterY() const override { return pos.y; }
    double getExtentBigDim() const override { return size; }
    double getDiameter() const override { return size; }
    double getRadius() const override { return size / 2; }
    double getBiggerDim() const override { return size; }
    int getElementType() const override { return elementDecoration; }
    bool getRemoveFromEngine() const override { return remove; }
    void clearReferences() override { ++referencesCleared; }
    void setQuadtree(Quadtree* q) override { node = q; }
    Quadtree* getQuadtree() const override { return node; }
    int getUpdateType() const override { return updateType; }
    void update(const WorldTick&) override {}
    void draw(SpriteToScreen*) override {
        ++drawn;
        if (drawLog) drawLog->push_back(getDrawPriority());
    }
    std::shared_ptr<Element> clone() const override { return std::make_shared<BoxElement>(*this); }

    ZGUI::Vector2d pos;
    double size;
    int updateType = updateAlways;
    std::vector<int>* drawLog = nullptr;  // the draw priority of each draw
    bool remove = false;
    int referencesCleared = 0;
    int drawn = 0;
    Quadtree* node = nullptr;
};

// Little-endian bytes built by hand from a record's table, to hold against
// what the readers and writers make of them.
struct Bytes {
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(char(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& f32(float v) {
        int32_t bits;
        std::memcpy(&bits, &v, 4);
        return i32(bits);
    }
    Bytes& f64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        i32(int32_t(uint32_t(bits)));
        return i32(int32_t(uint32_t(bits >> 32)));
    }
    Bytes& boolean(bool b) { return i32(b ? 1 : 0); }
    // A 4-byte count of the characters and the zero byte, then both.
    Bytes& string(const std::string& s) {
        i32(int32_t(s.size() + 1));
        data += s;
        data.push_back('\0');
        return *this;
    }
    Bytes& raw(const std::string& s) {
        data += s;
        return *this;
    }
    std::string data;
};

// The bytes a writer puts in a file of the per-user folder.
inline std::string writtenBytes(const TempDir& user, const std::function<void(ZGUI::BinaryFile&)>& write) {
    ZGUI::BinaryFile f;
    EXPECT_TRUE(f.openWriteFile("user:written.bin"));
    write(f);
    EXPECT_TRUE(f.close());
    return user.read("written.bin");
}

// A reader over the bytes, as a file of the per-user folder.
inline void openBytes(const TempDir& user, ZGUI::BinaryFile& f, const std::string& bytes) {
    user.write("read.bin", bytes);
    EXPECT_TRUE(f.openReadFile("user:read.bin"));
}

// A look that draws nothing and says what it is.
class TestLook : public VisualRep {
public:
    explicit TestLook(int t, std::string tag = "") : tag(std::move(tag)) { setType(t); }
    void setScaleMultiplier(double m) override { multiplier = m; }
    str getOneNeededImage() const override { return image; }
    void setNeededImages() override {}
    void setPos(ZGUI::Vector2d) override {}
    void setAngle(double) override {}
    void setClipSource(bool, int, int, int, int) override {}
    void setFlip(bool, bool) override {}
    void setWidth(double) override {}
    void setScaleDraw(double) override {}
    void setBlitColour(float, float, float, float) override {}
    double getLargestSourceWidth() const override { return 0; }
    double getLargestSourceHeight() const override { return 0; }
    NaturalExtent getNaturalExtent() const override { return {0, 0, 0, 0}; }
    void setNaturalSize(bool) override {}
    std::unique_ptr<VisualRep> clone() const override { return std::make_unique<TestLook>(*this); }
    bool doneAnimation() const override { return true; }
    void resetAnimation() override {}
    void randomizeAnimPos() override {}
    void update(ElementEntity*, const WorldTick&) override {}
    void setMiniVars(double, bool) override {}
    void draw(SpriteToScreen*) override {}
    void drawForceAllColour(SpriteToScreen*, ZGUI::Colour&, ZGUI::Vector2d&) override {}

    std::string tag;
    str image;
    double multiplier = 0;
};

// Has the element read the XML text's root element.
template <class E>
void readXml(E& element, const std::string& text) {
    ZGUI::XmlDocument doc;
    doc.loadString(text);
    ZGUI::XmlElement root = doc.getRoot();
    element.readXML(root);
}
