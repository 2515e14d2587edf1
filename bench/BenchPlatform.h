#pragma once
// A started headless platform for a benchmark (a window with
// NOMLIX_BENCH_WINDOW set, see the .cpp): software renderer filling every
// frame, virtual clock, no sound, fresh temporary folders for the saved files, and the built
// data set (or an empty folder, or the built data set linked entry by entry
// into a folder of the benchmark's own) as the data root. Going, it deletes
// the framework's singletons the benchmarks make, then the platform.
#include <filesystem>
#include <functional>

class BenchPlatform {
public:
    // kLinkedDataSet: every entry of the built data set linked, its level
    // folders made afresh with links to the built levels, so a benchmark may
    // add fixture multi-levels beside them (see levelsFolder).
    enum class Data { kDataSet, kEmpty, kLinkedDataSet };

    // beforeStart runs before the platform starts (configuration, hooks).
    explicit BenchPlatform(Data data = Data::kDataSet, const std::function<void()>& beforeStart = {});
    ~BenchPlatform();
    BenchPlatform(const BenchPlatform&) = delete;
    BenchPlatform& operator=(const BenchPlatform&) = delete;

    // The data root's "levels" folder (of the benchmark's own with kLinkedDataSet).
    std::filesystem::path levelsFolder() const { return dataRoot / "levels"; }

private:
    void linkDataSet() const;

    std::filesystem::path folder;
    std::filesystem::path dataRoot;
};
