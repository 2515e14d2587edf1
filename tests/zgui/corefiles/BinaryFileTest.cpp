/*
 * Checks BinaryFile in both directions: the exact bytes its writers leave, and what its readers
 * make of good, short and corrupt data. For writing, a callback fills user:out.bin and the
 * finished file is compared with bytes built by hand. For reading, such bytes are put straight
 * into the temporary user folder and opened through BinaryFile. A reader that has run out of data
 * or met a bad count stays failed and gives zeros, so several tests read on after the failure to
 * pin that down.
 */
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Pathnames.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using ZGUI::BinaryFile;

namespace {

// Taking ints lets a caller list values such as 0xFE beside characters without a cast at each one.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) out += static_cast<char>(v);
    return out;
}

// Makes a failed comparison readable, as the data is full of zero bytes. The cast to unsigned char
// matters: a negative char would be widened and print as FFFFFFFF. The buffer holds exactly two
// digits, a space and the terminator.
std::string hex(const std::string& data) {
    std::string out;
    char buffer[4];
    for (const char c : data) {
        std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(c));
        out += buffer;
    }
    return out;
}

// Each test gets its own temporary folders, so the files of one test are not seen by the next.
class BinaryFileTest : public ::testing::Test {
protected:
    // The bytes a writer leaves in a file.
    std::string written(const std::function<void(BinaryFile&)>& write) {
        // The file must be closed before it is read back, because the content reaches its final
        // name only on close. The file stays in the user folder, so a caller may ignore the
        // returned bytes and open it again.
        BinaryFile file;
        EXPECT_TRUE(file.openWriteFile("user:out.bin"));
        write(file);
        EXPECT_TRUE(file.close());
        return folders.user.read("out.bin");
    }

    TempFolders folders;
};

}  // namespace

TEST_F(BinaryFileTest, EveryValueHasItsLittleEndianLayout) {
    struct Case {
        const char* what;
        std::function<void(BinaryFile&)> write;
        std::string expected;
    };
    // Values of several bytes go out low byte first. A bool takes four bytes, like an int. A
    // string is a four-byte count followed by its bytes and a zero, and the count includes that
    // zero: "abc" has count 4. It counts bytes and not characters, so the single accented letter,
    // two bytes in UTF-8, has count 3.
    const Case cases[] = {
        {"int 1", [](BinaryFile& f) { f.writeInt(1); }, bytes({1, 0, 0, 0})},
        {"int -2", [](BinaryFile& f) { f.writeInt(-2); }, bytes({0xFE, 0xFF, 0xFF, 0xFF})},
        {"int min", [](BinaryFile& f) { f.writeInt(INT_MIN); }, bytes({0, 0, 0, 0x80})},
        {"int 0x12345678", [](BinaryFile& f) { f.writeInt(0x12345678); }, bytes({0x78, 0x56, 0x34, 0x12})},
        {"unsigned long", [](BinaryFile& f) { f.writeUnsignedLong(0xDEADBEEFul); }, bytes({0xEF, 0xBE, 0xAD, 0xDE})},
        {"unsigned long keeps its low 4 bytes", [](BinaryFile& f) { f.writeUnsignedLong(0x100000002ul); },
         bytes({2, 0, 0, 0})},
        {"unsigned char", [](BinaryFile& f) { f.writeUnsignedChar(0xAB); }, bytes({0xAB})},
        {"char", [](BinaryFile& f) { f.writeChar('z'); }, "z"},
        {"char -1", [](BinaryFile& f) { f.writeChar(static_cast<char>(-1)); }, bytes({0xFF})},
        {"bool true", [](BinaryFile& f) { f.writeBoolean(true); }, bytes({1, 0, 0, 0})},
        {"bool false", [](BinaryFile& f) { f.writeBoolean(false); }, bytes({0, 0, 0, 0})},
        {"float 1", [](BinaryFile& f) { f.writeFloat(1.0f); }, bytes({0, 0, 0x80, 0x3F})},
        {"float -2.5", [](BinaryFile& f) { f.writeFloat(-2.5f); }, bytes({0, 0, 0x20, 0xC0})},
        {"double 1", [](BinaryFile& f) { f.writeDouble(1.0); }, bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"double -0.5", [](BinaryFile& f) { f.writeDouble(-0.5); }, bytes({0, 0, 0, 0, 0, 0, 0xE0, 0xBF})},
        {"empty string", [](BinaryFile& f) { f.writeString(""); }, bytes({1, 0, 0, 0, 0})},
        {"string abc", [](BinaryFile& f) { f.writeString("abc"); }, bytes({4, 0, 0, 0, 'a', 'b', 'c', 0})},
        {"UTF-8 string", [](BinaryFile& f) { f.writeString("\xC3\xA9"); }, bytes({3, 0, 0, 0, 0xC3, 0xA9, 0})},
        {"values follow one another",
         [](BinaryFile& f) {
             f.writeChar('x');
             f.writeInt(2);
             f.writeString("a");
             f.writeBoolean(true);
         },
         bytes({'x', 2, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 1, 0, 0, 0})},
    };
    // All cases write the same file name, so each one replaces the result of the one before.
    for (const Case& c : cases) EXPECT_EQ(hex(written(c.write)), hex(c.expected)) << c.what;
}

