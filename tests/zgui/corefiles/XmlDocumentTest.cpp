/*
 * Tests XmlDocument and XmlElement together: building, parsing, querying, iterating and saving. An
 * element is either owned, with a tree of its own, or a view of a node inside a document, and many
 * tests turn on that difference. Owned elements are copied deeply, views share their node and its
 * iteration position, and handing an element to insertEndChild or setRoot leaves it invalid. Saved
 * text is compared byte for byte through files in temporary folders, including what remains on
 * disk after a save that failed.
 */
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using ZGUI::XmlDocument;
using ZGUI::XmlElement;

namespace fs = std::filesystem;

namespace {

class XmlTest : public ::testing::Test {
protected:
    // The text saveFile writes for a document whose root is element.
    std::string saved(XmlElement& element) {
        // setRoot consumes the element, so the caller's element is invalid afterwards. The file
        // stays in the user folder until the next call overwrites it, and a test may load it from
        // there.
        XmlDocument doc;
        doc.setRoot(element);
        EXPECT_TRUE(doc.saveFile("user:saved.xml"));
        return folders.user.read("saved.xml");
    }

    // A view of the root of a document parsed from text.
    XmlElement parse(XmlDocument& doc, const std::string& text) {
        // The document comes from the caller because the returned view shares its nodes.
        doc.loadString(text);
        EXPECT_TRUE(doc.isLoadOkay()) << text;
        return doc.getRoot();
    }

