// Flushing a store holding a 2 MB byte block and 30 small keys, durably.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "runtime/services/store_sqlite.h"

namespace {

// range(0) == 0: a small key changes between flushes; 1: one byte of the block
// changes; 2: every byte of the block changes, so all of it is written again.
void BM_FlushStoreWithLargeBlock(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lirabelle-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        rt::StoreRegistry stores(std::make_shared<rt::SqliteStoreBackend>(pattern));
        auto store = stores.open("lirabelle");
        rt::Value::Bytes block(2 << 20);
        for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(i * 2654435761u >> 24);
        store->set("bmd1", std::move(block));
        for (int i = 0; i < 30; ++i)
            store->set("key" + std::to_string(i), i % 2 ? rt::Value(i) : rt::Value(i % 4 == 0));
        int64_t generation = 0;
        for (auto _ : state) {
            ++generation;
            if (state.range(0) == 0) {
                store->set("key0", generation);
            } else {
                rt::Value::Bytes changed = *store->get("bmd1").asBytes();
                if (state.range(0) == 1) changed[size_t(generation) % changed.size()] ^= 0xff;
                else
                    for (uint8_t& b : changed) b ^= 0xff;
                store->set("bmd1", std::move(changed));
            }
            if (store->flush() != rt::FlushStatus::Flushed) state.SkipWithError("flush failed");
        }
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_FlushStoreWithLargeBlock)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
