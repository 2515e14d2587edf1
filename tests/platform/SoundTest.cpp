// The sound layer: decoding, the loopback mix, silent mode on the virtual
// clock, and instances that outlive their manager. The Ogg files are encoded
// here from sine waves, so every length and frequency is known.
#include "platform/TPlatform.h"
#include "platform/TSound.h"
#include "platform/TSoundManager.h"
#include "support/TempDir.h"
#include "support/TestPlatform.h"

#include "OggEncoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

// The loopback mix is rendered at this rate and tones default to it, so frame counts in a sound
// and in the mix compare directly. At this rate 441 frames are 10 ms and 4410 are 100 ms, the
// steps most tests use.
constexpr int kRate = 44100;

// Tests fill this by position, as in {kRate, 2, 4410, 440, 0.5f}, so the order of the fields
// matters. A frame is one sample per channel, which makes the default half a second long whatever
// the channel count.
struct Tone {
    int rate = kRate;
    int channels = 1;
    int frames = kRate / 2;
    double frequency = 440;
    float amplitude = 0.5f;
};

// An Ogg Vorbis file of a sine wave (the same on every channel).
std::string EncodeTone(const Tone& tone) {
    std::vector<float> samples(size_t(tone.frames) * size_t(tone.channels));
    // Radians per frame: 440 Hz at 44100 gives about 0.0627.
    const double step = 2 * std::numbers::pi * tone.frequency / tone.rate;
    for (int i = 0; i < tone.frames; ++i)
        for (int c = 0; c < tone.channels; ++c)
            samples[size_t(i) * size_t(tone.channels) + size_t(c)] = tone.amplitude * float(std::sin(step * i));
    std::string out = OggEncoder::encode(samples, tone.channels, tone.rate, 0.5f, 1234);
    // ASSERT_TRUE would not compile here, because it returns void from a function that returns a
    // string. The failure is recorded and the empty string goes on to the caller.
    if (out.empty()) ADD_FAILURE() << "vorbisenc refused the format";
    return out;
}

// Gives null when the bytes are refused, so callers check the result where a refusal is possible.
std::shared_ptr<TSound> MakeSound(const Tone& tone, bool inMemory, int type = 0) {
    return TSound::FromBytes("tone", EncodeTone(tone), inMemory, type);
}

// Interleaved stereo frames.
using Mix = std::vector<float>;

// The amplitude of one frequency in a stretch of one channel (a single-bin
// Fourier transform), about the sine's amplitude when it is there, near 0
// when it is not.
double Level(const Mix& mix, int channel, size_t from, size_t frames, double frequency, int rate = kRate) {
    // Correlating with both a sine and a cosine makes the result independent of phase, so a window
    // may start anywhere in the tone. For x = A sin(step * i) the sine sum is about A * frames /
    // 2, and the return line turns that back into A.
    double s = 0, c = 0;
    // The rate here is that of the mix, not of the sound: a tone encoded at 22050 Hz is still
    // looked for at 440 Hz in a 44100 Hz mix.
    const double step = 2 * std::numbers::pi * frequency / rate;
    for (size_t i = 0; i < frames; ++i) {
        // Two floats per frame, left then right. There is no bounds check, so from + frames must
        // not go past the frames rendered so far.
        const double x = mix[(from + i) * 2 + size_t(channel)];
        s += x * std::sin(step * double(i));
        c += x * std::cos(step * double(i));
    }
    // The result is exact only over whole cycles. 2205 frames hold 22 cycles of 440 Hz and 33 of
    // 660 Hz, so neither tone leaks into the other's reading; 441 frames hold 4.4 cycles, so
    // checks on such short windows need a wider tolerance.
    return 2 * std::hypot(s, c) / double(frames);
}

double Peak(const Mix& mix, size_t from, size_t frames) {
    double peak = 0;
    // Looks at both channels. A range that runs past the end of the mix is cut there, and one
    // wholly past it gives 0.
    for (size_t i = from * 2; i < (from + frames) * 2 && i < mix.size(); ++i)
        peak = std::max(peak, double(std::abs(mix[i])));
    return peak;
}

// Has no lock, so it suits tests where the completion arrives on the thread that renders.
// lastInstance and lastSound are owning pointers and keep both objects alive until the next call
// or the counter's end.
struct Counter : TSoundCallBack {
    void OnComplete(std::shared_ptr<TSoundInstance> instance, std::shared_ptr<TSound> sound) override {
        ++calls;
        lastInstance = instance;
        lastSound = sound;
        // Runs after the count and the pointers are stored, so the hook sees them up to date.
        // Calling an empty std::function would throw, hence the test.
        if (onComplete) onComplete();
    }
    int calls = 0;
    std::shared_ptr<TSoundInstance> lastInstance;
    std::shared_ptr<TSound> lastSound;
    std::function<void()> onComplete;
};

