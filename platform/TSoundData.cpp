#include "platform/TSoundData.h"

#include "platform/TOggDecoder.h"

std::shared_ptr<const TSoundData> TSoundData::Decode(std::string bytes, bool inMemory) {
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    auto data = std::make_shared<TSoundData>();
    if (inMemory) {
        if (!TOggDecoder::DecodeAll(shared, data->mSamples, data->mChannels, data->mRate)) return nullptr;
        data->mFrames = int64_t(data->mSamples.size()) / data->mChannels;
        return data;
    }
    TOggDecoder decoder;
    if (!decoder.Open(shared)) return nullptr;
    // A file whose header reads but whose audio does not is refused now
    // rather than failing silently when played.
    std::vector<int16_t> probe(size_t(1024) * size_t(decoder.GetChannels()));
    if (decoder.Read(probe.data(), 1024) <= 0) return nullptr;
    data->mChannels = decoder.GetChannels();
    data->mRate = decoder.GetRate();
    data->mFrames = decoder.GetFrames();
    data->mBytes = std::move(shared);
    return data;
}
