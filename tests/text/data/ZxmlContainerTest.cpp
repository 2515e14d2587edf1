/*
 * Packs a small XML document into a compressed container and checks that readers get the same text
 * and tree from it as from the plain bytes. The tests climb from recognising the magic, through
 * inflating into a string and parsing bytes, to files in the data directory, a pack and the user
 * directory, and last to XmlDocument. In between, headers with wrong lengths are sorted into those
 * still accepted and those refused. A refusal must leave the output empty and the document without
 * children.
 */
#include "TextDataFixtures.h"

#include "platform/TXmlNode.h"
#include "text/TZxmlContainer.h"
#include "text/TextEngine.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace fixtures;

namespace {

// Holds two-byte UTF-8 letters and an escaped ampersand, so the byte-for-byte comparison covers
// those too. A hex escape runs on through hex digits: the m after \xaa ends it, where a letter
// from a to f would be swallowed.
const std::string kDocument =
    "<?xml version=\"1.0\"?>\n<imagemaps>\n  <map name=\"goo\" file=\"goo.png\">\n"
    "    <cell name=\"blob\" x=\"0\" y=\"0\" w=\"32\" h=\"32\"/>\n  </map>\n  <note>caf\xc3\xa9 &amp; cr\xc3\xaame</note>\n"
    "</imagemaps>\n";

// A failed parse becomes a marker string, so two failures would compare equal; the first test
// therefore also checks that the plain text parses.
std::string treeOf(const std::string& bytes) {
    TXmlNode doc;
    if (!doc.ParseBytes(bytes.data(), bytes.size())) return "<no parse>";
    return doc.AsString();
}

class ZxmlContainerTest : public ::testing::Test {
protected:
    void SetUp() override { TextEngine::installPlatformHooks(); }
};

}  // namespace

TEST_F(ZxmlContainerTest, InflatesToTheSameTreeAsThePlainText) {
    const std::string container = zxml(kDocument);
    std::string text;
    ASSERT_TRUE(TZxmlContainer::Inflate(container.data(), container.size(), text));
    EXPECT_EQ(text, kDocument);
    EXPECT_EQ(treeOf(container), treeOf(kDocument));
    EXPECT_NE(treeOf(kDocument), "<no parse>");

    TXmlNode doc;
    EXPECT_TRUE(doc.DecompressAndParse(container.data(), container.size()));
    EXPECT_EQ(doc.AsString(), treeOf(kDocument));
}

TEST_F(ZxmlContainerTest, OnlyTheFourMagicBytesMarkAContainer) {
    EXPECT_FALSE(TZxmlContainer::IsContainer("ZXM", 3));
    EXPECT_FALSE(TZxmlContainer::IsContainer("ZXMl....", 8));
    EXPECT_FALSE(TZxmlContainer::IsContainer(nullptr, 12));
    // The magic alone is enough to be recognised as a container, though inflating those four bytes
    // fails below.
    EXPECT_TRUE(TZxmlContainer::IsContainer("ZXML", 4));

    TXmlNode doc;
    EXPECT_TRUE(doc.ParseString("<ZXMo/>"));
    EXPECT_EQ(doc.GetChildAt(0)->GetName(), "ZXMo");
    // Three bytes are too short for a container (and no document).
    EXPECT_FALSE(doc.ParseString("ZXM"));
}

TEST_F(ZxmlContainerTest, ToleratedHeaderLiesStillGiveTheText) {
    const std::string stream = deflate(kDocument);
    const int32_t packed = int32_t(stream.size()), real = int32_t(kDocument.size());
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case departs in one point from the true lengths. 60 << 20 claims 62914560 bytes for a
    // short text, and the result must have the text's own length, not the claimed one.
    const Case cases[] = {
        {"uncompressed length claimed larger", zxmlRaw(packed, real + 1000, stream)},
        {"a huge but allowed uncompressed length on a tiny stream", zxmlRaw(packed, 60 << 20, stream)},
        {"compressed length past the end of the bytes", zxmlRaw(packed + 500, real, stream)},
        {"bytes after the stream", zxmlRaw(packed, real, stream + "trailing junk")},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_TRUE(TZxmlContainer::Inflate(c.bytes.data(), c.bytes.size(), text)) << c.what;
        EXPECT_EQ(text, kDocument) << c.what;
        EXPECT_EQ(treeOf(c.bytes), treeOf(kDocument)) << c.what;
    }
}