// A manager on OpenAL Soft's loopback device; nothing plays unless rendered.
class LoopbackSound : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test renders on a manager
    // that did not start.
    void SetUp() override { ASSERT_TRUE(manager.InitLoopback(kRate)); }

    // Renders frames in chunks of the given size and appends them to mix.
    void Render(int frames, int chunk = 512) {
        // The last chunk is cut to what remains: 1000 frames in chunks of 512 are rendered as 512
        // and 488. With zero frames no render call is made.
        for (int done = 0; done < frames;) {
            const int n = std::min(chunk, frames - done);
            const size_t at = mix.size();
            // Growing the vector may move its storage, so the write position is kept as an index
            // and turned into a pointer only after the resize.
            mix.resize(at + size_t(n) * 2);
            // A failed assertion here leaves Render only; the calling test carries on with the mix
            // as it is.
            ASSERT_TRUE(manager.RenderLoopback(mix.data() + at, n));
            done += n;
        }
    }
    // Counts from the last mix.clear(), so it also serves as the current position in tests that
    // clear the mix for each case.
    size_t Frames() const { return mix.size() / 2; }

    TSoundManager manager;
    Mix mix;
};

// ---------------------------------------------------------------------------

TEST(SoundDecode, LengthIsFramesOverRate) {
    // The lengths include one that is no round number of frames (96007) and a single frame, which
    // must give 1 / 8000 = 0.000125 s.
    const struct {
        int rate, channels, frames;
    } cases[] = {{44100, 1, 22050}, {44100, 2, 57330}, {22050, 1, 1000}, {48000, 2, 48000 * 2 + 7}, {8000, 1, 1}};
    for (const auto& c : cases)
        for (bool inMemory : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.frames
                                              << " frames, inMemory " << inMemory);
            const auto sound = MakeSound({c.rate, c.channels, c.frames, 440, 0.5f}, inMemory, 3);
            ASSERT_TRUE(sound);
            // The comparison allows only rounding error, so a length off by even one frame fails.
            EXPECT_DOUBLE_EQ(sound->GetSoundLength(), double(c.frames) / c.rate);
            EXPECT_EQ(sound->GetType(), 3);
            EXPECT_EQ(sound->IsInMemory(), inMemory);
        }
}

// All of these must be refused by FromBytes itself, before anything is played. Each row gets past
// a little more of the format than plain noise does, down to a well-formed file with three
// channels, where the other tests use one or two.
TEST(SoundDecode, BadBytesGiveNoSound) {
    const std::string good = EncodeTone({});
    std::string badHeader = good;
    // An Ogg page starts with 27 fixed bytes and its segment table, so this range leaves the
    // capture pattern at the front whole and damages the identification packet behind it. XOR with
    // a non-zero value changes every byte it touches.
    for (size_t i = 30; i < 60; ++i) badHeader[i] = char(badHeader[i] ^ 0x5a);
    std::string noise(20000, '\0');
    // Computed rather than random, so each run tests the same bytes and a failure can be repeated.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"noise", noise},
        {"capture pattern then noise", "OggS" + noise},
        {"cut inside the headers", good.substr(0, 100)},
        {"cut after the first page", good.substr(0, 58)},
        {"damaged identification header", badHeader},
        {"three channels", EncodeTone({kRate, 3, 4410, 440, 0.5f})},
    };
    for (const auto& c : cases)
        for (bool inMemory : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", inMemory " << inMemory);
            EXPECT_FALSE(TSound::FromBytes("bad", c.bytes, inMemory, 0));
        }
}

// Ogg's page checksum (polynomial 0x04c11db7, not reflected).
uint32_t OggCrc(const std::string& page) {
    // The register starts at 0 and nothing is XORed in at the end, as Ogg requires; the more
    // common CRC-32 does both differently.
    uint32_t c = 0;
    for (unsigned char byte : page) {
        c ^= uint32_t(byte) << 24;
        // The top bit leaves first, and the polynomial is applied when that bit was set. A lone
        // byte 0x01 becomes 0x01000000, reaches 0x80000000 after seven shifts and ends as
        // 0x04c11db7 on the eighth.
        for (int i = 0; i < 8; ++i) c = c & 0x80000000u ? (c << 1) ^ 0x04c11db7u : c << 1;
    }
    return c;
}

// The page with its checksum made right.
std::string Sealed(std::string page) {
    // The checksum covers the whole page with its own four bytes taken as zero, so they must be
    // cleared before the sum.
    for (size_t i = 22; i < 26; ++i) page[i] = 0;
    const uint32_t sum = OggCrc(page);
    // Stored low byte first: 0x04c11db7 is written as b7 1d c1 04.
    for (size_t i = 0; i < 4; ++i) page[22 + i] = char((sum >> (8 * i)) & 0xff);
    return page;
}

