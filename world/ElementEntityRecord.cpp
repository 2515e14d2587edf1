// ElementEntity: its record in a level's files and its set-up after the
// level is loaded.
#include "world/ElementEntity.h"

#include "platform/TDebug.h"
#include "world/ContVarMoveDirection.h"
#include "world/ContVarPathFollow.h"
#include "world/ControllerMoveDirection.h"
#include "world/ControllerPathFollow.h"
#include "world/EntityController.h"
#include "world/EntityEmitter.h"
#include "world/Level.h"
#include "world/LevelReadCheck.h"
#include "world/LookRecord.h"
#include "world/PathEngine.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Random.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/XmlElement.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

// The cat names a placed entity may be given: "cattitle1".."cattitle6" and
// "catname1".."catname24" of the string table (the upper bounds excluded).
constexpr int kCatTitles = 7;
constexpr int kCatNames = 25;

using Check = LevelReadCheck;

// How the entity is named in what is said of its record's values.
str recordName(const str& name, ZGUI::Vector2d pos) {
    return "entity \"" + name + "\" at (" + LevelReadCheck::number(pos.x) + ", " + LevelReadCheck::number(pos.y) + ")";
}

// Reads the first child of that name into a new record.
template <class Record>
std::shared_ptr<Record> readChild(ZGUI::XmlElement& element, const char* name) {
    // The element keeps its place between iterateChildren calls, so the search is put back to the
    // start. Without this, a second lookup on the same element would go on from where the last one
    // stopped and could miss a child that stands earlier in the file.
    element.resetIterateChildren();
    ZGUI::XmlElement child = element.iterateChildren(name);
    // A missing child gives null rather than an empty record, which lets readXML tell "not in the
    // file" from "there with default values".
    if (!child.isValid()) return nullptr;
    auto record = std::make_shared<Record>();
    record->readXML(child);
    return record;
}

// A null record writes no child at all, and readChild reads that absence back as null. There is no
// flag as in the binary form, because the child's name already says what it is.
template <class Record>
void writeChild(ZGUI::XmlElement& element, const char* name, const std::shared_ptr<Record>& record) {
    if (!record) return;
    ZGUI::XmlElement child(name);
    record->writeXML(child);
    element.insertEndChild(child);
}

// The settings every controller record starts with, in the order the
// controller takes them.
void applyControllerSettings(EntityController& c, const ContVarController& v) {
    c.setPriority(v.priority);
    c.setFirstPriority(v.firstPriority);
    c.setFirst(v.first);
    c.setMaxSpeed(v.maxSpeed);
    c.setAccel(v.accel);
}

// The flag is written even for a null record: the binary form has no names, so the reader can only
// tell from this flag whether the next bytes belong to the record or to the field after it.
template <class Record>
void writeOptional(ZGUI::BinaryFile& file, int version, const std::shared_ptr<Record>& record) {
    file.writeBoolean(record != nullptr);
    if (record) record->writeBinary(file, version);
}

}  // namespace

// Each value within its range (LevelReadCheck), else the prototype's stays;
// the position and the area are the layer's to check (Layer::placeable).
void ElementEntity::readBinary(ZGUI::BinaryFile& file, int version) {
    rest.checked = false;
    // The stream must already stand past the entity's name, which writeBinary puts first and this
    // method does not read. Each coordinate has its own statement because C++ leaves the order in
    // which constructor arguments are evaluated open, and the two reads must not swap.
    const int x = file.readInt();
    const int y = file.readInt();
    pos = ZGUI::Vector2d(x, y);
    // Built only once pos is set, so that messages about the later values give the position from
    // the record.
    const str what = recordName(name, pos);
    // The value is taken from the file whether or not it is accepted, so a rejected one does not
    // shift the fields after it. With transferLevels at 3 and -1 in the file, it stays 3.
    transferLevels = Check::inRange(file.readInt(), 0, Check::kMaxCount, transferLevels, what, "tranlevs");
    special = Check::inRange(file.readInt(), 0, Check::kMaxCount, special, what, "special");
    const double velX = Check::inRange(file.readFloat(), -Check::kMaxFactor, Check::kMaxFactor, initialVel.x, what,
                                       "initvelx");
    const double velY = Check::inRange(file.readFloat(), -Check::kMaxFactor, Check::kMaxFactor, initialVel.y, what,
                                       "initvely");
    initialVel = ZGUI::Vector2d(velX, velY);
    initialAngularVel =
        Check::inRange(file.readFloat(), -Check::kMaxSpin, Check::kMaxSpin, initialAngularVel, what, "initangvel");
    angle = Check::inRange(file.readFloat(), -Check::kMaxAngle, Check::kMaxAngle, angle, what, "angle");
    flipY = file.readBoolean();
    LookRecord::readClips(file, clipLeft, clipRight, clipTop, clipBottom, name.c_str());
    LookRecord::readColour(file, colour, what.c_str());
    // Only the area is stored, and the size follows from it. An area of 5000 with areaCoverage 0.5
    // and aspectRatio 1 gives a width of sqrt(5000 / 0.5 / 1) = 100; with naturalWidth 50,
    // drawScale becomes 2.
    const double area = file.readDouble();
    setActualArea(area);
    setDisplayArea(area);
    // setDisplayArea returns early when the area differs from the shown one by 0.01 or less, and
    // then recalculates nothing. This call still brings height, drawScale and diameter in line and
    // tells the grid about the position just read.
    calcOtherVars();
    setDrawPriority(LevelReadCheck::priority(file.readInt(), name.c_str()));

    // The three optional records come in the order writeBinary puts them. A false flag leaves the
    // member as it was.
    if (file.readBoolean()) {
        contVarMoveDirection = std::make_shared<ContVarMoveDirection>();
        contVarMoveDirection->readBinary(file, version);
    }
    if (file.readBoolean()) {
        contVarPathFollow = std::make_shared<ContVarPathFollow>();
        contVarPathFollow->readBinary(file, version);
    }
    if (file.readBoolean()) {
        entityEmitter = std::make_shared<EntityEmitter>();
        entityEmitter->setEntity(this);
        entityEmitter->readBinary(file, version);
    }
}

