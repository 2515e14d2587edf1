#include "play/UnitConverter.h"

#include "zgui/core/StringTable.h"

#include <array>
#include <charconv>

namespace {

// One length unit: its size in metres and the stem of its two string-table
// keys. Ascending; the steps between neighbours are not all 1000.
struct Unit {
    double meters;
    const char* name;
};

constexpr std::array<Unit, 18> kUnits = {{
    {.meters = 1e-12, .name = "picometers"},
    {.meters = 1e-9, .name = "nanometers"},
    {.meters = 1e-6, .name = "micrometers"},
    {.meters = 0.001, .name = "millimeters"},
    {.meters = 0.01, .name = "centimeters"},
    {.meters = 1.0, .name = "meters"},
    {.meters = 1000.0, .name = "kilometers"},
    {.meters = 1e6, .name = "megameters"},
    {.meters = 1e9, .name = "gigameters"},
    {.meters = 1.496e11, .name = "astronomicalunit"},
    {.meters = 1.496e14, .name = "kiloastronomicalunit"},
    {.meters = 3.086e16, .name = "parsec"},
    {.meters = 3.086e19, .name = "kiloparsec"},
    {.meters = 3.086e22, .name = "megaparsec"},
    {.meters = 3.086e25, .name = "gigaparsec"},
    {.meters = 3.086e28, .name = "teraparsec"},
    {.meters = 3.086e31, .name = "petaparsec"},
    {.meters = 3.086e34, .name = "exaparsec"},
}};

// A length just short of a unit switches to it and reads 1 rather than
// 1000 of the unit below.
constexpr double kSwitchFraction = 0.9995;

// "%.3g" in the C locale: to_chars with a precision is printf's %g.
str threeDigits(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 3);
    return str(buffer, result.ptr);
}

}  // namespace

UnitConverter* UnitConverter::pinstance = nullptr;

UnitConverter* UnitConverter::instance() {
    if (!pinstance) pinstance = new UnitConverter;
    return pinstance;
}

void UnitConverter::deleteInstance() {
    delete pinstance;
    pinstance = nullptr;
}

str UnitConverter::metersToDisplay(double meters, bool abbreviated) {
    // From the largest unit down; a comparison with NaN is false throughout.
    for (auto unit = kUnits.rbegin(); unit != kUnits.rend(); ++unit)
        if (unit->meters * kSwitchFraction <= meters)
            return metersUnitDisplay(meters, unit->meters, unit->name, abbreviated);
    return "0";
}

str UnitConverter::metersUnitDisplay(double meters, double unitMeters, str unitName, bool abbreviated) {
    const str unitText = ZGUI::StringTable::instance()->getString(unitName + (abbreviated ? "_abr" : "_full"));
    return threeDigits(meters / unitMeters) + (abbreviated ? "" : " ") + unitText;
}
