/*
 * Checks the string table from file bytes to finished text. MergeText reads rows of key and text
 * out of spreadsheet XML and adds them to the table, and GetString looks up a key and replaces its
 * percent escapes. The first tests feed text straight into a table; the last two go through files,
 * packs and the start of the platform. The platform's configuration also controls debug lines and
 * the string test mode, so the fixture deletes the platform after each test.
 */
#include "TextDataFixtures.h"

#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "text/TStringTable.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fixtures;

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

class StringTableTest : public ::testing::Test {
protected:
    void TearDown() override { TPlatform::DeleteInstance(); }

    // The debug lines a call writes.
    template <typename F>
    std::string debugLines(F&& call) {
        // Missing strings are reported only as verbose debug output. The setting is made before
        // the capture starts, so the returned text holds just what the call itself writes.
        TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
        ::testing::internal::CaptureStderr();
        call();
        return ::testing::internal::GetCapturedStderr();
    }
};

TStringTable tableOf(const Rows& rows) {
    TStringTable table;
    table.MergeText(stringsFile(rows));
    return table;
}

}  // namespace

TEST_F(StringTableTest, SubstitutesArgumentsEscapesAndKeys) {
    struct Case {
        std::string text;
        std::vector<std::string> args;
        std::string expected;
    };
    // An escape that cannot be resolved replaces the whole result, not just its own place: "%6%
    // then %1%" gives "#####" although the first argument is there. An unmatched '%' is looked up
    // too. "see %title" is copied because "title" is a key, while "50% off" fails because " off"
    // is not.
    const Case cases[] = {
        {"Level %1% of %2%", {"3", "9"}, "Level 3 of 9"},
        {"100%%", {}, "100%"},
        {"%%%1%", {"a"}, "%a"},
        {"%1%%2%%3%%4%%5%", {"a", "b", "c", "d", "e"}, "abcde"},
        {"a%3%b", {"x", "y", ""}, "ab"},
        {"Caf\xc3\xa9 %1%", {"cr\xc3\xa8me"}, "Caf\xc3\xa9 cr\xc3\xa8me"},
        {"%0000000001%", {"first"}, "first"},
        {"%6%", {}, "#####"},
        {"%0%", {}, "#####"},
        {"%99999999999999999999%", {}, "#####"},
        {"%6% then %1%", {"one"}, "#####"},
        // A key in an escape inserts its stored text without substitution.
        {"[%title%]", {"ignored"}, "[The %1% Show]"},
        {"%missing%", {}, "#####"},
        {"%Title%", {}, "#####"},
        // Arguments: as they are, "%%", "%key%", a lone "%" (the empty key).
        {"[%1%]", {"50a%b"}, "[50a%b]"},
        {"[%1%]", {"%%"}, "[%]"},
        {"[%1%]", {"%title%"}, "[The %1% Show]"},
        {"[%1%]", {"%"}, "[nameless]"},
        {"[%1%]", {"%a"}, "#####"},
        {"[%1%]", {"%title"}, "#####"},
        {"[%1%]", {"%missing%"}, "#####"},
        // An unmatched '%': the rest of the text is the token; the '%' and
        // the rest are copied once.
        {"100%", {}, "100%"},
        {"Got %1", {"5"}, "Got %1"},
        {"see %title", {}, "see %title"},
        {"50% off", {}, "#####"},
    };
    // The title holds an escape of its own, which shows that inserted text is not substituted
    // again. The row with the empty key is what a lone "%" argument fetches.
    TStringTable table = tableOf({{"title", "The %1% Show"}, {"", "nameless"}});
    for (const Case& c : cases) {
        // Merging replaces row "t" and keeps the two rows above, so one table serves the whole
        // list of cases.
        table.MergeText(stringsFile({{"t", c.text}}));
        std::string args[5];
        // Arguments a case does not give stay empty strings. They still exist, so "%3%" with an
        // empty third argument inserts nothing rather than failing.
        for (size_t i = 0; i < c.args.size(); ++i) args[i] = c.args[i];
        EXPECT_EQ(table.GetString("t", args[0], args[1], args[2], args[3], args[4]), c.expected) << c.text;
    }
}