    // Lists one level, folders included. The order of a directory_iterator is unspecified, hence
    // the sort.
    std::vector<std::string> filesIn(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolders folders;
};

// The attribute text a setter leaves, read back as a string.
std::string attributeText(const XmlElement& element, const std::string& name) {
    // The placeholder survives whenever the query leaves its argument alone, which happens for an
    // empty attribute as well as for a missing one.
    std::string value = "<missing>";
    element.queryStringAttribute(name, value);
    return value;
}

}  // namespace

TEST_F(XmlTest, SavedFileLayout) {
    // One attribute a line four spaces deeper than its tag, the tag's end on
    // the line of its last attribute, children four spaces deeper.
    XmlElement root("options");
    root.setAttribute("a", 1);
    root.setAttribute("b", std::string("x"));
    XmlElement display("display");
    root.insertEndChild(display);
    EXPECT_EQ(saved(root),
              "<options\n"
              "    a=\"1\"\n"
              "    b=\"x\">\n"
              "    <display>\n"
              "    </display>\n"
              "</options>\n");

    // Indentation grows with depth: <g> is two levels down and starts at 8 spaces, so its
    // attribute "deep" starts at 12.
    XmlElement r("r");
    XmlElement c1("c1");
    c1.setAttribute("k", std::string("v"));
    XmlElement g("g");
    g.setAttribute("deep", 3);
    c1.insertEndChild(g);
    r.insertEndChild(c1);
    XmlElement c2("c2");
    r.insertEndChild(c2);
    EXPECT_EQ(saved(r),
              "<r>\n"
              "    <c1\n"
              "        k=\"v\">\n"
              "        <g\n"
              "            deep=\"3\">\n"
              "        </g>\n"
              "    </c1>\n"
              "    <c2>\n"
              "    </c2>\n"
              "</r>\n");

    // An element's text sits on its own line at the element's indentation.
    XmlDocument doc;
    // The reference is decoded on loading and written again on saving, so the text comes out as
    // "&amp;", not as "&amp;amp;".
    doc.loadString("<a><b>hi &amp; there</b></a>");
    ASSERT_TRUE(doc.saveFile("user:text.xml"));
    EXPECT_EQ(folders.user.read("text.xml"), "<a>\n    <b>\n    hi &amp; there\n    </b>\n</a>\n");
}

TEST_F(XmlTest, SpecialAndNonAsciiBytesAreReferencesAndReadBack) {
    // Five markup characters become named references; bytes below 32 and from 128 up become
    // decimal ones, while 0x7F and '~' stay as they are. Escaping goes by byte, not by character:
    // the two UTF-8 bytes C3 A9 give "&#195;&#169;", and reading back must restore exactly those
    // two bytes.
    const std::string value = std::string("a&b<c>d\"e'f\t\n\r") + '\x01' + '\x1f' + '\x7f' + " \x80\xC3\xA9\xFF~";
    XmlElement root("s");
    root.setAttribute("v", value);
    const std::string text = saved(root);
    EXPECT_EQ(text,
              "<s\n"
              "    v=\"a&amp;b&lt;c&gt;d&quot;e&apos;f&#9;&#10;&#13;&#1;&#31;\x7f &#128;&#195;&#169;&#255;~\">\n"
              "</s>\n");

    XmlDocument doc;
    doc.loadFile("user:saved.xml");
    ASSERT_TRUE(doc.isLoadOkay());
    const XmlElement back = doc.getRoot();
    EXPECT_EQ(attributeText(back, "v"), value);
    // Saved again, the file is the same to the byte.
    XmlElement copy = back;
    // saved() needs an element it may consume, and back is const, so a copy is passed.
    EXPECT_EQ(saved(copy), text);
}

TEST_F(XmlTest, QueriesTellMissingFromPresent) {
    XmlDocument doc;
    // A query returns 0 when the attribute has text and 1 when it is missing or empty, and in the
    // second case leaves the argument untouched. Text that is no number still counts as present:
    // "abc" gives 0 as its value and 0 as its result.
    const XmlElement e = parse(doc,
                               "<e i1=\"12abc\" i2=\"\" i3=\" -42\" i4=\"abc\" i5=\"99999999999\" i6=\"+7\""
                               " d1=\"3.000000e-02\" d2=\"1,5\" d3=\".5x\" d4=\"-1e400\" d5=\"0x10\""
                               " s1=\"x y\" s2=\"\" dup=\"first\" dup=\"second\"/>");
    struct IntCase {
        const char* name;
        int result;
        int value;
    };
    // Parsing skips leading spaces, accepts a sign and stops at the first character that does not
    // fit, so "12abc" reads as 12.
    const IntCase ints[] = {
        {"i1", 0, 12},  {"i2", 1, -99}, {"i3", 0, -42},      {"i4", 0, 0},
        {"i5", 0, INT_MAX},  // values beyond an int stop at its limit
        {"i6", 0, 7},   {"missing", 1, -99}, {"I1", 1, -99},  // names are case-sensitive
    };
    for (const IntCase& c : ints) {
        // No case has -99 as its text, so finding it afterwards proves that the query wrote
        // nothing.
        int value = -99;
        EXPECT_EQ(e.queryIntAttribute(c.name, value), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }

    struct DoubleCase {
        const char* name;
        int result;
        double value;
    };
    // Hexadecimal text is accepted, so "0x10" is 16, and a number too large for a double becomes
    // an infinity with its sign kept.
    const DoubleCase doubles[] = {
        {"d1", 0, 0.03}, {"d2", 0, 1.0},  // C rules: the comma ends the number
        {"d3", 0, 0.5},  {"d4", 0, -HUGE_VAL}, {"d5", 0, 16.0},
        {"i1", 0, 12.0}, {"i2", 1, 8.25},     {"missing", 1, 8.25},
    };
    for (const DoubleCase& c : doubles) {
        // 8.25 is exact in both float and double, so one expected value serves for both queries.
        double value = 8.25;
        EXPECT_EQ(e.queryDoubleAttribute(c.name, value), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        float single = 8.25f;
        EXPECT_EQ(e.queryFloatAttribute(c.name, single), c.result) << c.name;
        EXPECT_EQ(single, static_cast<float>(c.value)) << c.name;
    }

    std::string s = "preset";
    EXPECT_EQ(e.queryStringAttribute("s1", s), 0);
    EXPECT_EQ(s, "x y");
    // An empty string attribute is reported like a missing one, and s keeps "x y" from the query
    // before.
    EXPECT_EQ(e.queryStringAttribute("s2", s), 1);
    EXPECT_EQ(e.queryStringAttribute("none", s), 1);
    EXPECT_EQ(s, "x y");
    // Of two attributes of one name, the first counts.
    EXPECT_EQ(attributeText(e, "dup"), "first");

    // An invalid element has no attributes.
    const XmlElement invalid;
    int i = 5;
    EXPECT_EQ(invalid.queryIntAttribute("i1", i), 1);
    EXPECT_EQ(i, 5);
}

TEST_F(XmlTest, BooleansAreExactlyTrueAndFalse) {
    XmlDocument doc;
    // The match is exact: other capitals, "1" and a leading space are all refused, although the
    // number queries skip such a space.
    const XmlElement e = parse(doc, "<e a=\"true\" b=\"false\" c=\"TRUE\" d=\"True\" f=\"1\" g=\"\" h=\" true\"/>");
    struct Case {
        const char* name;
        bool preset;
        int result;
        bool value;
    };
    // For accepted texts the preset is the opposite of the expected value, so the query must have
    // written it. For refused ones the two are equal, since the preset has to survive.
    const Case cases[] = {
        {"a", false, 0, true}, {"b", true, 0, false}, {"c", false, 1, false}, {"d", true, 1, true},
        {"f", false, 1, false}, {"g", true, 1, true}, {"h", false, 1, false}, {"missing", true, 1, true},
    };
    for (const Case& c : cases) {
        bool value = c.preset;
        EXPECT_EQ(e.queryBoolAttribute(c.name, value), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    XmlElement w("w");
    w.setBoolAttribute("t", true);
    w.setBoolAttribute("f", false);
    EXPECT_EQ(attributeText(w, "t"), "true");
    EXPECT_EQ(attributeText(w, "f"), "false");
}

TEST_F(XmlTest, NumbersAreWrittenAsPrintfInTheCLocale) {
    XmlElement e("e");
    struct Case {
        double value;
        const char* sci;  // "%e"
    };
    // Covers the sign of negative zero, a three-digit exponent, a denormal number and rounding to
    // six decimals: 123456789 becomes 1.234568e+08.
    const Case doubles[] = {
        {1.5, "1.500000e+00"},  {0.03, "3.000000e-02"},  {0.0, "0.000000e+00"},        {-0.0, "-0.000000e+00"},
        {0.65, "6.500000e-01"}, {123456789.0, "1.234568e+08"}, {1e300, "1.000000e+300"}, {-2.5e-310, "-2.500000e-310"},
        {HUGE_VAL, "inf"},
    };
    for (const Case& c : doubles) {
        e.setDoubleAttribute("d", c.value);
        EXPECT_EQ(attributeText(e, "d"), c.sci) << c.value;
    }
    struct FloatCase {
        float value;
        const char* fixed;  // "%f"
    };
    // The digits are those of the stored float, not of the literal: the float nearest to 1234.5678
    // is about 1234.567749. FLT_MAX needs 39 digits before the point, so a small fixed buffer
    // would not hold it.
    const FloatCase floats[] = {
        {0.5f, "0.500000"}, {1.5f, "1.500000"}, {0.1f, "0.100000"}, {-2.25f, "-2.250000"},
        {1234.5678f, "1234.567749"}, {1e10f, "10000000000.000000"}, {FLT_MAX, "340282346638528859811704183484516925440.000000"},
    };
    for (const FloatCase& c : floats) {
        e.setFloatAttribute("f", c.value);
        EXPECT_EQ(attributeText(e, "f"), c.fixed) << c.value;
    }
    e.setAttribute("i", INT_MIN);
    EXPECT_EQ(attributeText(e, "i"), "-2147483648");
    e.setAttribute("i", 0);
    EXPECT_EQ(attributeText(e, "i"), "0");

    // The same digits as the C library's printf across magnitudes (the test
    // runs in the C locale), and "%e" reads back to within its precision.
    uint64_t seed = 12345;
    // The fixed seed makes the sequence the same on each run, so a failing value comes up again.
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits, as many as a double's mantissa holds, give a fraction from 0 up to but
        // not including 1, which is then stretched to the range from -1 to 1.
        const double mantissa = double(seed >> 11) / double(1ull << 53) * 2.0 - 1.0;
        // The exponent runs from -100 to 99, so the size of a value is at most 2^99, about 6.3e29.
        // Printed with "%f" that is 30 digits, a sign, a point and six decimals, which fits the 64
        // characters below.
        const double value = std::ldexp(mantissa, int(seed % 200) - 100);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%e", value);
        e.setDoubleAttribute("d", value);
        ASSERT_EQ(attributeText(e, "d"), expected);
        double back = 0;
        ASSERT_EQ(e.queryDoubleAttribute("d", back), 0);
        // "%e" keeps seven significant digits, so rounding is off by at most 5 parts in 10
        // million, half of what is allowed here.
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-6);
        // The value is narrowed to float first because the setter receives a float; formatting the
        // double itself would give other digits.
        std::snprintf(expected, sizeof expected, "%f", double(float(value)));
        e.setFloatAttribute("f", float(value));
        ASSERT_EQ(attributeText(e, "f"), expected);
    }
}

TEST_F(XmlTest, SettingAnAttributeAgainKeepsItsPlace) {
    XmlElement e("e");
    e.setAttribute("a", 1);
    e.setAttribute("b", 2);
    // The new value may be of another type; it replaces the old text in place, while the new name
    // "c" goes to the end.
    e.setAttribute("a", std::string("again"));
    e.setDoubleAttribute("c", 1.0);
    EXPECT_EQ(saved(e), "<e\n    a=\"again\"\n    b=\"2\"\n    c=\"1.000000e+00\">\n</e>\n");
}

TEST_F(XmlTest, InsertingConsumesTheChild) {
    XmlElement parent("p");
    XmlElement child("c");
    child.setAttribute("n", 1);
    XmlElement grandchild("g");
    child.insertEndChild(grandchild);
    EXPECT_FALSE(grandchild.isValid());
    parent.insertEndChild(child);
    EXPECT_FALSE(child.isValid());
    EXPECT_EQ(child.getName(), "");
    // Changing the consumed element no longer reaches the parent.
    child.setAttribute("n", 2);
    XmlElement more("m");
    // Even an invalid element as the parent consumes the child it is given.
    child.insertEndChild(more);
    EXPECT_FALSE(more.isValid());

    parent.resetIterateChildren();
    XmlElement copy = parent.iterateChildren();
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(copy.getName(), "c");
    // Still 1, which shows that the later setAttribute on the consumed child did not reach the
    // inserted one.
    EXPECT_EQ(attributeText(copy, "n"), "1");
    // The grandchild moved along with its parent. This call also steps past it, so the next one
    // finds no more children.
    EXPECT_EQ(copy.iterateChildren().getName(), "g");
    EXPECT_FALSE(copy.iterateChildren().isValid());
    EXPECT_FALSE(parent.iterateChildren().isValid());

    // A view is consumed too, but its node stays with its document.
    XmlDocument doc;
    XmlElement root = parse(doc, "<r><x a=\"1\"/></r>");
    XmlElement view = root.iterateChildren();
    XmlElement target("t");
    target.insertEndChild(view);
    EXPECT_FALSE(view.isValid());
    // The iteration already stands behind <x>, so it has to go back to find that node again.
    root.resetIterateChildren();
    EXPECT_EQ(attributeText(root.iterateChildren(), "a"), "1");
    target.resetIterateChildren();
    EXPECT_EQ(attributeText(target.iterateChildren(), "a"), "1");

    // An element inserted into itself gets a copy of what it was.
    XmlElement self("self");
    self.insertEndChild(self);
    EXPECT_FALSE(self.isValid());
}

TEST_F(XmlTest, CopiesOfOwnedElementsAreDeepAndViewsShareTheirNode) {
    XmlElement owned("o");
    owned.setAttribute("a", 1);
    XmlElement copy = owned;
    // owned has a tree of its own, so the copy gets another one and the change stays there.
    copy.setAttribute("a", 2);
    EXPECT_EQ(attributeText(owned, "a"), "1");
    EXPECT_EQ(attributeText(copy, "a"), "2");
    XmlElement moved = std::move(copy);
    EXPECT_FALSE(copy.isValid());  // NOLINT: a moved-from element is invalid
    EXPECT_EQ(attributeText(moved, "a"), "2");
    moved = owned;
    EXPECT_EQ(attributeText(moved, "a"), "1");

    XmlDocument doc;
    XmlElement root = parse(doc, "<r a=\"1\"/>");
    XmlElement view = root;
    // A copied view still points at the document's node, so the change shows through getRoot().
    view.setAttribute("a", 5);
    EXPECT_EQ(attributeText(doc.getRoot(), "a"), "5");
}

TEST_F(XmlTest, IterationPositionsBelongToTheNode) {
    XmlDocument doc;
    XmlElement root = parse(doc, "<r><a/><b><x/><y/></b><a n=\"2\"/><c/><B/></r>");

    // Children in document order, then an invalid element; by tag, exactly.
    std::vector<std::string> names;
    for (XmlElement c = root.iterateChildren(); c.isValid(); c = root.iterateChildren()) names.push_back(c.getName());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "c", "B"}));
    // At the end the iteration stays there, giving invalid elements until it is reset.
    EXPECT_FALSE(root.iterateChildren().isValid());
    root.resetIterateChildren();
    EXPECT_EQ(root.iterateChildren("b").getName(), "b");
    // The search goes on from behind <b>, so it finds the second <a>, the one with n="2". The next
    // search for "b" starts behind that and finds none.
    EXPECT_EQ(attributeText(root.iterateChildren("a"), "n"), "2");
    EXPECT_FALSE(root.iterateChildren("b").isValid());
    root.resetIterateChildren();
    EXPECT_FALSE(root.iterateChildren("A").isValid());

