// The kit's shared text helpers: folder slashes, ASCII lower case and
// trimming white space at both ends.
#include "platform/TStrings.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* in;
    const char* out;
};

// An empty folder stays empty, because a lone slash would name the root. A name that already ends
// in a slash gains no second one.
TEST(StringsTest, WithSlashAddsOneSlashToAFolder) {
    const Case cases[] = {{"", ""}, {"data", "data/"}, {"data/", "data/"}, {"/", "/"}, {"user:", "user:/"}};
    for (const Case& c : cases) EXPECT_EQ(TStrings::withSlash(c.in), c.out) << c.in;
}

// The characters @ [ ` { sit right beside A-Z and a-z in ASCII, so a range one too wide shows
// here. The bytes of UTF-8 letters pass unchanged.
TEST(StringsTest, LowerTouchesOnlyAsciiCapitals) {
    const Case cases[] = {
        {"", ""}, {"Fonts/AR.MVEC", "fonts/ar.mvec"}, {"@[`{", "@[`{"}, {"\xc3\x89t\xc3\xa9", "\xc3\x89t\xc3\xa9"}};
    for (const Case& c : cases) EXPECT_EQ(TStrings::lower(c.in), c.out) << c.in;
    EXPECT_EQ(TStrings::lower('Z'), 'z');
    EXPECT_EQ(TStrings::lower('['), '[');
}

// Form feed and vertical tab do not count as white space here.
TEST(StringsTest, TrimTakesWhiteSpaceFromBothEndsOnly) {
    const Case cases[] = {
        {"", ""},           {" \t\r\n", ""},       {"key = value", "key = value"},    {"  both ends \r\n", "both ends"},
        {"\tleft", "left"}, {"right \n", "right"}, {"\fform feed\v", "\fform feed\v"}};
    for (const Case& c : cases) EXPECT_EQ(TStrings::trim(c.in), c.out) << c.in;
}

}  // namespace
