/*
 * Writes the XML for an image map, animations and sound effects, plus one picture, into the test's
 * data root and has the registries load them. Names the test asks to leave out are skipped while
 * the XML is built. One table of cells serves both ways: the map is written from it, and a drawn
 * sprite is traced back to its cell through it. The files have to be in place before the rescan
 * and the first use of the registries, and the shared instances are dropped again at the end.
 */
#include "ComponentPictures.h"

#include "world/WorldHost.h"
#include "zgui/core/Random.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/TSoundHelper.h"

#include <sstream>

// The numbers are left, top, right and bottom, so "tall45" is 45 wide and 60 high. No two cells
// may share a left and top corner, since cellDrawn tells them apart by that alone.
const ComponentPictures::CellPlace ComponentPictures::kCells[] = {
    {"goohead", 0, 0, 40, 40, 0},
    {"gooeyes", 40, 0, 56, 16, 0},
    {"goopupils", 56, 0, 64, 8, 0},
    {"goobody", 64, 0, 112, 48, 0},
    {"goolid", 112, 0, 128, 16, 0},
    {"goospots", 128, 0, 176, 48, 0},
    {"tall45", 0, 48, 45, 108, 0},
    {"wide60", 45, 48, 105, 78, 0},
    {"small", 105, 48, 115, 58, 0},
    {"cropped", 120, 48, 140, 58, 45},  // 20 drawn of a picture 45 wide
};

namespace {

// True when the name is to be left out. The spaces on both sides make it match whole names only: "
// goo_spotted " does not leave out "goo". The list must therefore begin and end with a space.
bool left(const std::string& leaveOut, const std::string& name) {
    return leaveOut.find(" " + name + " ") != std::string::npos;
}

}  // namespace

// The names come separated by single spaces; the padding lets the first and the last match too. An
// empty list becomes two spaces, which match no name.
ComponentPictures::ComponentPictures(const std::string& leaveOutNames) {
    const std::string leaveOut = " " + leaveOutNames + " ";
    std::ostringstream maps;
    maps << "<imagemaps>\n  <imagemap name=\"parts\" width=\"256\" height=\"128\">\n";
    for (const CellPlace& c : kCells) {
        if (left(leaveOut, c.name)) continue;
        maps << "    <cell name=\"" << c.name << "\" x1=\"" << c.x1 << "\" y1=\"" << c.y1 << "\" x2=\"" << c.x2
             << "\" y2=\"" << c.y2 << "\"";
        // For "cropped" this gives an original size of 45 x 10, the height taken from the cell
        // itself.
        if (c.origWidth) maps << " origwidth=\"" << c.origWidth << "\" origheight=\"" << (c.y2 - c.y1) << "\"";
        maps << "/>\n";
    }
    maps << "  </imagemap>\n</imagemaps>\n";

    // The body rolls on for ever; one blink of 0.2 s ends.
    std::ostringstream defs;
    defs << "<animationdefs>\n";
    // Animations are left out by their own names, apart from their cells: without "goobody" the
    // "goo" animation is still written and names a missing cell.
    if (!left(leaveOut, "goo"))
        defs << "  <animationdef name=\"goo\" imagemap=\"parts\" time=\"1\" looping=\"true\""
                " extentx1=\"-24\" extentx2=\"24\" extenty1=\"-25\" extenty2=\"26\"><frame cellname=\"goobody\"/>"
                "</animationdef>\n";
    if (!left(leaveOut, "goo_spotted"))
        defs << "  <animationdef name=\"goo_spotted\" imagemap=\"parts\" time=\"1\" looping=\"true\""
                " extentx1=\"-24\" extentx2=\"24\" extenty1=\"-25\" extenty2=\"26\"><frame cellname=\"goospots\"/>"
                "</animationdef>\n";
    if (!left(leaveOut, "eyelid"))
        defs << "  <animationdef name=\"eyelid\" imagemap=\"parts\" time=\"0.2\"><frame cellname=\"goolid\"/>"
                "</animationdef>\n";
    defs << "</animationdefs>\n";

    std::ostringstream sounds;
    sounds << "<soundeffects>\n";
    // Two sets of four stems give the names "goodie1" to "gooyumyum2", each of which can be left
    // out singly.
    for (const char* set : {"1", "2"})
        for (const char* stem : {"goodie", "goohurt", "goovictory", "gooyumyum"}) {
            const std::string name = std::string(stem) + set;
            if (!left(leaveOut, name))
                sounds << "  <sound name=\"" << name << "\" mintimeapart=\"0\"><sample filename=\"" << name
                       << "\"/></sound>\n";
        }
    sounds << "</soundeffects>\n";

    writeFile("graphics/imagemaps.xml", maps.str());
    writeFile("animationdefs.xml", defs.str());
    writeFile("sounds/soundeffects.xml", sounds.str());
    writePicture("graphics/parts.png", 256, 128, 0xffffffffu);
    rescan();
    ZGUI::ImageMaps::instance()->get("parts")->loadAllGraphics();
    ZGUI::AnimationDefs::instance();
}

ComponentPictures::~ComponentPictures() {
    SoundEffectSystem::deleteInstance();
    TSoundHelper::deleteInstance();
    ZGUI::Shapes::deleteInstance();
    ZGUI::Random::deleteInstance();
}

// Only the source's left and top are compared, so a cell clipped on its right or bottom is still
// named. A source that starts at no cell's corner gives "?".
std::string ComponentPictures::cellDrawn(const TDrawRecord& r) {
    for (const CellPlace& c : kCells)
        if (r.spec.mSourceRect.left == c.x1 && r.spec.mSourceRect.top == c.y1) return c.name;
    return "?";
}