    // Two views of one node share one position.
    root.resetIterateChildren();
    XmlElement other = doc.getRoot();  // getRoot resets the root's iteration
    // The calls take turns on one position: root gets the first <a>, other gets <b>, and root then
    // gets the second <a>. A reset through either view sends both back to the start.
    EXPECT_EQ(root.iterateChildren().getName(), "a");
    EXPECT_EQ(other.iterateChildren().getName(), "b");
    EXPECT_EQ(root.iterateChildren().getName(), "a");
    other.resetIterateChildren();
    EXPECT_EQ(root.iterateChildren().getName(), "a");

    // A view handed out by iteration starts with its own children reset.
    root.resetIterateChildren();
    XmlElement b = root.iterateChildren("b");
    EXPECT_EQ(b.iterateChildren().getName(), "x");
    root.resetIterateChildren();
    // Handing out <b> again resets its children for each view of it. bAgain therefore starts at
    // <x>, and b, which had already passed <x>, continues with <y>.
    XmlElement bAgain = root.iterateChildren("b");
    EXPECT_EQ(bAgain.iterateChildren().getName(), "x");
    EXPECT_EQ(b.iterateChildren().getName(), "y");  // the same node as bAgain
}

TEST_F(XmlTest, LoadingAndRoots) {
    XmlDocument doc;
    EXPECT_FALSE(doc.isLoadOkay());
    EXPECT_FALSE(doc.getRoot().isValid());

    struct Case {
        const char* text;
        bool okay;
        const char* root;
    };
    const Case cases[] = {
        {"<a/>", true, "a"},
        {"<?xml version=\"1.0\"?>\n<!-- c --><options x=\"1\"></options>", true, "options"},
        {"", false, ""},
        {"just text", false, ""},
        {"<a><b></a>", false, ""},
        {"<a x=\"1></a>", false, ""},
        {"<options", false, ""},
    };
    for (const Case& c : cases) {
        // One document serves all cases in turn, so a failed load must also drop what the case
        // before left: getRoot() has an empty name right after "options" was loaded.
        doc.loadString(c.text);
        EXPECT_EQ(doc.isLoadOkay(), c.okay) << c.text;
        EXPECT_EQ(doc.getRoot().getName(), c.root) << c.text;
    }

    // Several elements at the top level are accepted; getRoot() gives the first and getRoot with a
    // tag picks one by its name.
    doc.loadString("<a/><b k=\"v\"/>");
    ASSERT_TRUE(doc.isLoadOkay());
    EXPECT_EQ(doc.getRoot().getName(), "a");
    EXPECT_EQ(attributeText(doc.getRoot("b"), "k"), "v");
    EXPECT_FALSE(doc.getRoot("c").isValid());

    folders.user.write("f.xml", "<f v=\"&#195;&#169;\"/>");
    doc.loadFile("user:f.xml");
    EXPECT_TRUE(doc.isLoadOkay());
    EXPECT_EQ(attributeText(doc.getRoot(), "v"), "\xC3\xA9");
    // A file that is missing empties the document.
    doc.loadFile("user:missing.xml");
    EXPECT_FALSE(doc.isLoadOkay());
    EXPECT_FALSE(doc.getRoot().isValid());
}