// The file's header pages, then its first audio packet alone on a page
// (which a decoder only overlaps with the next, giving no samples), then an
// empty last page placing the end at `frames`: the headers and the length
// read, yet nothing decodes.
std::string WithNoAudio(const std::string& good, int64_t frames) {
    // Byte 26 holds the number of segments, the table of their sizes follows at 27, and the body
    // after it is as long as those sizes together. A page with one 30-byte segment is 27 + 1 + 30
    // = 58 bytes long.
    const auto pageLength = [&](size_t at) {
        size_t body = 0;
        for (size_t i = 0; i < uint8_t(good[at + 26]); ++i) body += uint8_t(good[at + 27 + i]);
        return 27 + uint8_t(good[at + 26]) + body;
    };
    size_t at = 0;
    // Takes the three Vorbis headers to fill exactly two pages, so that `at` then stands on the
    // first audio page. An encoder that paged them differently would break the steps below.
    for (int page = 0; page < 2; ++page) at += pageLength(at);
    const size_t segments = uint8_t(good[at + 26]);
    size_t keep = 0, body = 0;
    // A packet is a run of segments of 255 bytes closed by a shorter one: sizes 255 and 10 make
    // one packet of 265 bytes, with keep at 2. A packet that fills the page's whole table ends the
    // loop through keep.
    while (keep < segments) {
        const uint8_t lace = uint8_t(good[at + 27 + keep++]);
        body += lace;
        if (lace < 255) break;
    }
    // The body starts after the full old table, so it is found with `segments`, while only `keep`
    // entries of that table are copied.
    std::string first = good.substr(at, 27) + good.substr(at + 27, keep) + good.substr(at + 27 + segments, body);
    // The count must match the shortened table, or a reader would take body bytes for segment
    // sizes.
    first[26] = char(keep);
    for (size_t i = 6; i < 14; ++i) first[i] = 0;  // no sample ends on it
    // Copying the 27 fixed bytes keeps the stream's serial number, without which the page would
    // belong to another stream. With no segments these bytes are the whole page.
    std::string last = good.substr(at, 27);
    last[5] = char(0x04);  // the end of the stream
    last[26] = 0;
    // The end position is 64 bits, low byte first: 22050 is 0x5622, written as 22 56 and six zero
    // bytes.
    for (int i = 0; i < 8; ++i) last[6 + size_t(i)] = char((uint64_t(frames) >> (8 * i)) & 0xff);
    // Each byte goes through uint8_t because char may be signed, and a negative one would smear
    // ones over the higher bits.
    const uint32_t sequence = uint32_t(uint8_t(first[18])) | uint32_t(uint8_t(first[19])) << 8 |
                              uint32_t(uint8_t(first[20])) << 16 | uint32_t(uint8_t(first[21])) << 24;
    // The page number must follow on from the page before; a jump would read as lost pages.
    for (int i = 0; i < 4; ++i) last[18 + size_t(i)] = char(((sequence + 1) >> (8 * i)) & 0xff);
    // Both edited pages are sealed last, since any later change would spoil the checksum and the
    // page would be dropped. The header pages are copied unchanged and keep their own.
    return good.substr(0, at) + Sealed(first) + Sealed(last);
}

TEST_F(LoopbackSound, AnEffectIsDecodedWhenFirstPlayed) {
    const auto sound = MakeSound({kRate, 1, kRate / 4, 440, 0.5f}, true);
    ASSERT_TRUE(sound);
    EXPECT_DOUBLE_EQ(sound->GetSoundLength(), 0.25) << "from the header";
    EXPECT_FALSE(sound->IsDecoded());
    // The decoding is over when Play returns: the next line checks it before anything has been
    // rendered.
    sound->Play(false);
    EXPECT_TRUE(sound->IsDecoded());
    Render(kRate / 4);
    EXPECT_GT(Level(mix, 0, 0, Frames(), 440), 0.2);
}

TEST_F(LoopbackSound, AnEffectWhoseAudioDoesNotDecodePlaysSilentAndSaysSoOnce) {
    const std::string good = EncodeTone({kRate, 1, kRate, 440, 0.5f});
    // The good file lasts 1 s but its new last page says 22050 frames, so a length near 0.5 s can
    // only come from that page.
    const auto sound = TSound::FromBytes("sounds/spoilt.ogg", WithNoAudio(good, kRate / 2), true, 0);
    ASSERT_TRUE(sound) << "its headers read";
    const double length = sound->GetSoundLength();
    EXPECT_NEAR(length, 0.5, 0.05) << "the length the last page gives";
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    ::testing::internal::CaptureStderr();
    // Played twice so that a message given on every play would appear twice in the captured text.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        // No voice takes it: it is timed on the kit's clock, as in a silent
        // game, and ends there after its length.
        const auto instance = sound->Play(false);
        ASSERT_TRUE(instance);
        EXPECT_TRUE(sound->IsDecoded());
        // A quarter of a second is about half the length, so the instance must still be playing.
        Render(kRate / 4);
        EXPECT_TRUE(instance->IsPlaying());
        instance->Kill();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
    // Exactly zero, not merely quiet: the mix holds both plays, and nothing may have been written
    // into it.
    for (float sample : mix) ASSERT_EQ(sample, 0.0f);
    const size_t first = said.find("sounds/spoilt.ogg does not decode");
    EXPECT_NE(first, std::string::npos) << said;
    // If the message was not found at all, first + 1 wraps round to 0 and this search finds
    // nothing either, so only the check above fails.
    EXPECT_EQ(said.find("sounds/spoilt.ogg does not decode", first + 1), std::string::npos) << "said once";
}

TEST_F(LoopbackSound, FileCutInsideTheAudioPlaysWhatIsLeft) {
    const Tone tone{kRate, 1, kRate, 440, 0.5f};
    const std::string good = EncodeTone(tone);
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory ? "in memory" : "streamed");
        const auto sound = TSound::FromBytes("cut", good.substr(0, good.size() / 2), inMemory, 0);
        if (!sound) continue;  // refusing it is fine too; crashing or hanging is not
        EXPECT_GT(sound->GetSoundLength(), 0.0);
        EXPECT_LT(sound->GetSoundLength(), 1.0);
        Counter done;
        // The returned pointer is dropped at once, and the completion expected below shows that a
        // playing instance does not need its caller to hold it.
        sound->Play(false)->SetCompleteAction(&done, sound);
        // One and a half seconds is longer than even the uncut tone, so by then the end must have
        // been reached.
        Render(kRate * 3 / 2, 4096);
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(manager.GetPlayingCount(), 0);
    }
}

