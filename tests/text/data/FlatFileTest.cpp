/*
 * Follows pack files from raw bytes to reads by asset name. ReadFlatFile adds a pack's path to the
 * static list mFlatFiles and its entries to a resource map. An entry is known by a string
 * "@pack:offset,size", whose first number is an index into that list, and TFlatFile::Open resolves
 * it there. The early tests build packs in a temporary folder and call these steps directly; the
 * last ones go through the platform's folder scan and TFile. Since the list is shared, its content
 * and order decide what a resource string means.
 */
#include "TextDataFixtures.h"

#include "platform/TFile.h"
#include "text/TFlatFile.h"
#include "text/TPackEntrySource.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fixtures;

namespace {

// Reads a whole asset by name. "<missing>" takes the place of an asset that does not open, so it
// cannot be confused with an empty one.
std::string readAsset(const std::string& name, int mode = TFile::kReadBinary) {
    TFile file;
    if (!file.Open(name, mode)) return "<missing>";
    std::string bytes(size_t(file.Size()), '\0');
    // Size counts the stored bytes, but text mode may hand out fewer because it drops CRs. The
    // buffer is therefore cut to what Read returned.
    bytes.resize(file.Read(bytes.data(), uint32_t(bytes.size())));
    return bytes;
}

// The names a pack registers and each one's content, read through its source.
std::vector<std::pair<std::string, std::string>> registered(const TResourceMap& map) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& name : map.List("")) {
        std::string bytes;
        // An entry that is registered but cannot be read shows up in the comparison instead of
        // passing as empty.
        if (!map.Find(name)->ReadAll(bytes)) bytes = "<unreadable>";
        out.emplace_back(name, bytes);
    }
    return out;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

class FlatFileTest : public ::testing::Test {
protected:
    // Resource strings count packs from the start of the list, so a test that writes "@0:" needs
    // the list empty before its own pack is registered.
    void SetUp() override { TFlatFile::ClearFlatFiles(); }
    void TearDown() override { TFlatFile::ClearFlatFiles(); }

    // Registers one pack file written into the folder.
    bool registerPack(const std::string& bytes, TResourceMap& map) {
        // The same file is overwritten on each call, so a test that registers several packs in
        // turn has to clear the list in between.
        folder.write("p.pfp", bytes);
        return TFlatFile::ReadFlatFile(map, (folder.path() / "p.pfp").string());
    }

    // Opens an entry of a registered pack of 100 bytes 0..99 (after a
    // 12-byte lead-in, so the base is not 0).
    void openHundred(TFlatFile& file, TFlatFile::eFileMode mode = TFlatFile::kBinary) {
        std::string bytes;
        for (int i = 0; i < 100; ++i) bytes += char(i);
        // The header takes 8 bytes and the single record 1 + 1 + 8, together 18. Filler up to
        // offset 40 follows, and there the hundred data bytes begin, as the record says.
        folder.write("h.pfp", "PFPK" + int32le(1) + tableEntry("h", 40, 100) + std::string(40 - 18, '-') + bytes);
        TResourceMap map;
        ASSERT_TRUE(TFlatFile::ReadFlatFile(map, (folder.path() / "h.pfp").string()));
        ASSERT_TRUE(map.Contains("h"));
        // The pack just registered is the last in the list, so its index is the list's size less
        // one. The local map may go afterwards, because opening needs only the list and the
        // string.
        ASSERT_TRUE(file.Open(TFlatFile::ResourceString(int(TFlatFile::mFlatFiles.size() - 1), 40, 100), mode));
    }

    TempDir folder;
};

}  // namespace

