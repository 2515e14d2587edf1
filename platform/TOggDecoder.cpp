/*
 * Decodes Ogg Vorbis from a shared block of memory through vorbisfile, which reaches the bytes by
 * callbacks that move the decoder's own mPos. Open must succeed before Read or Rewind can work; it
 * checks the layout of the whole stream and fills in channels, rate and length. DecodeAll runs the
 * same Open and Read steps on a temporary decoder to fill a vector. The flag mOpen tells close()
 * whether vorbisfile holds state to free.
 */
#include "platform/TOggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

// vorbisfile's reader over the shared bytes; the position is the decoder's own.
struct TOggDecoderIo {
    static size_t read(void* ptr, size_t size, size_t count, void* source) {
        auto* d = static_cast<TOggDecoder*>(source);
        if (size == 0 || count == 0) return 0;
        // mPos cannot pass the size, since seek refuses such positions and read stops at the end,
        // so this subtraction does not wrap. Only whole items are copied: 10 bytes left with size
        // 4 give 2 items.
        const size_t left = d->mBytes->size() - d->mPos;
        const size_t items = std::min(count, left / size);
        std::memcpy(ptr, d->mBytes->data() + d->mPos, items * size);
        d->mPos += items * size;
        return items;
    }
    static int seek(void* source, ogg_int64_t offset, int whence) {
        auto* d = static_cast<TOggDecoder*>(source);
        const auto size = ogg_int64_t(d->mBytes->size());
        ogg_int64_t base = 0;
        if (whence == SEEK_CUR)
            base = ogg_int64_t(d->mPos);
        else if (whence == SEEK_END)
            base = size;
        else if (whence != SEEK_SET)
            return -1;
        const ogg_int64_t to = base + offset;
        if (to < 0 || to > size) return -1;
        d->mPos = size_t(to);
        return 0;
    }
    // The bytes belong to mBytes, so ov_clear has nothing to close here.
    static int close(void*) { return 0; }
    static long tell(void* source) { return long(static_cast<TOggDecoder*>(source)->mPos); }
};

namespace {
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
// Damaged stretches ("holes") are skipped; this many in a row end the read.
constexpr int kMaxHoles = 8;
}  // namespace

TOggDecoder::TOggDecoder() : mFile(std::make_unique<OggVorbis_File>()) {}

TOggDecoder::~TOggDecoder() { close(); }

void TOggDecoder::close() {
    if (mOpen) ov_clear(mFile.get());
    mOpen = false;
    mChannels = mRate = 0;
    mFrames = 0;
}

bool TOggDecoder::Open(std::shared_ptr<const std::string> bytes) {
    close();
    mBytes = std::move(bytes);
    mPos = 0;
    if (!mBytes || mBytes->empty()) return false;
    const ov_callbacks io{&TOggDecoderIo::read, &TOggDecoderIo::seek, &TOggDecoderIo::close, &TOggDecoderIo::tell};
    if (ov_open_callbacks(this, mFile.get(), nullptr, 0, io) != 0) return false;
    // Set before the checks below, because close() frees vorbisfile's state only when this flag is
    // on.
    mOpen = true;
    const vorbis_info* info = ov_info(mFile.get(), -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || !ov_seekable(mFile.get())) {
        close();
        return false;
    }
    // Chained files must keep one layout: the output buffers have one format.
    for (long link = 0, links = ov_streams(mFile.get()); link < links; ++link) {
        const vorbis_info* li = ov_info(mFile.get(), int(link));
        if (!li || li->channels != info->channels || li->rate != info->rate) {
            close();
            return false;
        }
    }
    mChannels = info->channels;
    mRate = int(info->rate);
    mFrames = ov_pcm_total(mFile.get(), -1);
    if (mFrames <= 0) {
        close();
        return false;
    }
    return true;
}

// ov_read returns bytes, often fewer than asked for, so the loop goes on until out is full or the
// data ends: 4096 bytes of stereo, at 4 bytes a frame, count as 1024 frames. Damage after some
// good frames returns those frames first.
int TOggDecoder::Read(int16_t* out, int frames) {
    if (!mOpen || !out || frames <= 0) return mOpen ? 0 : -1;
    const int frameBytes = mChannels * 2;
    int done = 0, holes = 0;
    while (done < frames) {
        int section = 0;
        const long got = ov_read(mFile.get(), reinterpret_cast<char*>(out + size_t(done) * size_t(mChannels)),
                                 (frames - done) * frameBytes, kBigEndian, 2, 1, &section);
        if (got == 0) break;
        // OV_HOLE is itself negative, so it must be tested before the general error check. A good
        // read sets the count back to 0; the ninth hole in a row ends the read.
        if (got == OV_HOLE) {
            if (++holes > kMaxHoles) return done > 0 ? done : -1;
            continue;
        }
        if (got < 0) return done > 0 ? done : -1;
        holes = 0;
        done += int(got / frameBytes);
    }
    return done;
}

bool TOggDecoder::Rewind() { return mOpen && ov_pcm_seek(mFile.get(), 0) == 0; }

bool TOggDecoder::DecodeAll(std::shared_ptr<const std::string> bytes, std::vector<int16_t>& pcm, int& channels,
                            int& rate) {
    pcm.clear();
    TOggDecoder decoder;
    if (!decoder.Open(std::move(bytes))) return false;
    channels = decoder.GetChannels();
    rate = decoder.GetRate();
    // The header's length is a hint only: a damaged file may hold fewer frames.
    constexpr int kChunk = 4096;
    // Capped at 2^26 frames, so a huge claimed length does not reserve a huge block; a longer
    // sound still grows the vector.
    pcm.reserve(size_t(std::min<int64_t>(decoder.GetFrames(), int64_t(1) << 26)) * size_t(channels));
    for (;;) {
        const size_t at = pcm.size();
        pcm.resize(at + size_t(kChunk) * size_t(channels));
        const int got = decoder.Read(pcm.data() + at, kChunk);
        if (got < 0) {
            pcm.clear();
            return false;
        }
        // Trims the chunk to what was decoded: 1000 stereo frames keep 2000 of the 8192 samples
        // added.
        pcm.resize(at + size_t(got) * size_t(channels));
        if (got == 0) break;
    }
    pcm.shrink_to_fit();
    return !pcm.empty();
}
