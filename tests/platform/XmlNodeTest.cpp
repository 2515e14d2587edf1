/*
 * Checks how TXmlNode turns XML text into a tree, writes a tree back as text and walks its
 * children. Parsing fills a nameless document node whose children are the top-level elements, so
 * many tests go on from GetChildAt(0). The writing tests feed AsString's text through the parser
 * again to show that names, values and text survive the round trip. A failed parse must leave the
 * node empty, even if it held a tree before. The decompressor, the folders and the resource map
 * are shared by the whole process, so the tests that change them put them back.
 */
#include "platform/TFile.h"
#include "platform/TXmlNode.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A failed parse is reported but does not stop the test, because ASSERT macros cannot be used in a
// function that returns a value. The caller then gets an empty document, which is why many tests
// assert the child count before they use a child.
std::unique_ptr<TXmlNode> parse(const std::string& text) {
    auto doc = std::make_unique<TXmlNode>();
    EXPECT_TRUE(doc->ParseBytes(text.data(), text.size())) << text;
    return doc;
}

// A parsed document has no name, attributes or text of its own either, so it is the child count
// that tells it from an empty node. The walk position is not covered here; tests check it with
// GetNextChild.
bool isEmpty(const TXmlNode& node) {
    return node.GetName().empty() && node.GetAttributes().empty() && node.GetContent().empty() &&
           node.GetChildCount() == 0;
}

// Puts the kit's decompressor back whatever a test installs.
class DecompressorGuard {
public:
    // Runs even when a failed ASSERT leaves the test early. Without it a lambda that refers to a
    // test's locals would stay installed after they are gone.
    ~DecompressorGuard() { TXmlNode::SetDecompressor(nullptr); }
};

}  // namespace

TEST(XmlNode, ParsesElementsAttributesAndChildrenInOrder) {
    auto doc = parse("<?xml version=\"1.0\"?>\n<!-- saved -->\n<root b=\"2\" a=\"1\" B=\"3\" b=\"4\">\n"
                     "  <item id=\"x\"/>\n  <other/>\n  <item id=\"y\"><deep/></item>\n</root>\n<second/>");
    EXPECT_EQ(doc->GetName(), "");
    // The declaration and the comment make no nodes. A second top-level element is accepted,
    // though standard XML allows just one.
    ASSERT_EQ(doc->GetChildCount(), 2u);
    TXmlNode* root = doc->GetChildAt(0);
    EXPECT_EQ(root->GetName(), "root");
    EXPECT_EQ(doc->GetChildAt(1)->GetName(), "second");
    // An index past the last child gives null.
    EXPECT_EQ(doc->GetChildAt(2), nullptr);

    // Attributes keep the order of the text, and the repeated b is kept too, where a standard XML
    // parser would refuse the document.
    const std::vector<std::pair<str, str>> attributes{{"b", "2"}, {"a", "1"}, {"B", "3"}, {"b", "4"}};
    EXPECT_EQ(root->GetAttributes(), attributes);
    EXPECT_STREQ(root->GetAttribute("b"), "2") << "the first of that name";
    EXPECT_STREQ(root->GetAttribute("B"), "3") << "names match exactly";
    EXPECT_EQ(root->GetAttribute("c"), nullptr);
    // The line breaks and indents between the children do not count as text.
    EXPECT_EQ(root->GetContent(), "");

    ASSERT_EQ(root->GetChildCount(), 3u);
    EXPECT_STREQ(root->GetChildAt(0)->GetAttribute("id"), "x");
    EXPECT_EQ(root->GetChildAt(1)->GetName(), "other");
    // Of the two item children the lookup gives the first, and it is case-sensitive.
    EXPECT_EQ(root->GetChild("item"), root->GetChildAt(0));
    EXPECT_EQ(root->GetChild("Item"), nullptr);
    EXPECT_NE(root->GetChildAt(2)->GetChild("deep"), nullptr);
}

