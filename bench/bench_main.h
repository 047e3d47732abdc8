// The main of the device-model benchmarks. Their figures are of warm builds, as in a fitter that
// has built device models before. The C library adjusts its allocation thresholds to the blocks a
// process has freed so far, so whether a build's mid-sized arrays get reused heap pages or fresh
// mappings would depend on what the program happened to free before (a generator's scratch array,
// say), and a change elsewhere could move the figures by half. The thresholds are pinned instead:
// blocks below 32 MB come from the heap, and the heap keeps its pages between builds.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

inline void bench_pin_allocation_thresholds() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

#define GXLINK_BENCHMARK_MAIN()                                                                                        \
    int main(int argc, char** argv) {                                                                                  \
        bench_pin_allocation_thresholds();                                                                             \
        benchmark::Initialize(&argc, argv);                                                                            \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                                              \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
