/*
 * Fills a name-to-definition map from an XML file in the constructor and answers lookups from it.
 * The first instance() call runs that constructor, which hands each animationdef element to
 * readAnimationDef. There the attributes are read, the frames added, their times normalised and
 * the result stored under its name. Image maps are looked up by name during the read.
 */
#include "zgui/media/AnimationDefs.h"

#include "zgui/core/LoadProgress.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/ImageMaps.h"

namespace ZGUI {

namespace {

// The load bar advances once per this many definitions read.
constexpr int kDefsPerLoadStep = 200;

}  // namespace

AnimationDefs* AnimationDefs::sInstance = nullptr;

AnimationDefs* AnimationDefs::instance() {
    // The pointer is set only after the constructor returns, so code run while the file is read
    // must not call instance(): it would start a second registry.
    if (!sInstance) sInstance = new AnimationDefs();
    return sInstance;
}

void AnimationDefs::deleteInstance() {
    // Destroys every definition, so pointers obtained from get() end here; the next instance()
    // reads the file again.
    delete sInstance;
    sInstance = nullptr;
}

AnimationDefs::AnimationDefs() : path(Pathnames::instance()->getEditableAssets() + "animationdefs.xml") {
    XmlDocument doc;
    doc.loadFile(path);
    // A failed load leaves the map empty, and get() then returns null for every name.
    if (!doc.isLoadOkay()) return;
    XmlElement root = doc.getRoot();
    if (!root.isValid()) return;
    int count = 0;
    for (XmlElement e = root.iterateChildren("animationdef"); e.isValid(); e = root.iterateChildren("animationdef")) {
        readAnimationDef(e);
        // Elements without a name count too: 450 elements advance the bar twice, after the 200th
        // and the 400th.
        if (++count % kDefsPerLoadStep == 0) LoadProgress::step();
    }
}

AnimationDefs::~AnimationDefs() = default;

void AnimationDefs::readAnimationDef(XmlElement& e) {
    str name;
    if (e.queryStringAttribute("name", name) != 0) return;
    ImageMaps* maps = ImageMaps::instance();
    str mapName;
    // Null when the attribute is absent or the lookup finds nothing; frames without a map of their
    // own then get a null map.
    ImageMap* defaultMap = e.queryStringAttribute("imagemap", mapName) == 0 ? maps->get(mapName) : nullptr;
    auto def = std::make_unique<AnimationDef>();
    bool looping = false;
    int priority = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double centerX = 0.5, centerY = 0.5, time = 1.0;
    e.queryBoolAttribute("looping", looping);
    e.queryIntAttribute("priority", priority);
    e.queryDoubleAttribute("centerx", centerX);
    e.queryDoubleAttribute("centery", centerY);
    e.queryIntAttribute("extentx1", x1);
    e.queryIntAttribute("extentx2", x2);
    e.queryIntAttribute("extenty1", y1);
    e.queryIntAttribute("extenty2", y2);
    e.queryDoubleAttribute("time", time);
    def->setLooping(looping);
    def->setPriority(priority);
    def->setCustomCenter(centerX, centerY);
    def->setExtent(x1, x2, y1, y2);
    def->setTime(time);
    for (XmlElement f = e.iterateChildren("frame"); f.isValid(); f = e.iterateChildren("frame")) {
        str cellName, frameMapName;
        int cell = 0, framePriority = -1;
        double frameTime = 1.0, offsetX = 0, offsetY = 0;
        bool flipX = false, flipY = false, interpolate = false, smoothIn = false, smoothOut = false;
        float angle = 0, scale = 1, opacity = 1;
        const bool named = f.queryStringAttribute("cellname", cellName) == 0;
        f.queryIntAttribute("cell", cell);
        f.queryDoubleAttribute("time", frameTime);
        f.queryBoolAttribute("flipx", flipX);
        f.queryBoolAttribute("flipy", flipY);
        f.queryDoubleAttribute("offsetx", offsetX);
        f.queryDoubleAttribute("offsety", offsetY);
        f.queryFloatAttribute("angle", angle);
        f.queryFloatAttribute("scale", scale);
        f.queryFloatAttribute("opacity", opacity);
        f.queryBoolAttribute("interpolate", interpolate);
        f.queryBoolAttribute("smoothin", smoothIn);
        f.queryBoolAttribute("smoothout", smoothOut);
        f.queryIntAttribute("priority", framePriority);
        ImageMap* frameMap = defaultMap;
        // An unknown map name keeps the definition's default map instead of replacing it with
        // null.
        if (f.queryStringAttribute("imagemap", frameMapName) == 0)
            if (ImageMap* m = maps->get(frameMapName)) frameMap = m;
        // A cell name takes precedence: the frame's map and cell number are then not passed on.
        if (named)
            def->addFrame(cellName, frameTime, flipX, flipY, offsetX, offsetY, angle, scale, opacity, interpolate,
                          smoothIn, smoothOut, framePriority);
        else
            def->addFrame(frameMap, cell, frameTime, flipX, flipY, offsetX, offsetY, angle, scale, opacity,
                          interpolate, smoothIn, smoothOut, framePriority);
    }
    // Must follow the last addFrame, since each share needs the sum: times 1, 1 and 2 become 0.25,
    // 0.25 and 0.5.
    def->normalizeTimes();
    // A repeated name destroys the earlier definition and keeps the later one.
    animationDefs[name] = std::move(def);
}

AnimationDef* AnimationDefs::get(const str& name) const {
    const auto it = animationDefs.find(name);
    return it == animationDefs.end() ? nullptr : it->second.get();
}

str AnimationDefs::getName(const AnimationDef* def) const {
    // Scans the whole map comparing addresses, so the cost grows with the number of definitions;
    // null matches no entry.
    for (const auto& [name, d] : animationDefs)
        if (d.get() == def) return name;
    return "";
}

}  // namespace ZGUI