// ---------------------------------------------------------------------------

TEST_F(LoopbackSound, PlaysTheTone) {
    const struct {
        int channels;
        bool inMemory;
        int rate;
    } cases[] = {{1, true, kRate}, {2, true, kRate}, {1, false, kRate}, {2, false, kRate}, {1, true, 22050},
                 {2, false, 22050}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " ch, inMemory " << c.inMemory << ", " << c.rate);
        mix.clear();
        // As many frames as the rate makes every case one second long, so the half second rendered
        // below ends while it still plays.
        const auto sound = MakeSound({c.rate, c.channels, c.rate, 440, 0.5f}, c.inMemory);
        ASSERT_TRUE(sound);
        const auto instance = sound->Play(false);
        ASSERT_TRUE(instance);
        EXPECT_TRUE(instance->IsPlaying());
        EXPECT_EQ(manager.GetPlayingCount(), 1);
        Render(kRate / 2);
        for (int channel : {0, 1}) {
            // The window runs from 0.1 s to 0.3 s, clear of the start. Both channels are checked
            // for mono sounds too, and the bound of half the amplitude leaves room for how mono is
            // spread over the two.
            EXPECT_GT(Level(mix, channel, 4410, 8820, 440), 0.25) << "channel " << channel;
            EXPECT_LT(Level(mix, channel, 4410, 8820, 1000), 0.02) << "channel " << channel;
        }
        // Half the sound is still to come; left playing, it would raise the next case's count to 2
        // and mix into its tone.
        instance->Kill();
    }
}

TEST_F(LoopbackSound, EndsAfterItsLengthAndCompletesOnce) {
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory ? "in memory" : "streamed");
        mix.clear();
        // Multiplied before dividing, since 7 / 10 alone is 0 in integers. This gives 30870
        // frames.
        const auto sound = MakeSound({kRate, 2, kRate * 7 / 10, 440, 0.5f}, inMemory);  // 0.7 s
        ASSERT_TRUE(sound);
        EXPECT_DOUBLE_EQ(sound->GetSoundLength(), 0.7);
        const auto instance = sound->Play(false);
        Counter done;
        // A sound other than the one played, to show that the call-back is handed what
        // SetCompleteAction was given and not the instance's own sound.
        const auto tag = MakeSound({kRate, 1, 100, 440, 0.5f}, true);
        instance->SetCompleteAction(&done, tag);
        size_t endedAt = 0;
        while (Frames() < size_t(kRate) * 2) {
            Render(441, 441);
            // Keeps the first position at which the completion was seen. With 441-frame steps it
            // must lie between 30870 and 30870 + 882 = 31752.
            if (done.calls && !endedAt) endedAt = Frames();
        }
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(done.lastInstance, instance);
        EXPECT_EQ(done.lastSound, tag);
        EXPECT_FALSE(instance->IsPlaying());
        EXPECT_EQ(manager.GetPlayingCount(), 0);
        // Told within a render call of the end; sound until the end, none after.
        EXPECT_GE(endedAt, size_t(kRate * 7 / 10));
        EXPECT_LE(endedAt, size_t(kRate * 7 / 10) + 2 * 441);
        EXPECT_GT(Level(mix, 0, size_t(kRate * 6 / 10), 2205, 440), 0.25);
        EXPECT_LT(Peak(mix, size_t(kRate * 7 / 10) + 441, size_t(kRate)), 1e-3);
        instance->Kill();  // after the end: nothing more happens
        Render(4410);
        EXPECT_EQ(done.calls, 1);
    }
}

TEST_F(LoopbackSound, KillSilencesWithoutCompletion) {
    for (bool inMemory : {true, false})
        for (bool loop : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "inMemory " << inMemory << ", loop " << loop);
            mix.clear();
            const auto sound = MakeSound({kRate, 1, kRate / 2, 440, 0.5f}, inMemory);
            const auto instance = sound->Play(loop);
            Counter done;
            instance->SetCompleteAction(&done, sound);
            Render(4410);
            EXPECT_GT(Level(mix, 0, 0, 4410, 440), 0.2);
            instance->Kill();
            EXPECT_FALSE(instance->IsPlaying());
            EXPECT_EQ(manager.GetPlayingCount(), 0);
            const size_t killedAt = Frames();
            // A further second goes well past the point where the half-second sound would have
            // ended, so a completion left pending by Kill would show up.
            Render(kRate);
            // OpenAL Soft may fade a stopped voice out over a few milliseconds.
            EXPECT_LT(Peak(mix, killedAt + 441, size_t(kRate)), 1e-4);
            EXPECT_EQ(done.calls, 0);
            instance->Kill();
            EXPECT_EQ(done.calls, 0);
        }
}