TEST(XmlNode, SetAttributeReplacesInPlaceOrAppends) {
    TXmlNode node("options");
    node.SetAttribute("a", "1");
    node.SetAttribute("b", "2");
    // The second value for a takes the first one's place, so a stays in front of b instead of
    // moving to the end.
    node.SetAttribute("a", "3");
    node.SetAttribute("c", "");
    const std::vector<std::pair<str, str>> expected{{"a", "3"}, {"b", "2"}, {"c", ""}};
    EXPECT_EQ(node.GetAttributes(), expected);
    // An empty value is a stored attribute, unlike a missing one, for which GetAttribute gives
    // null.
    EXPECT_STREQ(node.GetAttribute("c"), "");
}

TEST(XmlNode, TextPiecesJoinWithSingleSpaces) {
    struct Case {
        const char* xml;
        const char* content;
    };
    // Each piece is trimmed and the pieces are joined with one space, while runs of spaces inside
    // a piece stay. Child elements and comments end a piece: " one ", " two " and "three " become
    // "one two three", and the text of <c> stays with <c>. CDATA is trimmed and joined likewise,
    // but its references are not decoded.
    const Case cases[] = {
        {"<a>hello</a>", "hello"},
        {"<a>\n    spaced   inside \n</a>", "spaced   inside"},
        {"<a> one <b/> two <c>inner</c>three </a>", "one two three"},
        {"<a>one<!-- note -->two</a>", "one two"},
        {"<a> <![CDATA[ x &amp; <y> ]]> after</a>", "x &amp; <y> after"},
        {"<a>   </a>", ""},
        {"<a/>", ""},
    };
    for (const Case& c : cases) {
        auto doc = parse(c.xml);
        ASSERT_EQ(doc->GetChildCount(), 1u) << c.xml;
        EXPECT_EQ(doc->GetChildAt(0)->GetContent(), c.content) << c.xml;
    }
}

// A number names a byte, not a Unicode character, and is taken modulo 256. An é in UTF-8 therefore
// needs two references, 195 and 169. What is not a complete, known reference stays in the text as
// it is.
TEST(XmlNode, ReferencesDecodeToOneByteEach) {
    struct Case {
        const char* escaped;
        // A std::string, since one case holds a zero byte that would end a C string.
        std::string bytes;
    };
    const Case cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&#65;&#x42;&#X43;&#x6a;", "ABCj"},
        {"caf&#195;&#169;", "caf\xc3\xa9"},
        {"&#233;", "\xe9"},
        {"&#321;", "A"},  // 321 = 256 + 65
        {"&#1;&#31;&#127;&#255;", "\x01\x1f\x7f\xff"},
        {"&#0;x", std::string("\0x", 2)},
        {"&#99999999999999999999;", "\xff"},  // 10^20 - 1 is 255 modulo 256
        {"&foo; &#; &#x; &#12a; &amp &#65", "&foo; &#; &#x; &#12a; &amp &#65"},
        {"a & b", "a & b"},
        {"&&amp;;", "&&;"},
    };
    for (const Case& c : cases) {
        // The same escaped text stands in an attribute and in the content, so that both are
        // checked. In "&&amp;;" the first & is plain text, &amp; gives the second and the last
        // semicolon is plain again: "&&;".
        const std::string xml = std::string("<e v=\"") + c.escaped + "\">" + c.escaped + "</e>";
        auto doc = parse(xml);
        ASSERT_EQ(doc->GetChildCount(), 1u) << xml;
        const TXmlNode* e = doc->GetChildAt(0);
        ASSERT_EQ(e->GetAttributes().size(), 1u);
        EXPECT_EQ(e->GetAttributes()[0].second, c.bytes) << "attribute " << c.escaped;
        EXPECT_EQ(e->GetContent(), c.bytes) << "text " << c.escaped;
    }
}