TEST_F(ZxmlContainerTest, CorruptContainersAreRefusedAsEmptyDocuments) {
    const std::string stream = deflate(kDocument);
    const int32_t packed = int32_t(stream.size()), real = int32_t(kDocument.size());
    std::string flipped = stream;
    // XOR with 0x55 turns over four bits, so the byte is sure to differ. The middle of the stream
    // is packed text, away from a zlib stream's header and closing checksum.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The header is 12 bytes, the magic and two four-byte lengths, so the 11-byte case stops one
    // short; its zero bytes are why it needs an explicit size. A length of packed - 4 cuts off the
    // zlib checksum, so the text could come out whole and must still be refused.
    const Case cases[] = {
        {"magic only", "ZXML"},
        {"header cut short", std::string("ZXML\x05\0\0\0\x07\0\0", 11)},
        {"no stream at all", zxmlRaw(0, real, "")},
        {"negative compressed length", zxmlRaw(-1, real, stream)},
        {"negative uncompressed length", zxmlRaw(packed, -5, stream)},
        {"uncompressed length over the limit", zxmlRaw(packed, int32_t(TZxmlContainer::kMaxInflatedSize + 1), stream)},
        {"largest claimable uncompressed length", zxmlRaw(packed, INT32_MAX, stream)},
        {"uncompressed length claimed smaller", zxmlRaw(packed, real - 1, stream)},
        {"uncompressed length zero", zxmlRaw(packed, 0, stream)},
        {"compressed length claimed smaller", zxmlRaw(packed - 4, real, stream)},
        {"stream cut short", zxmlRaw(packed, real, stream.substr(0, stream.size() / 2))},
        {"stream with a flipped byte", zxmlRaw(packed, real, flipped)},
        {"not a zlib stream", zxmlRaw(12, real, "plain words!")},
    };
    for (const Case& c : cases) {
        // Starts filled, so the check for an empty text proves that a failed Inflate clears what
        // the caller passed in.
        std::string text = "left over";
        EXPECT_FALSE(TZxmlContainer::Inflate(c.bytes.data(), c.bytes.size(), text)) << c.what;
        EXPECT_TRUE(text.empty()) << c.what;
        TXmlNode doc;
        EXPECT_FALSE(doc.ParseBytes(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(doc.GetChildCount(), 0u) << c.what;
    }
}

TEST_F(ZxmlContainerTest, EveryXmlFileReadAcceptsTheContainer) {
    TempDir data, user, common;
    data.write("plain.xml", kDocument);
    data.write("packed.xml", zxml(kDocument));
    // Shorter than the magic: parsed as text (and "<a>" is no document).
    data.write("tiny.xml", "<a>");
    // The pack stores the name with capitals and the read below asks for it in lower case, so the
    // lookup must ignore case.
    data.write("inpack.pfp", pack({{"levels/Packed.XML", zxml(kDocument)}}));
    StartedPlatform platform(data, user, common);
    ASSERT_TRUE(platform.started());
    user.write("saved.xml", zxml(kDocument));

    TXmlNode plain, packed, inPack, saved, tiny;
    ASSERT_TRUE(plain.ParseFile("plain.xml"));
    ASSERT_TRUE(packed.ParseFile("packed.xml"));
    ASSERT_TRUE(inPack.ParseFile("levels/packed.xml"));
    ASSERT_TRUE(saved.ParseFile("user:saved.xml"));
    EXPECT_EQ(packed.AsString(), plain.AsString());
    EXPECT_EQ(inPack.AsString(), plain.AsString());
    EXPECT_EQ(saved.AsString(), plain.AsString());
    EXPECT_FALSE(tiny.ParseFile("tiny.xml"));
    EXPECT_FALSE(tiny.ParseFile("absent.xml"));
    EXPECT_EQ(tiny.GetChildCount(), 0u);
}

TEST_F(ZxmlContainerTest, AContainerGivenAsATextLoadsLikeAFile) {
    // The header holds zero bytes: the whole text counts, not up to the first.
    const std::string container = zxml(kDocument);
    ASSERT_NE(container.find('\0'), std::string::npos);
    ZGUI::XmlDocument doc;
    doc.loadString(container);
    ASSERT_TRUE(doc.isLoadOkay());
    ZGUI::XmlElement root = doc.getRoot();
    EXPECT_EQ(root.getName(), "imagemaps");
    ZGUI::XmlElement map = root.iterateChildren("map");
    ASSERT_TRUE(map.isValid());
    str file;
    EXPECT_EQ(map.queryStringAttribute("file", file), 0);
    EXPECT_EQ(file, "goo.png");
    int width = 0;
    ZGUI::XmlElement cell = map.iterateChildren("cell");
    ASSERT_TRUE(cell.isValid());
    cell.queryIntAttribute("w", width);
    EXPECT_EQ(width, 32);

    // A broken container is an empty document, as a broken text is.
    doc.loadString(container.substr(0, 14));
    // The 14 bytes are the 12-byte header and two bytes of stream. The same object held a good
    // document before, so this also shows that a failed load drops the old tree.
    EXPECT_FALSE(doc.isLoadOkay());
    EXPECT_FALSE(doc.getRoot().isValid());
}
