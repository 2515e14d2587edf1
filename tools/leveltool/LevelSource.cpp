/*
 * Builds a level in two passes over the same file: the level's own reader runs first, then a
 * Reader walks the children of each layer element and adds entities, decorations, scatters and
 * tiles to the matching layer. The passes and their helpers share one problems list, and success
 * means only that this list did not grow. Apart from an unreadable file, a problem does not end
 * the run, so one call can report many. Scaling comes last, on the filled level, and only when
 * nothing was reported.
 */
#include "LevelSource.h"

#include "LevelScale.h"
#include "LevelScatter.h"
#include "LevelTile.h"
#include "SourceAttributes.h"

#include "platform/TDebug.h"
#include "world/ElementDecoration.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/LevelReadCheck.h"
#include "world/PrototypeSource.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/CellOrAnimation.h"

#include <cmath>

namespace {

// Holds references only, so it must not outlive the arguments of LevelSource::read, which makes it
// on its stack.
struct Reader {
    const std::string& shown;
    Level& level;
    std::vector<std::string>& problems;

    void problem(const std::string& where, const std::string& what) {
        problems.push_back(shown + ": " + where + ": " + what);
    }

    // The clone enters the layer only after the last check, so a refused entity leaves the layer
    // as it was.
    void entity(ZGUI::XmlElement& e, Layer& layer, const std::string& where) {
        str name;
        e.queryStringAttribute("entitydef", name);
        if (name.empty()) return problem(where, "no \"entitydef\"");
        // The game drops an entity whose prototype it does not know.
        std::shared_ptr<ElementEntity> prototype = PrototypeSource::find(name);
        if (!prototype) return problem(where + "/entitydef", "no prototype \"" + name + "\"");
        if (prototype->isPlayer())
            return problem(where + "/entitydef", "\"" + name + "\" is a player's goo: a goo start places it");
        std::shared_ptr<ElementEntity> made = prototype->cloneEntity();
        made->setLevel(&level);
        made->readXML(e);
        if (!Layer::placeable(*made, where)) return;
        // The gap is added before the element enters the layer, so the layer receives it with its
        // final priority. LevelWriter takes the same gap off again.
        layer.addExtraPriorityGap(made);
        layer.addElement(made);
    }

    void decoration(ZGUI::XmlElement& e, Layer& layer, const std::string& where) {
        auto made = std::make_shared<ElementDecoration>();
        made->readXML(e);
        str cell, anim;
        e.queryStringAttribute("cell", cell);
        e.queryStringAttribute("anim", anim);
        // This local hides the Reader's own member of that name; problem() still uses the member
        // for its prefix.
        const CellOrAnimation shown = made->getCellOrAnimation();
        // A name that was found gives type 2 for an animation and type 1 for a cell. With both
        // attributes present only the animation is tested, because the cell test requires an empty
        // "anim".
        if (!anim.empty() && shown.getType() != 2)
            return problem(where + "/anim", "animation \"" + anim + "\" is not registered");
        if (anim.empty() && !cell.empty() && shown.getType() != 1)
            return problem(where + "/cell", "cell \"" + cell + "\" is not registered");
        // Without its own height it takes the picture's at its width, so its
        // extents hold all of it and it is drawn whenever part of it shows.
        if (str height; e.queryStringAttribute("height", height) != 0) made->calcOtherVars();
        if (!Layer::placeable(*made, where)) return;
        layer.addExtraPriorityGap(made);
        layer.addElement(made);
    }

    // The helper writes to the problems list itself, so it needs the file name in front of the
    // place, which problem() adds elsewhere. On a problem it returns an empty vector and the loop
    // adds nothing.
    void scatter(ZGUI::XmlElement& e, Layer& layer, const std::string& where) {
        for (const std::shared_ptr<ElementEntity>& made : LevelScatter::expand(e, level, shown + ": " + where, problems)) {
            layer.addExtraPriorityGap(made);
            layer.addElement(made);
        }
    }

    void tile(ZGUI::XmlElement& e, Layer& layer, const std::string& where) {
        for (const std::shared_ptr<ElementDecoration>& made : LevelTile::expand(e, shown + ": " + where, problems)) {
            layer.addExtraPriorityGap(made);
            layer.addElement(made);
        }
    }

