// Builds the data set's sounds: every sample of the effect recipes, the
// effect table "soundeffects.xml" that names them, and the songs of the music
// recipes, all as mono Ogg Vorbis files in one output folder.
//
//   nomlix_soundsynth --effects FILE --music FILE --out DIR [--jobs N]
//
// The recipe formats are described at the top of the recipe files. Output
// depends only on the recipes, so every build writes the same bytes.
#include "EffectSynth.h"
#include "OggEncoder.h"
#include "RecipeLine.h"
#include "SongComposer.h"
#include "SynthRandom.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Effects are short: a little more quality than the songs keeps them crisp.
constexpr float kEffectQuality = 0.2f;
// Passed to the encoder with each finished song, while effects go out with kEffectQuality.
constexpr float kSongQuality = 0.0f;
// The game's songs and front-end loop are meant to last a minute or more.
constexpr double kMinimumSongSeconds = 60.0;

struct SampleRef {
    // Bare stem without extension: it keys EffectTable::samples, goes into the XML as it stands,
    // and gets ".ogg" added only when the file is written.
    std::string file;
    std::string volume;  // as written, empty for the default
};
struct OneShot {
    std::string name, minTimeApart;
    std::vector<SampleRef> samples;
    // Points into the vector given to parseEffects, so that vector must outlive the table and must
    // not be resized meanwhile.
    const RecipeLine* line;
};
struct Looping {
    std::string name, file, num, volume;
    const RecipeLine* line;
};
// The line that carries the length, plus copies of the tone and noise lines that follow it, in
// recipe order.
struct SampleDef {
    const RecipeLine* line;
    std::vector<RecipeLine> layers;
};

// Binary mode keeps the bytes as they are on every platform. The result is false when the file
// cannot be opened, and text is then left untouched.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Writes to a sibling such as "soundeffects.xml.tmp" and renames it over the target, so an
// interrupted write never leaves a half-filled file under the final name. The inner block closes
// the stream before the rename.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    // The error_code overload reports failure by value. Jobs call this on pool threads, where an
    // escaping exception would end the program.
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