TEST_F(StringTableTest, ArgumentCountLimitsTheNumbers) {
    TStringTable table = tableOf({{"one", "(%1%)"}, {"two", "%1%+%2%"}, {"plain", "just text"}});
    const std::string args[] = {"a", "b"};
    EXPECT_EQ(table.GetString("two", 2, args), "a+b");
    // The count decides which numbers exist, not the array: "b" is there, but with a count of 1
    // the escape "%2%" fails and takes the whole text with it.
    EXPECT_EQ(table.GetString("two", 1, args), "#####");
    EXPECT_EQ(table.GetString("one", 0, nullptr), "#####");
    // With a count of 0 the argument pointer may be null, and a text without escapes comes out
    // unchanged.
    EXPECT_EQ(table.GetString("plain", 0, nullptr), "just text");
}

TEST_F(StringTableTest, MissingKeysAreShownAsHashesWithADebugLineUnlessQuiet) {
    TStringTable table = tableOf({{"title", "Title"}});
    std::string result;
    // Keys are compared with their case, so "Title" does not find "title". The line quotes the key
    // as it was asked for.
    std::string lines = debugLines([&] { result = table.GetString("Title", "", "", "", "", ""); });
    EXPECT_EQ(result, "#####");
    EXPECT_EQ(lines, " ##### : Missing string for label 'Title'\n");

    // A key is quoted, never read as a format.
    lines = debugLines([&] { result = table.GetString("%s%n%d", "", "", "", "", ""); });
    EXPECT_EQ(lines, " ##### : Missing string for label '%s%n%d'\n");

    // Quiet mode drops only the debug line; the caller still gets the hashes.
    table.SetQuiet(true);
    lines = debugLines([&] { result = table.GetString("nothere", "", "", "", "", ""); });
    EXPECT_EQ(result, "#####");
    EXPECT_EQ(lines, "");
}

TEST_F(StringTableTest, AnUnmatchedPercentIsReportedWithKeyAndText) {
    TStringTable table = tableOf({{"odd%n", "%1% and 7%s%"}, {"tail", "%1% is 7%"}});
    std::string result;
    std::string lines = debugLines([&] { result = table.GetString("tail", "x", "", "", "", ""); });
    EXPECT_EQ(result, "x is 7%");
    // The line shows the stored text with "%1%" still in it, while the returned string already has
    // the argument in place.
    EXPECT_EQ(lines, "Non-matched percent (%) escape found in string tail, '%1% is 7%'\n");
    // "%s" is a matched escape naming the key "s" (absent): the lookup fails.
    lines = debugLines([&] { result = table.GetString("odd%n", "x", "", "", "", ""); });
    EXPECT_EQ(result, "#####");
    // The key that is absent is "s", but the line names "odd%n", the label the caller asked for.
    EXPECT_EQ(lines, " ##### : Missing string for label 'odd%n'\n");
}