TEST_F(FlatFileTest, EntriesRegisterLowerCasedUnderTheirResourceStrings) {
    TResourceMap map;
    ASSERT_TRUE(registerPack(pack({{"Graphics/Foo.PNG", "foo"}, {"sounds/a.ogg", "ogg!"}, {"dup", "first"},
                                   {"dup", "second"}}),
                             map));
    EXPECT_EQ(TFlatFile::mFlatFiles, std::vector<std::string>{(folder.path() / "p.pfp").string()});
    // List("") returns just the name without a folder. The entries under graphics/ and sounds/ are
    // in the map all the same, as the checks below show. Of the two "dup" entries the later one
    // stays.
    EXPECT_EQ(registered(map), (Entries{{"dup", "second"}}));
    auto foo = std::dynamic_pointer_cast<TPackEntrySource>(map.Find("graphics/foo.png"));
    ASSERT_TRUE(foo);
    // The first entry's data begins right after the table: 8 bytes of header, then for each record
    // a length byte, the name and 8 bytes for offset and size. That is 8 + 25 + 21 + 24 = 78, so
    // the string is "@0:78,3".
    EXPECT_EQ(foo->Resource(), "@0:" + std::to_string(8 + (1 + 16 + 8) + (1 + 12 + 8) + 2 * (1 + 3 + 8)) + ",3");
    std::string bytes;
    EXPECT_TRUE(foo->ReadAll(bytes));
    EXPECT_EQ(bytes, "foo");
    // The map compares names exactly, so whoever asks it directly must pass the lower-cased form.
    EXPECT_FALSE(map.Contains("Graphics/Foo.PNG"));
    EXPECT_TRUE(map.Contains("sounds/a.ogg"));
}

TEST_F(FlatFileTest, CorruptPacksRegisterOnlyWhatIsSound) {
    const std::string good = "12345";
    // A pack whose table holds the given records and whose data is "12345"
    // right after the table.
    auto withTable = [&](int32_t count, const std::vector<std::string>& records) {
        std::string table = "PFPK" + int32le(count);
        for (const std::string& r : records) table += r;
        return table + good;
    };
    // This is 21, and with five data bytes the file is 26 long. Size 5 from here just fits, while
    // size 6 reaches one byte too far.
    const int32_t end = 8 + 1 + 4 + 8;  // the data's offset after one record of a 4-letter name
    struct Case {
        const char* what;
        std::string bytes;
        // What ReadFlatFile returns. A bad magic or count refuses the whole pack, whereas a bad
        // record only loses entries and the pack still registers.
        bool registers;
        Entries entries;
    };
    // An offset needs only to lie within the file, not behind the table. That is why entries "a"
    // and "c" at offset 0 are sound and read the header itself: "PFPK", and "PFPK" followed by the
    // count 3.
    const Case cases[] = {
        {"empty file", "", false, {}},
        {"magic cut short", "PFP", false, {}},
        {"other magic", "PFPX" + int32le(0), false, {}},
        {"no count", "PFPK", false, {}},
        {"count cut short", "PFPK\x01\x00", false, {}},
        {"negative count", withTable(-1, {tableEntry("good", end, 5)}), false, {}},
        {"no entries", withTable(0, {}), true, {}},
        {"sound entry", withTable(1, {tableEntry("good", end, 5)}), true, {{"good", good}}},
        {"count larger than the table", withTable(1000, {tableEntry("good", end, 5)}), true, {{"good", good}}},
        {"largest count, no table", withTable(INT32_MAX, {}), true, {}},
        {"name past the end", "PFPK" + int32le(1) + std::string("\xff", 1) + "abc", true, {}},
        {"offset and size cut short", "PFPK" + int32le(1) + std::string("\x04", 1) + "good" + int32le(8), true, {}},
        {"entry reaching past the end", withTable(1, {tableEntry("good", end, 6)}), true, {}},
        {"offset past the end", withTable(1, {tableEntry("good", 1 << 20, 1)}), true, {}},
        {"negative offset", withTable(1, {tableEntry("good", -4, 5)}), true, {}},
        {"negative size", withTable(1, {tableEntry("good", end, -1)}), true, {}},
        {"offset plus size overflowing", withTable(1, {tableEntry("good", INT32_MAX, INT32_MAX)}), true, {}},
        {"empty name", withTable(1, {tableEntry("", 0, 4)}), true, {}},
        {"bad entry among sound ones",
         withTable(3, {tableEntry("a", 0, 4), tableEntry("b", 0, 1 << 30), tableEntry("c", 0, 8)}), true,
         {{"a", "PFPK"}, {"c", "PFPK" + int32le(3)}}},
        {"empty entry at the very end", withTable(1, {tableEntry("z", end, 0)}), true, {{"z", ""}}},
    };
    for (const Case& c : cases) {
        TFlatFile::ClearFlatFiles();
        TResourceMap map;
        EXPECT_EQ(registerPack(c.bytes, map), c.registers) << c.what;
        // A refused pack must not leave its path in the list, since it would shift the index of
        // the packs registered after it.
        EXPECT_EQ(TFlatFile::mFlatFiles.size(), c.registers ? 1u : 0u) << c.what;
        EXPECT_EQ(registered(map), c.entries) << c.what;
    }
}

