// The script host: 10,000 calls from Lua of a bound member function beside
// the same work as a plain function (what the member binding's record and
// dispatch cost per call), and the making of the host with its three
// start-up scripts over the built data set, as the gameplay screen's
// constructor makes it at start-up.
#include "platform/TScript.h"
#include "play/LuaBinding.h"
#include "play/ScriptManager.h"
#include "zgui/core/SaveReplay.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>
#include <lua.h>

namespace {

constexpr const char* kTenThousandCalls = "local n = 0 for i = 1, 10000 do n = n + f() end";

struct Counter {
    int calls = 0;
    int next(lua_State* L) {
        lua_pushinteger(L, ++calls);
        return 1;
    }
};

int plainCalls = 0;
int plainNext(lua_State* L) {
    lua_pushinteger(L, ++plainCalls);
    return 1;
}

void BM_TenThousandCallsOfABoundMember(benchmark::State& state) {
    TScript host;
    Counter counter;
    registerLuaMember(host.GetState(), "f", &counter, &Counter::next);
    for (auto _ : state) benchmark::DoNotOptimize(host.DoLuaString(kTenThousandCalls));
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(BM_TenThousandCallsOfABoundMember)->Unit(benchmark::kMicrosecond);

void BM_TenThousandCallsOfAPlainFunction(benchmark::State& state) {
    TScript host;
    registerLuaFunction(host.GetState(), "f", &plainNext);
    for (auto _ : state) benchmark::DoNotOptimize(host.DoLuaString(kTenThousandCalls));
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(BM_TenThousandCallsOfAPlainFunction)->Unit(benchmark::kMicrosecond);

// A new Lua state, the game's functions registered and "tips.lua",
// "comics.lua" and "levelmusic.lua" run; then the host deleted again.
void BM_StartUpScripts(benchmark::State& state) {
    BenchPlatform platform;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScriptManager::instance());
        ScriptManager::deleteInstance();
    }
    ZGUI::SaveReplay::deleteInstance();
}
BENCHMARK(BM_StartUpScripts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
