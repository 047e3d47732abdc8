// Routing-graph build on a generated die of more than a million routing elements: one
// node per RE, the build (sort, gid runs, fan-outs from the die, fan-in transpose) and the
// wire splice. Reports routing elements per second and the graph's bytes per node.
#include "bench/bench_main.h"
#include "device_model/hssi_routing_graph.h"

#include "device_model/hssi_device_builder.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_fpp_device_builder_if.h"
#include "foundation/hssi_element_enum_set.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include "platform/dygr/dygr_route_info.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_fabric.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <benchmark/benchmark.h>

#include <memory>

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
        for (uint32_t n = 0; n < graph.get_node_count(); ++n) fanouts += graph.get_fanout_size(HSSI_NODE_ID{n});
        state.ResumeTiming();
    }
    state.counters["routing_elements"] = double(die.fabric.res.size());
    state.counters["fanouts"] = double(fanouts);
    state.counters["res_per_second"] =
        benchmark::Counter(double(die.fabric.res.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_node"] = bytes_per_node;
}
BENCHMARK(BM_RoutingGraphBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- device builder ----------------------------------------------------------------------------
// The placer's transceiver device built from the device information of a generated ZC part whose
// core fabric holds over a million routing elements: the builder scans every graph node and the
// interface creates the locations, rr-nodes, crossbars and clusters. Reports the time per routing
// element of the die and what was created.

struct GENERATED_XCVR_PART {
    GENERATED_XCVR_PART() {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = SYNTH_XCVR_FAMILY::ZC;
        shape.strips = 6;
        shape.channels_per_strip = 24;
        shape.fabric_columns = 256;
        shape.fabric_rows = 256;
        shape.fabric_tracks = 16;
        part = synth_make_xcvr_device(shape);
        part->make_current();
        device_data = std::make_unique<HINF_DEVICE_DATA>(part->device_data);
        HSSI_ELEMENT_ENUM_SET elements;
        for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) elements.insert(element);
        info = std::make_unique<HSSI_DEVICE_INFO>(&part->device.device(), device_data.get(), 1, true);
        info->init(elements, false);
    }
    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    std::unique_ptr<HSSI_DEVICE_INFO> info;
};

GENERATED_XCVR_PART& generated_xcvr_part() {
    static GENERATED_XCVR_PART part;
    return part;
}

void BM_FppDeviceBuilder(benchmark::State& state) {
    GENERATED_XCVR_PART& g = generated_xcvr_part();
    const HINF_DEVICE_DATA* device_data = g.device_data.get();
    PCC_DIE_GID_INFO gid_info(g.info->get_die_info());
    const HSSI_FPP_COMMON_SYMBOLS symbols;
    size_t locations = 0;
    size_t rr_nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<FPP_DEVICE>();
        PCC_MODULE module;
        pcc_module_set_fpp_device(module, device.get());
        pcc_module_set_gid_info(module, &gid_info);
        state.ResumeTiming();
        {
            HSSI_FPP_DEVICE_BUILDER_IF sink(device_data, g.info.get(), &module, &symbols, device.get(), true, true,
                                            true);
            HSSI_DEVICE_BUILDER builder(device_data, g.info.get(), &sink, true);
            builder.build();
        }
        state.PauseTiming();
        locations = device->get_locations().size();
        rr_nodes = device->get_rr_nodes().size();
        device.reset();
        state.ResumeTiming();
    }
    const double res = double(g.part->device.route_info().get_route_element_count());
    state.counters["routing_elements"] = res;
    state.counters["graph_nodes"] = g.info->get_routing_graph().get_node_count();
    state.counters["locations"] = double(locations);
    state.counters["rr_nodes"] = double(rr_nodes);
    state.counters["seconds_per_re"] =
        benchmark::Counter(res, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FppDeviceBuilder)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

GXLINK_BENCHMARK_MAIN()
