// The framework's files: loading and saving a 1 MB XML document in the saved
// layout, and reading a binary file of level-like records.
#include "platform/TFile.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A temporary per-user folder for the whole run.
struct Folder {
    Folder() {
        // mkdtemp overwrites the six X's inside this string, so it has to be a writable string,
        // and path takes its value only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "nomlix-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        TFolders folders;
        folders.user = path + "/";
        TFile::SetFolders(folders);
    }
    ~Folder() {
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving this destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Made at the first call and destroyed at normal program exit, so the files written by one
// benchmark stay for the next. It must be called before the first "user:" name is used.
Folder& folder() {
    static Folder f;
    return f;
}

// About 1 MB of saved text: a progress-like list of items with integer,
// double, boolean and text attributes, some text outside ASCII.
void buildDocument(ZGUI::XmlDocument& doc) {
    ZGUI::XmlElement root("levelprogress");
    root.setAttribute("profilename", std::string("Pl\xC3\xA4yer 1"));
    for (int i = 0; i < 6700; ++i) {
        ZGUI::XmlElement item("item");
        item.setAttribute("levelname", "level" + std::to_string(i));
        item.setAttribute("players", 1 + i % 2);
        // Values depend only on i, so each build gives the same document: item 3 is "level3" with
        // 2 players, deadly true, besttime 60021 and ratio 3/7.
        item.setBoolAttribute("deadly", i % 3 == 0);
        item.setAttribute("besttime", 60000 + i * 7);
        item.setDoubleAttribute("ratio", i / 7.0);
        root.insertEndChild(item);
    }
    doc.setRoot(root);
}

// Writes big.xml at the first call and afterwards returns the remembered size. Each XML benchmark
// calls it before its loop, so any of them can run alone and the writing stays untimed.
size_t savedSize() {
    folder();
    static size_t size = 0;
    // Zero doubles as the mark for "not written yet".
    if (size == 0) {
        ZGUI::XmlDocument doc;
        buildDocument(doc);
        doc.saveFile("user:big.xml");
        std::string bytes;
        TFile::ReadWholeFile("user:big.xml", bytes);
        size = bytes.size();
    }
    return size;
}

void BM_XmlLoad(benchmark::State& state) {
    const size_t bytes = savedSize();
    for (auto _ : state) {
        // Declared inside the loop, so every iteration also pays for making and destroying the
        // document.
        ZGUI::XmlDocument doc;
        doc.loadFile("user:big.xml");
        benchmark::DoNotOptimize(doc.isLoadOkay());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_XmlLoad)->Unit(benchmark::kMillisecond);

// Loading and reading every attribute of every item, as a state loader does.
void BM_XmlLoadAndQuery(benchmark::State& state) {
    const size_t bytes = savedSize();
    for (auto _ : state) {
        ZGUI::XmlDocument doc;
        doc.loadFile("user:big.xml");
        ZGUI::XmlElement root = doc.getRoot();
        long sum = 0;
        // The same call starts and advances the walk, because the position is kept between calls;
        // an invalid element ends it.
        for (ZGUI::XmlElement item = root.iterateChildren("item"); item.isValid(); item = root.iterateChildren("item")) {
            std::string name;
            int players = 0, best = 0;
            bool deadly = false;
            double ratio = 0;
            item.queryStringAttribute("levelname", name);
            item.queryIntAttribute("players", players);
            item.queryBoolAttribute("deadly", deadly);
            item.queryIntAttribute("besttime", best);
            item.queryDoubleAttribute("ratio", ratio);
            // Every queried value enters the sum, so none of the reads is left without a use. Item
            // 3 adds 2 + 60021 + 6 + 1 + 0 = 60030, its ratio being cut to a whole number.
            sum += players + best + long(name.size()) + (deadly ? 1 : 0) + long(ratio);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_XmlLoadAndQuery)->Unit(benchmark::kMillisecond);

void BM_XmlSave(benchmark::State& state) {
    const size_t bytes = savedSize();
    ZGUI::XmlDocument doc;
    buildDocument(doc);
    // Saved under a second name, so big.xml stays as the loading benchmarks expect it. The
    // document is built once before the loop, which leaves only saving in the time.
    for (auto _ : state) benchmark::DoNotOptimize(doc.saveFile("user:saved.xml"));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_XmlSave)->Unit(benchmark::kMillisecond);

// Records shaped like a level's entities: a name, position, size, colour,
// flags; about 1 MB in all.
constexpr int kRecords = 19700;

size_t binarySize() {
    folder();
    static size_t size = 0;
    if (size == 0) {
        ZGUI::BinaryFile out;
        out.openWriteFile("user:big.bin");
        // The count goes first, as the reader takes its number of records from it.
        out.writeInt(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            // BM_BinaryRead repeats this order of fields call by call, so a change here needs the
            // same change there. Names recur after 423 records: record 423 is "entity_0" again.
            out.writeString("entity_" + std::to_string(i % 423));
            out.writeDouble(i * 1.5);
            out.writeDouble(-i * 0.25);
            out.writeFloat(float(i % 90));
            out.writeFloat(1.0f);
            out.writeInt(i % 7);
            out.writeBoolean(i % 2 == 0);
            out.writeFloat(0.5f);
        }
        // Closed before the file is read back for its size, so that the whole content counts.
        out.close();
        std::string bytes;
        TFile::ReadWholeFile("user:big.bin", bytes);
        size = bytes.size();
    }
    return size;
}

void BM_BinaryRead(benchmark::State& state) {
    const size_t bytes = binarySize();
    for (auto _ : state) {
        ZGUI::BinaryFile in;
        in.openReadFile("user:big.bin");
        const int n = in.readInt();
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += double(in.readString().size());
            // C++ leaves open which of the two calls runs first; both read a double and the values
            // are only added, so the sum is the same.
            sum += in.readDouble() + in.readDouble();
            sum += in.readFloat() + in.readFloat();
            sum += in.readInt();
            sum += in.readBoolean() ? 1 : 0;
            sum += in.readFloat();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_BinaryRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
