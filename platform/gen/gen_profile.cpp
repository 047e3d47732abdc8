/*
 * Adds up calls and elapsed time per pair of tag and name in process-wide state. Opening a bin
 * pushes it on a stack with its start time, and closing pops the top one, so opens and closes must
 * pair up in nested order.
 */
#include "platform/gen/gen_profile.h"
#include "platform/gen/gen_profile_testing.h"

#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using CLOCK = std::chrono::steady_clock;

struct BIN {
    long calls = 0;
    CLOCK::duration time{};
};

struct BINS {
    std::map<std::pair<std::string, std::string>, BIN> bins;
    // The pointers stay valid as bins are added, because std::map does not move its elements.
    std::vector<std::pair<BIN*, CLOCK::time_point>> open;
};

BINS& bins() {
    static BINS b;
    return b;
}

}  // namespace

void GEN_PROFILE_BINS::open_with_tag(const char* tag, const char* name, int, void*) {
    BIN& bin = bins().bins[{tag != nullptr ? tag : "", name != nullptr ? name : ""}];
    // Counted at opening, so a bin still open shows the call but not yet its time.
    ++bin.calls;
    bins().open.emplace_back(&bin, CLOCK::now());
}

void GEN_PROFILE_BINS::close() {
    if (bins().open.empty()) return;
    auto [bin, start] = bins().open.back();
    bins().open.pop_back();
    // Time includes nested bins: an outer bin open for 5 s around an inner one of 2 s gets 5 s.
    bin->time += CLOCK::now() - start;
}

// The read-backs (gen_profile_testing.h) stay beside the bins.
long gen_profile_bins_call_count(const std::string& tag, const std::string& name) {
    auto it = bins().bins.find({tag, name});
    return it == bins().bins.end() ? 0 : it->second.calls;
}

double gen_profile_bins_seconds(const std::string& tag, const std::string& name) {
    auto it = bins().bins.find({tag, name});
    return it == bins().bins.end() ? 0.0 : std::chrono::duration<double>(it->second.time).count();
}

void gen_profile_bins_print(std::ostream& out) {
    for (const auto& [key, bin] : bins().bins)
        out << key.first << ' ' << key.second << ' ' << bin.calls << ' '
            << std::chrono::duration<double>(bin.time).count() << '\n';
}
