// HSSI_DEVICE_INFO::init on a generated ZC part whose core fabric holds over a million
// routing elements: section and element registration, the core-interface filter, and the
// routing-graph build with the wire splice. Reports routing elements per second and the
// routing graph's bytes per node.
#include "bench/bench_main.h"
#include "device_model/hssi_device_info.h"

#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct GENERATED_PART {
    GENERATED_PART() {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = SYNTH_XCVR_FAMILY::ZC;
        shape.strips = 6;
        shape.channels_per_strip = 24;
        // 256 x 256 tiles of 16 tracks and a wire: 1,114,112 core REs.
        shape.fabric_columns = 256;
        shape.fabric_rows = 256;
        shape.fabric_tracks = 16;
        part = synth_make_xcvr_device(shape);
        part->make_current();
        device_data = std::make_unique<HINF_DEVICE_DATA>(part->device_data);
        for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) elements.insert(element);
    }
    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    HSSI_ELEMENT_ENUM_SET elements;
};

GENERATED_PART& generated_part() {
    static GENERATED_PART part;
    return part;
}

void BM_DeviceInfoInit(benchmark::State& state) {
    GENERATED_PART& g = generated_part();
    double bytes_per_node = 0;
    uint32_t nodes = 0;
    for (auto _ : state) {
        HSSI_DEVICE_INFO info(&g.part->device.device(), g.device_data.get(), 1, true);
        info.init(g.elements, false);
        state.PauseTiming();
        nodes = info.get_routing_graph().get_node_count();
        bytes_per_node = double(info.get_routing_graph().get_memory_size()) / nodes;
        state.ResumeTiming();
    }
    const double res = double(g.part->device.route_info().get_route_element_count());
    state.counters["routing_elements"] = res;
    state.counters["graph_nodes"] = nodes;
    state.counters["res_per_second"] = benchmark::Counter(res, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_node"] = bytes_per_node;
}
BENCHMARK(BM_DeviceInfoInit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

GXLINK_BENCHMARK_MAIN()
