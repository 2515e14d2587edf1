// The size readout's lengths: the unit chosen (with the switch just short of
// a unit), the three significant digits, the texts of the string table, the
// lengths that show "0", and the C way of writing numbers whatever the
// player's locale.
#include "PanelFixture.h"
#include "play/UnitConverter.h"
#include "support/CommaLocale.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"

#include <cmath>
#include <limits>

namespace {

// Both helpers ask the singletons anew on each call and keep no pointer, so a test can delete the
// converter and go on using show(). Expected unit names come from the string table rather than
// from literals.
class UnitConverterTest : public PanelTest {
protected:
    static str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }
    static str show(double meters, bool abbreviated = false) {
        return UnitConverter::instance()->metersToDisplay(meters, abbreviated);
    }
};

struct Length {
    const char* what;
    double meters;
    const char* number;
    const char* unit;  // the key's stem
};

// A unit is taken once the length, rounded to three digits, reads 1 in it: 999.5 m is 0.9995 km
// and shows as 1 kilometre, while 999.4 m stays at 999. The same holds for steps of 100 and 10:
// 0.9995 m would be 99.95 cm and becomes 1 m, but 0.00999 m is only 0.999 cm and stays 9.99 mm.
// Trailing zeros are dropped, so 0.5 m reads 50.
const Length kLengths[] = {
    {"whole metres", 2.0, "2", "meters"},
    {"centimetres", 0.0123, "1.23", "centimeters"},
    {"half a metre in centimetres", 0.5, "50", "centimeters"},
    {"millimetres", 0.001234, "1.23", "millimeters"},
    {"three digits of kilometres", 12345.0, "12.3", "kilometers"},
    {"just short of a kilometre switches", 999.5, "1", "kilometers"},
    {"not quite as short stays", 999.4, "999", "meters"},
    {"999.6 m", 999.6, "1", "kilometers"},
    {"the step of 100 to metres", 0.9995, "1", "meters"},
    {"the step of 10 below centimetres", 0.00999, "9.99", "millimeters"},
    {"an astronomical unit", 1.5e11, "1", "astronomicalunit"},
    {"thousands of them", 2e14, "1.34", "kiloastronomicalunit"},
    {"a parsec", 3.1e16, "1", "parsec"},
    {"megaparsecs", 3.086e23, "10", "megaparsec"},
    {"beyond the largest unit: exponent form", 1e40, "3.24e+05", "exaparsec"},
    {"one picometre", 1e-12, "1", "picometers"},
    {"nanometres", 4.2e-9, "4.2", "nanometers"},
    {"micrometres", 7.77e-5, "77.7", "micrometers"},
    {"megametres", 6.4e6, "6.4", "megameters"},
    {"gigametres", 5e10, "50", "gigameters"},
};

}  // namespace

TEST_F(UnitConverterTest, ALengthReadsInTheLargestUnitItReaches) {
    for (const Length& l : kLengths) {
        SCOPED_TRACE(l.what);
        // Made a str first, since two plain character pointers can't be joined with +.
        const str unit = l.unit;
        EXPECT_EQ(show(l.meters), str(l.number) + " " + text(unit + "_full"));
        EXPECT_EQ(show(l.meters, true), str(l.number) + text(unit + "_abr")) << "abbreviated: no blank";
    }
}

TEST_F(UnitConverterTest, LengthsBelowTheSmallestUnitReadZero) {
    // 0.99949e-12 lies just under the 0.9995 picometres at which rounding would give 1. Negative
    // lengths are not mirrored, and NaN, which fails ordinary comparisons, has to end up here as
    // well.
    const double cases[] = {5e-13, 0.99949e-12, 0.0, -0.0, -2.0, -1e40, std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::infinity()};
    for (double meters : cases) {
        SCOPED_TRACE(meters);
        EXPECT_EQ(show(meters), "0");
        EXPECT_EQ(show(meters, true), "0");
    }
}

TEST_F(UnitConverterTest, AMissingUnitTextShowsTheMissingMarker) {
    // The marker is what the string table gives for a key it lacks; the number and the blank are
    // still written as usual.
    EXPECT_EQ(UnitConverter::instance()->metersUnitDisplay(3.0, 1.0, "furlongs", false), "3 #####");
    EXPECT_EQ(UnitConverter::instance()->metersUnitDisplay(3.0, 1.0, "furlongs", true), "3#####");
}

TEST_F(UnitConverterTest, NumbersAreWrittenTheCWayWhateverTheLocale) {
    CommaLocale commas;
    if (!commas.enter()) GTEST_SKIP() << "no locale with a decimal comma could be built";
    // One plain number and one in exponent form, because both contain a decimal point that the
    // locale could turn into a comma.
    EXPECT_EQ(show(0.0123), "1.23 " + text("centimeters_full"));
    EXPECT_EQ(show(1e40, true), "3.24e+05" + text("exaparsec_abr"));
}

TEST_F(UnitConverterTest, OneConverterUntilDeleted) {
    UnitConverter* first = UnitConverter::instance();
    EXPECT_EQ(UnitConverter::instance(), first);
    // The pointer in first dangles from here on, so the test checks what the new converter shows
    // and does not compare addresses, which could be reused.
    UnitConverter::deleteInstance();
    UnitConverter::deleteInstance();  // nothing left to delete
    EXPECT_EQ(show(2.0), "2 " + text("meters_full")) << "made again on use";
}

// The shipped texts fit the size readout's box in the panel's font: the
// widest number of each unit with its full name in the narrower of the two
// faces' boxes (203 pixels).
TEST_F(UnitConverterTest, EveryUnitsTextFitsTheReadout) {
    const char* const stems[] = {"picometers", "nanometers",           "micrometers", "millimeters", "centimeters",
                                 "meters",     "kilometers",           "megameters",  "gigameters",  "astronomicalunit",
                                 "kiloastronomicalunit", "parsec",     "kiloparsec",  "megaparsec",  "gigaparsec",
                                 "teraparsec", "petaparsec",           "exaparsec"};
    ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(0);
    ASSERT_NE(font, nullptr);
    for (const str stem : stems) {
        SCOPED_TRACE(stem);
        EXPECT_NE(text(stem + "_abr"), "#####");
        // Asserted, since otherwise the width below would be that of the marker and not of a name.
        ASSERT_NE(text(stem + "_full"), "#####");
        // No unit follows the exaparsec, so its number can grow into exponent form; the others
        // hand over to the next unit before 1000.
        const str widest = stem == "exaparsec" ? "9.99e+99 " : "999 ";
        EXPECT_LE(font->getStringWidth(widest + text(stem + "_full")), 203);
    }
}
