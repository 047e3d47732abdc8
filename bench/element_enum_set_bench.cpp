// Insertion and membership of a few hundred element values in the element enum set.
#include "foundation/hssi_element_enum_set.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times two loops over the same generated values: one fills a fresh set in each iteration, the
// other probes a set filled once before timing starts. The benchmark argument, 64 or 300, is the
// number of values, and both report their throughput per value.
std::vector<DEV_ELEMENT_ENUM> element_values(int count) {
    std::vector<DEV_ELEMENT_ENUM> values;
    values.reserve(static_cast<size_t>(count));
    // The values rise by 13 from 300, so they are distinct and no insert meets a duplicate; a
    // count of 300 ends at 300 + 13 * 299 = 4187.
    for (int i = 0; i < count; ++i) values.push_back(static_cast<DEV_ELEMENT_ENUM>(300 + 13 * i));
    return values;
}

void insert_elements(benchmark::State& state) {
    const std::vector<DEV_ELEMENT_ENUM> values = element_values(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HSSI_ELEMENT_ENUM_SET set;
        for (DEV_ELEMENT_ENUM e : values) set.insert(e);
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(insert_elements)->Arg(64)->Arg(300);

void query_elements(benchmark::State& state) {
    const std::vector<DEV_ELEMENT_ENUM> values = element_values(static_cast<int>(state.range(0)));
    HSSI_ELEMENT_ENUM_SET set(static_cast<uint32_t>(values.size() / 2));
    for (size_t i = 0; i < values.size(); i += 2) set.insert(values[i]);  // half present, half absent
    for (auto _ : state) {
        int found = 0;
        // Summing the hits makes the result depend on each lookup, so the compiler can't drop the
        // loop.
        for (DEV_ELEMENT_ENUM e : values) found += set.contains(e) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(query_elements)->Arg(64)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
