#include "platform/TStretch.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// SDL's smooth stretch, worked out per pixel: along each axis the stretched
// pixel j of n maps to the 16.16 fixed-point source position
// start + j * step, with step = (source << 16) / n and start = (step + 1) / 2
// - 0.5; its two nearest source pixels are blended by the 7 bits below the
// point (positions left of the first pixel take the first, those past the
// second-last the last). The two rows are blended first, each channel kept
// as a 16-bit sum of weights of 128, then the two columns, and the 32-bit
// sum is shifted down by 14 bits: the arithmetic of SDL's SSE2 stretch, the
// one its software renderer runs on this machine.

namespace {

// Along one axis: the source pixels blended for one stretched pixel and the
// weight (of 128) of the second.
struct Tap {
    int first, second, weight;
};

// SDL's scaler data of an axis: the fixed-point step and start.
void axis(int source, int stretched, int64_t& start, int64_t& step) {
    step = int64_t(int((uint32_t(source) << 16) / uint32_t(stretched)));
    start = ((step * 32768 + 32768) >> 16) - 32768;
}

// The taps of the stretched pixels from .. from + count (mirrored: counted
// from the far end). Columns past the second-last source pixel weigh the
// last fully, rows take it alone: SDL's two ways give the same pixels.
void taps(int source, int stretched, int from, int count, bool mirror, bool columns, std::vector<Tap>& out) {
    int64_t start = 0, step = 0;
    axis(source, stretched, start, step);
    out.resize(std::size_t(count));
    for (int k = 0; k < count; ++k) {
        const int j = mirror ? stretched - 1 - (from + k) : from + k;
        const int64_t fp = start + int64_t(j) * step;
        Tap& t = out[std::size_t(k)];
        if (fp < 0) {
            t = {0, columns ? 1 : 0, 0};
        } else if (int(fp >> 16) > source - 2) {
            t = columns ? Tap{source - 2, source - 1, 128} : Tap{source - 1, source - 1, 0};
        } else {
            const int index = int(fp >> 16);
            t = {index, index + 1, int((fp >> 9) & 127)};
        }
    }
}

#if !defined(__SSE2__)
// The four channels of a pixel in 16-bit lanes.
inline uint64_t spread(uint32_t p) {
    uint64_t v = p;
    v = (v | (v << 16)) & 0x0000ffff0000ffffull;
    return (v | (v << 8)) & 0x00ff00ff00ff00ffull;
}
#endif

}  // namespace

