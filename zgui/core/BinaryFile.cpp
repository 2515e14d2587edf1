/*
 * Packs typed values into bytes and back over one TFile. Numbers pass through writeWord and
 * readWord, and these through writeBytes and readBytes, which check the mode, so a call in the
 * wrong mode writes nothing or reads zeros. Nothing in the file marks types, so values must be
 * read in the order they were written. A failed read sticks until the next successful open.
 */
#include "zgui/core/BinaryFile.h"

#include "platform/TFile.h"

#include <cstring>

namespace ZGUI {

namespace {

constexpr int kNotOpen = 0;
constexpr int kReading = 1;
constexpr int kWriting = 2;

}  // namespace

BinaryFile::BinaryFile() = default;

BinaryFile::~BinaryFile() { delete file; }

bool BinaryFile::openReadFile(str name) {
    // Opened on a new object first: if that fails, the file held so far, its mode and its failed
    // flag stay as they were.
    auto* opened = new TFile;
    if (!opened->Open(name, TFile::kReadBinary)) {
        delete opened;
        return false;
    }
    delete file;
    file = opened;
    mode = kReading;
    failed = false;
    return true;
}

bool BinaryFile::openWriteFile(str name) {
    auto* opened = new TFile;
    if (!opened->Open(name, TFile::kWriteBinary)) {
        delete opened;
        return false;
    }
    delete file;
    file = opened;
    mode = kWriting;
    failed = false;
    return true;
}

bool BinaryFile::close() {
    if (!file) return false;
    const bool ok = file->Close();
    // The TFile object lives on until the next open or the destructor, so the mode is what stops
    // further reads and writes.
    mode = kNotOpen;
    return ok;
}

void BinaryFile::writeBytes(const void* bytes, uint32_t count) {
    if (mode != kWriting || count == 0) return;
    file->Write(bytes, count);
}

void BinaryFile::writeWord(uint32_t value) {
    // Shifting puts the low byte first whatever the machine's own order: 0x01020304 is stored as
    // 04 03 02 01.
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    writeBytes(bytes, 4);
}

void BinaryFile::writeInt(int value) { writeWord(static_cast<uint32_t>(value)); }

// The files were made where unsigned long had 32 bits; only those are kept.
void BinaryFile::writeUnsignedLong(unsigned long value) { writeWord(static_cast<uint32_t>(value)); }

void BinaryFile::writeUnsignedChar(unsigned char value) { writeBytes(&value, 1); }

void BinaryFile::writeChar(char value) { writeBytes(&value, 1); }

void BinaryFile::writeBoolean(bool value) { writeInt(value ? 1 : 0); }

void BinaryFile::writeFloat(float value) {
    uint32_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    writeWord(bits);
}

void BinaryFile::writeDouble(double value) {
    uint64_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    writeWord(static_cast<uint32_t>(bits));
    writeWord(static_cast<uint32_t>(bits >> 32));
}

// "goo" takes eight bytes: the count 4, three letters and the zero. A zero inside the text would
// end it there on reading.
void BinaryFile::writeString(str value) {
    // The count says how many bytes follow, the terminating zero included.
    writeInt(static_cast<int>(value.size() + 1));
    writeBytes(value.data(), static_cast<uint32_t>(value.size()));
    writeChar('\0');
}

void BinaryFile::readBytes(unsigned char* bytes, uint32_t count) {
    // Cleared first, so a value cut off by the end of the file has zeros for its missing bytes.
    std::memset(bytes, 0, count);
    if (mode != kReading || failed) return;
    if (file->Read(bytes, count) != count) failed = true;
}

uint32_t BinaryFile::readWord() {
    unsigned char b[4];
    readBytes(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

int BinaryFile::readInt() { return static_cast<int>(readWord()); }

bool BinaryFile::readBoolean() { return readInt() == 1; }

float BinaryFile::readFloat() {
    const uint32_t bits = readWord();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double BinaryFile::readDouble() {
    // Two statements, because the low half must be read first and a single expression would not
    // fix the order of the calls.
    const uint64_t low = readWord();
    const uint64_t high = readWord();
    const uint64_t bits = low | high << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int64_t BinaryFile::bytesLeft() const {
    if (mode != kReading || failed) return 0;
    return file->Size() - file->Tell();
}

str BinaryFile::readString() {
    const int count = readInt();
    // A count cut short can still be nonzero, hence the test of failed. writeString stores at
    // least 1, even for an empty string.
    if (count == 0 || failed || mode != kReading) return str();
    // A count no file can satisfy is corruption: nothing is allocated for it,
    // and the rest of the file is not trusted either.
    const int64_t left = file->Size() - file->Tell();
    if (count < 0 || count > left) {
        failed = true;
        return str();
    }
    str bytes(static_cast<size_t>(count), '\0');
    file->Read(bytes.data(), static_cast<uint32_t>(count));
    const size_t zero = bytes.find('\0');
    // Drops the stored terminator and anything after it.
    if (zero != str::npos) bytes.resize(zero);
    return bytes;
}

}  // namespace ZGUI
