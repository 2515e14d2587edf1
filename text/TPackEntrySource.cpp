#include "text/TPackEntrySource.h"

#include "text/TFlatFile.h"

bool TPackEntrySource::ReadAll(std::string& bytes) const { return read(bytes, false); }

bool TPackEntrySource::ReadText(std::string& bytes) const { return read(bytes, true); }

bool TPackEntrySource::read(std::string& bytes, bool text) const {
    bytes.clear();
    TFlatFile entry;
    if (!entry.Open(mResource, text ? TFlatFile::kText : TFlatFile::kBinary)) return false;
    const long size = entry.Size();
    bytes.resize(size_t(size));
    const unsigned long got = size ? entry.Read(bytes.data(), (unsigned long)size) : 0;
    bytes.resize(got);
    // A read that stops short of the entry's end means the pack changed
    // under us (text mode keeps fewer bytes than it reads, binary does not).
    if (entry.Tell() != size) {
        bytes.clear();
        return false;
    }
    return true;
}
