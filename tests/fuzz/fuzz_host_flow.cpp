// Fuzzes the whole stand-in fitter. The input is an example's files, device.options, design.json and
// settings.vsf, in that order and separated by NULs; a design alone runs on a small generated part of
// each family, and device options may ask for no more than HOST_FLOW_MAX_STRIPS strips of
// HOST_FLOW_MAX_CHANNELS channels and a core fabric of HOST_FLOW_MAX_FABRIC routing elements (a larger
// part only takes longer to generate, which is no finding). Whatever the design reader accepts,
// gxlink-host's command runs on through every phase, with the plug-in linked into this program, in a
// child process of its own: the plug-in keeps state once per process, which a run must not find left
// over from the one before. An internal error there is a finding unless it followed an error the phase
// posted (gxlink-host says "fix Error (...) first"), and so is a crash, undefined behaviour or any exit
// code but the host's.
#include "host/host_command.h"
#include "host/host_design_reader.h"
#include "host/host_error.h"
#include "host/host_options.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <tcl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// The program's coverage counters (fuzz_host_flow_counters.cpp): one section holds them all, as the
// program links all it runs statically, the plug-in included; null when there are none.
uint8_t* fuzz_coverage_counters_start();
uint8_t* fuzz_coverage_counters_stop();

namespace {

constexpr int HOST_FLOW_MAX_STRIPS = 2;
constexpr int HOST_FLOW_MAX_CHANNELS = 12;
// The options allow 4000000, which takes a debug build longer than the fuzzer's time-out (10 s) to
// generate; this many take well under a second.
constexpr int HOST_FLOW_MAX_FABRIC = 20000;
// Exit codes of a child beside the host's own (host_error.h).
constexpr int CHILD_SETUP_FAILED = 125;
constexpr int CHILD_SANITIZER_ERROR = 126;  // after the sanitizer's report

// Copies the program's data byte by byte, red zones of its globals included, which AddressSanitizer
// would report in a memcpy (a loop of volatile bytes, which the compiler does not make a memcpy).
__attribute__((no_sanitize("address"))) void copy_bytes(uint8_t* to, const uint8_t* from, size_t size) {
    auto* target = reinterpret_cast<volatile uint8_t*>(to);
    const auto* source = reinterpret_cast<const volatile uint8_t*>(from);
    for (size_t i = 0; i < size; ++i) target[i] = source[i];
}

// The coverage of a child run, handed back to the fuzzer: a child's counters change only its own copy
// of the pages they lie on, so the child maps those pages onto a shared file first, and the parent copies
// the counters back from there once the child has ended (whichever way it ended).
class CHILD_COVERAGE {
public:
    CHILD_COVERAGE() {
        if (m_counters == nullptr || m_counters_end <= m_counters) return;
        const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<uintptr_t>(m_counters);
        const auto stop = reinterpret_cast<uintptr_t>(m_counters_end);
        m_pages = reinterpret_cast<uint8_t*>(start / page * page);
        m_size = (stop + page - 1) / page * page - start / page * page;
        m_file = memfd_create("fuzz_host_flow_coverage", 0);
        if (m_file < 0 || ftruncate(m_file, static_cast<off_t>(m_size)) != 0) std::abort();
        void* view = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED, m_file, 0);
        if (view == MAP_FAILED) std::abort();
        m_view = static_cast<uint8_t*>(view);
    }

    // In the child, before it runs anything worth counting.
    void share() const {
        if (m_view == nullptr) return;
        copy_bytes(m_view, m_pages, m_size);
        if (mmap(m_pages, m_size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, m_file, 0) == MAP_FAILED)
            _exit(CHILD_SETUP_FAILED);
    }

    // In the parent, after the child ended: the counters alone, not the globals beside them.
    void collect() const {
        if (m_view == nullptr) return;
        copy_bytes(m_counters, m_view + (m_counters - m_pages), static_cast<size_t>(m_counters_end - m_counters));
    }

private:
    uint8_t* m_counters = fuzz_coverage_counters_start();
    uint8_t* m_counters_end = fuzz_coverage_counters_stop();
    uint8_t* m_pages = nullptr;
    size_t m_size = 0;
    int m_file = -1;
    uint8_t* m_view = nullptr;
};

struct FLOW {
    CHILD_COVERAGE coverage;
    // The child's examples folder, in a scratch folder that a process of its own removes.
    std::filesystem::path examples;
    // The write end of the pipe the scratch folder's remover waits on: it closes when this process ends.
    int remover_pipe = -1;
    // By family: the part the design reader reads against, and the device options a design alone runs on.
    std::map<std::string, SYNTH_XCVR_DEVICE*> parts;
    std::map<std::string, std::string> small_part_options = {
        {"ZB", "--family ZB --strips 1 --channels 6\n"},
        {"ZC", "--family ZC --strips 1 --channels 6\n"},
        {"ZE", "--family ZE --strips 1 --channels 4\n"},
    };
};

FLOW* g_flow = nullptr;

// The part of each family with every element a design of the family may name (ZB's TX-deskew atoms need
// a part that carries them): a design this part refuses, every part of the family refuses. Its part
// number is none the host generates; made current once, it registers its family's device data, where
// the reader finds how a channel links its blocks.
SYNTH_XCVR_DEVICE* reader_part(SYNTH_XCVR_FAMILY family) {
    SYNTH_XCVR_DEVICE* part =
        synth_make_xcvr_device(
            {.family = family, .part = 1100 + static_cast<int>(family), .tx_deskew = family == SYNTH_XCVR_FAMILY::ZB})
            .release();
    part->make_current();
    return part;
}