TEST_F(XmlTest, SetRootReplacesTheContent) {
    XmlDocument doc;
    XmlElement root = parse(doc, "<old><keep z=\"1\"/></old>");
    // A view into the document itself may become its root.
    XmlElement keep = root.iterateChildren();
    // keep lies inside the content that is being replaced, so its node has to be secured before
    // the old tree goes.
    doc.setRoot(keep);
    EXPECT_FALSE(keep.isValid());
    EXPECT_EQ(doc.getRoot().getName(), "keep");
    EXPECT_EQ(attributeText(doc.getRoot(), "z"), "1");
    EXPECT_FALSE(doc.getRoot("old").isValid());

    XmlElement fresh("fresh");
    doc.setRoot(fresh);
    EXPECT_FALSE(fresh.isValid());
    EXPECT_EQ(doc.getRoot().getName(), "fresh");
    EXPECT_FALSE(doc.getRoot("keep").isValid());
}

TEST_F(XmlTest, SavingWithoutARootWritesAnEmptyFile) {
    folders.user.write("o.xml", "old");
    XmlDocument doc;
    // Having no root is not an error: the save succeeds and the old content is gone.
    EXPECT_TRUE(doc.saveFile("user:o.xml"));
    EXPECT_EQ(folders.user.read("o.xml"), "");
    // Missing folders are made.
    XmlElement e("e");
    doc.setRoot(e);
    EXPECT_TRUE(doc.saveFile("user:a/b/c.xml"));
    EXPECT_EQ(folders.user.read("a/b/c.xml"), "<e>\n</e>\n");
}