// Order and types must match readBinary field by field, apart from the leading name; a change here
// needs the same change there. The version is only handed on to the nested records.
void ElementEntity::writeBinary(ZGUI::BinaryFile& file, int version) {
    file.writeString(name);
    // Whole numbers only, so a fraction of the position is lost here, while the XML record keeps
    // it.
    file.writeInt(ZGUI::roundToInt(pos.x));
    file.writeInt(ZGUI::roundToInt(pos.y));
    file.writeInt(transferLevels);
    file.writeInt(special);
    // Narrowed from double to float, so values may come back slightly changed: 0.1 returns as
    // about 0.1000000015.
    file.writeFloat(static_cast<float>(initialVel.x));
    file.writeFloat(static_cast<float>(initialVel.y));
    file.writeFloat(static_cast<float>(initialAngularVel));
    file.writeFloat(static_cast<float>(angle));
    file.writeBoolean(flipY);
    LookRecord::writeClips(file, clipLeft, clipRight, clipTop, clipBottom);
    LookRecord::writeColour(file, colour);
    // The actual area, not the shown one, which may still be easing or swollen by a throb. On
    // reading, both are set to this value, so a passing swelling is not saved.
    file.writeDouble(actualArea);
    file.writeInt(getDrawPriority());
    writeOptional(file, version, contVarMoveDirection);
    writeOptional(file, version, contVarPathFollow);
    writeOptional(file, version, entityEmitter);
}

void ElementEntity::readXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    rest.checked = false;
    double x = 0.0, y = 0.0;
    element.queryDoubleAttribute("posx", x);
    element.queryDoubleAttribute("posy", y);
    pos = ZGUI::Vector2d(x, y);
    const str what = recordName(name, pos);
    // The same ranges as the binary record's; a value out of range keeps
    // the field as it was.
    Check::read(element, "tranlevs", 0, Check::kMaxCount, transferLevels, what);
    Check::read(element, "special", 0, Check::kMaxCount, special, what);
    double velX = 0.0, velY = 0.0;
    Check::read(element, "initvelx", -Check::kMaxFactor, Check::kMaxFactor, velX, what);
    Check::read(element, "initvely", -Check::kMaxFactor, Check::kMaxFactor, velY, what);
    initialVel = ZGUI::Vector2d(velX, velY);
    Check::read(element, "initangvel", -Check::kMaxSpin, Check::kMaxSpin, initialAngularVel, what);
    Check::read(element, "angle", -Check::kMaxAngle, Check::kMaxAngle, angle, what);
    element.queryDoubleAttribute("scale", drawScale);
    drawScale = width / naturalWidth;
    element.queryBoolAttribute("flipy", flipY);
    LookRecord::readClips(element, clipLeft, clipRight, clipTop, clipBottom, name.c_str());
    LookRecord::readColour(element, colour, what.c_str());
    double area = 0.0;
    element.queryDoubleAttribute("area", area);
    setActualArea(area);
    setDisplayArea(area);
    calcOtherVars();
    readDrawPriority(element);

    // A child that is absent leaves the record the entity already has.
    if (auto record = readChild<ContVarMoveDirection>(element, "movedir")) contVarMoveDirection = record;
    if (auto record = readChild<ContVarPathFollow>(element, "pathfol")) contVarPathFollow = record;
    element.resetIterateChildren();
    ZGUI::XmlElement emitter = element.iterateChildren("entemit");
    if (emitter.isValid()) {
        // Not done through readChild, which reads a record as soon as it is made: the emitter is
        // given its entity before its own values are read.
        entityEmitter = std::make_shared<EntityEmitter>();
        entityEmitter->setEntity(this);
        entityEmitter->readXML(emitter);
    }
}