// Attributes stand one to a line, four spaces deeper than their element. Children are indented by
// four as well, but text stands at its element's own depth. An element without children or text
// still gets a separate end tag.
TEST(XmlNode, WritesTheSavedFileLayout) {
    TXmlNode options("options");
    options.SetAttribute("a", "1");
    options.SetAttribute("b", "x");
    options.AddChild(new TXmlNode("display"));
    EXPECT_EQ(options.AsString(),
              "<options\n"
              "    a=\"1\"\n"
              "    b=\"x\">\n"
              "    <display>\n"
              "    </display>\n"
              "</options>\n");

    TXmlNode level("level");
    level.SetAttribute("name", "a<b");
    auto* layer = new TXmlNode("layer");
    layer->SetAttribute("z", "1");
    layer->SetContent("hello \xc3\xa9");
    layer->AddChild(new TXmlNode("wall"));
    level.AddChild(layer);
    level.AddChild(new TXmlNode("empty"));
    const std::string nested =
        "<level\n"
        "    name=\"a&lt;b\">\n"
        "    <layer\n"
        "        z=\"1\">\n"
        "    hello &#195;&#169;\n"
        "        <wall>\n"
        "        </wall>\n"
        "    </layer>\n"
        "    <empty>\n"
        "    </empty>\n"
        "</level>\n";
    EXPECT_EQ(level.AsString(), nested);

    // A document writes its top-level elements; the text reads back the same.
    auto doc = parse(nested + options.AsString());
    EXPECT_EQ(doc->AsString(), nested + options.AsString());
    EXPECT_EQ(TXmlNode().AsString(), "");
}

TEST(XmlNode, EscapesAsTheSavedFilesNeed) {
    TXmlNode node("xy");
    // Tab, line feed and byte 255 become numeric references, while the space and byte 127 are
    // written raw. Both kinds of quote are escaped, though just the double quote encloses values.
    node.SetAttribute("k", "<&>\"'\t\n\x7f\xff ok");
    EXPECT_EQ(node.AsString(),
              "<xy\n"
              "    k=\"&lt;&amp;&gt;&quot;&apos;&#9;&#10;\x7f&#255; ok\">\n"
              "</xy>\n");
}

// Names cannot hold references: they are written as their bytes, the same in
// the start tag, the end tag and the attributes, and read back as written.
TEST(XmlNode, NamesAreWrittenOneWayAndReadBack) {
    struct Case {
        const char* what;
        std::string name;
        std::string written;  // as the name reads back
    };
    // An unfit character is replaced, not dropped or prefixed: "1st" becomes "_st". Digits and
    // dashes are unfit in first place but kept later on. Different names can therefore become
    // equal, as "1st" and "-st" both give "_st".
    const Case cases[] = {
        {"ASCII", "level", "level"},
        {"accented", "größe", "größe"},
        {"non-ASCII first", "été", "été"},
        {"CJK", "日本", "日本"},
        {"digits, dash, dot and colon inside", "a1-b.c:d", "a1-b.c:d"},
        // What no name can hold becomes '_', so the document still reads.
        {"markup", "x&y<z>\"'=/", "x_y_z_____"},
        {"space and control bytes", "a b\tc\x01", "a_b_c_"},
        {"a digit first", "1st", "_st"},
        {"a dash first", "-x", "_x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name serves as element, attribute and child, so the writer must treat it alike
        // in the three places. If start and end tag differed, the parse below would fail.
        TXmlNode root(c.name);
        root.SetAttribute(c.name, "v");
        root.SetAttribute("plain", "w");
        root.AddChild(new TXmlNode(c.name));
        const std::string text = root.AsString();
        EXPECT_EQ(text.find("&#"), std::string::npos) << "no reference in a name: " << text;

        auto doc = parse(text);
        ASSERT_EQ(doc->GetChildCount(), 1u) << text;
        const TXmlNode* back = doc->GetChildAt(0);
        EXPECT_EQ(back->GetName(), c.written);
        ASSERT_EQ(back->GetAttributes().size(), 2u);
        EXPECT_EQ(back->GetAttributes()[0], (std::pair<std::string, std::string>{c.written, "v"}));
        ASSERT_EQ(back->GetChildCount(), 1u);
        EXPECT_EQ(back->GetChildAt(0)->GetName(), c.written);
        // A replaced name holds nothing left to replace, so a second writing changes nothing more.
        EXPECT_EQ(doc->AsString(), text) << "written again, the same bytes";
    }
    // An element without a name is a document; an attribute without one is
    // written as "_".
    TXmlNode root("r");
    root.SetAttribute("", "v");
    auto doc = parse(root.AsString());
    ASSERT_EQ(doc->GetChildCount(), 1u);
    EXPECT_STREQ(doc->GetChildAt(0)->GetAttribute("_"), "v");
}

// The reader trims raw white space, so spaces at the ends come back just because they are written
// as references, and these are decoded after the trimming.
TEST(XmlNode, SpacesAtTheEndsOfTextSurvive) {
    for (const std::string content : {" a b ", "   ", "a  ", " \t x"}) {
        SCOPED_TRACE("[" + content + "]");
        TXmlNode root("r");
        root.SetContent(content);
        auto doc = parse(root.AsString());
        ASSERT_EQ(doc->GetChildCount(), 1u);
        EXPECT_EQ(doc->GetChildAt(0)->GetContent(), content);
    }
}

TEST(XmlNode, EveryByteSurvivesWritingAndReading) {
    std::string all;
    // Starts at 1, so the zero byte is not part of this test.
    for (int b = 1; b < 256; ++b) all += char(b);
    TXmlNode root("root");
    root.SetAttribute("all", all);
    // Reversed, the bytes get other neighbours and the value begins with 255 and ends with 1, so
    // the treatment of the ends is tried both ways.
    root.SetAttribute("reversed", std::string(all.rbegin(), all.rend()));
    // Text is trimmed of the layout's white space when read, so it is
    // bracketed; white space inside is written as references and survives.
    auto* text = new TXmlNode("text");
    text->SetContent("[" + all + "]");
    root.AddChild(text);
    const std::string written = root.AsString();
    // The output is plain ASCII with line feeds as its sole control bytes below 32; tabs and bytes
    // from 128 up must have become references.
    for (char c : written) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b == '\n' || (b >= 32 && b < 128)) << "raw byte " << int(b);
    }

    auto doc = parse(written);
    ASSERT_EQ(doc->GetChildCount(), 1u);
    const TXmlNode* back = doc->GetChildAt(0);
    EXPECT_EQ(back->GetAttributes(), root.GetAttributes());
    ASSERT_NE(back->GetChild("text"), nullptr);
    EXPECT_EQ(back->GetChild("text")->GetContent(), "[" + all + "]");
    EXPECT_EQ(doc->AsString(), written);
}