TEST_F(FlatFileTest, MalformedResourceStringsDoNotOpen) {
    TResourceMap map;
    ASSERT_TRUE(registerPack(pack({{"a", "abcd"}}), map));
    // The table is 8 + 1 + 1 + 8 = 18 bytes long, so "@0:18,4" is the one right string for this
    // pack. The variants leave out a part, use a sign or a letter, name a pack that is not there,
    // reach one byte past the end or overflow the number.
    const std::string resources[] = {
        "", "@", "0:18,4", "@x:18,4", "@0", "@0:18", "@0:,4", "@0:18,", "@1:18,4", "@-1:18,4",
        "@0:-18,4", "@0:18,-4", "@0:18,5", "@0:99999999999999999999,1", "@99999999999:0,1",
    };
    for (const std::string& r : resources) {
        TFlatFile file;
        EXPECT_FALSE(file.Open(r, TFlatFile::kBinary)) << r;
        char c;
        // After a failed Open the object behaves as a closed file: a read gives 0 bytes.
        EXPECT_EQ(file.Read(&c, 1), 0u) << r;
    }
    TFlatFile file;
    // The well-formed string does open, so the refusals above come from the strings and not from
    // the pack.
    ASSERT_TRUE(file.Open("@0:18,4", TFlatFile::kBinary));
    char bytes[8] = {};
    EXPECT_EQ(file.Read(bytes, 8), 4u);
    EXPECT_EQ(std::string(bytes, 4), "abcd");
}