TEST_F(XmlTest, AFailedSaveLeavesTheOldFileWhole) {
    const std::string old = "<old>\n</old>\n";
    XmlElement big("big");
    // Each attribute takes a line of 50 to 52 bytes, so the file would need about 10,300 bytes,
    // well beyond the limit of 4096 set below.
    for (int i = 0; i < 200; ++i) big.setAttribute("a" + std::to_string(i), std::string(40, 'v'));
    XmlDocument doc;
    doc.setRoot(big);

    // A write that runs out of room (as a full disk would).
    folders.user.write("full.xml", old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write fail with an error that saveFile can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering the soft limit alone leaves the hard one in place, so the old value can be set
    // again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool savedOk = doc.saveFile("user:full.xml");
    // The limit holds for the whole process, test output written to a file included, so it is
    // lifted before any expectation can print. That is why the result is kept in savedOk.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(savedOk);
    EXPECT_EQ(folders.user.read("full.xml"), old);

    // A folder stands where the file would go.
    folders.user.write("taken/inner.xml", old);
    EXPECT_FALSE(doc.saveFile("user:taken"));
    EXPECT_EQ(folders.user.read("taken/inner.xml"), old);
    // The exact lists also show that neither failed save left a partial or temporary file behind.
    EXPECT_EQ(filesIn(folders.user.path()), (std::vector<std::string>{"full.xml", "taken"}));
    EXPECT_EQ(filesIn(folders.user.path() / "taken"), std::vector<std::string>{"inner.xml"});

}

TEST_F(XmlTest, AFolderThatMayNotBeWrittenKeepsItsFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const std::string old = "<old>\n</old>\n";
    XmlElement e("e");
    XmlDocument doc;
    doc.setRoot(e);
    folders.user.write("ro/save.xml", old);
    // Read and execute permission still let the file be opened and the folder be listed, but
    // nothing can be created, renamed or removed in it.
    fs::permissions(folders.user.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(doc.saveFile("user:ro/save.xml"));
    EXPECT_EQ(folders.user.read("ro/save.xml"), old);
    // The old file alone remains, with no leftover from the attempt beside it.
    EXPECT_EQ(filesIn(folders.user.path() / "ro"), std::vector<std::string>{"save.xml"});
}