    // Each tag has its own counter, starting again at 0 in every layer. In a layer 0 holding
    // entity, tile, entity, the last one is reported as "layer 0/entity 1". The counter also
    // advances past refused elements, so the numbers match the source.
    void layerChildren(ZGUI::XmlElement& layerElement, Layer& layer, int index) {
        int entities = 0, decorations = 0, scatters = 0, tiles = 0;
        const std::string at = "layer " + std::to_string(index);
        layerElement.resetIterateChildren();
        for (ZGUI::XmlElement c = layerElement.iterateChildren(); c.isValid(); c = layerElement.iterateChildren()) {
            if (c.getName() == "entity") entity(c, layer, at + "/entity " + std::to_string(entities++));
            if (c.getName() == "decoration") decoration(c, layer, at + "/decoration " + std::to_string(decorations++));
            if (c.getName() == "scatter") scatter(c, layer, at + "/scatter " + std::to_string(scatters++));
            if (c.getName() == "tile") tile(c, layer, at + "/tile " + std::to_string(tiles++));
        }
    }
};

}  // namespace

bool LevelSource::read(const str& file, const std::string& shown, Level& level, std::vector<std::string>& problems) {
    // The caller's list may already hold problems of other files, so only growth beyond this size
    // counts against this source.
    const size_t before = problems.size();
    // A value the game would have to mend when it reads the level (out of
    // range, no usable number) is a problem of the source.
    LevelReadCheck::Scope scope(shown);
    // Scope and collector last until the function returns, so they cover level.readNewXML as well
    // as the readXML calls made through the Reader.
    LevelReadCheck::Collecting collecting(problems);
    ZGUI::XmlDocument doc;
    doc.loadFile(file);
    ZGUI::XmlElement root = doc.getRoot();
    // Leaves before the level has been touched.
    if (!doc.isLoadOkay() || !root.isValid()) {
        problems.push_back(shown + ": not a readable XML file");
        return false;
    }
    double scale = 1.0;
    const std::string at = shown + ": level";
    SourceAttributes rootAttributes(root, at, problems);
    // A bad scale keeps 1.0, and the problem it records also stops the scaling step below.
    if (const auto value = rootAttributes.number<double>("scale", false)) {
        if (*value > 0.0)
            scale = *value;
        else
            rootAttributes.problem("scale", "not above 0");
    }
    // Must run before the walk below, which relies on the engine already holding the layers it
    // asks for by index.
    level.readNewXML(file);
    Reader reader{shown, level, problems};
    ElementEngine* engine = level.getElementEngine();
    root.resetIterateChildren();
    ZGUI::XmlElement layers = root.iterateChildren("elementengine");
    if (!layers.isValid()) reader.problem("elementengine", "missing: the level has no layers");
    int index = 0;
    // The nth "layer" element is paired with the engine's layer n, so index advances even when
    // getLayer gives null and the children are skipped. The empty XmlElement ends the loop at once
    // when "elementengine" is missing.
    for (ZGUI::XmlElement l = layers.isValid() ? layers.iterateChildren("layer") : ZGUI::XmlElement(); l.isValid();
         l = layers.iterateChildren("layer"), ++index)
        if (Layer* layer = engine->getLayer(index)) reader.layerChildren(l, *layer, index);
    if (problems.size() == before && scale != 1.0) LevelScale::apply(level, scale);
    // What the game's readers said names the file as they opened it.
    const std::string opened = file + ": ";
    // rfind with position 0 tests for a prefix. With file "data/a.xml" and shown "a", "data/a.xml:
    // level: x" becomes "a: level: x". Entries older than this call are left alone.
    for (size_t i = before; i < problems.size(); ++i)
        if (problems[i].rfind(opened, 0) == 0) problems[i] = shown + ": " + problems[i].substr(opened.size());
    return problems.size() == before;
}

double LevelSource::scale(const str& file) {
    ZGUI::XmlDocument doc;
    doc.loadFile(file);
    ZGUI::XmlElement root = doc.getRoot();
    double value = 1.0;
    // A query result other than 0 means no usable number. Writing the test as !(value > 0.0) also
    // turns away NaN, so "-2", "0", NaN and infinity all give 1.0, without reporting a problem.
    if (!doc.isLoadOkay() || !root.isValid() || root.queryDoubleAttribute("scale", value) != 0 || !(value > 0.0) ||
        !std::isfinite(value))
        return 1.0;
    return value;
}