TEST_F(LoopbackSound, TypeVolumeScalesPlayingAndLaterInstances) {
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory ? "in memory" : "streamed");
        mix.clear();
        // The fixture's manager keeps volumes from one pass to the next, and the first pass leaves
        // this type at 0.
        manager.SetTypeVolume(7, 1);
        // Two tones of two types, told apart by frequency.
        const auto a = MakeSound({kRate, 2, kRate * 2, 440, 0.4f}, inMemory, 7);
        const auto b = MakeSound({kRate, 2, kRate * 2, 660, 0.4f}, inMemory, 8);
        const auto ia = a->Play(false);
        const auto ib = b->Play(false);
        Render(4410);
        const double fullA = Level(mix, 0, 2205, 2205, 440), fullB = Level(mix, 0, 2205, 2205, 660);
        EXPECT_NEAR(fullA, 0.4, 0.05);
        EXPECT_NEAR(fullB, 0.4, 0.05);

        manager.SetTypeVolume(7, 0.5f);
        Render(4410);  // gains glide to their new value within a few milliseconds
        // The window starts 2205 frames, or 50 ms, after the change, when the glide is over.
        EXPECT_NEAR(Level(mix, 0, 4410 + 2205, 2205, 440), fullA * 0.5, fullA * 0.05);
        EXPECT_NEAR(Level(mix, 0, 4410 + 2205, 2205, 660), fullB, fullB * 0.05);

        ia->Kill();
        const auto later = a->Play(false);  // starts at the type's volume
        const size_t from = Frames();
        Render(4410);
        // Only 10 ms are skipped here: a new instance has no old gain to glide from, and its
        // different starting phase does not affect Level.
        EXPECT_NEAR(Level(mix, 1, from + 441, 2205, 440), fullA * 0.5, fullA * 0.05);

        manager.SetTypeVolume(7, 0);
        Render(4410);
        EXPECT_LT(Level(mix, 0, Frames() - 2205, 2205, 440), 1e-3);
        later->Kill();
        ib->Kill();
    }
}

TEST(SoundVolume, ClampedAndOneByDefault) {
    TSoundManager manager;
    manager.Init(true);
    EXPECT_EQ(manager.GetTypeVolume(1234), 1.0f);
    // NaN needs its own row: it fails both comparisons of an ordinary clamp and would pass through
    // unchanged, and it must come out as 0. The kept values are exact as floats, so plain equality
    // works.
    const struct {
        float given, kept;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {0, 0}, {1, 1}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        manager.SetTypeVolume(5, c.given);
        EXPECT_EQ(manager.GetTypeVolume(5), c.kept) << c.given;
    }
    EXPECT_EQ(manager.GetTypeVolume(6), 1.0f);
}

TEST_F(LoopbackSound, LoopingNeverCompletes) {
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory ? "in memory" : "streamed");
        mix.clear();
        // 0.21 s: the loop point falls inside the stream's buffers.
        const auto sound = MakeSound({kRate, 1, kRate * 21 / 100, 440, 0.5f}, inMemory);
        const auto instance = sound->Play(true);
        Counter done;
        instance->SetCompleteAction(&done, sound);
        // Two seconds are more than nine passes through the 9261 frames, and chunks of 777 keep
        // the render calls out of step with the loop point.
        Render(kRate * 2, 777);
        EXPECT_EQ(done.calls, 0);
        EXPECT_TRUE(instance->IsPlaying());
        // Each 10 ms window holds more than four cycles of the tone, so its peak is high wherever
        // the window falls; a silent gap at the loop point that fills a window fails.
        for (size_t at = 0; at + 441 <= Frames(); at += 441) ASSERT_GT(Peak(mix, at, 441), 0.2) << "frame " << at;
        instance->Kill();
        EXPECT_EQ(done.calls, 0);
    }
}

TEST_F(LoopbackSound, LongStreamStaysWholeInAnyChunkSize) {
    // 3 s: several times what the stream keeps queued.
    const int frames = kRate * 3;
    // One sound serves all chunk sizes, so each Play must start its stream from the beginning.
    const auto sound = MakeSound({kRate, 2, frames, 440, 0.5f}, false);
    ASSERT_TRUE(sound);
    // The last size is larger than all that is rendered, so the whole 3.5 s come from a single
    // call and the stream has to be refilled within it.
    for (int chunk : {1, 37, 1000, 4097, 50000, frames + kRate}) {
        SCOPED_TRACE(::testing::Message() << "chunk " << chunk);
        mix.clear();
        Counter done;
        sound->Play(false)->SetCompleteAction(&done, sound);
        Render(frames + kRate / 2, chunk);
        EXPECT_EQ(done.calls, 1);
        // Sound in every 10 ms until the end, at one level, then silence: a
        // lost or repeated buffer would move the end or leave a gap.
        for (size_t at = 0; at + 441 <= size_t(frames) - 441; at += 441) {
            const double level = Level(mix, 0, at, 441, 440);
            ASSERT_NEAR(level, 0.5, 0.1) << "frame " << at;
        }
        // Starts 10 ms after the end and stops with the mix: 132300 + 441 + 21609 = 154350 frames.
        EXPECT_LT(Peak(mix, size_t(frames) + 441, size_t(kRate / 2) - 441), 1e-3);
    }
}

TEST_F(LoopbackSound, CompletionMayPlayAndKill) {
    const auto shortSound = MakeSound({kRate, 1, kRate / 10, 440, 0.5f}, true);
    const auto other = MakeSound({kRate, 1, kRate, 660, 0.5f}, false);
    const auto victim = other->Play(true);
    std::shared_ptr<TSoundInstance> started;
    Counter done;
    // Runs inside the render call and goes back into the sound layer, so the manager must not hold
    // a lock there that Kill, Play or GetPlayingCount needs. The count of 1 shows that the ended
    // sound is already off the list when its call-back runs.
    done.onComplete = [&] {
        victim->Kill();
        started = other->Play(false);
        EXPECT_EQ(manager.GetPlayingCount(), 1);
    };
    shortSound->Play(false)->SetCompleteAction(&done, nullptr);
    // The short sound ends at about 0.1 s and `started` lasts 1 s from there, so it is still
    // playing when half a second has been rendered.
    Render(kRate / 2);
    EXPECT_EQ(done.calls, 1);
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->IsPlaying());
    EXPECT_FALSE(victim->IsPlaying());
}