TEST(XmlNode, BadInputLeavesTheNodeEmpty) {
    const std::string valid = "<r a=\"1\"><c>t</c></r>";
    // The explicit length 8 keeps the zero byte between the tags, where a plain literal would be
    // cut at it.
    std::vector<std::string> inputs = {
        "", "   \n", "just text", "<", "<a>", "<a></b>", "<a b=1/>", "<a><b></a>", "</a>", "<a b=\"1></a>",
        "<!-- only a comment -->", std::string("<a>\0</a>", 8), "\xff\xfe<\0a\0/\0>\0",
    };
    // Adds the 21 beginnings of the 21-byte text, from the empty one to the one that lacks just
    // the last ">". None of them closes the root element.
    for (size_t n = 0; n < valid.size(); ++n) inputs.push_back(valid.substr(0, n));
    for (const std::string& input : inputs) {
        TXmlNode node;
        // The node is filled first, so that a failed parse has to remove the old tree and not
        // merely add nothing.
        ASSERT_TRUE(node.ParseString(valid.c_str()));
        EXPECT_FALSE(node.ParseBytes(input.data(), input.size())) << input;
        EXPECT_TRUE(isEmpty(node)) << input;
        EXPECT_EQ(node.GetNextChild(), nullptr);
    }
    TXmlNode node;
    EXPECT_FALSE(node.ParseString(nullptr));
    // A null pointer is refused even with a length that is not zero.
    EXPECT_FALSE(node.ParseBytes(nullptr, 10));
    EXPECT_TRUE(isEmpty(node));
}

// 200 levels must be read and 200000 refused. A reader that calls itself for each level without a
// limit would run out of stack on the second text.
TEST(XmlNode, DeepNestingIsRefusedWithoutCrashing) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<a>";
        for (int i = 0; i < depth; ++i) s += "</a>";
        return s;
    };
    TXmlNode node;
    EXPECT_TRUE(node.ParseString(nested(200).c_str()));
    const std::string deep = nested(200000);
    EXPECT_FALSE(node.ParseString(deep.c_str()));
    EXPECT_TRUE(isEmpty(node));
}