void TStretch::run(int x, int y, int width, int height, uint32_t* out, int outPitch) const {
    if (width <= 0 || height <= 0 || w < 2 || h < 2 || toW <= 0 || toH <= 0) return;
    thread_local std::vector<Tap> columns, rows;
    taps(w, toW, x, width, flipX, true, columns);
    taps(h, toH, y, height, flipY, false, rows);
#if defined(__SSE2__)
    // A column's two source pixels lie side by side (second = first + 1).
    // Each source pixel's blend down a row is the same for every stretched
    // pixel that reads it: where the stretched pixels outnumber the source
    // columns they read, the row's blends are worked out once per column
    // first, then each stretched pixel blends its two across.
    int least = columns[0].first, most = least;
    for (const Tap& column : columns) {
        least = std::min(least, column.first);
        most = std::max(most, column.first);
    }
    const int spanned = most + 2 - least;
    // Each column's keep and take, paired as the blend across reads them,
    // in all four lanes; and its first source column counted from least.
    thread_local std::vector<uint32_t> weights;
    thread_local std::vector<int> offsets;
    weights.resize(std::size_t(width) * 4);
    offsets.resize(std::size_t(width));
    for (int i = 0; i < width; ++i) {
        const Tap& column = columns[std::size_t(i)];
        const uint32_t take = uint32_t(column.weight);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&weights[std::size_t(i) * 4]),
                         _mm_set1_epi32(int(take << 16 | (128 - take))));
        offsets[std::size_t(i)] = column.first - least;
    }
    // (Read through plain pointers: a thread-local is looked up at each use.)
    const uint32_t* weightAt = weights.data();
    const int* offsetOf = offsets.data();
    const __m128i zero = _mm_setzero_si128();
    // Across: the channels of the two pixels paired (left, right), each
    // pair weighed by the keep and the take and summed in 32 bits; two
    // stretched pixels packed at once.
    const auto pair = [](__m128i down) { return _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8)); };
    const auto sum = [&](__m128i pairs, int i) {
        const __m128i weight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weightAt + std::size_t(i) * 4));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, weight), 14);
    };
    const auto across = [&](__m128i pairs, int i) {
        const __m128i s = sum(pairs, i);
        return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(s, s), zero)));
    };
    const auto acrossTwo = [&](__m128i first, __m128i second, int i, uint32_t* to) {
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(sum(first, i), sum(second, i + 1)), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), packed);
    };
    // Where the stretched pixels outnumber the source columns, each row
    // blends the columns down once (blended: one pixel's four 16-bit sums
    // each), for the stretched pixels to read.
    thread_local std::vector<uint64_t> blended;
    const bool blendFirst = spanned < width;
    if (blendFirst) blended.resize(std::size_t(spanned));
    for (int k = 0; k < height; ++k) {
        const Tap& row = rows[std::size_t(k)];
        const uint32_t* top = pixels + std::ptrdiff_t(row.first) * pitch;
        const uint32_t* bottom = pixels + std::ptrdiff_t(row.second) * pitch;
        uint32_t* line = out + std::ptrdiff_t(k) * outPitch;
        const __m128i rowKeep = _mm_set1_epi16(short(128 - row.weight)), rowTake = _mm_set1_epi16(short(row.weight));
        // Down: two side-by-side pixels' channels as 16-bit sums.
        const auto down = [&](int c) {
            const __m128i upper = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c));
            const __m128i lower = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + c));
            return _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(upper, zero), rowKeep),
                                 _mm_mullo_epi16(_mm_unpacklo_epi8(lower, zero), rowTake));
        };
        if (!blendFirst) {
            const auto pairAt = [&](int i) { return pair(down(least + offsetOf[i])); };
            int i = 0;
            for (; i + 1 < width; i += 2) acrossTwo(pairAt(i), pairAt(i + 1), i, line + i);
            if (i < width) line[i] = across(pairAt(i), i);
            continue;
        }
        // The source columns least .. least + spanned, two at a time; an odd
        // last one from the pair that ends with it.
        uint64_t* sums = blended.data();
        for (int c = 0; c + 1 < spanned; c += 2)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + c), down(least + c));
        if (spanned % 2)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(sums + spanned - 1),
                             _mm_srli_si128(down(least + spanned - 2), 8));
        const auto pairAt = [&](int i) {
            return pair(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + offsetOf[i])));
        };
        int i = 0;
        for (; i + 1 < width; i += 2) acrossTwo(pairAt(i), pairAt(i + 1), i, line + i);
        if (i < width) line[i] = across(pairAt(i), i);
    }
#else
    for (int k = 0; k < height; ++k) {
        const Tap& row = rows[std::size_t(k)];
        const uint32_t* top = pixels + std::ptrdiff_t(row.first) * pitch;
        const uint32_t* bottom = pixels + std::ptrdiff_t(row.second) * pitch;
        uint32_t* line = out + std::ptrdiff_t(k) * outPitch;
        constexpr uint64_t kEven = 0x0000ffff0000ffffull;
        const uint64_t rowKeep = uint64_t(128 - row.weight), rowTake = uint64_t(row.weight);
        for (int i = 0; i < width; ++i) {
            const Tap& column = columns[std::size_t(i)];
            // Down each of the two columns, every channel a 16-bit sum.
            const uint64_t left = spread(top[column.first]) * rowKeep + spread(bottom[column.first]) * rowTake;
            const uint64_t right = spread(top[column.second]) * rowKeep + spread(bottom[column.second]) * rowTake;
            // Across, channels 0 and 2, then 1 and 3, in 32-bit lanes.
            const uint64_t keep = uint64_t(128 - column.weight), take = uint64_t(column.weight);
            const uint64_t even = (((left & kEven) * keep + (right & kEven) * take) >> 14) & 0x000000ff000000ffull;
            const uint64_t odd =
                ((((left >> 16) & kEven) * keep + ((right >> 16) & kEven) * take) >> 14) & 0x000000ff000000ffull;
            line[i] = uint32_t(even) | uint32_t(even >> 32) << 16 | uint32_t(odd) << 8 | uint32_t(odd >> 32) << 24;
        }
    }
#endif
}
