// The bounds of the program's coverage counters, which the linker gathers in one section. This file is
// compiled without coverage instrumentation: the instrumentation declares the same names in every file
// it instruments, and the linker keeps the module constructor of one of those files only, which must
// see them as they are.
#include <cstdint>

extern "C" {
extern uint8_t __start___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
}

uint8_t* fuzz_coverage_counters_start() { return __start___sancov_cntrs; }
uint8_t* fuzz_coverage_counters_stop() { return __stop___sancov_cntrs; }