// GetNextChild moves a position stored in the node itself, so two pointers to one node share one
// walk. The children are a1, b, a2, c, a3: the first two searches for "a" give a1 and, past b, a2,
// and the unnamed step then gives c.
TEST(XmlNode, IterationPositionBelongsToTheNode) {
    auto doc = parse("<r><a n=\"1\"/><b/><a n=\"2\"/><c><a/></c><a n=\"3\"/></r>");
    TXmlNode* r = doc->GetChildAt(0);
    TXmlNode* view1 = r;
    TXmlNode* view2 = doc->GetChild("r");
    ASSERT_EQ(view1, view2);

    TXmlNode* first = view1->GetNextChild("a");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetAttribute("n"), "1");
    // A second walk over the same node continues where the first stopped.
    EXPECT_STREQ(view2->GetNextChild("a")->GetAttribute("n"), "2");
    EXPECT_EQ(view2->GetNextChild()->GetName(), "c");
    // Looking a child up does not move the walk; the child's own walk is its own.
    EXPECT_EQ(r->GetChild("b")->GetName(), "b");
    TXmlNode* c = r->GetChild("c");
    EXPECT_EQ(c->GetNextChild("a")->GetName(), "a");
    EXPECT_EQ(c->GetNextChild("a"), nullptr);
    // The walk of r still stands after c, untouched by both lookups and by the walk inside c, so
    // the next "a" is a3.
    EXPECT_STREQ(r->GetNextChild("a")->GetAttribute("n"), "3");
    EXPECT_EQ(r->GetNextChild("a"), nullptr);
    EXPECT_EQ(r->GetNextChild(), nullptr);

    r->ResetChildren();
    std::vector<str> names;
    while (TXmlNode* child = r->GetNextChild()) names.push_back(child->GetName());
    EXPECT_EQ(names, (std::vector<str>{"a", "b", "a", "c", "a"}));
    r->ResetChildren();
    // The search runs past all five children without a match. They are out of reach for the walk
    // until ResetChildren.
    EXPECT_EQ(r->GetNextChild("zzz"), nullptr);
    EXPECT_EQ(r->GetNextChild(), nullptr) << "a failed search ends the walk";
}

TEST(XmlNode, CloneIsDeepAndClearEmpties) {
    auto doc = parse("<r k=\"v\">text<a><b x=\"1\"/></a></r>");
    TXmlNode* r = doc->GetChildAt(0);
    // Moves the original past its single child, so that a copied walk position would show in the
    // clone.
    r->GetNextChild();
    std::unique_ptr<TXmlNode> copy(r->Clone());
    EXPECT_EQ(copy->AsString(), r->AsString());
    EXPECT_EQ(copy->GetNextChild(), copy->GetChildAt(0)) << "a copy starts its walk afresh";
    // Changes a grandchild of the copy: had Clone shared nodes, the original's x would change as
    // well.
    copy->GetChildAt(0)->GetChildAt(0)->SetAttribute("x", "2");
    copy->SetContent("changed");
    EXPECT_STREQ(r->GetChildAt(0)->GetChildAt(0)->GetAttribute("x"), "1");
    EXPECT_EQ(r->GetContent(), "text");

    // Clear also takes the name and the attributes, which isEmpty checks.
    r->Clear();
    EXPECT_TRUE(isEmpty(*r));
    EXPECT_EQ(r->GetNextChild(), nullptr);
}