TEST_F(StringTableTest, RowsAndCellsAreReadAsTheyAreMarked) {
    struct Case {
        const char* what;
        std::string file;
        Rows expected;  // the whole table afterwards
    };
    // The attribute makes sure that a row is recognised by "<Row" and not by a complete "<Row>".
    auto row = [](const std::string& cells) { return "<Row ss:Height=\"13\">" + cells + "</Row>\n"; };
    auto cell = [](const std::string& value) { return "<Cell><Data ss:Type=\"String\">" + value + "</Data></Cell>"; };
    // References are read as decimal digits and cut to one byte: 321 is 0x141, whose low byte 0x41
    // is 'A'. In "&#x41;" no digit follows the '#', so the value is 0. Unescaping goes over the
    // text once, so "&amp;lt;" ends as "&lt;".
    const Case cases[] = {
        {"key and text", row(cell("k") + cell("text")), {{"k", "text"}}},
        {"a later row replaces", row(cell("k") + cell("a")) + row(cell("k") + cell("b")), {{"k", "b"}}},
        {"one cell maps to an empty text", row(cell("solo")), {{"solo", ""}}},
        {"a row without cells adds nothing", row("<Cell/>") + row(cell("k") + cell("v")), {{"k", "v"}}},
        {"cells after the text are ignored", row(cell("k") + cell("v") + cell("extra")), {{"k", "v"}}},
        {"a cell of the next row belongs to it", row(cell("k1")) + row(cell("k2") + cell("v2")),
         {{"k1", ""}, {"k2", "v2"}}},
        {"nothing before the first row", cell("stray") + cell("x") + row(cell("k") + cell("v")), {{"k", "v"}}},
        {"markup inside a cell cuts the value", row(cell("k") + cell("Hi <B>there</B>")), {{"k", "Hi "}}},
        {"spaces and line ends are kept", row(cell("k") + cell(" a\r\nb ")), {{"k", " a\r\nb "}}},
        {"named entities", row(cell("k") + cell("A &amp; B &lt;i&gt; &quot;q&quot; &apos;s&apos;")),
         {{"k", "A & B <i> \"q\" 's'"}}},
        {"one pass only", row(cell("k") + cell("&amp;lt;")), {{"k", "&lt;"}}},
        {"numeric references", row(cell("k") + cell("&#65;&#66;C")), {{"k", "ABC"}}},
        {"a reference runs to the next ';'", row(cell("k") + cell("&#65 and more;!")), {{"k", "A!"}}},
        {"a large reference keeps its low byte", row(cell("k") + cell("&#321;")), {{"k", "A"}}},
        {"a reference without digits is a zero byte", row(cell("k") + cell("&#x41;")), {{"k", std::string(1, '\0')}}},
        {"a reference without ';' stays", row(cell("k") + cell("&#65 and &amp")), {{"k", "&#65 and &amp"}}},
        {"other ampersands stay", row(cell("k") + cell("&nbsp; & &")), {{"k", "&nbsp; & &"}}},
        {"keys are unescaped too", row(cell("a&amp;b") + cell("v")), {{"a&b", "v"}}},
        {"keys keep their case", row(cell("Key") + cell("v")) + row(cell("key") + cell("w")),
         {{"Key", "v"}, {"key", "w"}}},
        {"the text ends at a zero byte", row(cell("k") + cell("v")) + std::string(1, '\0') + row(cell("z") + cell("w")),
         {{"k", "v"}}},
        {"a cell cut short at the end", "<Row><Data>k", {{"k", ""}}},
        {"a marker cut short at the end", "<Row><Data", {{"", ""}}},
        {"a bare row", "<Row", {}},
        {"no rows", "<Workbook/>", {}},
    };
    for (const Case& c : cases) {
        // A new table for each case, so that expected can name the whole content.
        TStringTable table;
        table.MergeText(c.file);
        // The rows are compared in the order in which the table walks them, so expected lists them
        // sorted by key, with "Key" before "key".
        const Rows actual(table.GetTable().begin(), table.GetTable().end());
        EXPECT_EQ(actual, c.expected) << c.what;
    }
}

TEST_F(StringTableTest, StringTestModeShowsEachByteAsAnX) {
    TStringTable table = tableOf({{"hi", "Hi there"}, {"caf", "Caf\xc3\xa9"}, {"arg", "%1%!"}});
    struct Case {
        const char* value;
        bool on;
    };
    // The setting is read as a number and switches the mode on when it is not 0. " 3" therefore
    // counts as on, and "abc" as off.
    const Case cases[] = {{"1", true}, {"2", true}, {" 3", true}, {"0", false}, {"", false}, {"abc", false}};
    for (const Case& c : cases) {
        // The table was filled before the loop and its answers still change with each value, so
        // the mode acts when a string is fetched and leaves the stored text alone.
        TPlatform::GetInstance()->SetConfig("stringtest", c.value);
        EXPECT_EQ(table.GetString("hi", "", "", "", "", ""), c.on ? "xx xxxxx" : "Hi there") << c.value;
        // The accented letter takes two bytes in UTF-8, so four visible letters give five x's.
        EXPECT_EQ(table.GetString("caf", "", "", "", "", ""), c.on ? "xxxxx" : "Caf\xc3\xa9") << c.value;
        // The x's are put in after substitution: "a b" and "!" first become "a b!", then "x xx"
        // with the space kept.
        EXPECT_EQ(table.GetString("arg", "a b", "", "", "", ""), c.on ? "x xx" : "a b!") << c.value;
        // The mark for a missing string stays readable in this mode.
        EXPECT_EQ(table.GetString("absent", "", "", "", "", ""), "#####") << c.value;
    }
}

