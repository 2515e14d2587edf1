/*
 * Feeds float samples through libvorbis and collects the finished Ogg pages in a string. Samples
 * become analysis blocks, blocks become packets and packets become pages; `drain` runs that chain
 * after each write and `append` copies a page out. The mono overload forwards with one channel.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

std::string OggEncoder::encode(const std::vector<float>& samples, int rate, float quality, int serial) {
    return encode(samples, 1, rate, quality, serial);
}

std::string OggEncoder::encode(const std::vector<float>& samples, int channels, int rate, float quality, int serial) {
    std::string out;
    if (channels < 1) return out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Only `vi` exists at this point, so it is all that needs clearing on failure.
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_page og;
    ogg_packet op;
    const auto append = [&] {
        out.append(reinterpret_cast<const char*>(og.header), size_t(og.header_len));
        out.append(reinterpret_cast<const char*>(og.body), size_t(og.body_len));
    };

    // The three header packets come first and are flushed, so that audio starts on a page of its
    // own as Ogg Vorbis requires.
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og)) append();

    const auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) append();
            }
        }
    };
    constexpr size_t kBlock = 1024;
    const size_t stride = size_t(channels);
    // Whole frames only: five stereo samples make two frames and the last sample is dropped.
    const size_t frames = samples.size() / stride;
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(kBlock, frames - done);
        float** buffer = vorbis_analysis_buffer(&vd, int(n));
        for (size_t i = 0; i < n; ++i)
            for (size_t c = 0; c < stride; ++c)
                buffer[c][i] = std::clamp(samples[(done + i) * stride + c], -1.0f, 1.0f);
        vorbis_analysis_wrote(&vd, int(n));
        drain();
        done += n;
    }
    // Writing zero frames marks the end of the stream; without it the encoder would keep back its
    // last blocks.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) append();

    // Torn down in reverse, with `vi` last because the analysis state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
