#include "platform/TSoundData.h"

#include "platform/TDebug.h"
#include "platform/TOggDecoder.h"

std::shared_ptr<const TSoundData> TSoundData::Decode(std::string bytes, bool inMemory, const str& name) {
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    auto data = std::make_shared<TSoundData>();
    TOggDecoder decoder;
    if (!decoder.Open(shared)) return nullptr;
    if (!inMemory) {
        // A file whose header reads but whose audio does not is refused now
        // rather than failing silently when played.
        std::vector<int16_t> probe(size_t(1024) * size_t(decoder.GetChannels()));
        if (decoder.Read(probe.data(), 1024) <= 0) return nullptr;
    }
    data->mName = name;
    data->mInMemory = inMemory;
    data->mChannels = decoder.GetChannels();
    data->mRate = decoder.GetRate();
    data->mFrames = decoder.GetFrames();
    data->mBytes = std::move(shared);
    return data;
}

const std::vector<int16_t>& TSoundData::GetSamples() const {
    if (!mInMemory) return mSamples;
    // Decoding an effect takes a few milliseconds, and a silent game never
    // needs its samples: they are decoded when a voice first plays it.
    std::call_once(mDecodeOnce, [this] {
        int channels = 0, rate = 0;
        if (!TOggDecoder::DecodeAll(mBytes, mSamples, channels, rate) || channels != mChannels || rate != mRate) {
            mSamples.clear();
            WriteDbg("sound: %s does not decode; it plays silent", mName.c_str());
        }
        mBytes.reset();
        mDecoded = true;
    });
    return mSamples;
}

bool TSoundData::IsDecoded() const { return mDecoded.load(); }
