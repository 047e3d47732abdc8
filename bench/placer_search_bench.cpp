// The stand-in placer's search on the largest generated ZB parts, as a user meets it: whole runs of the
// gxlink-host beside this program, on parts of S strips of 126 channels.
// - BM_HostChains: N chains of pad, input buffer, reference-clock divider and LC PLL; a part holds 42 such
//   chains a strip. The pairs compare the design that fits (42·S chains) with the same design one chain
//   larger, which cannot fit: the second must fail about as fast as the first places.
// - BM_HostGroups: G groups of C duplex channels, each group a reference clock, an LC PLL, a master CGB and a
//   reconfiguration interface, nothing pinned; the failing twin pins the first group's two receivers on two
//   strips, which no interface reaches both of: its error and the explanation beneath it come within
//   seconds.
// - BM_HostReferenceClocks: R reference clocks, each into two LC PLLs (84 on 8 strips take half the part's
//   LC PLLs), where going back moves clocks from the dividers of a strip to those of a bank.
//
// Each run is a child process; the time is the child's wall time (manual time) and its user and system
// CPU seconds (counters). Take figures from a Release build on one core, as bench/README.md says.
#include "bench/bench_main.h"
#include "tests/host/host_designs.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int CHANNELS = 126;

fs::path host_program() { return fs::read_symlink("/proc/self/exe").parent_path() / "gxlink-host"; }

// `chains` chains of pad, input buffer, divider and LC PLL.
std::string chains_design(int chains) {
    std::ostringstream out;
    out << "{\"name\": \"chains\", \"atoms\": [\n";
    for (int i = 0; i < chains; ++i) {
        const std::string n = std::to_string(i);
        out << (i > 0 ? ",\n" : "") << "{\"name\": \"pad" << n << "\", \"type\": \"IO_PAD\"},\n"
            << "{\"name\": \"ibuf" << n << "\", \"type\": \"IO_INPUT_BUFFER\", \"connections\": {\"IBUF_PAD_IN\": \"pad"
            << n << ".PAD_OUT\"}},\n"
            << "{\"name\": \"div" << n
            << "\", \"type\": \"HSSI_MK_REFCLK_DIVIDER\", \"connections\": {\"REFCLK_IN\": \"ibuf" << n
            << ".IBUF_DATA_OUT\"}},\n"
            << "{\"name\": \"pll" << n << "\", \"type\": \"HSSI_LC_PLL\", \"connections\": {\"PLL_REFCLK\": \"div" << n
            << ".REFCLK_CORE\"}}";
    }
    out << "\n]}\n";
    return out.str();
}

struct CHILD_RUN {
    int exit_code = -1;
    double wall_seconds = 0;
    double user_seconds = 0;
    double system_seconds = 0;
};

CHILD_RUN run_host(const std::vector<std::string>& args) {
    std::vector<std::string> words = {host_program().string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    CHILD_RUN run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        while (wait4(child, &status, 0, &usage) < 0) {
        }
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.user_seconds = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6;
        run.system_seconds = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
    }
    run.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// A design file of the system's temporary folder, removed with the object.
struct DESIGN_FILE {
    DESIGN_FILE(const std::string& name, const std::string& text)
        : path(fs::temp_directory_path() / ("gxlink_placer_bench_" + name)) {
        std::ofstream(path, std::ios::trunc) << text;
    }
    ~DESIGN_FILE() { fs::remove(path); }
    DESIGN_FILE(const DESIGN_FILE&) = delete;
    DESIGN_FILE& operator=(const DESIGN_FILE&) = delete;
    fs::path path;
};

// Runs the host once an iteration and records the child's times; `fails`: it should exit 1.
void time_runs(benchmark::State& state, const std::vector<std::string>& args, bool fails) {
    CHILD_RUN last;
    double user = 0;
    double system = 0;
    for (auto _ : state) {
        last = run_host(args);
        state.SetIterationTime(last.wall_seconds);
        user += last.user_seconds;
        system += last.system_seconds;
    }
    if (last.exit_code != (fails ? 1 : 0))
        state.SkipWithError(("gxlink-host exited with " + std::to_string(last.exit_code)).c_str());
    state.counters["user_s"] = benchmark::Counter(user, benchmark::Counter::kAvgIterations);
    state.counters["sys_s"] = benchmark::Counter(system, benchmark::Counter::kAvgIterations);
}

// Arguments: strips, extra chains (0: the design that fits, 1: one chain too many).
void BM_HostChains(benchmark::State& state) {
    const int strips = static_cast<int>(state.range(0));
    const int chains = strips * CHANNELS / 3 + static_cast<int>(state.range(1));
    const DESIGN_FILE design("chains.json", chains_design(chains));
    time_runs(state,
              {"--family", "ZB", "--strips", std::to_string(strips), "--channels", std::to_string(CHANNELS), "--design",
               design.path.string()},
              state.range(1) != 0);
    state.counters["chains"] = chains;
}

// Arguments: strips, groups, channels a group, whether the first group's receivers are split over two strips.
void BM_HostGroups(benchmark::State& state) {
    const DESIGN_FILE design("groups.json",
                             several_groups("ZB", static_cast<int>(state.range(1)), static_cast<int>(state.range(2))));
    const DESIGN_FILE split("split.vsf", "set_location_assignment PIN_rx_serial_ch0 -to rx_pad0_0\n"
                                         "set_location_assignment PIN_rx_serial_ch" +
                                             std::to_string(CHANNELS) + " -to rx_pad0_1\n");
    std::vector<std::string> args = {"--family",   "ZB",
                                     "--strips",   std::to_string(state.range(0)),
                                     "--channels", std::to_string(CHANNELS),
                                     "--design",   design.path.string()};
    if (state.range(3) != 0) args.insert(args.end(), {"--settings", split.path.string()});
    time_runs(state, args, state.range(3) != 0);
}

// Arguments: strips, reference clocks.
void BM_HostReferenceClocks(benchmark::State& state) {
    const DESIGN_FILE design("clocks.json", reference_clocks_of_two_plls(static_cast<int>(state.range(1))));
    time_runs(state,
              {"--family", "ZB", "--strips", std::to_string(state.range(0)), "--channels", std::to_string(CHANNELS),
               "--design", design.path.string()},
              false);
}

// The die-sized run of the examples README: 24 strips of 24 channels on a core fabric of a million routing
// elements, where a source that enters the fabric reaches most of the placer's model.
void BM_HostDieSized(benchmark::State& state) {
    time_runs(state, {"--example", "zc", "--strips", "24", "--channels", "24", "--fabric", "1000000"}, false);
}

BENCHMARK(BM_HostChains)
    ->ArgNames({"strips", "over"})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({32, 0})
    ->Args({32, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_HostGroups)
    ->ArgNames({"strips", "groups", "channels", "split"})
    ->Args({32, 100, 1, 0})
    ->Args({32, 64, 2, 0})
    ->Args({32, 64, 2, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_HostReferenceClocks)
    ->ArgNames({"strips", "clocks"})
    ->Args({8, 84})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_HostDieSized)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

GXLINK_BENCHMARK_MAIN();