TEST_F(StringTableTest, FilesAreReadWholePlainOrCompressedFromLooseFilesAndPacks) {
    TempDir data, user, common;
    data.write("strings.xml", stringsFile({{"k", "plain"}}));
    data.write("zipped.xml", zxml(stringsFile({{"k", "zipped"}, {"z", "only zipped"}})));
    // The header promises 100 bytes, but what follows is no zlib stream, so unpacking has to fail.
    data.write("broken.xml", zxmlRaw(100, 100, "not a stream"));
    // A container whose stream holds a CR byte, in a pack: read in text mode
    // it would lose that byte.
    std::string withCr;
    // Whether a compressed stream contains the byte 0x0d depends on its input, so the loop varies
    // a number in the text until one does. The assertion below stops the test if none was found.
    for (int i = 0; withCr.empty() && i < 10000; ++i) {
        const std::string text = stringsFile({{"k", "from the pack " + std::to_string(i)}});
        if (deflate(text).find('\r') != std::string::npos) withCr = text;
    }
    ASSERT_FALSE(withCr.empty());
    data.write("texts.pfp", pack({{"Packed/Strings.xml", zxml(withCr)}}));
    StartedPlatform platform(data, user, common);
    ASSERT_TRUE(platform.started());

    TStringTable table;
    EXPECT_TRUE(table.LoadStringTable("strings.xml"));
    EXPECT_EQ(table.GetString("k", "", "", "", "", ""), "plain");
    EXPECT_TRUE(table.MergeStringTable("zipped.xml"));
    // The merged row replaces the earlier "k", and "z" is added, which makes two rows.
    EXPECT_EQ(table.GetString("k", "", "", "", "", ""), "zipped");
    EXPECT_EQ(table.Size(), 2u);
    // The entry was packed as "Packed/Strings.xml" and is found under its lower-cased name. It
    // also proves that a container is read in binary mode, since a lost CR would break the stream.
    EXPECT_TRUE(table.MergeStringTable("packed/strings.xml"));
    // The number found by the loop is not fixed, so only the 14 characters before it are compared.
    EXPECT_EQ(table.GetString("k", "", "", "", "", "").substr(0, 14), "from the pack ");

    // Failures leave the table as it was.
    EXPECT_FALSE(table.MergeStringTable("absent.xml"));
    EXPECT_FALSE(table.MergeStringTable("broken.xml"));
    EXPECT_EQ(table.Size(), 2u);
    // Loading empties first.
    EXPECT_TRUE(table.LoadStringTable("strings.xml"));
    EXPECT_EQ(table.Size(), 1u);
    // A failed load leaves the table empty, since the old rows go before the file is read. A
    // failed merge, by contrast, keeps them.
    EXPECT_FALSE(table.LoadStringTable("absent.xml"));
    EXPECT_EQ(table.Size(), 0u);
}

TEST_F(StringTableTest, StartLoadsTheDataRootThenMergesUserThenSharedStringFiles) {
    TempDir data, user, common;
    data.write("strings.xml", stringsFile({{"k", "data"}, {"d", "only data"}, {"u", "data u"}}));
    // Both files set "u", and strings_b.xml is merged after strings_a.xml, so "user b" is the
    // value that stays.
    user.write("strings_a.xml", stringsFile({{"k", "user a"}, {"u", "user a"}}));
    user.write("strings_b.xml", stringsFile({{"u", "user b"}}));
    user.write("strings.xml.bak", stringsFile({{"bak", "merged: the name contains .xml"}}));
    user.write("stringz.xml", zxml(stringsFile({{"z", "compressed"}})));
    user.write("other.xml", stringsFile({{"k", "not a string file"}}));
    user.write("mystrings.xml", stringsFile({{"k", "does not begin with string"}}));
    // The beginning of the name is compared with its case, so a capital 'S' keeps this file out.
    user.write("Strings_upper.xml", stringsFile({{"k", "begins with String"}}));
    user.write("strings.txt", stringsFile({{"k", "no .xml"}}));
    user.write("sub/strings.xml", stringsFile({{"k", "in a sub-folder"}}));
    common.write("strings_c.xml", stringsFile({{"k", "common"}}));
    StartedPlatform platform(data, user, common, true);
    ASSERT_TRUE(platform.started());

    TStringTable* table = TPlatform::GetInstance()->GetStringTable();
    ASSERT_NE(table, nullptr);
    // The platform hands out the text engine's own table, so strings merged at the start are
    // visible through either way.
    EXPECT_EQ(table, TextEngine::platformStringTable());
    EXPECT_FALSE(table->IsQuiet());
    // "k" goes from "data" to "user a" to "common", since shared files are merged last. "d" keeps
    // the value from the data root because no other file sets it. stringz.xml takes part because
    // its name begins with "string", and its compressed content is unpacked on the way.
    const Rows expected = {{"bak", "merged: the name contains .xml"},
                           {"d", "only data"},
                           {"k", "common"},
                           {"u", "user b"},
                           {"z", "compressed"}};
    EXPECT_EQ(Rows(table->GetTable().begin(), table->GetTable().end()), expected);
    // --stringtest reached the table.
    EXPECT_EQ(table->GetString("d", "", "", "", "", ""), "xxxx xxxx");
}
