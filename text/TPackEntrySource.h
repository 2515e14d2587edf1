#pragma once
// The resource map's source for one pack entry: its resource string, read
// through a TFlatFile whenever the asset is opened (binary, or text with CRs
// dropped).
#include "platform/TFile.h"

class TPackEntrySource : public TResourceSource {
public:
    explicit TPackEntrySource(str resource) : mResource(std::move(resource)) {}

    bool ReadAll(std::string& bytes) const override;
    bool ReadText(std::string& bytes) const override;
    const str& Resource() const { return mResource; }

private:
    bool read(std::string& bytes, bool text) const;

    str mResource;
};