// Names become file names and XML attributes: lower-case letters, digits and
// '_' only (the data set is lower case throughout).
bool isPlainName(const std::string& s) {
    // The empty check is needed because all_of is true for an empty range.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}
// Digits and dots only, with no sign or exponent. The text is never converted here, just copied
// into the XML as written, so this test also keeps quotes out of the attributes.
bool isPlainNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

struct EffectTable {
    std::vector<OneShot> oneShots;
    std::vector<Looping> loops;
    // A map keeps its nodes in place as it grows, so pointers to entries stay valid while parsing
    // and later inside the render jobs.
    std::map<std::string, SampleDef> samples;  // by file stem
};

// A single pass in which sound or loop marks the open header and def the sample that collects
// layers. Problems are appended to error and parsing goes on, so one run reports them all. Checks
// that need the whole table wait until after the loop.
bool parseEffects(const std::vector<RecipeLine>& lines, EffectTable& table, std::string& error) {
    OneShot* sound = nullptr;
    Looping* loop = nullptr;
    SampleDef* def = nullptr;
    std::vector<std::string> referenced;
    // Stable addresses while the tables grow.
    table.oneShots.reserve(lines.size());
    // A line adds at most one entry, so lines.size() is enough room and push_back never moves the
    // elements that sound and loop point to.
    table.loops.reserve(lines.size());
    for (const RecipeLine& line : lines) {
        const std::string& k = line.keyword();
        if (k == "sound") {
            table.oneShots.push_back({line.word(0), line.text("mintimeapart"), {}, &line});
            // Opening one kind of header closes the other, so a later sample line belongs to
            // exactly one of them. Clearing def stops layers from reaching the previous sample
            // across a header.
            sound = &table.oneShots.back(), loop = nullptr, def = nullptr;
            if (!isPlainName(sound->name)) error += line.where() + "a sound needs a plain lower-case name\n";
            if (!sound->minTimeApart.empty() && !isPlainNumber(sound->minTimeApart))
                error += line.where() + "mintimeapart must be a plain number\n";
            for (const auto& problem : line.problems()) error += problem + "\n";
        } else if (k == "loopsound") {
            table.loops.push_back({line.word(0), "", line.text("num"), line.text("volume"), &line});
            loop = &table.loops.back(), sound = nullptr, def = nullptr;
            if (!isPlainName(loop->name)) error += line.where() + "a loopsound needs a plain lower-case name\n";
            for (const std::string* n : {&loop->num, &loop->volume})
                if (!n->empty() && !isPlainNumber(*n)) error += line.where() + "num and volume must be plain numbers\n";
            for (const auto& problem : line.problems()) error += problem + "\n";
        } else if (k == "sample") {
            const std::string file = line.word(0);
            if (!isPlainName(file)) error += line.where() + "a sample needs a plain lower-case file name\n";
            if (sound) {
                const std::string volume = line.text("volume");
                if (!volume.empty() && !isPlainNumber(volume)) error += line.where() + "volume must be a plain number\n";
                sound->samples.push_back({file, volume});
            } else if (loop) {
                if (!loop->file.empty()) error += line.where() + "a loopsound has one sample\n";
                loop->file = file;
            } else {
                error += line.where() + "a sample belongs to a sound or a loopsound\n";
            }
            def = nullptr;
            // A length turns the line into a definition that may take layers. Without one it
            // merely refers to a sample, which may be defined further down, so the name is kept
            // and checked after the loop.
            if (line.has("length")) {
                // This test must come before the operator[] below, which creates the entry and
                // would make every sample look defined twice.
                if (table.samples.count(file)) error += line.where() + "sample '" + file + "' is defined twice\n";
                def = &table.samples[file];
                def->line = &line;
            } else {
                referenced.push_back(file);
                for (const auto& problem : line.problems()) error += problem + "\n";
            }
        } else if (k == "tone" || k == "noise") {
            if (!def) error += line.where() + "a layer belongs to a sample with a length\n";
            else def->layers.push_back(line);
        } else {
            error += line.where() + "unknown line '" + k + "'\n";
        }
    }
    for (const std::string& file : referenced)
        if (!table.samples.count(file)) error += "sample '" + file + "' is used but never defined\n";
    // A loopsound's sample comes on a later line, so its absence can be told only once all lines
    // are read.
    for (const Looping& l : table.loops)
        if (l.file.empty()) error += l.line->where() + "a loopsound needs its sample\n";
    for (const OneShot& s : table.oneShots)
        for (const Looping& l : table.loops)
            if (s.name == l.name) error += l.line->where() + "'" + s.name + "' is both a sound and a loopsound\n";
    // Looks at the whole string, so the caller must pass error in empty for the result to speak of
    // this parse alone.
    return error.empty();
}

// Joins strings without escaping, which relies on parseEffects having accepted the table. Optional
// attributes are left out when empty. A sound lists its samples as child elements, while a
// loopsound carries its single file as an attribute.
std::string effectXml(const EffectTable& table) {
    std::string x = "<soundeffects>\n";
    for (const OneShot& s : table.oneShots) {
        x += "    <sound name=\"" + s.name + "\"";
        if (!s.minTimeApart.empty()) x += " mintimeapart=\"" + s.minTimeApart + "\"";
        x += ">\n";
        for (const SampleRef& r : s.samples) {
            x += "        <sample filename=\"" + r.file + "\"";
            if (!r.volume.empty()) x += " volume=\"" + r.volume + "\"";
            x += "/>\n";
        }
        x += "    </sound>\n";
    }
    for (const Looping& l : table.loops) {
        x += "    <loopsound name=\"" + l.name + "\" filename=\"" + l.file + "\"";
        if (!l.num.empty()) x += " num=\"" + l.num + "\"";
        if (!l.volume.empty()) x += " volume=\"" + l.volume + "\"";
        x += "/>\n";
    }
    x += "</soundeffects>\n";
    return x;
}

// Runs the jobs on a few threads; each job returns its own error text.
std::string runJobs(const std::vector<std::function<std::string()>>& jobs, int threads) {
    // Shared ticket counter: the atomic increment hands each index to one worker. With 3 jobs and
    // 2 threads, 0, 1 and 2 are given out once, then each worker draws 3 or 4 and stops.
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::string errors;
    const auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const std::string e = jobs[i]();
            if (!e.empty()) {
                // Held only for the append, so jobs still run in parallel. Messages therefore
                // appear in order of completion, not in job order.
                std::lock_guard lock(mutex);
                errors += e;
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 threads means 3 in the pool, and 1 means
    // none.
    for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
    worker();
    // The workers use next, mutex and errors by reference, so all must finish before errors is
    // read and these locals go away.
    for (auto& t : pool) t.join();
    return errors;
}

// Returns 2 for a bad command line, apart from the 1 that main returns for failed work.
int usage() {
    std::fprintf(stderr, "usage: nomlix_soundsynth --effects FILE --music FILE --out DIR [--jobs N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string effectsPath, musicPath, outDir;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound: 0 gives
    // 1 thread, 16 gives 4.
    int threads = int(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so a last argument with nothing after it is an error
        // whatever it says.
        if (i + 1 >= argc) return usage();
        if (a == "--effects") effectsPath = argv[++i];
        else if (a == "--music") musicPath = argv[++i];
        else if (a == "--out") outDir = argv[++i];
        else if (a == "--jobs") threads = std::clamp(std::atoi(argv[++i]), 1, 16);
        else return usage();
    }
    if (effectsPath.empty() || musicPath.empty() || outDir.empty()) return usage();

    std::string effectsText, musicText, error;
    if (!readFile(effectsPath, effectsText) || !readFile(musicPath, musicText)) {
        std::fprintf(stderr, "nomlix_soundsynth: cannot read the recipes\n");
        return 1;
    }
    // These own the lines that table and songs point to, so they stay unchanged until the jobs
    // have run.
    std::vector<RecipeLine> effectLines, musicLines;
    EffectTable table;
    if (!RecipeLine::readAll(effectsText, effectsPath, effectLines, error) ||
        !RecipeLine::readAll(musicText, musicPath, musicLines, error) || !parseEffects(effectLines, table, error)) {
        std::fprintf(stderr, "%s", error.c_str());
        return 1;
    }

    // Songs: each `song` line and the lines up to the next.
    struct Song {
        // The header is pointed to inside musicLines, while the body lines are copied.
        const RecipeLine* line;
        std::vector<RecipeLine> body;
    };
    std::vector<Song> songs;
    for (const RecipeLine& line : musicLines) {
        if (line.keyword() == "song") {
            songs.push_back({&line, {}});
            if (!isPlainName(line.word(0))) error += line.where() + "a song needs a plain lower-case file name\n";
        } else if (songs.empty()) {
            error += line.where() + "song lines come after a `song` line\n";
        } else {
            songs.back().body.push_back(line);
        }
    }
    // Reached before the output folder is made, so a recipe rejected up to here leaves nothing on
    // disk.
    if (!error.empty()) {
        std::fprintf(stderr, "%s", error.c_str());
        return 1;
    }

    const std::filesystem::path out(outDir);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "nomlix_soundsynth: cannot make %s\n", outDir.c_str());
        return 1;
    }

    std::vector<std::function<std::string()>> jobs;
    // Returns an empty string for success, as runJobs expects of its jobs.
    const auto encodeAndWrite = [&out](const std::string& stem, const std::vector<float>& samples, int rate,
                                       float quality) -> std::string {
        // The mask keeps the low 31 bits of the name's hash, so the int is never negative and
        // depends on the stem alone, not on which thread runs the job.
        const std::string bytes =
            OggEncoder::encode(samples, rate, quality, int(SynthRandom::seedOf(stem) & 0x7fffffff));
        if (bytes.empty()) return stem + ": the encoder refused the sound\n";
        if (!writeFile(out / (stem + ".ogg"), bytes)) return stem + ": cannot write the file\n";
        return "";
    };
    // The stem is copied and the definition held by address, since the job runs after this loop
    // has ended. The table must not change until then.
    for (const auto& [stem, def] : table.samples)
        jobs.push_back([&, stem = stem, d = &def] {
            std::vector<float> samples;
            std::string e;
            if (!EffectSynth::render(*d->line, d->layers, samples, e)) return e;
            return encodeAndWrite(stem, samples, EffectSynth::kRate, kEffectQuality);
        });
    // The vector is complete by now, so the address of each song stays valid for its job.
    for (const Song& song : songs)
        jobs.push_back([&, s = &song] {
            std::vector<float> samples;
            std::string e;
            if (!SongComposer::render(*s->line, s->body, kMinimumSongSeconds, samples, e)) return e;
            return encodeAndWrite(s->line->word(0), samples, SongComposer::kRate, kSongQuality);
        });
    error = runJobs(jobs, threads);
    // The table is written last and only if every job succeeded, so a failed run does not put out
    // a new table naming sounds it could not make.
    if (error.empty() && !writeFile(out / "soundeffects.xml", effectXml(table)))
        error = "soundeffects.xml: cannot write the file\n";
    if (!error.empty()) {
        std::fprintf(stderr, "%s", error.c_str());
        return 1;
    }
    return 0;
}
