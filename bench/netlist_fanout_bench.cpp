// One core atom driving N loads in the stand-in atom netlist: tearing the netlist down, moving every load
// to another driver, and walking the fan-out load by load. The loads come before their driver in the
// netlist, as a design's atom names may order them, so the teardown takes each load off the driver's list
// while the driver still stands.
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t CORE_OUT = 16747;
constexpr uint32_t CORE_IN = 17117;

struct FANOUT_NETLIST {
    CDB_NETLIST_BUILDER builder;
    CDB_ATOM_OTERM* driver = nullptr;
    CDB_ATOM_OTERM* other = nullptr;

    explicit FANOUT_NETLIST(int loads) {
        std::vector<CDB_ATOM_NODE*> atoms;
        atoms.reserve(static_cast<size_t>(loads));
        for (int i = 0; i < loads; ++i) atoms.push_back(builder.atom("load" + std::to_string(i), 3457).in(CORE_IN));
        CDB_ATOM_NODE* src = builder.atom("src", 3492).out(CORE_OUT);
        CDB_ATOM_NODE* spare = builder.atom("spare", 3492).out(CORE_OUT);
        for (CDB_ATOM_NODE* atom : atoms) CDB_NETLIST_BUILDER::connect(src, CORE_OUT, atom, CORE_IN);
        driver = src->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(CORE_OUT));
        other = spare->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(CORE_OUT));
    }
};

void BM_NetlistTeardown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto netlist = std::make_unique<FANOUT_NETLIST>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        netlist.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MoveEveryLoad(benchmark::State& state) {
    std::unique_ptr<FANOUT_NETLIST> netlist;
    for (auto _ : state) {
        state.PauseTiming();
        netlist = std::make_unique<FANOUT_NETLIST>(static_cast<int>(state.range(0)));
        const std::vector<CDB_ATOM_ITERM*> loads = netlist->driver->fanout();
        state.ResumeTiming();
        for (CDB_ATOM_ITERM* load : loads) cdb_atom_oterm_insert_fanout(*netlist->other, load);
        benchmark::DoNotOptimize(netlist->other->fanout().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WalkFanout(benchmark::State& state) {
    const FANOUT_NETLIST netlist(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int walked = 0;
        for (const CDB_ATOM_ITERM* load = netlist.driver->begin_iterm_fanout(1); load != nullptr;
             load = load->get_next_fanout(1))
            ++walked;
        benchmark::DoNotOptimize(walked);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int loads : {25000, 50000, 100000, 200000}) b->Arg(loads);
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_NetlistTeardown)->Apply(sizes);
BENCHMARK(BM_MoveEveryLoad)->Apply(sizes);
BENCHMARK(BM_WalkFanout)->Apply(sizes);

BENCHMARK_MAIN();