TEST_F(BinaryFileTest, ValuesReadBackAsWritten) {
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN, 1000};
    const std::vector<float> floats = {0.0f, -0.0f, 1.5f, -3.25e-20f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity()};
    const std::vector<double> doubles = {0.0, 0.03, -1e300, std::numeric_limits<double>::denorm_min(),
                                         -std::numeric_limits<double>::infinity()};
    const std::vector<std::string> strings = {"", "a", "levels/lab1", std::string(1000, 'q'), "\xC3\xA9t\xC3\xA9"};

    // The file holds no type marks, so the reads below must ask for the same types in the same
    // order.
    written([&](BinaryFile& f) {
        for (int v : ints) f.writeInt(v);
        for (float v : floats) f.writeFloat(v);
        for (double v : doubles) f.writeDouble(v);
        for (const auto& s : strings) f.writeString(s);
        f.writeBoolean(true);
        f.writeBoolean(false);
        f.writeDouble(std::nan(""));
    });

    BinaryFile in;
    ASSERT_TRUE(in.openReadFile("user:out.bin"));
    for (int v : ints) EXPECT_EQ(in.readInt(), v);
    for (float v : floats) {
        const float got = in.readFloat();
        // Compares the bits, since == would accept 0.0 where -0.0 was written.
        EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << v;
    }
    for (double v : doubles) {
        const double got = in.readDouble();
        EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << v;
    }
    for (const auto& s : strings) EXPECT_EQ(in.readString(), s);
    EXPECT_TRUE(in.readBoolean());
    EXPECT_FALSE(in.readBoolean());
    // A NaN is unequal even to itself, so it cannot go through the comparisons above.
    EXPECT_TRUE(std::isnan(in.readDouble()));
    // Reading exactly up to the last byte is not yet a failure; only the read beyond it sets the
    // flag.
    EXPECT_FALSE(in.isFailed());
    // The end: zeros from here on.
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_TRUE(in.isFailed());
    EXPECT_TRUE(in.close());
}

TEST_F(BinaryFileTest, OnlyAStoredOneIsTrue) {
    // Five ints: 1, 2, 0, -1 and 257. The last has a low byte of 1, so it would pass for true if
    // only the first byte were looked at.
    folders.user.write("b.bin", bytes({1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 1, 0, 0}));
    BinaryFile in;
    ASSERT_TRUE(in.openReadFile("user:b.bin"));
    EXPECT_TRUE(in.readBoolean());
    EXPECT_FALSE(in.readBoolean());   // 2
    EXPECT_FALSE(in.readBoolean());   // 0
    EXPECT_FALSE(in.readBoolean());   // -1
    EXPECT_FALSE(in.readBoolean());   // 257
}

TEST_F(BinaryFileTest, ReadingPastTheEndGivesZeros) {
    // Two bytes of an int: the bytes that are there, zeros after them.
    folders.user.write("short.bin", bytes({0x34, 0x12}));
    BinaryFile in;
    ASSERT_TRUE(in.openReadFile("user:short.bin"));
    // A short file opens normally; the shortage shows only when a read needs more than is there.
    EXPECT_FALSE(in.isFailed());
    // The two bytes present are kept and the missing high bytes count as zero, giving 0x1234. The
    // value looks ordinary, so only isFailed tells a caller that it was cut short.
    EXPECT_EQ(in.readInt(), 0x1234);
    EXPECT_TRUE(in.isFailed());
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_EQ(in.readFloat(), 0.0f);
    EXPECT_EQ(in.readDouble(), 0.0);
    EXPECT_FALSE(in.readBoolean());
    // The count itself reads as 0, which makes the text empty.
    EXPECT_EQ(in.readString(), "");

    folders.user.write("empty.bin", "");
    BinaryFile empty;
    ASSERT_TRUE(empty.openReadFile("user:empty.bin"));
    EXPECT_EQ(empty.readInt(), 0);
    EXPECT_EQ(empty.readString(), "");
}

TEST_F(BinaryFileTest, TheBytesLeftAndACallerStoppingTheReading) {
    // Ten bytes: one int read leaves 6. Stopping then reports 0 left although the file still has
    // those six, so a loop that runs on bytesLeft ends as well.
    folders.user.write("left.bin", bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0}));
    BinaryFile in;
    EXPECT_EQ(in.bytesLeft(), 0) << "not open";
    ASSERT_TRUE(in.openReadFile("user:left.bin"));
    EXPECT_EQ(in.bytesLeft(), 10);
    EXPECT_EQ(in.readInt(), 1);
    EXPECT_EQ(in.bytesLeft(), 6);
    in.stopReading();
    EXPECT_TRUE(in.isFailed());
    EXPECT_EQ(in.bytesLeft(), 0);
    EXPECT_EQ(in.readInt(), 0) << "the caller found the file corrupt: zeros from now on";
}