void ElementEntity::writeXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    element.setAttribute("entitydef", name);
    element.setDoubleAttribute("posx", pos.x);
    element.setDoubleAttribute("posy", pos.y);
    element.setAttribute("tranlevs", transferLevels);
    element.setAttribute("special", special);
    element.setDoubleAttribute("initvelx", initialVel.x);
    element.setDoubleAttribute("initvely", initialVel.y);
    element.setDoubleAttribute("initangvel", initialAngularVel);
    element.setDoubleAttribute("angle", angle);
    element.setDoubleAttribute("scale", drawScale);
    element.setBoolAttribute("flipy", flipY);
    LookRecord::writeClips(element, clipLeft, clipRight, clipTop, clipBottom);
    LookRecord::writeColour(element, colour);
    // For width and height readXML has no use; it works the size out from the area. Changing them
    // by hand in a file does not resize the entity.
    element.setDoubleAttribute("width", width);
    element.setDoubleAttribute("height", height);
    element.setDoubleAttribute("area", actualArea);
    element.setAttribute("priority", getDrawPriority());
    writeChild(element, "movedir", contVarMoveDirection);
    writeChild(element, "pathfol", contVarPathFollow);
    writeChild(element, "entemit", entityEmitter);
}

// Turns the loaded movement records into running controllers. While editing, none are made, and
// the records stay as plain data that can be written out again.
void ElementEntity::initPostLoadVars(bool editing) {
    if (editing) return;
    // The path follower first, so it stands before the wanderer in the list.
    if (contVarPathFollow) {
        const ContVarPathFollow& v = *contVarPathFollow;
        auto c = std::make_shared<ControllerPathFollow>();
        applyControllerSettings(*c, v);
        // Without a level or a path engine the controller is still added, with a null path.
        c->setPath(level && level->getPathEngine() ? level->getPathEngine()->getPath(v.pathName) : nullptr);
        c->setLoop(v.loop);
        c->setType(v.type);
        c->setAimAheadOfEntity(v.aimAhead);
        c->setLevel(level);
        addController(c);
    }
    if (contVarMoveDirection) {
        const ContVarMoveDirection& v = *contVarMoveDirection;
        auto c = std::make_shared<ControllerMoveDirection>();
        applyControllerSettings(*c, v);
        c->setBaseDirection(v.direction);
        c->setDirectionVariation(v.directionVariation);
        c->setChangeDirectionMinPeriod(v.changeDirectionMinPeriod);
        c->setChangeDirectionMaxPeriod(v.changeDirectionMaxPeriod);
        c->setLevel(level);
        addController(c);
    }
    // Runs after both additions, so the new controllers are set up together with those already in
    // the list.
    for (const auto& c : controllers) c->initPostLoadVars(false);
}

// Gives the body its starting motion, so width must be final and the body made by now. An entity
// without a body skips that part.
void ElementEntity::postAddElement() {
    for (const auto& c : controllers) c->postAddElement();
    if (randomCatName) {
        const str title = "cattitle" + ZGUI::intToString(ZGUI::randomInt(1, kCatTitles));
        const str catName = "catname" + ZGUI::intToString(ZGUI::randomInt(1, kCatNames));
        ZGUI::StringTable* table = ZGUI::StringTable::instance();
        displayName = table->getString(catName, table->getString(title));
    }
    if (body) {
        if (body->GetType() != b2_staticBody) {
            const float angularVelocity = static_cast<float>(ZGUI::PhysicsUnits::spriteToBox2dAngle(initialAngularVel));
            body->SetAngularVelocity(angularVelocity);
            // Box2D wakes a body by itself only if the square of the spin is above zero. A spin of
            // 1e-30 squares to 0 in a float, and this call covers that case.
            if (angularVelocity != 0.0f) body->SetAwake(true);
        }
        // The starting velocity is counted in entity widths: 2 at a width of 50 makes 100 world
        // units, before conversion to physics units. Box2D ignores the call for a static body, so
        // it needs no check of the type.
        body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(initialVel * width));
    }
    startAnimAtRandom = true;
}
