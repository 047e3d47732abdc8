// Routing-graph build on a generated die of more than a million routing elements: one
// node per RE, the build (sort, gid runs, fan-outs from the die, fan-in transpose) and the
// wire splice. Reports routing elements per second and the graph's bytes per node.
#include "device_model/hssi_routing_graph.h"

#include "platform/dygr/dygr_route_info.h"
#include "platform/synth/synth_device.h"
#include "platform/synth/synth_fabric.h"
#include "platform/synth/synth_vocabulary.h"

#include <benchmark/benchmark.h>

namespace {

struct GENERATED_DIE {
    GENERATED_DIE() {
        // 256 x 256 tiles of 16 tracks and a wire: 1,114,112 REs, about 3.3 million fan-outs.
        fabric = synth_add_routing_fabric(device, {.columns = 256, .rows = 256, .tracks = 16});
        device.make_current();
        device.route_info().get_route_element(fabric.res.front());  // settle the die's fan-out rows
    }
    SYNTH_DEVICE device;
    SYNTH_FABRIC fabric;
};

GENERATED_DIE& generated_die() {
    static GENERATED_DIE die;
    return die;
}

void BM_RoutingGraphBuild(benchmark::State& state) {
    GENERATED_DIE& die = generated_die();
    const uint32_t core_fabric = HSSI_ROUTING_GRAPH::section_bit(1);
    double bytes_per_node = 0;
    uint64_t fanouts = 0;
    for (auto _ : state) {
        HSSI_ROUTING_GRAPH graph;
        for (const DEV_GLOBAL_ID gid : die.fabric.res) graph.add_node(gid, core_fabric);
        graph.build();
        graph.bypass_wire_elements(synth::WIRE);
        benchmark::DoNotOptimize(graph.get_node_count());
        state.PauseTiming();
        bytes_per_node = double(graph.get_memory_size()) / graph.get_node_count();
        fanouts = 0;
        for (uint32_t n = 0; n < graph.get_node_count(); ++n) fanouts += graph.get_fanout_size(n);
        state.ResumeTiming();
    }
    state.counters["routing_elements"] = double(die.fabric.res.size());
    state.counters["fanouts"] = double(fanouts);
    state.counters["res_per_second"] =
        benchmark::Counter(double(die.fabric.res.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_node"] = bytes_per_node;
}
BENCHMARK(BM_RoutingGraphBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