TEST_F(LoopbackSound, CallBackMayTakeItselfAway) {
    // From inside its own call the call-back clears its action and kills its
    // instance; neither waits for the call it is made from.
    const auto sound = MakeSound({kRate, 1, 441, 440, 0.5f}, true);
    const auto instance = sound->Play(false);
    Counter done;
    done.onComplete = [&] {
        instance->SetCompleteAction(nullptr, nullptr);
        instance->Kill();
    };
    instance->SetCompleteAction(&done, sound);
    Render(4410);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(instance->IsPlaying());
}

// A call-back held inside its call on another thread (a render there stands
// for the audio thread) until the main thread starts taking it away: clearing
// the action or killing the instance returns only after the call has ended,
// so the call-back's object may be deleted right after.
TEST_F(LoopbackSound, TakingTheCallBackAwayWaitsForTheCallUnderWay) {
    // The mutex guards all three flags. Waiting on the condition releases it, which lets the main
    // thread in while the call is still under way.
    struct Held : TSoundCallBack {
        void OnComplete(std::shared_ptr<TSoundInstance>, std::shared_ptr<TSound>) override {
            std::unique_lock lock(mutex);
            entered = true;
            wake.notify_all();
            wake.wait(lock, [&] { return takingAway; });
            finished = true;
        }
        std::mutex mutex;
        std::condition_variable wake;
        bool entered = false, takingAway = false, finished = false;
    };
    const struct {
        const char* what;
        void (*takeAway)(TSoundInstance&);
    } cases[] = {
        {"cleared", [](TSoundInstance& in) { in.SetCompleteAction(nullptr, nullptr); }},
        {"killed", [](TSoundInstance& in) { in.Kill(); }},
    };
    const auto sound = MakeSound({kRate, 1, 441, 440, 0.5f}, true);  // 10 ms
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // On the heap so that it can be deleted in the middle of the render, before the other
        // thread is joined.
        auto held = std::make_unique<Held>();
        const auto instance = sound->Play(false);
        instance->SetCompleteAction(held.get(), sound);
        // This thread owns the mix until the join; the main thread must not read or render it
        // before then.
        std::thread audio([&] { Render(4410); });
        {
            std::unique_lock lock(held->mutex);
            held->wake.wait(lock, [&] { return held->entered; });
            // Must be set before takeAway: the call-back ends only once it sees the flag, and
            // takeAway returns only once the call-back has ended, so the other order would wait
            // for ever.
            held->takingAway = true;
            held->wake.notify_all();
        }
        c.takeAway(*instance);
        bool finished = false;
        {
            // The lock's scope closes before held.reset(), because a mutex must not be destroyed
            // while it is locked.
            std::lock_guard lock(held->mutex);
            finished = held->finished;
        }
        EXPECT_TRUE(finished) << "returned while the call-back still ran";
        // Deleted while the render goes on, as the music is at shut-down.
        if (finished) held.reset();
        audio.join();
    }
}

TEST_F(LoopbackSound, CallBackSetAfterTheEndIsStillCalledOnce) {
    const auto sound = MakeSound({kRate, 1, 441, 440, 0.5f}, true);  // 10 ms
    const auto instance = sound->Play(false);
    // The sound ends here with no action set, so the end has to be remembered for the call-back
    // given afterwards.
    Render(4410);
    EXPECT_FALSE(instance->IsPlaying());
    Counter done;
    instance->SetCompleteAction(&done, sound);
    // Setting the same action again must not earn a second call.
    instance->SetCompleteAction(&done, sound);
    Render(0);
    Render(441);
    EXPECT_EQ(done.calls, 1);
}

TEST_F(LoopbackSound, InstancesOutliveTheirManager) {
    // A second manager beside the fixture's. The count of 2 below shows that sounds played from
    // here on go to this one.
    auto owned = std::make_unique<TSoundManager>();
    ASSERT_TRUE(owned->InitLoopback(kRate));
    const auto mem = MakeSound({kRate, 2, kRate, 440, 0.5f}, true);
    const auto streamed = MakeSound({kRate, 2, kRate * 3, 440, 0.5f}, false);
    auto a = mem->Play(true);
    auto b = streamed->Play(false);
    Counter done;
    b->SetCompleteAction(&done, streamed);
    EXPECT_EQ(owned->GetPlayingCount(), 2);
    // 1024 stereo frames take 2048 floats.
    std::vector<float> buffer(2048);
    EXPECT_TRUE(owned->RenderLoopback(buffer.data(), 1024));

    // Done while both instances play and are still held. Shutdown ends them without completing
    // them.
    owned->Shutdown();
    EXPECT_EQ(owned->GetMode(), TSoundManager::Mode::kSilent);
    EXPECT_EQ(owned->GetPlayingCount(), 0);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(owned->RenderLoopback(buffer.data(), 1024));
    owned.reset();
    EXPECT_FALSE(b->IsPlaying());
    a->Kill();
    // An action set after the sound has played out is still called, but here the end came from the
    // shut-down, so the count must stay 0.
    b->SetCompleteAction(&done, nullptr);
    b->Kill();
    a.reset();
    b.reset();
    EXPECT_EQ(done.calls, 0);
}

