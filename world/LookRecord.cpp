/*
 * Moves the clip and tint of a level record between memory and two forms: a binary one, where a
 * value is known only by its position, and an XML one, where it is known by its attribute name.
 * Both readers pass their values through LevelReadCheck before the caller gets them, and both
 * colour readers end in setChannels, while the writers store what they are given unchecked. Each
 * binary reader must take its values in the order its writer puts them.
 */
#include "world/LookRecord.h"

#include "world/LevelReadCheck.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Colour.h"
#include "zgui/core/XmlElement.h"

#include <utility>

void LookRecord::readClips(ZGUI::BinaryFile& f, int& left, int& right, int& top, int& bottom,
                           const char* element) {
    left = LevelReadCheck::clip(f.readInt(), element);
    right = LevelReadCheck::clip(f.readInt(), element);
    top = LevelReadCheck::clip(f.readInt(), element);
    bottom = LevelReadCheck::clip(f.readInt(), element);
}

void LookRecord::writeClips(ZGUI::BinaryFile& f, int left, int right, int top, int bottom) {
    f.writeInt(left);
    f.writeInt(right);
    f.writeInt(top);
    f.writeInt(bottom);
}

namespace {

// The four channels read, each within 0..1 (clamped; one that is no number
// is the colour's own).
void setChannels(ZGUI::Colour& colour, float r, float g, float b, float a, const char* element) {
    // The pointers lead to this function's own parameters, so the loop corrects r, g, b and a in
    // place before setColour takes them: 1.5 becomes 1, -0.2 becomes 0, and a NaN becomes the
    // channel's value in own.
    const std::pair<const char*, float*> channels[] = {{"r", &r}, {"g", &g}, {"b", &b}, {"a", &a}};
    const float own[] = {colour.r, colour.g, colour.b, colour.a};
    for (size_t i = 0; i < 4; ++i)
        *channels[i].second =
            float(LevelReadCheck::within(*channels[i].second, 0.0, 1.0, own[i], element, channels[i].first));
    colour.setColour(r, g, b, a);
}

}  // namespace

void LookRecord::readColour(ZGUI::BinaryFile& f, ZGUI::Colour& colour, const char* element) {
    // Read into locals one statement at a time, since C++ leaves the order in which a call's
    // arguments are evaluated open, and the channels could then be swapped.
    const float r = f.readFloat();
    const float g = f.readFloat();
    const float b = f.readFloat();
    const float a = f.readFloat();
    setChannels(colour, r, g, b, a, element);
}

void LookRecord::writeColour(ZGUI::BinaryFile& f, const ZGUI::Colour& colour) {
    f.writeFloat(colour.r);
    f.writeFloat(colour.g);
    f.writeFloat(colour.b);
    f.writeFloat(colour.a);
}

void LookRecord::readClips(ZGUI::XmlElement& e, int& left, int& right, int& top, int& bottom,
                           const char* element) {
    e.queryIntAttribute("clipleft", left);
    e.queryIntAttribute("clipright", right);
    e.queryIntAttribute("cliptop", top);
    e.queryIntAttribute("clipbottom", bottom);
    // Runs over all four, so a value the caller preset and the XML left out is held to the range
    // too.
    for (int* value : {&left, &right, &top, &bottom}) *value = LevelReadCheck::clip(*value, element);
}

void LookRecord::writeClips(ZGUI::XmlElement& e, int left, int right, int top, int bottom) {
    e.setAttribute("clipleft", left);
    e.setAttribute("clipright", right);
    e.setAttribute("cliptop", top);
    e.setAttribute("clipbottom", bottom);
}

void LookRecord::readColour(ZGUI::XmlElement& e, ZGUI::Colour& colour, const char* element) {
    // Starting from the present colour lets a missing attribute keep its channel.
    float r = colour.r, g = colour.g, b = colour.b, a = colour.a;
    e.queryFloatAttribute("r", r);
    e.queryFloatAttribute("g", g);
    e.queryFloatAttribute("b", b);
    e.queryFloatAttribute("a", a);
    setChannels(colour, r, g, b, a, element);
}

void LookRecord::writeColour(ZGUI::XmlElement& e, const ZGUI::Colour& colour) {
    e.setFloatAttribute("r", colour.r);
    e.setFloatAttribute("g", colour.g);
    e.setFloatAttribute("b", colour.b);
    e.setFloatAttribute("a", colour.a);
}
