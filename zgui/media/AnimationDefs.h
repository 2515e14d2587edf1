#pragma once
// The registry of every key-frame animation definition, read once from the
// data root's "animationdefs.xml" at first use. Frames refer to cells of the
// image-map registry, which must outlive it. Owns every definition.
#include "platform/str.h"
#include "zgui/media/AnimationDef.h"

#include <map>
#include <memory>

namespace ZGUI {

class XmlElement;

class AnimationDefs {
public:
    static AnimationDefs* instance();
    static void deleteInstance();

    AnimationDefs();
    ~AnimationDefs();
    AnimationDefs(const AnimationDefs&) = delete;
    AnimationDefs& operator=(const AnimationDefs&) = delete;

    // The definition of that name, or null.
    AnimationDef* get(const str& name) const;
    // The name a definition is registered under, or "".
    str getName(const AnimationDef* def) const;
    const std::map<str, std::unique_ptr<AnimationDef>>& getAnimationDefs() const { return animationDefs; }

private:
    void readAnimationDef(XmlElement& element);

    str path;
    std::map<str, std::unique_ptr<AnimationDef>> animationDefs;

    static AnimationDefs* sInstance;
};

}  // namespace ZGUI