// A scratch folder that is removed once this process ends, however it ends: libFuzzer ends the process on a
// finding or a time-out without running its exit handlers. A process of its own waits for the end of a
// pipe whose write end only this process holds, and then removes the folder; it leaves the fuzzer's
// session, so that an interrupt meant for the fuzzer leaves it to do that.
std::filesystem::path removed_at_exit(const char* pattern, int& pipe_write_end) {
    std::string folder = pattern;
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    int ends[2];
    if (pipe(ends) != 0) std::abort();
    const pid_t remover = fork();
    if (remover < 0) std::abort();
    if (remover == 0) {
        setsid();
        close(ends[1]);
        char byte = 0;
        for (ssize_t got = 0; (got = read(ends[0], &byte, 1)) != 0;) {
            if (got < 0 && errno != EINTR) break;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        _exit(0);
    }
    close(ends[0]);
    pipe_write_end = ends[1];
    return folder;
}

std::string section(const std::string& input, size_t index) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        start = input.find('\0', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    return input.substr(start, input.find('\0', start) - start);
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ending(int status) {
    if (WIFSIGNALED(status)) return "on signal " + std::to_string(WTERMSIG(status));
    return "with exit code " + std::to_string(WEXITSTATUS(status));
}

// Runs the example written to the examples folder in a child; a finding ends this process.
void run_child(const std::string& family) {
    int error_pipe[2];
    if (pipe(error_pipe) != 0) std::abort();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The folder's remover waits for this process's parent alone.
        close(g_flow->remover_pipe);
        // A sanitizer ends the process with exit code 1 after its report, which is also the host's code of
        // a failed run; the fuzzer's own report is the parent's to make.
        __sanitizer_set_death_callback([] { _exit(CHILD_SANITIZER_ERROR); });
        g_flow->coverage.share();
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(error_pipe[1], STDERR_FILENO);
        close(error_pipe[0]);
        if (chdir(g_flow->examples.c_str()) != 0) _exit(CHILD_SETUP_FAILED);
        // _exit: the fuzzer's exit hooks are the parent's to run.
        _exit(host_run_command({"--examples-dir", g_flow->examples.string(), "--example", "fuzz"},
                               HOST_PLUGIN_SOURCE::LINKED));
    }
    close(error_pipe[1]);
    std::string errors;
    char buffer[4096];
    for (ssize_t got; (got = read(error_pipe[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) errors.append(buffer, static_cast<size_t>(got));
    }
    close(error_pipe[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    g_flow->coverage.collect();
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        if (code == HOST_EXIT_OK || code == HOST_EXIT_FAILED || code == HOST_EXIT_BAD_INPUT) return;
        if (code == HOST_EXIT_INTERNAL && errors.find("gxlink-host: fix Error (") != std::string::npos) return;
    }
    std::fprintf(stderr, "fuzz_host_flow: the %s run ended %s:\n%s\n", family.c_str(), ending(status).c_str(),
                 errors.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    Tcl_FindExecutable((*argv)[0]);
    // The child runs without the caller's ini file, debug level and database directory.
    for (const char* variable : {"GXLINK_INI", "GXLINK_DEBUG_LEVEL", "GXLINK_DB_DIR"}) unsetenv(variable);
    g_flow = new FLOW;
    // Made before the fuzzer starts its threads: the remover is a copy of this process.
    g_flow->examples = removed_at_exit("/tmp/fuzz_host_flow.XXXXXX", g_flow->remover_pipe) / "examples";
    std::filesystem::create_directories(g_flow->examples / "fuzz");
    g_flow->parts = {{"ZB", reader_part(SYNTH_XCVR_FAMILY::ZB)},
                     {"ZC", reader_part(SYNTH_XCVR_FAMILY::ZC)},
                     {"ZE", reader_part(SYNTH_XCVR_FAMILY::ZE)}};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool whole_example = input.find('\0') != std::string::npos;
    const std::string device_options = whole_example ? section(input, 0) : "";
    const std::string design = whole_example ? section(input, 1) : input;
    const std::string settings = whole_example ? section(input, 2) : "";

    std::map<std::string, std::string> runs;  // the device options of each family's run
    if (whole_example) {
        HOST_OPTIONS options;
        try {
            host_apply_device_options(device_options, "fuzz", options);
        } catch (const HOST_INPUT_ERROR&) {
            return 0;
        }
        if (options.strips > HOST_FLOW_MAX_STRIPS || options.channels > HOST_FLOW_MAX_CHANNELS ||
            options.fabric > HOST_FLOW_MAX_FABRIC)
            return 0;
        runs[options.family] = device_options;
    } else {
        runs = g_flow->small_part_options;
    }
    for (const auto& [family, options] : runs) {
        try {
            host_parse_design(design, "design file 'fuzz.json'", "fuzz",
                              {&g_flow->parts.at(family)->device.device(), family, ""});
        } catch (const HOST_INPUT_ERROR&) {
            continue;
        }
        const std::filesystem::path example = g_flow->examples / "fuzz";
        write_file(example / "device.options", options);
        write_file(example / "design.json", design);
        write_file(example / "settings.vsf", settings);
        run_child(family);
    }
    return 0;
}