TEST(SoundLoopback, RefusesBadUse) {
    TSoundManager manager;
    std::vector<float> buffer(64);
    manager.Init(true);
    EXPECT_FALSE(manager.RenderLoopback(buffer.data(), 32));
    EXPECT_FALSE(manager.InitLoopback(0));
    EXPECT_FALSE(manager.InitLoopback(-44100));
    // The same manager can go to loopback after Init(true) and two refused rates.
    ASSERT_TRUE(manager.InitLoopback(22050));
    EXPECT_EQ(manager.GetMode(), TSoundManager::Mode::kLoopback);
    EXPECT_FALSE(manager.RenderLoopback(nullptr, 32));
    EXPECT_FALSE(manager.RenderLoopback(buffer.data(), -1));
    // Zero frames is a valid request, unlike a negative count or a null buffer.
    EXPECT_TRUE(manager.RenderLoopback(buffer.data(), 0));
}

// ---------------------------------------------------------------------------

// Silent mode on the platform's virtual clock: instances last their length in
// game time and complete on the main thread.
class SilentSound : public ::testing::Test {
protected:
    // The platform member is built before SetUp runs, so the instance exists here. In any other
    // mode the times these tests expect would not follow the virtual clock.
    void SetUp() override {
        ASSERT_EQ(TPlatform::GetInstance()->GetSoundManager()->GetMode(), TSoundManager::Mode::kSilent);
    }
    // One update tick of the window manager.
    void Tick() {
        TPlatform* p = TPlatform::GetInstance();
        // The clock moves first, so Update sees the new time. From a clock at 0, ends are
        // therefore noticed on multiples of 16 ms.
        p->AdvanceVirtualClock(16);
        p->GetSoundManager()->Update(p->Timer());
    }
    uint32_t Now() const { return TPlatform::GetInstance()->Timer(); }
    TSoundManager* Manager() const { return TPlatform::GetInstance()->GetSoundManager(); }

    TestPlatform platform;
};

// Notes which sound ended and the virtual time of the call. It reads the sound's name, so the
// action must be set with a sound and not with null.
struct Recorder : TSoundCallBack {
    void OnComplete(std::shared_ptr<TSoundInstance>, std::shared_ptr<TSound> sound) override {
        log.push_back({sound->GetName(), TPlatform::GetInstance()->Timer()});
    }
    std::vector<std::pair<str, uint32_t>> log;
};

std::shared_ptr<TSound> NamedSound(const char* name, int frames, bool inMemory, int rate = kRate) {
    return TSound::FromBytes(name, EncodeTone({rate, 1, frames, 440, 0.5f}), inMemory, 0);
}

TEST_F(SilentSound, ASilentKitNeverDecodesAnEffect) {
    Recorder recorder;
    const auto sound = NamedSound("quiet", kRate / 4, true);
    ASSERT_TRUE(sound);
    sound->Play(false)->SetCompleteAction(&recorder, sound);
    // Twenty ticks make 320 ms, past the 250 ms the sound lasts.
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(recorder.log.size(), 1u) << "it ended on the clock after its length";
    EXPECT_FALSE(sound->IsDecoded());
}

TEST_F(SilentSound, EndsOnTheClockAfterItsLength) {
    Recorder recorder;
    // 0.5 s ends at the first tick at or after 500 ms; 0.25 s started at
    // 160 ms ends at the first tick at or after 410 ms; 4096 frames at 8 kHz
    // last exactly 512 ms, so end on that tick.
    const auto a = NamedSound("a", kRate / 2, true);
    const auto b = NamedSound("b", kRate / 4, false);
    const auto c = NamedSound("c", 4096, false, 8000);
    const auto looping = NamedSound("loop", kRate / 10, false);
    a->Play(false)->SetCompleteAction(&recorder, a);
    c->Play(false)->SetCompleteAction(&recorder, c);
    const auto loopInstance = looping->Play(true);
    loopInstance->SetCompleteAction(&recorder, looping);
    std::shared_ptr<TSoundInstance> ib;
    while (Now() < 2000) {
        // 160 is ten ticks of 16 ms, so the clock hits it exactly, and only once.
        if (Now() == 160) {
            ib = b->Play(false);
            ib->SetCompleteAction(&recorder, b);
        }
        Tick();
    }
    // Fatal, because the lines below index the log. The three entries also show that the looping
    // sound never completed in 2 s.
    ASSERT_EQ(recorder.log.size(), 3u);
    EXPECT_EQ(recorder.log[0], std::make_pair(str("b"), uint32_t(416)));
    EXPECT_EQ(recorder.log[1], std::make_pair(str("a"), uint32_t(512)));
    // "a" and "c" end on the same tick and are logged in the order they were started.
    EXPECT_EQ(recorder.log[2], std::make_pair(str("c"), uint32_t(512)));
    EXPECT_TRUE(loopInstance->IsPlaying());
    EXPECT_FALSE(ib->IsPlaying());
    EXPECT_EQ(Manager()->GetPlayingCount(), 1);
    loopInstance->Kill();
    EXPECT_EQ(Manager()->GetPlayingCount(), 0);
}