TEST(XmlNode, ContainersNeedTheDecompressor) {
    DecompressorGuard guard;
    // Twelve bytes of header, the mark "ZXML" and eight more, come before the packed data. The
    // explicit length is needed because the header holds zero bytes.
    const std::string container = std::string("ZXML\x05\0\0\0\x07\0\0\0", 12) + "packed";
    TXmlNode node;
    EXPECT_FALSE(node.ParseBytes(container.data(), container.size()));
    // As a C string the container ends at its first zero byte, after five bytes. The mark is still
    // there, and the parse fails.
    EXPECT_FALSE(node.ParseString(container.c_str()));
    EXPECT_FALSE(node.DecompressAndParse(container.data(), container.size()));
    EXPECT_TRUE(isEmpty(node));

    int calls = 0;
    // Knows two payloads: "packed" gives XML and "nested" gives another container. Anything else
    // is refused. The count shows when the parser asks for it.
    TXmlNode::SetDecompressor([&](const char* bytes, size_t length, std::string& text) {
        ++calls;
        if (length < 12 || std::string(bytes, 4) != "ZXML") return false;
        if (std::string(bytes + 12, length - 12) == "packed") {
            text = "<unpacked v=\"&#65;\"/>";
            return true;
        }
        if (std::string(bytes + 12, length - 12) == "nested") {
            text = std::string("ZXML\0\0\0\0\0\0\0\0", 12) + "packed";
            return true;
        }
        return false;
    });
    ASSERT_TRUE(node.ParseBytes(container.data(), container.size()));
    ASSERT_NE(node.GetChild("unpacked"), nullptr);
    EXPECT_STREQ(node.GetChild("unpacked")->GetAttribute("v"), "A");
    EXPECT_EQ(calls, 1);

    const std::string broken = std::string("ZXML\0\0\0\0\0\0\0\0", 12) + "junk";
    EXPECT_FALSE(node.ParseBytes(broken.data(), broken.size()));
    EXPECT_TRUE(isEmpty(node));
    const std::string nested = std::string("ZXML\0\0\0\0\0\0\0\0", 12) + "nested";
    EXPECT_FALSE(node.ParseBytes(nested.data(), nested.size())) << "inflated text is not unpacked again";
    // One call each for the good, the broken and the nested container. A fourth would mean that
    // the nested result had been unpacked too.
    EXPECT_EQ(calls, 3);

    // Only the four bytes "ZXML" mark a container.
    EXPECT_TRUE(node.ParseString("ZXM<r/>"));
    EXPECT_TRUE(node.ParseString("<r/>"));
    // Loose text before an element is skipped, as in "ZXM<r/>", but text alone is no document.
    EXPECT_FALSE(node.ParseString("ZXM"));
    EXPECT_EQ(calls, 3);
}

TEST(XmlNode, ParseFileReadsThroughTheFileLayer) {
    DecompressorGuard guard;
    TempDir data, user;
    // These are copies, so they keep the old state while the test changes the live one.
    const TFolders saved = TFile::GetFolders();
    const TResourceMap savedMap = TFile::GetResourceMap();
    TFolders folders = saved;
    folders.data = data.str() + "/";
    folders.user = user.str() + "/";
    TFile::SetFolders(folders);
    data.write("levels/l.xml", "<level name=\"l\"/>");
    // Comes after the file is written, so that the scan can find it. The files in the user folder
    // are named with "user:" and need no scan.
    TFile::ScanFolderForResources(folders.data);
    user.write("options.xml", "<options v=\"2\"/>");
    user.write("packed.xml", std::string("ZXML\0\0\0\0\0\0\0\0", 12) + "z");
    user.write("bad.xml", "<options");

    TXmlNode node;
    EXPECT_TRUE(node.ParseFile("levels/l.xml"));
    EXPECT_NE(node.GetChild("level"), nullptr);
    EXPECT_TRUE(node.ParseFile("user:options.xml"));
    EXPECT_STREQ(node.GetChild("options")->GetAttribute("v"), "2");
    // At this point no decompressor is installed, so packed.xml fails like the missing and the
    // broken file. The same file is read once the lambda below is in place.
    for (const char* name : {"user:missing.xml", "user:bad.xml", "user:packed.xml"}) {
        EXPECT_FALSE(node.ParseFile(name)) << name;
        EXPECT_TRUE(isEmpty(node)) << name;
    }
    TXmlNode::SetDecompressor([](const char*, size_t, std::string& text) {
        text = "<z/>";
        return true;
    });
    EXPECT_TRUE(node.ParseFile("user:packed.xml"));
    EXPECT_NE(node.GetChild("z"), nullptr);
    EXPECT_FALSE(node.ParseFile(nullptr));

    TFile::SetFolders(saved);
    // GetResourceMap gives access to the live map, so assigning to it undoes the scan.
    TFile::GetResourceMap() = savedMap;
}