TEST_F(BinaryFileTest, StringsAreReadByTheirCount) {
    struct Case {
        const char* what;
        std::string file;      // a string record, then the int 7
        std::string expected;  // the string read
        bool failed;           // the reader is in its failed state after it
        int next;              // the int read after the string
    };
    // Stands after each well-formed record to show where the reader stopped: reading 7 means that
    // exactly the counted bytes were consumed.
    const std::string seven = bytes({7, 0, 0, 0});
    // The count decides how far the reader moves, and the first zero byte decides only where the
    // text ends. With count 5 and a, 0, b, c, 0 the text is "a", but all five bytes are passed and
    // 7 comes next. In the case that ends exactly at the end of the file, the count of 8 covers x,
    // three zeros and the four bytes of the 7, so nothing is left for the next read.
    const Case cases[] = {
        {"count 0 consumes only the count", bytes({0, 0, 0, 0}) + seven, "", false, 7},
        {"count 1: the empty text", bytes({1, 0, 0, 0, 0}) + seven, "", false, 7},
        {"no zero byte: all n bytes", bytes({3, 0, 0, 0, 'a', 'b', 'c'}) + seven, "abc", false, 7},
        {"up to the first zero", bytes({5, 0, 0, 0, 'a', 0, 'b', 'c', 0}) + seven, "a", false, 7},
        {"count up to the end exactly", bytes({8, 0, 0, 0, 'x', 0}) + bytes({0, 0}) + seven, "x", false, 0},
        // Corrupt counts: nothing is allocated for them and the rest of the
        // file is not read.
        {"count one past the end", bytes({6, 0, 0, 0, 'a', 'b', 'c', 0}) + bytes({1}), "", true, 0},
        {"negative count", bytes({0xFF, 0xFF, 0xFF, 0xFF}) + seven, "", true, 0},
        {"most negative count", bytes({0, 0, 0, 0x80}) + seven, "", true, 0},
        {"huge count", bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}) + seven, "", true, 0},
        {"count cut short", bytes({4, 0}), "", true, 0},
    };
    for (const Case& c : cases) {
        folders.user.write("s.bin", c.file);
        BinaryFile in;
        ASSERT_TRUE(in.openReadFile("user:s.bin")) << c.what;
        EXPECT_EQ(in.readString(), c.expected) << c.what;
        // Must come before the next readInt: in the case that uses up the whole file, that read
        // goes past the end and would itself set the flag.
        EXPECT_EQ(in.isFailed(), c.failed) << c.what;
        EXPECT_EQ(in.readInt(), c.next) << c.what;
        EXPECT_EQ(in.readString(), "") << c.what;
    }
}

TEST_F(BinaryFileTest, OpeningReportsFailureAndUnopenedFilesDoNothing) {
    // One object goes through all the steps up to the level file, which also shows that failed
    // opens do not keep it from being opened later.
    BinaryFile file;
    EXPECT_FALSE(file.openReadFile("user:missing.bin"));
    EXPECT_FALSE(file.openReadFile("levels/missing.bin"));
    EXPECT_EQ(file.readInt(), 0);
    EXPECT_EQ(file.readString(), "");
    file.writeInt(5);  // lost: nothing is open
    // With nothing open, close reports failure, so the lost write does not go unnoticed by a
    // caller who checks it.
    EXPECT_FALSE(file.close());

    // Writing creates missing folders and replaces the file on close only.
    folders.user.write("deep/er/x.bin", "old");
    ASSERT_TRUE(file.openWriteFile("user:deep/er/x.bin"));
    file.writeInt(3);
    // The old content stays readable under its name until close, so a write that is never finished
    // does not destroy it.
    EXPECT_EQ(folders.user.read("deep/er/x.bin"), "old");
    // The misplaced read gives 0 and leaves the output alone: the file closed below holds just the
    // four bytes of the 3.
    EXPECT_EQ(file.readInt(), 0);  // not open for reading
    EXPECT_TRUE(file.close());
    EXPECT_EQ(folders.user.read("deep/er/x.bin"), bytes({3, 0, 0, 0}));

    // A level file of the data root.
    folders.data.write("levels/a.bin", bytes({9, 0, 0, 0}));
    folders.rescan();
    BinaryFile level;
    ASSERT_TRUE(level.openReadFile(ZGUI::Pathnames::instance()->getLevels() + "a.bin"));
    EXPECT_EQ(level.readInt(), 9);
    // The fixture does not drop this singleton, so the test that asked for it does.
    ZGUI::Pathnames::deleteInstance();
}
