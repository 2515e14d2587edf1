#pragma once
// A started headless platform for a benchmark: software renderer filling
// every frame, virtual clock, no sound, fresh temporary folders for the saved files, and the built
// data set (or an empty folder) as the data root. Going, it deletes the
// framework's singletons the benchmarks make, then the platform.
#include <filesystem>
#include <functional>

class BenchPlatform {
public:
    enum class Data { kDataSet, kEmpty };

    // beforeStart runs before the platform starts (configuration, hooks).
    explicit BenchPlatform(Data data = Data::kDataSet, const std::function<void()>& beforeStart = {});
    ~BenchPlatform();
    BenchPlatform(const BenchPlatform&) = delete;
    BenchPlatform& operator=(const BenchPlatform&) = delete;

private:
    std::filesystem::path folder;
};
