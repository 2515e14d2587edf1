/*
 * Turns a type name into a default-made shape, which ShapeDefs::readXML then fills from the same
 * XML element; null means unknown.
 */
#include "world/ShapeDef.h"

#include "world/ShapeDefCircle.h"
#include "world/ShapeDefConPoly.h"

ShapeDef::~ShapeDef() = default;

std::shared_ptr<ShapeDef> ShapeDef::createShape(const str& name) {
    if (name == ShapeDefCircle::getStaticTypeName()) return std::make_shared<ShapeDefCircle>();
    if (name == ShapeDefConPoly::getStaticTypeName()) return std::make_shared<ShapeDefConPoly>();
    return nullptr;
}