TEST_F(SilentSound, EndingTogetherCompleteInStartOrder) {
    Recorder recorder;
    const auto first = NamedSound("first", kRate / 2, false);
    const auto second = NamedSound("second", kRate / 10, true);
    const auto third = NamedSound("third", kRate / 5, true);
    first->Play(false)->SetCompleteAction(&recorder, first);
    TPlatform::GetInstance()->AdvanceVirtualClock(16);
    second->Play(false)->SetCompleteAction(&recorder, second);
    third->Play(false)->SetCompleteAction(&recorder, third);
    // By length they would end at 500, 116 and 216 ms. One jump past all three leaves a single
    // Update to complete them, and the order must be that of starting, not of ending.
    TPlatform::GetInstance()->AdvanceVirtualClock(1000);
    Manager()->Update(Now());
    ASSERT_EQ(recorder.log.size(), 3u);
    EXPECT_EQ(recorder.log[0].first, "first");
    EXPECT_EQ(recorder.log[1].first, "second");
    EXPECT_EQ(recorder.log[2].first, "third");
}

TEST_F(SilentSound, KillAndStaleClockEndNothing) {
    Recorder recorder;
    const auto sound = NamedSound("s", kRate / 10, true);
    const auto killed = sound->Play(false);
    killed->SetCompleteAction(&recorder, sound);
    Tick();
    const auto kept = sound->Play(false);
    kept->SetCompleteAction(&recorder, sound);
    killed->Kill();
    // The clock is unsigned, so taking the start at 16 from 0 would wrap to a huge elapsed time
    // and end the sound at once.
    Manager()->Update(0);  // older than the start
    EXPECT_TRUE(kept->IsPlaying());
    for (int i = 0; i < 20; ++i) Tick();
    ASSERT_EQ(recorder.log.size(), 1u);
    // Started at 16 and 100 ms long, it is due at 116; the first tick from there on is 128.
    EXPECT_EQ(recorder.log[0].second, 16u + 112u);  // started at 16, 100 ms long
}

// ---------------------------------------------------------------------------

// With ALSOFT_DRIVERS=null OpenAL Soft opens its null device, which plays in
// real time; with no device at all the manager runs silent and this is skipped.
TEST(SoundDevice, CompletesFromItsOwnThread) {
    TSoundManager manager;
    manager.Init(false);
    if (manager.GetMode() != TSoundManager::Mode::kDevice) GTEST_SKIP() << "no audio device";
    manager.SetTypeVolume(9, 0);  // inaudible on a real sound card
    const auto sound = MakeSound({kRate, 1, 441, 440, 0.5f}, true, 9);
    // Unlike the counter above it locks, since the call comes from the sound layer's thread while
    // the test's thread waits.
    struct Waiter : TSoundCallBack {
        void OnComplete(std::shared_ptr<TSoundInstance>, std::shared_ptr<TSound>) override {
            std::lock_guard lock(mutex);
            ++calls;
            thread = std::this_thread::get_id();
            wake.notify_all();
        }
        std::mutex mutex;
        std::condition_variable wake;
        int calls = 0;
        std::thread::id thread;
    } waiter;
    // Shares its sound with the instance that ends, to show that one ending leaves the other
    // playing.
    const auto looping = sound->Play(true);
    const auto instance = sound->Play(false);
    instance->SetCompleteAction(&waiter, sound);
    {
        // Not a timing test: the generous bound only keeps a broken build
        // from hanging.
        std::unique_lock lock(waiter.mutex);
        // The condition is checked before the first wait, so a completion that came before this
        // line is not missed.
        ASSERT_TRUE(waiter.wake.wait_for(lock, std::chrono::seconds(20), [&] { return waiter.calls > 0; }));
        EXPECT_NE(waiter.thread, std::this_thread::get_id());
    }
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
    looping->Kill();
    // After the shut-down no more call-backs come, so the count can be read without the lock.
    manager.Shutdown();
    EXPECT_EQ(waiter.calls, 1);
    EXPECT_FALSE(looping->IsPlaying());
}

// Needs TFile: TSound::Get reads the file through TFile::ReadWholeFile.
TEST(SoundFile, GetReadsThroughTFileAndCaches) {
    // Declared before the platform that is given its path, so the folder is removed only after the
    // platform has gone.
    TempDir data;
    data.write("sounds/tone.ogg", EncodeTone({kRate, 2, kRate / 4, 440, 0.5f}));
    data.write("sounds/broken.ogg", "OggS but not really");
    TestPlatform platform(data.str());
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory ? "in memory" : "streamed");
        const auto sound = TSound::Get("sounds/tone.ogg", inMemory, 1000);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->GetName(), "sounds/tone.ogg");
        EXPECT_DOUBLE_EQ(sound->GetSoundLength(), 0.25);
        // The same name, kind and type must give the very same object, not an equal one.
        EXPECT_EQ(TSound::Get("sounds/tone.ogg", inMemory, 1000), sound);
        // Another type is another sound (its own volume), of the same file.
        const auto other = TSound::Get("sounds/tone.ogg", inMemory, 1001);
        ASSERT_TRUE(other);
        EXPECT_NE(other, sound);
        EXPECT_EQ(other->GetType(), 1001);
        EXPECT_DOUBLE_EQ(other->GetSoundLength(), 0.25);
        // A missing file and one that cannot be read as Ogg both give null.
        EXPECT_FALSE(TSound::Get("sounds/missing.ogg", inMemory, 1000));
        EXPECT_FALSE(TSound::Get("sounds/broken.ogg", inMemory, 1000));
    }
}

}  // namespace
