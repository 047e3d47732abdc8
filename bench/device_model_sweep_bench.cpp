// Size sweep of the device model on generated ZC parts: the device information with its routing
// graph (routing elements per second, heap peak and kept bytes per graph node) and the placer's
// transceiver device built from it (ns per routing element), from 10^4 to 4*10^6 core-fabric
// routing elements and from 1 to 24 strips. The heap is counted by this program's own operator
// new, so the peak covers every allocation of the build. Run it on one core and read the medians:
//   taskset -c 3 build/rel/bin/device_model_sweep_bench --benchmark_repetitions=5
//   (add --benchmark_report_aggregates_only=true for the medians alone)
#include "bench/bench_main.h"
#include "device_model/hssi_device_builder.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_fpp_device_builder_if.h"
#include "device_model/hssi_routing_graph.h"

#include "foundation/hssi_element_enum_set.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <utility>

// --- heap accounting ------------------------------------------------------------------------------

namespace {
std::atomic<size_t> g_heap_now{0};
std::atomic<size_t> g_heap_peak{0};

void* counted_alloc(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const size_t now = g_heap_now.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = g_heap_peak.load();
    while (now > peak && !g_heap_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void counted_free(void* p) {
    if (p == nullptr) return;
    g_heap_now.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

namespace {
void* counted_aligned_alloc(size_t size, std::align_val_t alignment) {
    void* p = std::aligned_alloc(static_cast<size_t>(alignment), (size + static_cast<size_t>(alignment) - 1) /
                                                                     static_cast<size_t>(alignment) *
                                                                     static_cast<size_t>(alignment));
    if (p == nullptr) throw std::bad_alloc();
    const size_t now = g_heap_now.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = g_heap_peak.load();
    while (now > peak && !g_heap_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
}  // namespace

void* operator new(size_t size) { return counted_alloc(size); }
void* operator new(size_t size, std::align_val_t alignment) { return counted_aligned_alloc(size, alignment); }
void operator delete(void* p, std::align_val_t) noexcept { counted_free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { counted_free(p); }
void* operator new[](size_t size) { return counted_alloc(size); }
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, size_t) noexcept { counted_free(p); }
void operator delete[](void* p, size_t) noexcept { counted_free(p); }

namespace {

// --- generated parts, one at a time ---------------------------------------------------------------

struct GENERATED_PART {
    GENERATED_PART(int fabric_side, int strips) {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = SYNTH_XCVR_FAMILY::ZC;
        shape.strips = strips;
        shape.channels_per_strip = 24;
        shape.fabric_columns = fabric_side;
        shape.fabric_rows = fabric_side;
        shape.fabric_tracks = 16;
        part = synth_make_xcvr_device(shape);
        part->make_current();
        device_data = std::make_unique<HINF_DEVICE_DATA>(part->device_data);
        for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) elements.insert(element);
        // Settle the die's lazily built routing rows before anything is timed.
        const DYGR_ROUTE_INFO& route = part->device.route_info();
        for (DEV_GLOBAL_ID gid : part->fabric.res) benchmark::DoNotOptimize(route.get_route_element(gid));
    }
    double routing_elements() const { return double(part->device.route_info().get_route_element_count()); }

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    HSSI_ELEMENT_ENUM_SET elements;
};

GENERATED_PART& part_of(int fabric_side, int strips) {
    static std::pair<int, int> key{0, 0};
    static std::unique_ptr<GENERATED_PART> part;
    if (key != std::make_pair(fabric_side, strips)) {
        part.reset();
        part = std::make_unique<GENERATED_PART>(fabric_side, strips);
        key = {fabric_side, strips};
    }
    part->part->make_current();
    return *part;
}

// Arguments: fabric side (tiles of 16 tracks and a wire: 17 REs per tile) and strips of 24 channels.
void BM_DeviceInfo(benchmark::State& state) {
    GENERATED_PART& g = part_of(int(state.range(0)), int(state.range(1)));
    double peak_per_node = 0;
    double kept_per_node = 0;
    uint32_t nodes = 0;
    for (auto _ : state) {
        const size_t before = g_heap_now.load();
        g_heap_peak.store(before);
        auto info = std::make_unique<HSSI_DEVICE_INFO>(&g.part->device.device(), g.device_data.get(), 1, true);
        info->init(g.elements, false);
        state.PauseTiming();
        nodes = info->get_routing_graph().get_node_count();
        peak_per_node = double(g_heap_peak.load() - before) / nodes;
        kept_per_node = double(info->get_routing_graph().get_memory_size()) / nodes;
        info.reset();
        state.ResumeTiming();
    }
    state.counters["routing_elements"] = g.routing_elements();
    state.counters["graph_nodes"] = nodes;
    state.counters["res_per_second"] =
        benchmark::Counter(g.routing_elements(), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["heap_peak_bytes_per_node"] = peak_per_node;
    state.counters["graph_bytes_per_node"] = kept_per_node;
}

void BM_PlacerDeviceModel(benchmark::State& state) {
    GENERATED_PART& g = part_of(int(state.range(0)), int(state.range(1)));
    HSSI_DEVICE_INFO info(&g.part->device.device(), g.device_data.get(), 1, true);
    info.init(g.elements, false);
    PCC_DIE_GID_INFO gid_info(info.get_die_info());
    const HSSI_FPP_COMMON_SYMBOLS symbols;
    size_t rr_nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<FPP_DEVICE>();
        PCC_MODULE module;
        pcc_module_set_fpp_device(module, device.get());
        pcc_module_set_gid_info(module, &gid_info);
        state.ResumeTiming();
        {
            HSSI_FPP_DEVICE_BUILDER_IF sink(g.device_data.get(), &info, &module, &symbols, device.get(), true, true,
                                            true);
            HSSI_DEVICE_BUILDER builder(g.device_data.get(), &info, &sink, true);
            builder.build();
        }
        state.PauseTiming();
        rr_nodes = device->get_rr_nodes().size();
        device.reset();
        state.ResumeTiming();
    }
    state.counters["routing_elements"] = g.routing_elements();
    state.counters["rr_nodes"] = double(rr_nodes);
    state.counters["ns_per_re"] = benchmark::Counter(
        g.routing_elements() * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 10^4, 10^5, 10^6 and 4*10^6 routing elements on 6 strips and on 1 (where the fabric, not the
// transceivers' fixed cost, dominates even the small parts), then 12 and 24 strips on 10^6.
void sweep(benchmark::internal::Benchmark* b) {
    for (int strips : {6, 1})
        for (int side : {24, 77, 243, 485}) b->Args({side, strips});
    for (int strips : {12, 24}) b->Args({243, strips});
}

BENCHMARK(BM_DeviceInfo)->Apply(sweep)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlacerDeviceModel)->Apply(sweep)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

GXLINK_BENCHMARK_MAIN()