TEST_F(FlatFileTest, ReadsSeeksAndStepsBackInsideTheEntry) {
    TFlatFile file;
    openHundred(file);
    EXPECT_EQ(file.Size(), 100);
    EXPECT_FALSE(file.AtEOF());
    // Unget at the start fails; after one byte it steps back.
    EXPECT_FALSE(file.Unget());
    char bytes[16] = {};
    ASSERT_EQ(file.Read(bytes, 1), 1u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_TRUE(file.Unget());
    EXPECT_EQ(file.Tell(), 0);
    ASSERT_EQ(file.Read(bytes, 2), 2u);
    // The byte given back by Unget is read again first, so this second byte has the value 1.
    EXPECT_EQ(bytes[1], 1);

    EXPECT_TRUE(file.Seek(95, TFlatFile::kFromStart));
    // Five bytes are left from 95 to 99. The short read returns those and sets the end flag.
    EXPECT_EQ(file.Read(bytes, 10), 5u);
    EXPECT_EQ(bytes[0], 95);
    EXPECT_EQ(bytes[4], 99);
    EXPECT_TRUE(file.AtEOF());
    EXPECT_EQ(file.Read(bytes, 10), 0u);

    // Past the end stays at the end (and at end); inside clears the flag.
    EXPECT_TRUE(file.Seek(500, TFlatFile::kFromStart));
    EXPECT_EQ(file.Tell(), 100);
    EXPECT_TRUE(file.AtEOF());
    EXPECT_TRUE(file.Seek(-10, TFlatFile::kFromEnd));
    EXPECT_EQ(file.Tell(), 90);
    EXPECT_FALSE(file.AtEOF());
    EXPECT_TRUE(file.Seek(3, TFlatFile::kFromCurrent));
    ASSERT_EQ(file.Read(bytes, 1), 1u);
    // Position 90 plus 3 gives 93, and the entry's bytes equal their positions.
    EXPECT_EQ(bytes[0], 93);
    // A negative position becomes the start.
    EXPECT_TRUE(file.Seek(-1000, TFlatFile::kFromCurrent));
    EXPECT_EQ(file.Tell(), 0);
    ASSERT_EQ(file.Read(bytes, 1), 1u);
    EXPECT_EQ(bytes[0], 0);
    // Reading exactly to the end does not yet set the flag.
    EXPECT_TRUE(file.Seek(90, TFlatFile::kFromStart));
    EXPECT_EQ(file.Read(bytes, 10), 10u);
    EXPECT_FALSE(file.AtEOF());

    // Entries are read-only, so writing reports 0 bytes.
    EXPECT_EQ(file.Write("x", 1), 0u);
    file.Close();
    // A closed file answers like an empty one at its end, and Seek and Unget fail on it.
    EXPECT_EQ(file.Size(), 0);
    EXPECT_TRUE(file.AtEOF());
    EXPECT_EQ(file.Read(bytes, 1), 0u);
    EXPECT_FALSE(file.Seek(0, TFlatFile::kFromStart));
    EXPECT_FALSE(file.Unget());
}

TEST_F(FlatFileTest, TextModeDropsCarriageReturns) {
    TResourceMap map;
    ASSERT_TRUE(registerPack(pack({{"t.txt", "a\r\nb\r\n\r"}}), map));
    auto source = std::dynamic_pointer_cast<TPackEntrySource>(map.Find("t.txt"));
    ASSERT_TRUE(source);

    TFlatFile file;
    ASSERT_TRUE(file.Open(source->Resource(), TFlatFile::kText));
    // Stored are a, CR, LF, b, CR, LF and CR: seven bytes, of which text mode hands out four.
    EXPECT_EQ(file.Size(), 7) << "the size counts the CRs";
    char bytes[8] = {};
    // Two kept bytes take three of the entry's.
    ASSERT_EQ(file.Read(bytes, 2), 2u);
    EXPECT_EQ(std::string(bytes, 2), "a\n");
    // Tell gives the position in the stored bytes. The CR skipped between a and the line feed is
    // counted too.
    EXPECT_EQ(file.Tell(), 3);
    // The read passes over both remaining CRs while looking for more bytes and so runs into the
    // end, which sets the flag checked next.
    EXPECT_EQ(file.Read(bytes, 8), 2u);
    EXPECT_EQ(std::string(bytes, 2), "b\n");
    EXPECT_TRUE(file.AtEOF());
    EXPECT_EQ(file.Tell(), 7);

    std::string text, binary;
    EXPECT_TRUE(source->ReadText(text));
    EXPECT_TRUE(source->ReadAll(binary));
    EXPECT_EQ(text, "a\nb\n");
    EXPECT_EQ(binary, "a\r\nb\r\n\r");
}

TEST_F(FlatFileTest, AssetScanRegistersPacksAndLooseFilesWin) {
    TempDir data, user, common;
    data.write("a.pfp", pack({{"Graphics/Foo.PNG", "foo from a"}, {"shared.txt", "from a"}, {"loose.txt", "packed"},
                              {"notes/crlf.txt", "one\r\ntwo\r\n"}}));
    data.write("b.pfp", pack({{"shared.txt", "from b"}}));
    // The scan accepts a name that merely contains ".pfp", so this backup is registered like the
    // other packs.
    data.write("data.pfp.bak", pack({{"bak.txt", "from the backup"}}));
    data.write("broken.pfp", "PFPX this is not a pack");
    data.write("sub/inner.pfp", pack({{"inner.txt", "in a sub-folder"}}));
    data.write("loose.txt", "loose wins");
    data.write("loose-crlf.txt", "x\r\n");
    fixtures::StartedPlatform platform(data, user, common);
    ASSERT_TRUE(platform.started());

    // The order matters because a later pack replaces entries of an earlier one. The broken pack
    // and the one in the sub-folder are not listed.
    EXPECT_EQ(TFlatFile::mFlatFiles, (std::vector<std::string>{
                                         (data.path() / "a.pfp").string(),
                                         (data.path() / "b.pfp").string(),
                                         (data.path() / "data.pfp.bak").string(),
                                     }));
    EXPECT_EQ(readAsset("graphics/foo.png"), "foo from a");
    // Opening through TFile finds the entry in mixed case as well, unlike a direct lookup in the
    // map.
    EXPECT_EQ(readAsset("Graphics/Foo.PNG"), "foo from a");
    EXPECT_EQ(readAsset("shared.txt"), "from b") << "the later pack wins";
    EXPECT_EQ(readAsset("bak.txt"), "from the backup");
    EXPECT_EQ(readAsset("inner.txt"), "<missing>");
    EXPECT_EQ(readAsset("sub/inner.pfp").substr(0, 4), "PFPK") << "a pack is a loose file too";
    EXPECT_EQ(readAsset("loose.txt"), "loose wins");

    // Text mode drops a pack entry's CRs; a loose file keeps them.
    EXPECT_EQ(readAsset("notes/crlf.txt", TFile::kReadText), "one\ntwo\n");
    EXPECT_EQ(readAsset("notes/crlf.txt", TFile::kReadBinary), "one\r\ntwo\r\n");
    EXPECT_EQ(readAsset("loose-crlf.txt", TFile::kReadText), "x\r\n");
    PFILE* f = pf_open("notes/crlf.txt", "r");
    ASSERT_NE(f, nullptr);
    std::string byByte;
    // The result is kept in an int so that EOF stays distinct from the byte 0xff.
    for (int c; (c = pf_getc(f)) != EOF;) byByte += char(c);
    pf_close(f);
    EXPECT_EQ(byByte, "one\ntwo\n");

    // The walk of a folder knows the pack's entries.
    str name;
    ASSERT_TRUE(TFile::GetNextFile("graphics/", &name));
    EXPECT_EQ(name, "graphics/foo.png");

    // A pack cut short after the scan: its entries fail to open rather than
    // read what is no longer there.
    data.write("b.pfp", "PFPK");
    // The entry of b.pfp took the place of the one in a.pfp when the packs were registered, so the
    // read fails and does not fall back to "from a".
    EXPECT_EQ(readAsset("shared.txt"), "<missing>");
}

TEST_F(FlatFileTest, EveryScanStartsThePackListAgain) {
    TempDir data;
    data.write("a.pfp", pack({{"x", "1"}}));
    // This test starts no platform, so it installs the hooks itself before it scans.
    TextEngine::installPlatformHooks();
    TFolders saved = TFile::GetFolders();
    TFile::ScanFolderForResources(data.str());
    TFile::ScanFolderForResources(data.str());
    // Without a fresh start the second scan would append the same path again and the list would
    // hold two.
    EXPECT_EQ(TFlatFile::mFlatFiles.size(), 1u);
    TFile::SetFolders(saved);
    EXPECT_EQ(readAsset("x"), "1");
    // The resource map is global and would otherwise keep an entry whose pack vanishes with the
    // temporary folder.
    TFile::GetResourceMap().Clear();
}
