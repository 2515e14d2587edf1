// What the game writes to the score server and how it reads the replies,
// without a server: every body byte for byte, and tables of replies.
#include "online/HighScoreProtocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using P = HighScoreProtocol;

// Bodies are compared as whole strings, so a change in element order, quoting or spacing fails a
// row even if the XML would mean the same. The overload of validProfileBody without an id leaves
// the profileid element out altogether, while the one with an id writes it even for -1.
TEST(ProtocolTest, EveryRequestBodyByteForByte) {
    struct Case {
        const char* what;
        // The builders take an id in two ways: validProfileBody and limitsBody get a number, while
        // changeProfileBody, profileScoresBody, levelRankBody and testUploadBody get text. The
        // rows with 2147483647 and -2147483648 check that both ends of the int range keep every
        // digit.
        std::string body;
        std::string expected;
    } cases[] = {
        {"profile check", P::validProfileBody("Player 1", 12),
         "<request><profilename>Player 1</profilename><profileid>12</profileid></request>"},
        {"profile check, negative id", P::validProfileBody("Ann", -1),
         "<request><profilename>Ann</profilename><profileid>-1</profileid></request>"},
        {"script's profile check", P::validProfileBody("Player 1"),
         "<request><profilename>Player 1</profilename></request>"},
        {"script's profile check, no name", P::validProfileBody(""), "<request><profilename></profilename></request>"},
        {"create", P::createProfileBody("Bea 2"), "<request><profilename>Bea 2</profilename></request>"},
        {"change", P::changeProfileBody("7", "New Name"),
         "<request><profileid>7</profileid><newprofilename>New Name</newprofilename></request>"},
        {"limits", P::limitsBody("Ann", 2147483647),
         "<request><profilename>Ann</profilename><profileid>2147483647</profileid></request>"},
        {"profile scores", P::profileScoresBody("-2147483648"),
         "<request><profileid>-2147483648</profileid></request>"},
        {"rank", P::levelRankBody("42", "lab2", "one_deadly"),
         "<request><profileid>42</profileid><levelname>lab2</levelname><leveltype>one_deadly</leveltype></request>"},
        {"table", P::levelScoresBody(1, 16, "futurefull", "two"),
         "<request><startrank>1</startrank><endrank>16</endrank><levelname>futurefull</levelname>"
         "<leveltype>two</leveltype></request>"},
        {"script's upload", P::testUploadBody("9"),
         "<updatescores><profile profileid=\"9\">"
         "<levelscore levelname=\"ant_explode1\" leveltype=\"one\" score=\"100\" />"
         "<levelscore levelname=\"ant_explode1\" leveltype=\"two\" score=\"200\" />"
         "</profile></updatescores>"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
    // which builder went wrong.
    for (const Case& c : cases) EXPECT_EQ(c.body, c.expected) << c.what;
}

// Five characters are replaced by their XML entities: ampersand, both angle brackets, the double
// quote and the apostrophe. Escaping doesn't look for text that is already escaped, so a typed
// entity has its ampersand escaped again and comes back as typed after one decoding. The two UTF-8
// bytes of the accented letter pass through unchanged.
TEST(ProtocolTest, ValuesAreEscapedAndPlainTextGoesAsItIs) {
    struct Case {
        // The escaped form is written once and spliced into two expected bodies, so element text
        // and attribute values are held to the same rule.
        std::string value, sent;
    } cases[] = {
        {"Player 1", "Player 1"},
        {"a&b", "a&amp;b"},
        {"<x>", "&lt;x&gt;"},
        {"say \"hi\" it's", "say &quot;hi&quot; it&apos;s"},
        {"&amp;", "&amp;amp;"},
        {"caf\xC3\xA9 09", "caf\xC3\xA9 09"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::createProfileBody(c.value), "<request><profilename>" + c.sent + "</profilename></request>")
            << c.value;
        // The upload's attributes too.
        P::Upload upload;
        // The section has to be switched on by its flag; hasUpdate stays at its default here, so
        // the insert section directly follows the opening profile element.
        upload.profileId = "1";
        upload.hasInsert = true;
        // The same value goes into both text attributes, so leaving either one unescaped fails the
        // row. The two numbers differ, so swapping gameversion and score would show as well.
        upload.insert = {{.levelName = c.value, .levelType = c.value, .gameVersion = 7, .score = 5}};
        EXPECT_EQ(P::uploadBody(upload), "<updatescores><profile profileid=\"1\"><insert><levelscore levelname=\"" +
                                             c.sent + "\" leveltype=\"" + c.sent +
                                             "\" gameversion=\"7\" score=\"5\" /></insert></profile></updatescores>")
            << c.value;
    }
}

// Each section depends on its flag: a set flag with no rows still writes an opening and a closing
// element, while two unset flags leave the profile element with nothing inside. Update comes
// before insert, and rows follow one another without a separator.
TEST(ProtocolTest, UploadSections) {
    // All four fields have distinct values, so a value written under the wrong attribute name
    // can't go unnoticed.
    const P::UploadRow row{.levelName = "lab2", .levelType = "one", .gameVersion = 8, .score = 61234};
    // The row is spelled out by hand instead of being built by the code under test, including the
    // space before the closing slash.
    const std::string rowText = "<levelscore levelname=\"lab2\" leveltype=\"one\" gameversion=\"8\" score=\"61234\" />";
    struct Case {
        const char* what;
        // Designated initialisers must follow the declaration order of the members, so reordering
        // the fields of Upload would stop these rows from compiling.
        P::Upload upload;
        std::string expected;
    } cases[] = {
        {"neither section", {.profileId = "12"}, "<updatescores><profile profileid=\"12\"></profile></updatescores>"},
        {"an empty update", {.profileId = "12", .hasUpdate = true},
         "<updatescores><profile profileid=\"12\"><update></update></profile></updatescores>"},
        {"an empty insert", {.profileId = "12", .hasInsert = true},
         "<updatescores><profile profileid=\"12\"><insert></insert></profile></updatescores>"},
        {"both, with rows", {.profileId = "3", .hasUpdate = true, .update = {row}, .hasInsert = true, .insert = {row, row}},
         "<updatescores><profile profileid=\"3\"><update>" + rowText + "</update><insert>" + rowText + rowText +
             "</insert></profile></updatescores>"},
    };
    // In the last row one copy of the row goes into update and two equal copies into insert; three
    // levelscore elements are expected, so equal rows are not merged.
    for (const Case& c : cases) EXPECT_EQ(P::uploadBody(c.upload), c.expected) << c.what;
}

// All three readers are given each reply, which shows that a word means something only to the
// reader it belongs to. Matching is exact: a capital letter, a leading space or a trailing newline
// turns a known word into Unknown, or into false for the upload.
TEST(ProtocolTest, PlainReplies) {
    struct Case {
        std::string reply;
        // For example, "success" is Unknown as a profile check, Changed as a name change and true
        // as an upload, so one reader can't stand in for another.
        P::ProfileCheck check;
        P::ChangeResult change;
        bool uploaded;
    } cases[] = {
        {"valid", P::ProfileCheck::Valid, P::ChangeResult::Unknown, false},
        {"invalid", P::ProfileCheck::Invalid, P::ChangeResult::Unknown, false},
        {" valid", P::ProfileCheck::Unknown, P::ChangeResult::Unknown, false},
        {"Valid", P::ProfileCheck::Unknown, P::ChangeResult::Unknown, false},
        {"valid\n", P::ProfileCheck::Unknown, P::ChangeResult::Unknown, false},
        {"success", P::ProfileCheck::Unknown, P::ChangeResult::Changed, true},
        {"success ", P::ProfileCheck::Unknown, P::ChangeResult::Unknown, false},
        {"alreadyexists", P::ProfileCheck::Unknown, P::ChangeResult::AlreadyExists, false},
        {"", P::ProfileCheck::Unknown, P::ChangeResult::Unknown, false},
    };
    for (const Case& c : cases) {
        // The brackets in the message make stray blanks visible: a failing "success " is printed
        // with the space before the closing bracket.
        EXPECT_EQ(P::readProfileCheck(c.reply), c.check) << "[" << c.reply << "]";
        EXPECT_EQ(P::readChangeProfile(c.reply), c.change) << "[" << c.reply << "]";
        EXPECT_EQ(P::readUploadDone(c.reply), c.uploaded) << "[" << c.reply << "]";
    }
}

// Both readers expect a fixed prefix followed by digits up to the end of the reply, but they
// report a bad number differently. Creating a profile gives Unknown, the same as for an unrelated
// reply, while a rank has its own BadNumber result.
TEST(ProtocolTest, NumberedReplies) {
    struct Case {
        std::string reply;
        P::CreateResult create;
        // Compared only in the Created rows; the -1 elsewhere is a filler. A bare prefix counts as
        // id 0, leading zeros are dropped so that 0042 is 42, and 2147483648 is refused because it
        // is one more than an int can hold. A minus sign is refused too, although readWholeNumber
        // accepts negative numbers.
        int id;
    } creates[] = {
        {"profileid:12", P::CreateResult::Created, 12},
        {"profileid:", P::CreateResult::Created, 0},
        {"profileid:0042", P::CreateResult::Created, 42},
        {"profileid:2147483647", P::CreateResult::Created, 2147483647},
        {"profileid:2147483648", P::CreateResult::Unknown, -1},
        {"profileid:-3", P::CreateResult::Unknown, -1},
        {"profileid:12 ", P::CreateResult::Unknown, -1},
        {"profileid:1a", P::CreateResult::Unknown, -1},
        // Found anywhere, but the number is read after the first ten bytes.
        {"xprofileid:12", P::CreateResult::Unknown, -1},
        {"alreadyexists", P::CreateResult::AlreadyExists, -1},
        {"profile", P::CreateResult::Unknown, -1},
    };
    for (const Case& c : creates) {
        // Starting at -1 makes the bare prefix row meaningful: the 0 it expects can only come from
        // the reader having written it.
        int id = -1;
        EXPECT_EQ(P::readCreateProfile(c.reply, id), c.create) << c.reply;
        // The number is looked at only after success, so this test sets no rule for what a failed
        // read leaves in it.
        if (c.create == P::CreateResult::Created) {
            EXPECT_EQ(id, c.id) << c.reply;
        }
    }

    struct RankCase {
        std::string reply;
        // The rank prefix is five characters long. In "xrank:12" it is found one place late, so
        // skipping five characters leaves ":12", which is not a number, and the result is
        // BadNumber. The word norank counts anywhere in the reply, and the capital in "Rank:3"
        // makes that reply Unknown.
        P::RankResult result;
        int rank;
    } ranks[] = {
        {"rank:12", P::RankResult::Ranked, 12},
        {"rank:", P::RankResult::Ranked, 0},
        {"xrank:12", P::RankResult::BadNumber, 0},
        {"rank:12\n", P::RankResult::BadNumber, 0},
        {"rank:99999999999", P::RankResult::BadNumber, 0},
        {"norank", P::RankResult::NoRank, 0},
        {"the norank reply", P::RankResult::NoRank, 0},
        {"Rank:3", P::RankResult::Unknown, 0},
        {"", P::RankResult::Unknown, 0},
    };
    for (const RankCase& c : ranks) {
        // A start value of -1 again tells a rank of 0 that was really read from a variable left
        // alone.
        int rank = -1;
        EXPECT_EQ(P::readLevelRank(c.reply, rank), c.result) << c.reply;
        if (c.result == P::RankResult::Ranked) {
            EXPECT_EQ(rank, c.rank) << c.reply;
        }
    }
}

// Reading takes two steps that fail differently: the opening tag must occur somewhere in the text,
// otherwise the result is NoMarker, and the text must then parse to a root element, otherwise it
// is NoRoot. A self-closed limits element has no marker because its slash breaks the exact tag
// text. The error sentence contains both markers but no usable XML, so it gets as far as NoRoot.
TEST(ProtocolTest, XmlRepliesNeedTheirMarkerAndARoot) {
    struct Case {
        std::string reply;
        // One column serves both readProfileScores and readLevelScores, since they look for the
        // same marker and must agree on each row.
        P::XmlResult limits, scores;
    } cases[] = {
        {"<highscorelimits></highscorelimits>", P::XmlResult::Read, P::XmlResult::NoMarker},
        {"<highscores></highscores>", P::XmlResult::NoMarker, P::XmlResult::Read},
        {" <highscores><hashighscores/></highscores>\n", P::XmlResult::NoMarker, P::XmlResult::Read},
        {"<highscorelimits/>", P::XmlResult::NoMarker, P::XmlResult::NoMarker},
        {"error near <highscores> and <highscorelimits>: & <", P::XmlResult::NoRoot, P::XmlResult::NoRoot},
        {"<highscores>", P::XmlResult::NoMarker, P::XmlResult::NoRoot},
        {"", P::XmlResult::NoMarker, P::XmlResult::NoMarker},
        // The root may have any name.
        {"<other><highscores></highscores><highscorelimits></highscorelimits></other>", P::XmlResult::Read,
         P::XmlResult::Read},
    };
    for (const Case& c : cases) {
        // New result objects for each reply keep one case from leaking into the next.
        P::Limits limits;
        P::ProfileScores scores;
        std::vector<P::TableRow> rows;
        EXPECT_EQ(P::readLimits(c.reply, limits), c.limits) << c.reply;
        EXPECT_EQ(P::readProfileScores(c.reply, scores), c.scores) << c.reply;
        EXPECT_EQ(P::readLevelScores(c.reply, rows), c.scores) << c.reply;
    }
}

// Elements are sorted by name into two lists, each keeping document order, and an unknown element
// is skipped. The gold entry stands between the two limits, yet they still end up at positions 0
// and 1 of their own list.
TEST(ProtocolTest, LimitsReplyIsReadInOrder) {
    P::Limits limits;
    ASSERT_EQ(P::readLimits("<highscorelimits>"
                            "<highscorelimit levelname=\"lab2\" leveltype=\"one\" beforeversion=\"8\" "
                            "limitbesttime=\"45000\"/>"
                            "<settogoldtime levelname=\"dino1\" leveltype=\"two_deadly\"/>"
                            "<other levelname=\"x\"/>"
                            "<highscorelimit levelname=\"a&amp;b\"/>"
                            "</highscorelimits>",
                            limits),
              P::XmlResult::Read);
    // ASSERT stops the test here on a wrong count, before the lines below index past the end of
    // the vector.
    ASSERT_EQ(limits.limits.size(), 2u);
    EXPECT_EQ(limits.limits[0].levelName, "lab2");
    EXPECT_EQ(limits.limits[0].levelType, "one");
    EXPECT_EQ(limits.limits[0].beforeVersion, 8);
    EXPECT_EQ(limits.limits[0].limitTimeMs, 45000);
    // Attribute values are decoded, so the name matches the plain form used elsewhere in the game.
    // This limit gives nothing but a name, and a missing number doesn't get it refused.
    EXPECT_EQ(limits.limits[1].levelName, "a&b");
    EXPECT_EQ(limits.limits[1].beforeVersion, 0) << "missing reads as 0";
    EXPECT_EQ(limits.limits[1].limitTimeMs, 0);
    ASSERT_EQ(limits.setToGold.size(), 1u);
    EXPECT_EQ(limits.setToGold[0].levelName, "dino1");
    // The type stays as the server's text at this stage; reading it as players and deadly is a
    // separate step.
    EXPECT_EQ(limits.setToGold[0].levelType, "two_deadly");
}

// A limit's numbers are whole numbers that fit an int, as an id must be:
// any other limit is left out (clamped, it would replace a real best time).
TEST(ProtocolTest, ALimitBeyondAnIntIsRefused) {
    // The reply holds the limit under test followed by a good one for lab3, so each row shows both
    // whether the first is kept and that refusing it doesn't end the reading.
    struct Case {
        // Either number can sink the limit: with 99999999999 here, the valid time 45000 next to it
        // is dropped as well.
        const char* before;
        const char* limit;
        bool kept;
    } cases[] = {
        {"8", "2147483647", true},     {"8", "-2147483648", true}, {"", "", true},
        {"8", "2147483648", false},    {"8", "99999999999", false}, {"99999999999", "45000", false},
        {"8", "45000ms", false},       {"8", "4.5e4", false},       {"8", " 45000", false},
    };
    for (const Case& c : cases) {
        // The trace names the row in the messages of all the checks below, including the ASSERT
        // lines that carry no text of their own.
        SCOPED_TRACE(std::string(c.before) + " / " + c.limit);
        P::Limits limits;
        ASSERT_EQ(P::readLimits(std::string("<highscorelimits><highscorelimit levelname=\"lab2\" leveltype=\"one\" "
                                            "beforeversion=\"") +
                                    c.before + "\" limitbesttime=\"" + c.limit +
                                    "\"/><highscorelimit levelname=\"lab3\" beforeversion=\"8\" "
                                    "limitbesttime=\"45000\"/></highscorelimits>",
                                limits),
                  P::XmlResult::Read);
        // A refused limit is removed entirely, not stored with a zero: two entries when kept, one
        // otherwise. In both cases lab3 is the last, so the next check can use back().
        ASSERT_EQ(limits.limits.size(), c.kept ? 2u : 1u);
        EXPECT_EQ(limits.limits.back().levelName, "lab3") << "the others stay";
        if (c.kept) {
            // std::stoi throws when it finds no digits, so an empty text is turned into 0 here
            // instead of being passed on.
            EXPECT_EQ(limits.limits[0].limitTimeMs, *c.limit ? std::stoi(c.limit) : 0);
        }
    }
}

// Of each kind of section the first one counts, in whichever order the kinds appear, so h4 and n2
// are ignored. Inside a section any element name is taken as a row. A row with an unreadable or
// missing score stays in the list with hasScore false; it is not dropped the way a bad limit is.
TEST(ProtocolTest, OnlyTheFirstScoreSectionsAreRead) {
    P::ProfileScores scores;
    ASSERT_EQ(P::readProfileScores("<highscores>"
                                   "<nohighscores><a levelname=\"n1\" leveltype=\"one\"/></nohighscores>"
                                   "<hashighscores><b levelname=\"h1\" leveltype=\"two\" score=\"100\"/>"
                                   "<c levelname=\"h2\" leveltype=\"one\" score=\"1x\"/>"
                                   "<d levelname=\"h3\" leveltype=\"one\"/></hashighscores>"
                                   "<hashighscores><e levelname=\"h4\" score=\"1\"/></hashighscores>"
                                   "<nohighscores><f levelname=\"n2\"/></nohighscores>"
                                   "</highscores>",
                                   scores),
              P::XmlResult::Read);
    ASSERT_TRUE(scores.hasHighScores);
    ASSERT_EQ(scores.has.size(), 3u);
    EXPECT_EQ(scores.has[0].levelName, "h1");
    // The flag must be checked before the score, because a missing score can't be told from the
    // number alone.
    EXPECT_TRUE(scores.has[0].hasScore);
    EXPECT_EQ(scores.has[0].score, 100);
    EXPECT_FALSE(scores.has[1].hasScore) << "not a whole number";
    EXPECT_FALSE(scores.has[2].hasScore) << "missing";
    ASSERT_TRUE(scores.hasNoHighScores);
    ASSERT_EQ(scores.none.size(), 1u);
    EXPECT_EQ(scores.none[0].levelName, "n1");

    // The object from the first read is reused on purpose: both flags were true, so the reader has
    // to reset what an earlier reply left behind.
    ASSERT_EQ(P::readProfileScores("<highscores></highscores>", scores), P::XmlResult::Read);
    EXPECT_FALSE(scores.hasHighScores);
    EXPECT_FALSE(scores.hasNoHighScores);
}

// The table reader also goes by position and not by element name: score and row elements both
// become rows. Cy has no score and still takes the third place, with hasScore false.
TEST(ProtocolTest, TableRowsInDocumentOrder) {
    std::vector<P::TableRow> rows;
    ASSERT_EQ(P::readLevelScores("<highscores><score name=\"Ann\" score=\"61234\"/><row name=\"B&amp;o\" score=\"7\"/>"
                                 "<score name=\"Cy\"/></highscores>",
                                 rows),
              P::XmlResult::Read);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Ann");
    EXPECT_EQ(rows[0].score, 61234);
    EXPECT_EQ(rows[1].name, "B&o");
    EXPECT_EQ(rows[1].score, 7);
    EXPECT_FALSE(rows[2].hasScore);
}

// The reader takes an optional minus sign and digits, nothing before or after, and refuses what
// doesn't fit an int instead of clamping it. The stricter cases above, such as "1x" as a score or
// "4.5e4" as a limit, follow the same form.
TEST(ProtocolTest, WholeNumbers) {
    struct Case {
        std::string text;
        bool ok;
        // The lowest int is written as a subtraction because C++ reads 2147483648 as a literal
        // before applying the minus, and that literal doesn't fit an int.
        int value;
    } cases[] = {
        {"0", true, 0},           {"61234", true, 61234},         {"-5", true, -5},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1}, {"2147483648", false, 0},
        {"", false, 0},           {"-", false, 0},                {" 1", false, 0},
        {"1 ", false, 0},         {"+1", false, 0},               {"1e3", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 99, so a reader that reports success without storing a number is caught,
        // even for the text "0".
        int value = 99;
        EXPECT_EQ(P::readWholeNumber(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

}  // namespace
