#pragma once
// Reads or writes one binary file through the platform's files: fixed-size
// little-endian values packed one after another (int and unsigned long 4
// bytes, char 1, bool as a 4-byte int 0 or 1, float 4, double 8) and counted
// strings (a 4-byte int length + 1, the bytes, a zero byte). One object per
// file: open, read or write it through, close.
//
// Reading past the end gives zeros. A string whose stored count is negative
// or runs past the end of the file reads as empty and puts the reader in its
// failed state, in which every later read gives zero or an empty string.
#include "platform/str.h"

#include <cstdint>

class TFile;

namespace ZGUI {

class BinaryFile {
public:
    BinaryFile();
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool openReadFile(str name);
    // Replaces the file (atomically, on close) and creates missing folders.
    bool openWriteFile(str name);
    // False when a write was lost or the file could not be replaced; the old
    // file is then whole.
    bool close();

    void writeInt(int value);
    void writeUnsignedLong(unsigned long value);
    void writeUnsignedChar(unsigned char value);
    void writeChar(char value);
    void writeBoolean(bool value);
    void writeFloat(float value);
    void writeDouble(double value);
    void writeString(str value);

    int readInt();
    str readString();
    // True only for a stored 1.
    bool readBoolean();
    float readFloat();
    double readDouble();

    // A read ran short or a string count was corrupt.
    bool isFailed() const { return failed; }
    // Puts a reader in its failed state: the caller found the file corrupt,
    // and every later read gives zero or an empty string.
    void stopReading() { failed = true; }
    // The bytes between the reading position and the end of the file; 0 when
    // not reading or failed.
    int64_t bytesLeft() const;

private:
    // Fills bytes with what the file holds from the position on, zeros after
    // its end.
    void readBytes(unsigned char* bytes, uint32_t count);
    void writeBytes(const void* bytes, uint32_t count);
    uint32_t readWord();
    void writeWord(uint32_t value);

    int mode = 0;  // 0 not open, 1 reading, 2 writing
    TFile* file = nullptr;
    bool failed = false;
};

}  // namespace ZGUI
