#pragma once
// The clip (source pixels trimmed from each edge) and tint that entities and
// decorations share in their level records. In the ".bin" records four
// ints (left, right, top, bottom) and four floats (red, green, blue,
// alpha); in the XML forms the attributes "clipleft", "clipright",
// "cliptop", "clipbottom" (ints) and "r", "g", "b", "a" (floats), each kept
// when missing. Every channel read is clamped to 0..1 (one that is no
// number keeps the colour's own); the clips read are kept within
// 0..LevelReadCheck::kMaxClip (element names the reader in what is said
// about a value out of range).
namespace ZGUI {
class BinaryFile;
class Colour;
class XmlElement;
}  // namespace ZGUI

class LookRecord {
public:
    static void readClips(ZGUI::BinaryFile& file, int& left, int& right, int& top, int& bottom,
                          const char* element);
    static void writeClips(ZGUI::BinaryFile& file, int left, int right, int top, int bottom);
    static void readColour(ZGUI::BinaryFile& file, ZGUI::Colour& colour, const char* element);
    static void writeColour(ZGUI::BinaryFile& file, const ZGUI::Colour& colour);

    static void readClips(ZGUI::XmlElement& xml, int& left, int& right, int& top, int& bottom, const char* element);
    static void writeClips(ZGUI::XmlElement& element, int left, int right, int top, int bottom);
    static void readColour(ZGUI::XmlElement& xml, ZGUI::Colour& colour, const char* element);
    static void writeColour(ZGUI::XmlElement& element, const ZGUI::Colour& colour);
};
